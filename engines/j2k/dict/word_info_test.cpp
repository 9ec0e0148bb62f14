// Tests of the word information collected from the dictionaries: its order, filters and user hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include "engines/j2k/dict/test_support.h"

namespace j2k::test {
namespace {

using Hits = std::vector<std::string>;

class WordInfoTest : public ::testing::Test {
 protected:
  // Writes the main dictionary and opens it.
  trie_record_jis& Open(const std::vector<Entry>& entries) {
    WriteDictionary(dir_.path(), entries);
    dic_ = std::make_unique<trie_record_jis>(dir_.File("JisJK.da"));
    EXPECT_EQ(dic_->loaded(), 1);
    return *dic_;
  }
  Hits Look(std::string_view text, int filter, int* count = nullptr) {
    CRecList out;
    const int n = dic_->GetWordInfo(text, &out, filter);
    if (count) *count = n;
    return Order(out.get());
  }
  TempDir dir_;
  std::unique_ptr<trie_record_jis> dic_;
};

TEST_F(WordInfoTest, ByClassLetterThenLongerSurfaceFirst) {
  Open({{"a", "k1", "A110", "", "", "GN", ""},
        {"ab", "k2", "A110", "", "", "GN", ""},
        {"abc", "k3", "B110", "", "", "GN", ""},
        {"ab", "k4", "B110", "", "", "GN", ""},
        {"ab", "k5", "A120", "", "", "GN", ""},
        {"b", "k6", "A110", "", "", "GN", ""}});
  int count = 0;
  EXPECT_EQ(Look("abcd", kFilterAll, &count),
            (Hits{"ab/A110", "ab/A120", "a/A110", "abc/B110", "ab/B110"}));
  EXPECT_EQ(count, 5);
  EXPECT_EQ(Look("zz", kFilterAll, &count), Hits{});
  EXPECT_EQ(count, 0);
}

// Ending records rank by the fourth character of their class code; equal ranks keep their
// chain order.
TEST_F(WordInfoTest, EndingRecordsByRank) {
  Open({{"x", "", "M000", "", "", "GN", ""},
        {"x", "", "M007", "", "", "GN", ""},
        {"x", "", "M00;", "", "", "GN", ""},
        {"x", "", "M009", "", "", "GN", ""},
        {"x", "", "M00:", "", "", "GN", ""},
        {"x", "", "M00A", "", "", "GN", ""}});
  EXPECT_EQ(Look("x", kFilterAll),
            (Hits{"x/M00A", "x/M009", "x/M00:", "x/M00;", "x/M000", "x/M007"}));
}

// The text may end anywhere: at a key's end, inside the part of a key the keys share, or
// inside the tail only one key has.
TEST_F(WordInfoTest, TheEndOfTheTextEndsTheWalkWherever) {
  Open({{"x", "k1", "A110", "", "", "GN", ""},
        {"xy", "k2", "A110", "", "", "GN", ""},
        {"xyzw", "k3", "A110", "", "", "GN", ""},
        {"abcd", "k4", "A110", "", "", "GN", ""}});
  struct Case {
    std::string text;
    Hits hits;
  } cases[] = {
      {"x", {"x/A110"}},
      {"xy", {"xy/A110", "x/A110"}},
      {"xyz", {"xy/A110", "x/A110"}},
      {"xyzw", {"xyzw/A110", "xy/A110", "x/A110"}},
      {"xyzwv", {"xyzw/A110", "xy/A110", "x/A110"}},
      {"a", {}},
      {"abc", {}},
      {"abcd", {"abcd/A110"}},
      {"abcde", {"abcd/A110"}},
      {"abce", {}},
      {"ab\x7F", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Look(c.text, kFilterAll), c.hits) << c.text;
}

// The longest hit is found without the hits: the same length as the longest of the list, also
// where a chain's endings are lost, where the filter drops a class, for the user and the
// specialist dictionaries, and -1 where the list is empty.
TEST_F(WordInfoTest, TheLongestHitIsTheLongestOfTheList) {
  WriteDictionary(dir_.path(), {{"pqrs", "term", "A110", "", "", "GN", ""}}, "math.jk");
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{UserRecord("uvwxyz", "user")}));
  Open({{"p", "", "M000", "", "", "GN", ""},
        {"pq", "", "M000", "", "", "GN", ""},
        {"pq", "", "1000", "", "", "GN", ""},
        {"pqr", "", "M001", "", "", "GN", ""},
        {"uv", "", "S100", "", "", "GN", ""},
        {"u", "", "B100", "", "", "GN", ""},
        {"uvw", "", "W100", "", "", "GN", ""},
        {"D", "", "A100", "", "", "GN", ""},
        {"k", "", "A100", "", "", "GN", ""},
        {"ka", "", "A100", "", "", "GN", ""},
        {"ka", "", "0100", "", "", "GN", ""}});
  const auto longestOfTheList = [&](std::string_view text) {
    CRecList out;
    dic_->GetWordInfo(text, &out, kFilterAll);
    int longest = -1;
    for (const CRecData* h = out.get(); h; h = h->next.get()) longest = std::max(longest, static_cast<int>(h->surface.size()));
    return longest;
  };
  struct Case {
    std::string text;
    int longest;
  } cases[] = {
      {"p", 1}, {"pq", 1}, {"pqr", 3}, {"pqrs", 4}, {"uvwxyz", 6}, {"uvw", 1}, {"uv", 1},
      {"D", 0}, {"Dx", 0}, {"ka", 2}, {"kab", 2}, {"z", -1}, {"", -1},
  };
  for (bool specialists : {false, true}) {
    dic_->SetUserPriorDict(specialists ? "MM" : "GN");
    for (const Case& c : cases) {
      const int expected = !specialists && c.text == "pqrs" ? 3 : c.longest;
      EXPECT_EQ(longestOfTheList(c.text), expected) << c.text << " " << specialists;
      EXPECT_EQ(dic_->LongestWordInfo(c.text), expected) << c.text << " " << specialists;
    }
  }
}

// A hit carries every field of its record, whatever the width of the field.
TEST_F(WordInfoTest, HitsCarryEveryFieldOfTheirRecord) {
  const std::string longKorean(30, '\xB0');
  Open({{"ab", longKorean, "A110", "SEMANTICCODES1234567", "FEATURESFEATURESFEAT", "GN", "41"},
        {"ab", "k", "B11", "", "", "", ""}});
  CRecList hits;
  ASSERT_EQ(dic_->GetWordInfo("abc", &hits, kFilterAll), 2);
  const CRecList stored = dic_->RetrieveRecords("ab");
  ASSERT_TRUE(stored);
  for (const CRecData* hit = hits.get(); hit; hit = hit->next.get()) {
    const CRecData* rec = stored.get();
    while (rec && rec->rec_num != hit->rec_num) rec = rec->next.get();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(hit->surface, "ab");
    EXPECT_EQ(hit->korean, rec->korean);
    EXPECT_EQ(hit->class_code, rec->class_code);
    EXPECT_EQ(hit->semantic, rec->semantic);
    EXPECT_EQ(hit->features, rec->features);
    EXPECT_EQ(hit->dic_code, rec->dic_code);
    EXPECT_EQ(hit->rule, rec->rule);
    EXPECT_EQ(hit->rule_text, rec->rule_text);
    EXPECT_EQ(hit->link, rec->link);
  }
  EXPECT_EQ(hits->korean, longKorean);
  EXPECT_EQ(hits->semantic, "SEMANTICCODES1234567");
  EXPECT_EQ(hits->rule_text, "41");
  EXPECT_EQ(hits->next->class_code, "B11");
}

// Every length a text field can hold comes back whole, up to its terminator: Korean texts of
// 0 to 30 bytes, semantic codes and features of 0 to 20.
TEST_F(WordInfoTest, FieldsOfEveryLengthComeBackWhole) {
  std::vector<Entry> entries;
  // Two-byte characters (one with the lead byte 0xFE), and an ASCII letter where the length is odd.
  const auto text = [](std::size_t length) {
    std::string t;
    for (std::size_t i = 0; i + 1 < length; i += 2) {
      t += static_cast<char>(i / 2 == length % 7 ? '\xFE' : '\xB0' + i / 2);
      t += static_cast<char>('\xA1' + i / 2);
    }
    if (length % 2 == 1) t += 'x';
    return t;
  };
  const auto codes = [](std::size_t length) {
    std::string t;
    for (std::size_t i = 0; i < length; ++i) t += static_cast<char>('A' + i % 26);
    return t;
  };
  for (std::size_t length = 0; length <= 30; ++length) {
    const std::size_t coded = std::min<std::size_t>(length, 20);
    entries.push_back({std::string("w") + static_cast<char>('A' + length), text(length), "A110", codes(coded),
                       codes(20 - coded), "GN", ""});
  }
  Open(entries);
  for (std::size_t length = 0; length <= 30; ++length) {
    CRecList hits;
    const std::string surface = std::string("w") + static_cast<char>('A' + length);
    ASSERT_EQ(dic_->GetWordInfo(surface + "!", &hits, kFilterAll), 1) << length;
    EXPECT_EQ(hits->korean, text(length)) << length;
    EXPECT_EQ(hits->semantic, codes(std::min<std::size_t>(length, 20))) << length;
    EXPECT_EQ(hits->features, codes(20 - std::min<std::size_t>(length, 20))) << length;
    EXPECT_EQ(hits->class_code, "A110") << length;
    EXPECT_EQ(hits->dic_code, "GN") << length;
  }
}

// The text form of a rule field is the field minus 1 in decimal (empty for 0), and reads back
// to the field, for every count of digits and for a negative field.
TEST(RuleText, IsTheFieldMinusOneAndReadsBack) {
  const struct {
    std::int32_t rule;
    const char* text;
  } cases[] = {{0, ""},           {1, "0"},          {2, "1"},
               {10, "9"},         {11, "10"},        {42, "41"},
               {91, "90"},        {100, "99"},       {1000, "999"},
               {1006, "1005"},    {3071, "3070"},    {-100, "-101"},
               {101, "100"},      {12346, "12345"},  {1000000001, "1000000000"},
               {2147483647, "2147483646"},           {-1, "-2"},
               {-2147483647, "-2147483648"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReadRule(c.rule), c.text) << c.rule;
    EXPECT_EQ(AppendRule(ReadRule(c.rule)), c.rule) << c.rule;
    const CRecData hit("k", "", "A110", "", "", "GN", 0, c.rule, 1);
    EXPECT_EQ(hit.rule_text, c.text) << c.rule;
    EXPECT_EQ(hit.GetRule(), c.text) << c.rule;
  }
}

// Class codes and dictionary codes of every length their fields hold come back whole: the
// letter alone up to all four characters, no code up to both letters.
TEST_F(WordInfoTest, CodesOfEveryLengthComeBackWhole) {
  const char* classes[] = {"A", "A1", "A11", "A110", "B1;="};
  const char* dics[] = {"", "G", "GN", "GN", "MM"};
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < std::size(classes); ++i)
    entries.push_back({std::string("c") + static_cast<char>('a' + i), "k", classes[i], "", "", dics[i], ""});
  Open(entries);
  for (std::size_t i = 0; i < std::size(classes); ++i) {
    CRecList hits;
    ASSERT_EQ(dic_->GetWordInfo(std::string("c") + static_cast<char>('a' + i), &hits, kFilterAll), 1) << i;
    EXPECT_EQ(hits->class_code, classes[i]);
    EXPECT_EQ(hits->dic_code, dics[i]);
  }
}

