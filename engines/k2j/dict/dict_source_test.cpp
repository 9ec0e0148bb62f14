// Tests of the dictionary source texts: building, dumping and rebuilding the trie and caches.
#include <gtest/gtest.h>

#include <cstring>

#include "engines/k2j/dict/cache_file.h"
#include "engines/k2j/dict/dict_build.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/dict/trie_record_jis.h"

namespace k2j::test {
namespace {

class DictSourceTest : public ::testing::Test {
 protected:
  // Runs the main rebuild in the test folder.
  int Rebuild(const std::string& source) {
    dir_.Write("JisKJ.src", source);
    trie_record_jis builder;
    builder.set_data_folder(dir_.path());
    builder.SetRecordFile(dir_.File("jiskj.inf"), false);
    return builder.GenDicJ();
  }
  TempDir dir_;
};

TEST_F(DictSourceTest, EmptySourceGivesTheEmptyTrieFile) {
  ASSERT_EQ(Rebuild(""), 1);
  const std::int32_t want[] = {0, 0, 1, 0, 1, 0, 1, 0, 1, -2, 1, 0, 1, 0, 1, -2, 1};
  const std::string da = dir_.Read("JisKJ_NEW.da");
  ASSERT_EQ(da.size(), sizeof(want));
  EXPECT_EQ(std::memcmp(da.data(), want, sizeof(want)), 0);
  EXPECT_EQ(dir_.Read("JisKJ_NEW.inf"), "");
  EXPECT_EQ(dir_.Read("JisKJ_NEW.err"), "");
}

TEST_F(DictSourceTest, RejectedLinesLandUnchangedInTheErrorFile) {
  const std::string good = "a\tA\tKA10\t\t\t\t0\t\r\n";
  const std::string bad[] = {
      "\tA\tKA10\t\t\t\t0\t\r\n",                          // empty key
      "b\tB\tKA1\t\t\t\t0\t\r\n",                           // three-letter tag
      "c\tC\tKA10\t\t\t0\t\r\n",                            // six fields
      std::string(51, 'd') + "\tD\tKA10\t\t\t\t0\t\r\n",    // key too long
      "e\t" + std::string(1024, 'E') + "\tKA10\t\t\t\t0\t\r\n",  // field of 1,024 bytes
      "f\tF\tKA10\t\t\tSOX\t0\t\r\n",                      // code longer than two letters
  };
  std::string source = good, errors;
  for (const std::string& line : bad) {
    source += line;
    errors += line;
  }
  source += "g\tG\tKA10\t\t\t\t0\t";  // last line without a break
  ASSERT_EQ(Rebuild(source), 1);
  EXPECT_EQ(dir_.Read("JisKJ_NEW.err"), errors);
  trie_record_jis dic(dir_.File("JisKJ_NEW.da"));
  EXPECT_EQ(dic.rec_count(), 2);
  EXPECT_EQ(dic.RetrieveRecords("g")->D, "G");
}

TEST_F(DictSourceTest, DumpThenRebuildKeepsOrderAndChainsAndDropsDeletedRecords) {
  WriteDictionary(dir_.path(), {{"k1", "a", "KA10", "QAA", "KACn", "SO", 5},
                                {"k2", "b", "KD10", "", "", ""},
                                {"k1", "c", "KA10", "", "", "", 7},
                                {"k2", "d", "KF10", "", "", ""},
                                {"k1", "e", "KA10", "", "", ""}});
  {
    trie_record_jis dic(dir_.File("jiskj.da"));
    ASSERT_EQ(dic.DeleteRecordsWithSrcAndRecNum("k1", 3), 1);
    dic.GenSrcJ(dir_.File("jiskj.inf"));
  }
  // The dump names its file after the path it was given.
  std::string src = dir_.Read("jiskj.src");
  EXPECT_EQ(src,
            "k1\ta\tKA10\tQAA\tKACn\tSO\t5\t\r\n"
            "k2\tb\tKD10\t\t\t\t0\t\r\n"
            "k2\td\tKF10\t\t\t\t0\t\r\n"
            "k1\te\tKA10\t\t\t\t0\t\r\n");
  ASSERT_EQ(Rebuild(src), 1);
  trie_record_jis rebuilt(dir_.File("JisKJ_NEW.da"));
  std::vector<std::string> k1, k2;
  for (CRecList l = rebuilt.RetrieveRecords("k1"); const CRecData* h = l.get();) {
    for (; h; h = h->next.get()) k1.push_back(h->D + std::to_string(h->recNum) + "/" + std::to_string(h->T));
    break;
  }
  for (CRecList l = rebuilt.RetrieveRecords("k2"); const CRecData* h = l.get();) {
    for (; h; h = h->next.get()) k2.push_back(h->D + std::to_string(h->recNum));
    break;
  }
  EXPECT_EQ(k1, (std::vector<std::string>{"a1/5", "e4/0"}));
  EXPECT_EQ(k2, (std::vector<std::string>{"b2", "d3"}));
  auto first = rebuilt.GetRecInfo(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(GetField(first->M), "QAA");
  EXPECT_EQ(GetField(first->G), "KACn");
  EXPECT_EQ(GetField(first->F), "SO");
}

TEST_F(DictSourceTest, CacheSourceRoundTrip) {
  const std::string lines =
      "1\tab\tAB\tKD10\tQAA\tKACn\tF\t3\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t\r\n"
      "2\tcd\tCD\tKN10\t\t\t\t0\t1\tc\td\t\tt\t4\t2\t100\t31\t7\t31\t\r\n";
  const std::string rejected =
      "3\tef\tEF\tKD10\t\t\t\t0\t\t\t\t\t\t1\t0\t0\t0\t0\t\r\n"  // 18 fields
      "4\t\tGH\tKD10\t\t\t\t0\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t\r\n"; // empty S
  dir_.Write("YongUnKJ.src", lines + rejected);
  trie_record_jis dic;
  dic.set_data_folder(dir_.path());
  ASSERT_EQ(dic.GenDicY(), 1);
  EXPECT_EQ(dir_.Read("YongUnKJ_NEW.err"), rejected);
  const std::string dat = dir_.Read("YongUnKJ_NEW.dat");
  ASSERT_EQ(dat.size(), 48u + 2 * 264);
  EXPECT_EQ(dat.substr(0, 44), std::string(kCacheSignature));
  EXPECT_EQ(static_cast<unsigned char>(dat[48 + 8]), static_cast<unsigned char>(~'a'));
  dic.GenSrcY(dir_.File("YongUnKJ_NEW.dat"));
  EXPECT_EQ(dir_.Read("YongUnKJ_NEW.src"), lines);

  // A record marked deleted (bit 28) is left out of the dump.
  std::string marked = dat;
  marked[48 + 3] = 0x10;
  dir_.Write("marked.dat", marked);
  dic.GenSrcY(dir_.File("marked.dat"));
  EXPECT_EQ(dir_.Read("marked.src"), lines.substr(lines.find('\n') + 1));
}

TEST_F(DictSourceTest, MissingFilesAreReported) {
  MessageRecorder messages;
  trie_record_jis dic;
  dic.set_data_folder(dir_.path());
  dic.GenSrcJ(dir_.File("none.inf"));
  EXPECT_EQ(dic.GenDicY(), 0);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"inf file open error!", "source file open error!"}));
}

