// Near words: the keys that continue a text, in byte order, over a small dictionary whose keys
// part from each other at different depths of the prefix array.
#include <gtest/gtest.h>

#include "engines/j2k/dict/test_support.h"

namespace j2k::test {
namespace {

using Hits = std::vector<std::string>;

class NearWords : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written out of byte order; "ab" is a key and the prefix of longer ones, "xyz" parts
    // from all others at its first byte, two records share "abd".
    WriteDictionary(dir_.path(), {{"abd", "k1", "A110", "", "", "GN", ""},
                                  {"abc", "k2", "A110", "", "", "GN", ""},
                                  {"xyz", "k3", "A110", "", "", "GN", ""},
                                  {"ab", "k4", "A110", "", "", "GN", ""},
                                  {"abd", "k5", "B110", "", "", "GN", ""},
                                  {"ab!x", "k6", "A110", "", "", "GN", ""},
                                  {"b", "k7", "A110", "", "", "GN", ""}});
    dic_ = std::make_unique<trie_record_jis>(dir_.File("JisJK.da"));
    ASSERT_EQ(dic_->loaded(), 1);
  }
  Hits Near(std::string_view text) {
    CRecList out;
    const int n = dic_->GetNearWordInfo(text, &out);
    EXPECT_EQ(n, out ? out->Count() : 0);
    return Order(out.get());
  }
  TempDir dir_;
  std::unique_ptr<trie_record_jis> dic_;
};

TEST_F(NearWords, KeysContinuingTheTextInByteOrder) {
  struct Case {
    const char* text;
    Hits hits;
  };
  const Case cases[] = {
      // The key itself first, then the longer keys; a blank or "!" after it is passed over.
      {"ab", {"ab/A110", "abc/A110", "abd/A110", "abd/B110"}},
      // A prefix that is no key: every key that begins with it.
      {"a", {"ab/A110", "abc/A110", "abd/A110", "abd/B110"}},
      // A key that parts from all others at its first byte.
      {"xyz", {"xyz/A110"}},
      {"xy", {"xyz/A110"}},
      // The part of the text the dictionary holds decides: "abz" is near "ab...".
      {"abz", {"ab/A110", "abc/A110", "abd/A110", "abd/B110"}},
      // No key shares the first byte.
      {"q", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Near(c.text), c.hits);
  }
}

TEST_F(NearWords, FindStartWithGivesOnlyTheTextsOwnRecords) {
  CRecList out;
  // "ab" ends inside the prefix array, as the prefix of longer keys: its node is returned.
  EXPECT_GT(dic_->FindStartWith("ab", &out), 1);
  EXPECT_EQ(Order(out.get()), Hits{"ab/A110"});
  out.reset();
  // "abd" parts from "abc" at its last byte.
  EXPECT_EQ(dic_->FindStartWith("abd", &out), 1);
  EXPECT_EQ(Order(out.get()), (Hits{"abd/A110", "abd/B110"}));
  out.reset();
  EXPECT_EQ(dic_->FindStartWith("xyz", &out), 1);
  EXPECT_EQ(Order(out.get()), Hits{"xyz/A110"});
  out.reset();
  EXPECT_EQ(dic_->FindStartWith("xy", &out), 1);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
}  // namespace j2k::test