// A hit made from its fields keeps a class code of any length, whatever follows it in memory.
TEST(HitFields, ClassCodesOfAnyLengthAreKeptWhole) {
  const std::string codes = "A110B1;=C";
  for (std::size_t length = 0; length <= codes.size(); ++length) {
    const std::string_view code(codes.data(), length);
    const CRecData hit("k", "", code, "", "", "GN", 0, 0, 1);
    EXPECT_EQ(hit.class_code, code) << length;
  }
}

// A copied hit is a single node with every field of its original; the original keeps its list.
TEST(HitCopy, CopiesEveryFieldButTheLink) {
  CRecData hit("ab", std::string(20, '\xB0'), "A110", "SEMANTIC", "FEATURES", "GN", 7, 42, 3);
  hit.next = std::make_unique<CRecData>("abc", "k", "B110", "", "", "GN", 0, 0, 4);
  const CRecData copy(hit);
  EXPECT_EQ(copy.surface, "ab");
  EXPECT_EQ(copy.korean, std::string(20, '\xB0'));
  EXPECT_EQ(copy.class_code, "A110");
  EXPECT_EQ(copy.semantic, "SEMANTIC");
  EXPECT_EQ(copy.features, "FEATURES");
  EXPECT_EQ(copy.dic_code, "GN");
  EXPECT_EQ(copy.rule_text, "41");
  EXPECT_EQ(copy.rule, 42);
  EXPECT_EQ(copy.link, 7);
  EXPECT_EQ(copy.rec_num, 3);
  EXPECT_EQ(copy.next, nullptr);
  ASSERT_NE(hit.next, nullptr);
  EXPECT_EQ(hit.next->surface, "abc");
}