TEST(DictBuildTest, SourceLinesAreConvertedFieldByField) {
  bool ok = true;
  EXPECT_EQ(ConvertMainSourceLine("한국\t韓国\tKA10\t\t\t\t0\t\n", &ok),
            Ks("한국") + "\t" + Sj("韓国") + "\tKA10\t\t\t\t0\t\r\n");
  EXPECT_EQ(ConvertCacheSourceLine("1\t가\t行\tKD10\t\t\t\t0\t1\t고\t있\t\t\t4\t0\t0\t0\t0\t0\t", &ok),
            "1\t" + Ks("가") + "\t" + Sj("行") + "\tKD10\t\t\t\t0\t1\t" + Ks("고") + "\t" +
                Ks("있") + "\t\t\t4\t0\t0\t0\t0\t0\t\r\n");
  EXPECT_TRUE(ok);
}

// A character without a KS X 1001 or Shift_JIS form must not be stored as '?': 똠 exists only
// in the extension of code page 949, 한 has no Shift_JIS form.
TEST(DictBuildTest, UnconvertibleLinesAreRejectedAndCounted) {
  struct Case {
    const char* line;
    bool ok;
  };
  const Case cases[] = {{"똠\t豚\tKA10\t\t\t\t0\t\n", false},
                        {"한국\t한국\tKA10\t\t\t\t0\t\n", false},
                        {"한국\t韓国\tKA10\t\t\t\t0\t\n", true}};
  for (const Case& c : cases) {
    bool ok = true;
    ConvertMainSourceLine(c.line, &ok);
    EXPECT_EQ(ok, c.ok) << c.line;
  }
  TempDir source;
  TempDir data;
  source.Write("jiskj.src.txt", std::string("# words\n") + cases[0].line + cases[2].line);
  source.Write("yongunkj.src.txt", "");
  std::string report;
  BuildCounts counts;
  EXPECT_FALSE(BuildDataFolder(source.path(), data.path(), &report, &counts));
  EXPECT_EQ(counts.mainLines, 2);
  EXPECT_EQ(counts.mainRejected, 1);
  EXPECT_EQ(counts.cacheLines, 0);
  EXPECT_NE(report.find(cases[0].line), std::string::npos);
}

// The bytes before a two-byte letter, copied on from a count that grows with each.
TEST(SearchLetter, CopiesUpToTheLetter) {
  struct Case {
    int count;
    const char* text;
    const char* letter;
    int result;
    int countAfter;
    std::string out;
  };
  const Case cases[] = {
      {0, "ab\t\tcd", "\t\t", 1, 2, "ab"},
      {2, "xyz--", "--", 1, 5, std::string("\0\0xyz", 5)},
      // Found at once: nothing copied, so the count is not above 1.
      {0, "--ab", "--", 0, 0, ""},
      {0, "a--", "--", 0, 1, "a"},
      // A letter whose second byte differs is not the letter.
      {0, "ab-x", "--", 0, 4, "ab-x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int count = c.count;
    std::string out;
    EXPECT_EQ(trie_record_jis::search_letter(&count, c.text, &out, c.letter), c.result);
    EXPECT_EQ(count, c.countAfter);
    EXPECT_EQ(out, c.out);
  }
}

// The text up to its first 0xA0 byte, whole characters at a time: a trail byte is never read
// as the end, and a text starting with the mark gives nothing.
TEST(WordChange, CopiesCharactersUpToTheMark) {
  trie_record_jis dic;
  const std::string word = Ks("사과");
  const std::string cases[][2] = {
      {word + "\xA0" + Ks("배"), word},
      {"ab" + word, "ab" + word},
      {std::string("\xA0") + word, ""},
      {"", ""},
      // A lead byte at the very end is copied alone.
      {"a\xB0", "a\xB0"},
  };
  for (const auto& c : cases) {
    std::string out;
    dic.WordChange(c[0].c_str(), &out);
    EXPECT_EQ(out, c[1]) << c[0];
  }
  CRecList found;
  EXPECT_EQ(dic.GetWordInfo(word.c_str(), &found, 0), 0);
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace k2j::test
