// Rule tables from texts and files: splitting, numbering, comments, trimming, saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engines/common/ruledef/rule_table.h"

namespace {

using namespace ruledef;

// "number:field|field" per record.
std::vector<std::string> Describe(const CRuleTbl& table) {
  std::vector<std::string> out;
  for (const auto& record : table.GetArray()) {
    std::string s = std::to_string(record->GetNumber()) + ":";
    for (const auto& field : record->GetArray()) {
      // The number and colon come first, so back() has a character to read, and a colon still at
      // the end means no field was written yet. Case texts should therefore have no field ending
      // in a colon.
      if (s.back() != ':') s += "|";
      s += std::to_string(field->GetNumber()) + "=" + field->GetText();
    }
    out.push_back(s);
  }
  return out;
}

// Init keeps the dialect's address, so pass one that outlives the table, as the constants do.
CRuleTbl Table(const RuleDialect& dialect = kK2JDialect) {
  CRuleTbl t;
  t.Init(SemanticRecord, DefField, dialect);
  return t;
}

// The process id in the name keeps test runs going on at the same time apart. The destructor's
// remove does not fail when the file was never written.
struct TempFile {
  std::filesystem::path path;
  explicit TempFile(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             ("ruledef_" + std::to_string(::getpid()) + "_" + name)) {}
  ~TempFile() { std::filesystem::remove(path); }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // load opens it. Binary mode keeps CR and LF as given.
  void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  std::string Read() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

// In "a;;;;b" the first cut leaves ";;b", whose empty piece takes 2, so "b" is record 3. In "x;;;"
// the first two semicolons end the record and the third is left as a record of its own, which has
// no fields.
TEST(RuleTableText, RecordsAndFieldsAreSplitAndNumbered) {
  struct Case {
    const char* text;
    std::vector<std::string> records;
  } cases[] = {
      // An empty piece between separators still takes its number.
      {"a;;;;b", {"1:1=a", "3:1=b"}},
      {"  S1==S2 ; P1!=P2 // note  ", {"1:1=S1==S2|2=P1!=P2"}},
      {"x;;;", {"1:1=x", "2:"}},
      {";a;;b", {"1:2=a", "2:1=b"}},
      // Separators are found without regard to quotes.
      {"S1==\"a;b\"", {"1:1=S1==\"a|2=b\""}},
      {"// only a comment", {"1:"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    CRuleTbl t = Table();
    t.LoadFromString(c.text);
    EXPECT_EQ(Describe(t), c.records) << c.text;
  }
  CRuleTbl t = Table();
  // Null loads as an empty text and leaves the table empty, which is why the next load on the same
  // table returns 2.
  EXPECT_EQ(t.LoadFromString(nullptr), 0);
  EXPECT_EQ(t.LoadFromString("a;;b"), 2);
}

TEST(RuleTableText, CommentIsKeptApartFromTheFields) {
  CRuleTbl t = Table();
  t.LoadFromString("S1==S2 ; P1!=P2 // note");
  const CRuleRec* r = t.GetItem(0);
  EXPECT_EQ(r->GetCommentText(), "// note");
  // The record's text stays uncut, comment included; Save writes this text, so comments survive a
  // save.
  EXPECT_EQ(r->GetText(), "S1==S2 ; P1!=P2 // note");
  ASSERT_NE(r->GetData(), nullptr);  // a semantic record carries its layer data
}

TEST(RuleTableText, TrimmingKeepsDoubleByteCharactersWhole) {
  struct Case {
    std::string text;
    std::string k2j;
    std::string j2k;
  } cases[] = {
      {"\xB0\xA1  ", "\xB0\xA1", "\xB0\xA1"},
      // A space as the second byte of a character is part of it.
      {"a\xB0 ", "a\xB0 ", "a\xB0 "},
      {"a\t", "a\t", "a"},
      {"a \t ", "a \t", "a"},
      {"abc", "abc", "abc"},
  };
  // For "a \t " the spaces-only dialect sees the tab break the run and drops just the last space,
  // while the other dialect's run begins at the first space and leaves "a".
  for (const Case& c : cases) {
    EXPECT_EQ(TrimRight(c.text, kK2JDialect), c.k2j);
    EXPECT_EQ(TrimRight(c.text, kJ2KDialect), c.j2k);
  }
  EXPECT_EQ(TrimLeft(" \tx", kK2JDialect), "\tx");
  EXPECT_EQ(TrimLeft(" \tx", kJ2KDialect), "x");
}

TEST(RuleTableFile, LinesAreRecordsNumberedByLine) {
  TempFile f("lines.dat");
  f.Write("S1==\"a\";P1==\"KA10\"\n\n   // a comment\n//x\n  S2==\"b\" // c\n");
  CRuleTbl t = Table();
  EXPECT_EQ(t.LoadFromFile(f.path.string()), 2);
  EXPECT_EQ(Describe(t),
            (std::vector<std::string>{"1:1=S1==\"a\"|2=P1==\"KA10\"", "5:1=S2==\"b\""}));
}

TEST(RuleTableFile, CrLfLinesKeepTheirLastField) {
  TempFile f("crlf.dat");
  f.Write("S1==\"a\";P1==\"KA10\"\r\nS2==\"b\"\r\n");
  // The default dialect trims spaces only, so this passes only because LoadFromFile strips line
  // ends with a dialect of its own; otherwise the CR would stay in the last field's text.
  CRuleTbl t = Table();
  ASSERT_EQ(t.LoadFromFile(f.path.string()), 2);
  EXPECT_EQ(Describe(t),
            (std::vector<std::string>{"1:1=S1==\"a\"|2=P1==\"KA10\"", "2:1=S2==\"b\""}));
}

TEST(RuleTableFile, MissingFileLeavesTheTableAsItWas) {
  CRuleTbl t = Table();
  t.LoadFromString("a");
  // The -1 tells a file that cannot be opened from one that opens but leaves the table with no
  // records, which gives 0.
  EXPECT_EQ(t.LoadFromFile("/nonexistent/topickj.dat"), -1);
  EXPECT_EQ(t.GetItemCount(), 1);
}

TEST(RuleTableFile, SavedTableLoadsBackTheSameRecords) {
  TempFile in("in.dat");
  TempFile out("out.dat");
  const std::string clean = "S1==\"a\";P1==\"KA10\" // c\nS2==\"b\"\n";
  // The header line is not a record, so the records are numbered 2 and 3. Save puts a blank line
  // in its place, and the comparison of Describe, which includes the numbers, holds after
  // reloading.
  in.Write("// header\n" + clean + "\n");
  CRuleTbl t = Table();
  ASSERT_EQ(t.LoadFromFile(in.path.string()), 2);
  ASSERT_EQ(t.Save(out.path.string()), 1);
  CRuleTbl back = Table();
  ASSERT_EQ(back.LoadFromFile(out.path.string()), 2);
  EXPECT_EQ(Describe(back), Describe(t));
  // A file of records alone comes back byte for byte.
  in.Write(clean);
  CRuleTbl plain = Table();
  plain.LoadFromFile(in.path.string());
  plain.Save(out.path.string());
  EXPECT_EQ(out.Read(), clean);
  EXPECT_EQ(t.Save("/nonexistent/dir/out.dat"), 0);
}

TEST(RuleTableRecords, FailingClassesCreateNothing) {
  CRuleTbl t;
  t.Init(nullptr, DefField);
  EXPECT_EQ(t.AppendItem("a", 1), 0);
  CRuleRec r;
  r.Init(nullptr);
  // Still 1, because the record's load ignores the 0 that AppendItem returns for each field.
  EXPECT_EQ(r.LoadFromString("a;b"), 1);
  EXPECT_EQ(r.GetItemCount(), 0);
}

TEST(RuleTableRecords, ContainerFindsAndRemovesItems) {
  CRuleTbl t = Table();
  t.LoadFromString("a;;b;;c");
  CRuleRec* b = t.GetItem(1);
  EXPECT_EQ(t.FindIndex(b), 1);
  EXPECT_EQ(t.GetItem(3), nullptr);
  EXPECT_EQ(t.GetItem(-1), nullptr);
  // Ownership moves to the caller, so b stays valid while taken lives. Later records move down one
  // index but keep their numbers: "c" is now at index 1 with number 3.
  std::unique_ptr<CRuleRec> taken = t.TakeItem(1);
  EXPECT_EQ(taken.get(), b);
  EXPECT_EQ(t.GetItem(1)->GetNumber(), 3);
  t.DeleteItem(0);
  EXPECT_EQ(t.GetItemCount(), 1);
}

TEST(RuleTableLines, DecryptLineReadsPairsAndDropsAnOddCharacter) {
  std::string line = "NKNHx";  // 'A' and 'B' in the low halves, masked
  // Five characters make two pairs and the "x" is left over. In "NH" the low halves E and 8 become
  // 4 and 2, which is 0x42.
  EXPECT_EQ(CRuleTbl::DecryptLine(line), 2);
  EXPECT_EQ(line, "AB");
  std::string empty;
  EXPECT_EQ(CRuleTbl::DecryptLine(empty), 0);
}

}  // namespace