TEST_F(WordInfoTest, FiltersKeepOneClassAndEmptyTextsUseTheirKeys) {
  Open({{"D", "u", "U100", "", "", "GN", ""},
        {"I", "t", "T100", "", "", "GN", ""},
        {"ab", "t2", "T100", "", "", "GN", ""},
        {"ab", "s", "S100", "", "", "GN", ""},
        {"ab", "n", "A100", "", "", "GN", ""}});
  struct Case {
    std::string text;
    int filter;
    Hits hits;
  } cases[] = {
      {"abc", kFilterAll, {"ab/A100"}},
      {"abc", kFilterT, {"ab/T100"}},
      {"abc", kFilterS, {"ab/S100"}},
      {"abc", kFilterU, {}},
      {"", kFilterU, {"/U100"}},
      {"", kFilterT, {"/T100"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Look(c.text, c.filter), c.hits) << c.text << " filter " << c.filter;
  }
}

// A look-up leaves behind the hits its filter did not take (a filter code of no letter names
// the list of its own number): none of them may turn up in the answer of the look-up after it.
TEST_F(WordInfoTest, HitsALookUpLeftBehindNeverJoinTheNextAnswer) {
  Open({{"ab", "h", "H100", "", "", "GN", ""},
        {"ab", "n", "A100", "", "", "GN", ""},
        {"a", "m", "B100", "", "", "GN", ""}});
  const Hits all = {"ab/A100", "a/B100", "ab/H100"};
  struct Case {
    int filter;
    Hits hits;
  } cases[] = {
      {7, {"ab/H100"}},  // takes 'H' and leaves 'A' and 'B'
      {kFilterAll, all},
      {7, {"ab/H100"}},
      {kFilterU, {}},
      {kFilterAll, all},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Look("abc", c.filter), c.hits) << "filter " << c.filter;
  }
}

