// Tests of the ending groups of a dictionary look-up: the groups in their order, and the groups
// kept per thread for the part of the text a look-up reads.
#include "engines/j2k/analysis/ending_lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <new>

#include "engines/j2k/dict/test_support.h"

namespace j2k::test {
namespace {

using Groups = std::vector<std::string>;

// "surface/korean/korean..." for each group, in order.
Groups Read(EndingGroups groups) {
  Groups out;
  for (auto set = groups.Next(); set; set = groups.Next()) {
    std::string g = set->Surface();
    for (int i = 0; i < set->Count(); ++i) g += "/" + set->GetKorean(i);
    out.push_back(g);
  }
  return out;
}

// The groups of a filtered look-up in the dictionary.
Groups Look(trie_record_jis& dic, std::string_view text) { return Read(EndingGroups(dic, text, kFilterS)); }

// Groups made before are handed out again only to texts the look-up reads the same way, and a
// set handed out is the caller's: changing it changes no later answer.
TEST(EndingGroupsTest, KeptGroupsAnswerOnlyTextsReadTheSameWay) {
  TempDir dir;
  const auto dic = WriteAndOpen(dir.path(), {{"ma", "k1", "S510", "", "", "GN", ""},
        {"masu", "k2", "S510", "", "", "GN", ""},
        {"masu", "k3", "S510", "", "", "GN", ""},
        {"masu", "k4", "S520", "", "", "GN", ""},
        {"ta", "k5", "S510", "", "", "GN", ""},
        {"ta", "n", "A110", "", "", "GN", ""}});
  struct Case {
    std::string text;
    Groups groups;
  } cases[] = {
      {"masu.", {"masu/k2/k3/k4", "ma/k1"}},
      {"masx", {"ma/k1"}},
      {"mas", {"ma/k1"}},
      {"ma", {"ma/k1"}},
      {"mb", {}},
      {"ta", {"ta/k5"}},
      {"t", {}},
      {"", {}},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) EXPECT_EQ(Look(*dic, c.text), c.groups) << c.text;
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) EXPECT_EQ(Look(*dic, c->text), c->groups) << c->text;
  }
  EndingGroups groups(*dic, "masu.", kFilterS);
  auto first = groups.Next();
  ASSERT_NE(first, nullptr);
  first->SetKorean(0, "changed");
  first->AddFeatures(1, "Zz");
  EXPECT_EQ(first->GetKorean(0), "changed");
  EXPECT_EQ(Look(*dic, "masu."), (Groups{"masu/k2/k3/k4", "ma/k1"}));
  EndingGroups again(*dic, "masu.", kFilterS);
  EXPECT_EQ(again.Next()->GetFeatures(1), "");
}

// Every change of what the look-up would find gives fresh groups: a record put into the
// dictionary, a word put into the user dictionary (a filtered look-up without hits answers the
// user hits), another dictionary made later.
TEST(EndingGroupsTest, KeptGroupsFollowEveryChange) {
  TempDir dir;
  const auto dic = WriteAndOpen(dir.path(), {{"ma", "k1", "S510", "", "", "GN", ""}});
  EXPECT_EQ(Look(*dic, "mat"), Groups{"ma/k1"});
  EXPECT_EQ(Look(*dic, "zz"), Groups{});
  ASSERT_EQ(dic->InsertRecord("ma", "k2", "S510", "", "", "GN", ""), 1);
  EXPECT_EQ(Look(*dic, "mat"), Groups{"ma/k1/k2"});
  const CUserRecord word = UserRecord("zz", "user");
  ASSERT_EQ(dic->InsertUserDict(0, &word), 1);
  EXPECT_EQ(Look(*dic, "zz"), Groups{"zz/user"});
  // The user words are longer than what the walks read ("z" begins no key).
  EXPECT_EQ(Look(*dic, "zq"), Groups{});
  EXPECT_EQ(Look(*dic, "zz"), Groups{"zz/user"});
  // Dictionaries made one after another at the same address.
  TempDir first, second;
  WriteDictionary(first.path(), {{"ma", "k8", "S510", "", "", "GN", ""}});
  WriteDictionary(second.path(), {{"ma", "k9", "S510", "", "", "GN", ""}});
  alignas(trie_record_jis) unsigned char place[sizeof(trie_record_jis)];
  for (int i = 0; i < 2; ++i) {
    for (const auto& [dir, groups] : {std::pair{&first, Groups{"ma/k8"}}, std::pair{&second, Groups{"ma/k9"}}}) {
      auto* made = new (place) trie_record_jis(dir->File("JisJK.da"));
      EXPECT_EQ(Look(*made, "mat"), groups) << i;
      std::destroy_at(made);
    }
  }
}

}  // namespace
}  // namespace j2k::test