// The endings of the empty text are kept between calls; every change of what the look-up would
// find gives a fresh answer.
TEST_F(WordInfoTest, KeptDefaultEndingsFollowEveryDictionaryChange) {
  Open({{"V", "one", "S100", "", "", "GN", ""}, {"ab", "n", "A100", "", "", "GN", ""}});
  const auto kept = [&] {
    Hits out;
    for (const CRecData* hit = dic_->DefaultEndingHits(); hit; hit = hit->next.get()) out.push_back(hit->korean);
    return out;
  };
  const auto fresh = [&] {
    CRecList out;
    dic_->GetWordInfo("", &out, kFilterS);
    Hits koreans;
    for (const CRecData* hit = out.get(); hit; hit = hit->next.get()) koreans.push_back(hit->korean);
    return koreans;
  };
  EXPECT_EQ(kept(), Hits{"one"});
  EXPECT_EQ(kept(), Hits{"one"});
  const std::function<void()> changes[] = {
      [&] { ASSERT_EQ(dic_->InsertRecord("V", "two", "S100", "", "", "GN", ""), 1); },
      [&] { ASSERT_EQ(dic_->InsertRecord("V", "three", "S100", "", "", "GN", ""), 1); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    const Hits before = kept();
    changes[i]();
    const Hits now = fresh();
    EXPECT_NE(now, before) << "change " << i << " changes nothing the test can see";
    EXPECT_EQ(kept(), now) << "after change " << i;
  }
}

TEST_F(WordInfoTest, AFilteredListReplacesTheUserHits) {
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{UserRecord("ab", "user")}));
  Open({{"ab", "t", "T100", "", "", "GN", ""}});
  EXPECT_EQ(Look("abc", kFilterT), Hits{"ab/T100"});
  EXPECT_EQ(Look("abc", kFilterAll), Hits{"ab/A9D0"});
}

// A record without a class letter ends its chain's collection: the endings read before it are
// counted but missing.
TEST_F(WordInfoTest, RecordWithoutClassLetterEndsTheCollection) {
  Open({{"q", "", "M000", "", "", "GN", ""},
        {"q", "", "1000", "", "", "GN", ""},
        {"q", "", "A100", "", "", "GN", ""},
        {"q", "", "W100", "", "", "GN", ""}});
  int count = 0;
  EXPECT_EQ(Look("q", kFilterAll, &count), Hits{});
  EXPECT_EQ(count, 1);
}

TEST_F(WordInfoTest, UserHitsComeFirstLongestFirst) {
  const std::string longAttributes(17, 'Z');
  dir_.Write("study.jk", Bytes(std::vector<CUserRecord>{UserRecord("ab", "learned")}));
  dir_.Write("UserDict.jk",
             Bytes(std::vector<CUserRecord>{UserRecord("abc", "long", longAttributes),
                                            UserRecord("ab", "user", "ABC"),
                                            UserRecord("a", "gone", "", 1)}));
  Open({{"ab", "main", "A110", "", "", "GN", ""}, {"ab", "b", "B110", "", "", "GN", ""}});
  CRecList out;
  EXPECT_EQ(dic_->GetWordInfo("abcd", &out, kFilterAll), 5);
  EXPECT_EQ(Order(out.get()), (Hits{"abc/A9D0", "ab/A9D0", "ab/A9D0", "ab/A110", "ab/B110"}));
  const CRecData* hit = out.get();
  EXPECT_EQ(hit->dic_code, "GN");
  EXPECT_EQ(hit->semantic, longAttributes);  // 17 bytes: no room for the mark
  EXPECT_EQ(hit->next->korean, "learned");   // learned words before user words
  EXPECT_EQ(hit->next->semantic, "XXX");
  EXPECT_EQ(hit->next->next->semantic, "ABCXXX");
  // The second translation mode searches the second user dictionary instead.
  dic_->SetTransMode(1);
  EXPECT_EQ(Look("abcd", kFilterAll), (Hits{"ab/A110", "ab/B110"}));
}

// A look-up meets the user dictionary as it is at that moment: a word put into an empty one is
// found by the next look-up, and is gone once deleted.
TEST_F(WordInfoTest, UserWordsPutAndDeletedAreSeenAtOnce) {
  Open({{"ab", "main", "A110", "", "", "GN", ""}});
  EXPECT_EQ(Look("abc", kFilterAll), Hits{"ab/A110"});
  const CUserRecord word = UserRecord("ab", "user");
  ASSERT_EQ(dic_->InsertUserDict(0, &word), 1);
  EXPECT_EQ(Look("abc", kFilterAll), (Hits{"ab/A9D0", "ab/A110"}));
  ASSERT_EQ(dic_->DeleteUserDict(0, "ab"), 1);
  EXPECT_EQ(Look("abc", kFilterAll), Hits{"ab/A110"});
}

// "PH" and "MM" load the same files, each under its own code; a tie with a dictionary of the
// priority codes goes to it and marks it.
TEST_F(WordInfoTest, SpecialistDictionariesAndPriorityCodes) {
  WriteDictionary(dir_.path(), {{"ab", "term", "A110", "", "", "GN", "3"}}, "math.jk");
  Open({{"ab", "main", "A110", "", "", "GN", ""}});
  dic_->SetUserPriorDict("ZZPHMM");
  EXPECT_EQ(dic_->pro_dic_count(), 2);
  CRecList out;
  EXPECT_EQ(dic_->GetWordInfo("abc", &out, kFilterAll), 3);
  ASSERT_EQ(out->Count(), 3);
  const CRecData* ph = out.get();
  EXPECT_EQ(ph->dic_code, "PH");
  EXPECT_EQ(ph->semantic, "XXX");
  EXPECT_EQ(ph->rule, 0);  // specialist records have no rule
  EXPECT_EQ(ph->next->dic_code, "MM");
  EXPECT_EQ(ph->next->semantic, "XXX");
  EXPECT_EQ(ph->next->next->korean, "main");
  EXPECT_EQ(ph->next->next->semantic, "");

  dic_->SetUserPriorDict("GN");
  EXPECT_EQ(dic_->GetUserPriorDict(), "");
  EXPECT_EQ(dic_->pro_dic_count(), 0);
  EXPECT_EQ(Look("abc", kFilterAll), Hits{"ab/A110"});
}

// A filtered look-up gathers the hits of every dictionary, as the unfiltered one does: a
// specialist dictionary's endings stay when the main dictionary has endings of its own, also
// when its code is the one priority code.
TEST_F(WordInfoTest, FilteredHitsComeFromEveryDictionary) {
  WriteDictionary(dir_.path(), {{"ab", "term", "S110", "", "", "GN", ""}, {"ab", "t", "T100", "", "", "GN", ""}},
                  "math.jk");
  Open({{"ab", "main", "S110", "", "", "GN", ""}, {"abc", "longer", "S110", "", "", "GN", ""}});
  struct Case {
    std::string priorList;
    int filter;
    Hits koreans;
  } cases[] = {
      {"GN", kFilterS, {"longer", "main"}},
      {"MM", kFilterS, {"longer", "term", "main"}},
      {"ZZMM", kFilterS, {"longer", "term", "main"}},
      {"MM", kFilterT, {"t"}},
  };
  for (const Case& c : cases) {
    dic_->SetUserPriorDict(c.priorList);
    CRecList out;
    const int count = dic_->GetWordInfo("abcd", &out, c.filter);
    Hits koreans;
    for (const CRecData* hit = out.get(); hit; hit = hit->next.get()) koreans.push_back(hit->korean);
    EXPECT_EQ(koreans, c.koreans) << c.priorList << " filter " << c.filter;
    EXPECT_EQ(count, static_cast<int>(c.koreans.size())) << c.priorList << " filter " << c.filter;
  }
}

TEST_F(WordInfoTest, RecordsAreStoredComplementedAndReadBackInRange) {
  Open({{"ab", "k1", "A110", "SEM", "FE", "GN", "5"}, {"ab", "k2", "B110", "", "", "GN", ""}});
  const std::string inf = dir_.Read("JisJK.inf");
  ASSERT_EQ(inf.size(), 2 * sizeof(CRecInfo));
  EXPECT_EQ(static_cast<unsigned char>(inf[1]), static_cast<unsigned char>(~'a'));
  EXPECT_EQ(inf[3], '\0');
  auto rec = dic_->GetRecInfoData(1);
  ASSERT_TRUE(rec);
  EXPECT_STREQ(rec->surface, "ab");
  EXPECT_STREQ(rec->korean, "k1");
  EXPECT_EQ(rec->link, 2);
  EXPECT_EQ(rec->rule, 6);
  EXPECT_EQ(rec->stamp, 1);
  EXPECT_EQ(dic_->GetRecInfoData(0), nullptr);
  EXPECT_EQ(dic_->GetRecInfoData(3), nullptr);
  CRecList all = dic_->RetrieveRecords("ab");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Count(), 2);
  EXPECT_EQ(all->rule_text, "5");
}

// Texts read from the record file end at their field's width even without a terminator.
TEST_F(WordInfoTest, FieldsWithoutTerminatorAreRefusedAtLoad) {
  WriteDictionary(dir_.path(), {{"ab", "k1", "A110", "", "", "GN", ""}});
  std::string inf = dir_.Read("JisJK.inf");
  std::memset(inf.data() + offsetof(CRecInfo, korean), static_cast<unsigned char>(~'k'), 31);
  dir_.Write("JisJK.inf", inf);
  MessageRecorder messages;
  trie_record_jis dic(dir_.File("JisJK.da"));
  EXPECT_EQ(dic.loaded(), 0);
  EXPECT_EQ(messages.texts.size(), 1u);
  CRecList out;
  EXPECT_EQ(dic.GetWordInfo("abc", &out, kFilterAll), 0);
}

// Damaged files: refused with a message, never read out of bounds.
TEST_F(WordInfoTest, DamagedFilesAreRefused) {
  WriteDictionary(dir_.path(), {{"ab", "k1", "A110", "", "", "GN", ""},
                                {"ab", "k2", "A110", "", "", "GN", ""}});
  const std::string inf = dir_.Read("JisJK.inf");
  const std::string da = dir_.Read("JisJK.da");
  struct Case {
    const char* what;
    std::string inf, da;
  } cases[] = {
      {"record file shorter than its count", inf.substr(0, sizeof(CRecInfo)), da},
      {"empty record file", "", da},
      {"truncated index", inf, da.substr(0, da.size() / 2)},
  };
  for (const Case& c : cases) {
    dir_.Write("JisJK.inf", c.inf);
    dir_.Write("JisJK.da", c.da);
    MessageRecorder messages;
    trie_record_jis dic(dir_.File("JisJK.da"));
    EXPECT_EQ(dic.loaded(), 0) << c.what;
    EXPECT_EQ(messages.texts.size(), 1u) << c.what;
    CRecList out;
    EXPECT_EQ(dic.GetWordInfo("abc", &out, kFilterAll), 0) << c.what;
  }
}

// A link back to an earlier record is found at load: the dictionary is refused, once said.
TEST_F(WordInfoTest, LoopingChainIsRefusedAtLoad) {
  WriteDictionary(dir_.path(), {{"ab", "k1", "A110", "", "", "GN", ""},
                                {"ab", "k2", "A110", "", "", "GN", ""}});
  std::string inf = dir_.Read("JisJK.inf");
  const std::int32_t one = 1;
  std::memcpy(inf.data() + sizeof(CRecInfo) + offsetof(CRecInfo, link), &one, 4);
  dir_.Write("JisJK.inf", inf);
  MessageRecorder messages;
  trie_record_jis dic(dir_.File("JisJK.da"));
  EXPECT_EQ(dic.loaded(), 0);
  CRecList out;
  EXPECT_EQ(dic.GetWordInfo("abc", &out, kFilterAll), 0);
  EXPECT_EQ(messages.texts.size(), 1u);
}

// A chain walk stops at the first record met again, whatever the order of the records before
// it, in a short chain and in one longer than the walk keeps in place.
TEST(ChainWalkTest, AWalkStopsAtTheFirstRecordMetAgain) {
  std::vector<std::int32_t> longRun;
  for (std::int32_t r = 1; r <= 40; ++r) longRun.push_back(r);
  longRun.push_back(20);
  std::vector<std::int32_t> longDown;
  for (std::int32_t r = 40; r >= 1; --r) longDown.push_back(r);
  longDown.push_back(33);
  const struct {
    const char* what;
    std::vector<std::int32_t> visits;
    std::size_t firstAgain;  // the index of the first visit answered false, or visits.size()
  } cases[] = {
      {"upwards then back to the first", {3, 7, 9, 3}, 3},
      {"the same record twice", {5, 5}, 1},
      {"down then up again", {9, 4, 6, 4}, 3},
      {"back to the highest", {2, 9, 4, 9}, 3},
      {"down then up past the highest", {9, 4, 12, 4}, 3},
      {"never again", {8, 2, 11, 5, 14}, 5},
      {"longer than the walk keeps in place, upwards", longRun, 40},
      {"longer than the walk keeps in place, downwards", longDown, 40},
  };
  MessageRecorder messages;
  for (const auto& c : cases) {
    trie_record_jis trie;
    tav::RecordTrie::ChainWalk walk(trie);
    std::size_t firstAgain = c.visits.size();
    for (std::size_t i = 0; i < c.visits.size(); ++i) {
      if (!walk.Visit(c.visits[i])) {
        firstAgain = i;
        break;
      }
    }
    EXPECT_EQ(firstAgain, c.firstAgain) << c.what;
  }
}

}  // namespace
}  // namespace j2k::test
