// The rule record collections: their files and the notifications they answer a rule editor's
// window with.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engines/common/ruledef/crc32.h"
#include "engines/common/ruledef/post_xlt_rules.h"
#include "engines/common/ruledef/rule_notify.h"
#include "engines/common/ruledef/scramble.h"
#include "engines/common/ruledef/tekiyaku_rules.h"
#include "engines/common/ruledef/test_words.h"
#include "engines/common/ruledef/validity_rule.h"
#include "platform/codepage.h"

namespace {

using namespace ruledef;
using ruledef::test::Notification;
using ruledef::test::RecordingWindow;
using ruledef::test::Text;

// Gives each test its own folder and its own recording window. The collections get their file
// paths from Path and send their answers to the window, so a test can check both what was stored
// and what was sent. The folder starts empty, so a first Load finds no file.
class RuleFiles : public ::testing::Test {
 protected:
  // The process id keeps test runs going on at the same time apart, and the test's name does the
  // same for tests of one process. The running test is already known to gtest when its fixture is
  // constructed.
  RuleFiles()
      : dir(std::filesystem::temp_directory_path() /
            ("ruledef_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // The folder has to exist before the first save. The failure tests depend on this: they name a
    // subfolder "missing" that nobody creates, so their file cannot be opened.
    std::filesystem::create_directories(dir);
  }
  ~RuleFiles() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // Reads the file in binary so that its bytes can be compared with record images. A file that
  // cannot be opened also reads as an empty string, so an empty result does not prove that the
  // file exists.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Turns a UTF-8 literal into the KS code page, which puts bytes outside ASCII into the record
  // texts.
  static std::string Ks(const char* utf8) { return plat::Utf8ToKs(utf8); }

  std::filesystem::path dir;
  RecordingWindow window;
};

// The raw image of a record, bytes behind the terminators included. Two records compare equal only
// if those bytes agree too, and T must hold its data in itself, not through pointers.
template <class T>
std::string Bytes(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// --- post-translation rules ---

CPostXltRule Post(const std::string& source, const std::string& replacement) {
  // The record is made through the in-memory form, so its fields are filled and cut by the
  // conversion under test. The argument 0 leaves the texts unscrambled; the record is copied out
  // on return.
  CPostXltRuleMem mem;
  mem.Source = source;
  mem.Replacement = replacement;
  return *mem.GetPostXltRule(0);
}

// The window is expected to get the record with plain texts, although the file holds them
// scrambled.
Notification PostData(const std::string& source, const std::string& replacement) {
  return {POST_DATA, Bytes(Post(source, replacement))};
}

// The expected wording is loaded by its number, so a change of the message texts does not break
// the tests.
Notification PostMsg(std::uint32_t code, int number) { return Text(code, LoadRuleText(number)); }

// Closes each answer to a window, after records, after a message or alone, so the window can tell
// that nothing more follows.
const Notification kPostEnd = Text(POST_END, "POST_END");

// The steps share one collection and one file, so their order matters. The file grows to the slots
// a, b; saving "a" again rewrites its slot; the deleted "a" stays until the pack, and the later
// "a" is added behind "b". That is why the order after packing is b, a.
TEST_F(RuleFiles, PostTranslationServicesAnswerRecordByRecord) {
  CPostXltRules rules;
  // Load answers -1 for a file that is not there yet, but the collection still takes the path: the
  // saves below create the file.
  EXPECT_EQ(rules.Load(Path("postkj.dat")), -1);
  const plat::HWND w = window.handle();
  // The call is stored as a function so that it runs inside the loop, after the window has been
  // cleared, and not while the table is being built.
  struct Step {
    std::function<void()> call;
    std::vector<Notification> answer;
  } steps[] = {
      {[&] { rules.FindPostXltRule(w, "a"); }, {PostMsg(POST_FIND_MSG, kTextNotFound), kPostEnd}},
      {[&] { auto r = Post("a", "b"); rules.SavePostXltRule(w, &r); },
       {PostMsg(POST_SAVE_MSG, kTextAdded), kPostEnd}},
      {[&] { auto r = Post("b", "c"); rules.SavePostXltRule(w, &r); },
       {PostMsg(POST_SAVE_MSG, kTextAdded), kPostEnd}},
      {[&] { auto r = Post("a", "B"); rules.SavePostXltRule(w, &r); },
       {PostMsg(POST_SAVE_MSG, kTextSaved), kPostEnd}},
      {[&] { rules.GetPostXltRules(w); }, {PostData("a", "B"), PostData("b", "c"), kPostEnd}},
      {[&] { rules.FindPostXltRule(w, "b"); }, {PostData("b", "c"), kPostEnd}},
      {[&] { rules.FindPostXltRule(w, "B"); }, {PostMsg(POST_FIND_MSG, kTextNotFound), kPostEnd}},
      {[&] { rules.DeletePostXltRule(w, "a"); }, {kPostEnd}},
      {[&] { rules.DeletePostXltRule(w, "a"); },
       {PostMsg(POST_DELETE_MSG, kTextNothingToDelete), kPostEnd}},
      {[&] { rules.GetPostXltRules(w); }, {PostData("b", "c"), kPostEnd}},
      // Only a deleted rule had this source: the rule is added at the end of the file.
      {[&] { auto r = Post("a", "x"); rules.SavePostXltRule(w, &r); },
       {PostMsg(POST_SAVE_MSG, kTextAdded), kPostEnd}},
      {[&] { rules.PackPostXltRule(w); }, {kPostEnd}},
      {[&] { rules.GetPostXltRules(w); }, {PostData("b", "c"), PostData("a", "x"), kPostEnd}},
  };
  // The whole list of notifications is compared, so an extra, missing or misplaced one fails the
  // step. Clearing first keeps the answers of earlier steps out.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    window.received.clear();
    steps[i].call();
    EXPECT_EQ(window.received, steps[i].answer) << "step " << i;
  }
  // The file holds the two rules, texts scrambled; it loads back as it was.
  const std::string file = Read(Path("postkj.dat"));
  // Three records were written, the deleted "a", "b" and the new "a"; packing leaves two.
  ASSERT_EQ(file.size(), 2 * sizeof(CPostXltRule));
  // Source starts at offset 1 of the record, and after the pack the first record is the rule for
  // "b".
  EXPECT_EQ(file[1], static_cast<char>('b' ^ kFirstTextMask));
  EXPECT_EQ(file[2], static_cast<char>(kFirstTextMask));  // the terminator, scrambled
  CPostXltRules back;
  // Load answers the number of records read. A second collection is used so that the rules can
  // come only from the file.
  EXPECT_EQ(back.Load(Path("postkj.dat")), 2);
  window.received.clear();
  back.GetPostXltRules(w);
  EXPECT_EQ(window.received, (std::vector<Notification>{PostData("b", "c"), PostData("a", "x"),
                                                       kPostEnd}));
}

// Saving scrambles the record it is handed, in place. A caller that wants to use the record again
// must convert it back with GetPostXltRuleMem(1) or build a new one, as the steps of the test
// above do.
TEST_F(RuleFiles, PostTranslationSaveLeavesTheCallersRecordScrambled) {
  CPostXltRules rules;
  rules.Load(Path("postkj.dat"));
  CPostXltRule r = Post("ab", "c");
  rules.SavePostXltRule(window.handle(), &r);
  EXPECT_EQ(r.Source[0], static_cast<char>('a' ^ kFirstTextMask));
  EXPECT_EQ(r.Replacement[0], static_cast<char>('c' ^ kSecondTextMask));
  EXPECT_EQ(r.GetPostXltRuleMem(1).Source, "ab");
}

TEST_F(RuleFiles, PostTranslationTextsSurviveTheFile) {
  CPostXltRules rules;
  rules.Load(Path("postkj.dat"));
  // A character equal to the mask becomes zero when scrambled, since x ^ x is 0. The stored source
  // therefore has a zero byte in its middle, and a reader that stopped there would return just
  // "a".
  const std::string withMask = std::string("a") + char(kFirstTextMask) + Ks("가");
  // Longer than the 128-byte field: 127 characters are kept, which leaves room for the terminator.
  const std::string long1(200, 'x');
  CPostXltRule r1 = Post(withMask, Ks("나") + char(kSecondTextMask));
  CPostXltRule r2 = Post(long1, "y");
  rules.SavePostXltRule(window.handle(), &r1);
  rules.SavePostXltRule(window.handle(), &r2);
  // A cut-off record at the end is not read.
  std::ofstream(Path("postkj.dat"), std::ios::binary | std::ios::app) << std::string(100, 'z');
  CPostXltRules back;
  // The 100 stray bytes are fewer than one record, whose two texts alone take 256, so the count
  // stays at 2.
  ASSERT_EQ(back.Load(Path("postkj.dat")), 2);
  EXPECT_EQ(back.GetRules()[0].Source, withMask);
  EXPECT_EQ(back.GetRules()[0].Replacement, Ks("나") + char(kSecondTextMask));
  EXPECT_EQ(back.GetRules()[1].Source, std::string(127, 'x'));
}

// With no terminator in either field, reading must end at the field's width. Source would
// otherwise run on into the bytes that follow it.
TEST_F(RuleFiles, PostTranslationRecordsAreReadWithinTheirFields) {
  CPostXltRule full;
  std::memset(full.Source, 'x', sizeof full.Source);
  std::memset(full.Replacement, 'y', sizeof full.Replacement);
  const CPostXltRuleMem mem = full.GetPostXltRuleMem(0);
  EXPECT_EQ(mem.Source, std::string(128, 'x'));
  EXPECT_EQ(mem.Replacement, std::string(128, 'y'));
  // A record whose texts alone were scrambled, zero bytes after them, reads the same.
  CPostXltRule textOnly;
  // Here the zero behind "ab" ends the text, while in PostTranslationTextsSurviveTheFile a zero
  // inside the text stands for a mask character. A change to the reader must keep both cases
  // apart.
  textOnly.Source[0] = static_cast<char>('a' ^ kFirstTextMask);
  textOnly.Source[1] = static_cast<char>('b' ^ kFirstTextMask);
  textOnly.Replacement[0] = static_cast<char>('c' ^ kSecondTextMask);
  const CPostXltRuleMem old = textOnly.GetPostXltRuleMem(1);
  EXPECT_EQ(old.Source, "ab");
  EXPECT_EQ(old.Replacement, "c");
}

TEST_F(RuleFiles, PostTranslationFailuresAreReported) {
  CPostXltRules rules;
  // The folder does not exist, so the file can be neither read nor created. Save and pack each
  // report this and still send the end mark.
  rules.Load(Path("missing/postkj.dat"));
  CPostXltRule r = Post("a", "b");
  rules.SavePostXltRule(window.handle(), &r);
  rules.PackPostXltRule(window.handle());
  EXPECT_EQ(window.received, (std::vector<Notification>{PostMsg(POST_SAVE_MSG, kTextCannotOpen),
                                                       kPostEnd,
                                                       PostMsg(POST_PACK_MSG, kTextCannotOpen),
                                                       kPostEnd}));
  EXPECT_EQ(rules.GetRules().size(), 1u);  // the rule is kept in memory
  // Without a window nothing happens at all.
  window.received.clear();
  CPostXltRule s = Post("c", "d");
  rules.SavePostXltRule(0, &s);
  rules.GetPostXltRules(0);
  EXPECT_EQ(rules.GetRules().size(), 1u);
  EXPECT_TRUE(window.received.empty());
}

// Each rule runs over the whole text left by the rule before it. With a->b, b->c the text "a"
// becomes "b" and then "c"; in the other order b->c finds nothing and the result is "b". A rule
// does not search its own output again: "aaaa" with aa->a gives "aa", not "a".
TEST(PostXltReplace, RulesApplyInOrderToEachOthersResults) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> rules;
    std::string text;
    std::string result;
  } cases[] = {
      {{{"a", "b"}, {"b", "c"}}, "a", "c"},
      {{{"b", "c"}, {"a", "b"}}, "a", "b"},
      {{{"aa", "a"}}, "aaaa", "aa"},  // left to right, without overlaps
      {{{"x", ""}}, "axbx", "ab"},
      {{}, "abc", "abc"},
  };
  for (const Case& c : cases) {
    CPostXltRules rules;
    // The path cannot be written, so the test leaves no file behind. The saves still work for it
    // because this collection keeps a rule in memory when storing it fails; a window is needed,
    // since a save without one does nothing.
    rules.Load("/nonexistent/postkj.dat");
    RecordingWindow w;
    for (const auto& [s, r] : c.rules) {
      CPostXltRule rec = Post(s, r);
      rules.SavePostXltRule(w.handle(), &rec);
    }
    std::string text = c.text;
    rules.PostXltReplace(text);
    EXPECT_EQ(text, c.result);
  }
}

// --- applicability rules ---

CTekiyakuRule Teki(char pumsa, int access, const std::string& text, const std::string& second,
                   std::uint32_t identity) {
  // Builds the record field by field with plain texts. The key has a fixed form, so 'N' and 2 give
  // "N;0002;", and the identity is written as eight lower-case hex digits.
  CTekiyakuRule r;
  std::snprintf(r.Key, sizeof r.Key, "%c;%04d;", pumsa, access);
  std::snprintf(r.Identity, sizeof r.Identity, "%08x", identity);
  SetFieldText(r.RuleText, sizeof r.RuleText, text);
  SetFieldText(r.SecondText, sizeof r.SecondText, second);
  return r;
}

// The record the services send for a rule: its identity is the CRC-32 of its text.
Notification TekiData(char pumsa, int access, const std::string& text, const std::string& second) {
  // The tests pass identity 0 when they save a new rule, yet expect the computed one back: the
  // service sets the identity from the text, whatever the caller sent.
  return {TEKI_DATA, Bytes(Teki(pumsa, access, text, second, CCrc32::Compute(text)))};
}

Notification TekiMsg(std::uint32_t code, int number) { return Text(code, LoadRuleText(number)); }

const Notification kTekiEnd = Text(TEKI_END, "TEKI_END");

// Eight digits and a terminator, the same form as the Identity field, which is what
// DeleteTekiyakuRule is given to find a rule.
std::string Hex(std::uint32_t v) {
  char s[9];
  std::snprintf(s, sizeof s, "%08x", v);
  return s;
}

// Sorting concerns the answers and not the file. The slots are filled in the order of saving: x at
// 0, later rewritten as x2 and then deleted; y at 1; the new x2 rule at 2. Unlike the
// post-translation rules, a successful delete or pack sends a message before the end mark.
TEST_F(RuleFiles, ApplicabilityServicesAnswerRecordByRecord) {
  const std::string x = "S0==\"x\";P0==\"KA10\"";
  const std::string x2 = "S0==\"x2\"";
  const std::string y = "S0==\"y\"";
  TTekiyakuRules rules;
  EXPECT_EQ(rules.Load(Path("tekikj.dat")), -1);
  const plat::HWND w = window.handle();
  struct Step {
    std::function<void()> call;
    std::vector<Notification> answer;
  } steps[] = {
      {[&] { rules.GetTekiyakuRules(w); }, {kTekiEnd}},
      {[&] { auto r = Teki('N', 2, x, "second", 0); rules.SaveTekiyakuRule(w, &r); },
       {TekiMsg(TEKI_SAVE_MSG, kTextAdded), kTekiEnd}},
      {[&] { auto r = Teki('N', 1, y, "", 0); rules.SaveTekiyakuRule(w, &r); },
       {TekiMsg(TEKI_SAVE_MSG, kTextAdded), kTekiEnd}},
      // Ordered by Pumsa and Access, whatever the order of saving.
      {[&] { rules.GetTekiyakuRules(w); },
       {TekiData('N', 1, y, ""), TekiData('N', 2, x, "second"), kTekiEnd}},
      {[&] { rules.FindTekiyakuRule(w, "N;0002;"); }, {TekiData('N', 2, x, "second"), kTekiEnd}},
      {[&] { rules.FindTekiyakuRule(w, "N;0003;"); },
       {TekiMsg(TEKI_FIND_MSG, kTextNotFound), kTekiEnd}},
      {[&] { rules.FindTekiyakuRule(w, ""); }, {TekiMsg(TEKI_FIND_MSG, kTextNotFound), kTekiEnd}},
      // A save of a known identity rewrites the rule; its identity follows its new text.
      {[&] {
         // The record carries the new text x2 but the identity of the old text x, which is how the
         // stored rule is found. Afterwards the identity is that of x2, so the next step cannot
         // delete by x, and the one after it succeeds with x2.
         auto r = Teki('N', 2, x2, "second", CCrc32::Compute(x));
         rules.SaveTekiyakuRule(w, &r);
       },
       {TekiMsg(TEKI_SAVE_MSG, kTextSaved), kTekiEnd}},
      {[&] { rules.DeleteTekiyakuRule(w, Hex(CCrc32::Compute(x))); },
       {TekiMsg(TEKI_DELETE_MSG, kTextNothingToDelete), kTekiEnd}},
      {[&] { rules.DeleteTekiyakuRule(w, Hex(CCrc32::Compute(x2))); },
       {TekiMsg(TEKI_DELETE_MSG, kTextDeleted), kTekiEnd}},
      {[&] { rules.GetTekiyakuRules(w); }, {TekiData('N', 1, y, ""), kTekiEnd}},
      // The identity of a deleted rule saves as a new rule.
      {[&] {
         // The deleted rule with this identity is not revived: the answer is "added", and the
         // record goes to a slot of its own.
         auto r = Teki('V', 5, x2, "", CCrc32::Compute(x2));
         rules.SaveTekiyakuRule(w, &r);
       },
       {TekiMsg(TEKI_SAVE_MSG, kTextAdded), kTekiEnd}},
      {[&] { rules.DeleteTekiyakuRule(w, "not hex"); },
       {TekiMsg(TEKI_DELETE_MSG, kTextNothingToDelete), kTekiEnd}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    window.received.clear();
    steps[i].call();
    EXPECT_EQ(window.received, steps[i].answer) << "step " << i;
  }
  // The file keeps every record at its slot, the deleted one marked; it loads back.
  const std::string before = Read(Path("tekikj.dat"));
  ASSERT_EQ(before.size(), 3 * sizeof(CTekiyakuRule));
  EXPECT_EQ(before[0], 1);  // the deleted rule keeps its slot
  TTekiyakuRules back;
  // Load counts the deleted record as well, so it answers 3, while GetTekiyakuRules sends two
  // records.
  ASSERT_EQ(back.Load(Path("tekikj.dat")), 3);
  window.received.clear();
  back.GetTekiyakuRules(w);
  const std::vector<Notification> live = {TekiData('N', 1, y, ""), TekiData('V', 5, x2, ""),
                                          kTekiEnd};
  EXPECT_EQ(window.received, live);
  // Packing drops the deleted rule from the file and keeps the old file as ".BAK".
  window.received.clear();
  back.PackTekiyakuRule(w);
  EXPECT_EQ(window.received,
            (std::vector<Notification>{TekiMsg(TEKI_PACK_MSG, kTextPacked), kTekiEnd}));
  EXPECT_EQ(Read(Path("tekikj.dat")).size(), 2 * sizeof(CTekiyakuRule));
  // The backup is the old file byte for byte, with the deleted record still in it.
  EXPECT_EQ(Read(Path("tekikj.dat.BAK")), before);
  TTekiyakuRules packed;
  ASSERT_EQ(packed.Load(Path("tekikj.dat")), 2);
  window.received.clear();
  packed.GetTekiyakuRules(w);
  EXPECT_EQ(window.received, live);
}

TEST_F(RuleFiles, ApplicabilityPackOfDeletedRules) {
  TTekiyakuRules rules;
  rules.Load(Path("tekikj.dat"));
  const plat::HWND w = window.handle();
  const std::string texts[] = {"S0==\"a\"", "S0==\"b\"", "S0==\"c\""};
  for (int i = 0; i < 3; ++i) {
    auto r = Teki('N', i, texts[i], "", 0);
    rules.SaveTekiyakuRule(w, &r);
  }
  rules.DeleteTekiyakuRule(w, Hex(CCrc32::Compute(texts[0])));
  rules.PackTekiyakuRule(w);
  ASSERT_EQ(rules.GetCount(), 2);
  EXPECT_EQ(rules.GetRule(0)->GetRuleText(), texts[1]);
  // This rule was at slot 1 before the pack. The slots must follow the packed file, or a later
  // save or delete would go to the wrong record.
  EXPECT_EQ(rules.GetRule(0)->SlotIndex, 0);
  EXPECT_EQ(rules.GetRule(1)->SlotIndex, 1);
  rules.DeleteTekiyakuRule(w, Hex(CCrc32::Compute(texts[1])));
  rules.DeleteTekiyakuRule(w, Hex(CCrc32::Compute(texts[2])));
  rules.PackTekiyakuRule(w);
  EXPECT_EQ(rules.GetCount(), 0);
  // Read also answers an empty string for a missing file, so this line shows that no records are
  // left, not that the file is there.
  EXPECT_EQ(Read(Path("tekikj.dat")), "");
  // The backup comes from the second pack, whose input held two records; the three-record backup
  // of the first pack has been replaced.
  EXPECT_EQ(Read(Path("tekikj.dat.BAK")).size(), 2 * sizeof(CTekiyakuRule));
}

TEST_F(RuleFiles, ApplicabilityFailuresAreReported) {
  TTekiyakuRules rules;
  rules.Load(Path("missing/tekikj.dat"));
  const plat::HWND w = window.handle();
  auto r = Teki('N', 1, "S0==\"a\"", "", 0);
  rules.SaveTekiyakuRule(w, &r);
  rules.PackTekiyakuRule(w);
  EXPECT_EQ(window.received,
            (std::vector<Notification>{TekiMsg(TEKI_SAVE_MSG, kTextCannotOpen), kTekiEnd,
                                       TekiMsg(TEKI_PACK_MSG, kTextCannotOpen), kTekiEnd}));
  // The post-translation collection behaves the other way round and keeps its rule after a failed
  // save. Code shared between the two must preserve this difference.
  EXPECT_EQ(rules.GetCount(), 0);  // a new rule that could not be stored is not kept
  window.received.clear();
  rules.SaveTekiyakuRule(w, nullptr);
  rules.SaveTekiyakuRule(0, &r);
  EXPECT_TRUE(window.received.empty());
}

TEST_F(RuleFiles, ApplicabilityTextsSurviveTheFile) {
  TTekiyakuRules rules;
  rules.Load(Path("tekikj.dat"));
  // Both texts hold their own mask character, which is stored as a zero byte, so they come back
  // whole only if reading does not stop at the first zero.
  const std::string text = "S0==\"a" + std::string(1, char(kFirstTextMask)) + Ks("가") + "\"";
  const std::string second = "b" + std::string(1, char(kSecondTextMask));
  auto r = Teki('N', 1, text, second, 0);
  rules.SaveTekiyakuRule(window.handle(), &r);
  std::ofstream(Path("tekikj.dat"), std::ios::binary | std::ios::app) << std::string(30, 'z');
  TTekiyakuRules back;
  ASSERT_EQ(back.Load(Path("tekikj.dat")), 1);
  EXPECT_EQ(back.GetRule(0)->GetRuleText(), text);
  EXPECT_EQ(back.GetRule(0)->GetSecondText(), second);
  EXPECT_EQ(back.GetRule(0)->GetIdentity(), CCrc32::Compute(text));
  // A save after the cut-off record puts the new record at the next whole slot.
  auto s = Teki('N', 2, "S0==\"c\"", "", 0);
  // The file now has one record and 30 stray bytes. The new record must start at offset
  // sizeof(CTekiyakuRule), over the stray bytes; simply appended, it would lie 30 bytes too far
  // and be read shifted.
  back.SaveTekiyakuRule(window.handle(), &s);
  TTekiyakuRules again;
  ASSERT_EQ(again.Load(Path("tekikj.dat")), 2);
  EXPECT_EQ(again.GetRule(1)->GetRuleText(), "S0==\"c\"");
}

TEST(TekiyakuRecord, FieldsAreReadWithinTheirWidths) {
  CTekiyakuRule full;
  // Fills every byte, so no text field has a terminator and each must be read by its width alone.
  // The cast to void* keeps the compiler from warning about memset on a class type.
  std::memset(static_cast<void*>(&full), 'f', sizeof full);
  // The fill also set the deletion mark, which has to be cleared for the record to count as a live
  // rule.
  full.Deleted = 0;
  TTekiyakuRule rule;
  rule.LoadRuleRecord(full);
  EXPECT_EQ(rule.GetRuleText(), std::string(CTekiyakuRule::kRuleWidth, 'f'));
  EXPECT_EQ(rule.GetSecondText(), std::string(CTekiyakuRule::kSecondWidth, 'f'));
  EXPECT_EQ(rule.GetPumsa(), 'f');
  EXPECT_EQ(rule.GetAccess(), 0);  // "ffff" is no number
  auto record = rule.GetTekiyakuRule(0);
  // Writing is stricter than reading: a text that fills its field is read at full width, but goes
  // back with its last byte given up to the terminator.
  EXPECT_EQ(record->RuleText[CTekiyakuRule::kRuleWidth - 1], '\0');
}

// The key has room for four digits, so the access number is limited to 0..9999 when the record is
// made: 12345 gives "N;9999;" and -3 gives "N;0000;". The identity stays the same in all the cases
// because it depends on the rule text alone.
TEST(TekiyakuRecord, KeyAlwaysFitsItsField) {
  TTekiyakuRule rule;
  rule.SetPumsa('N');
  rule.SetRuleText("S0==\"a\"");
  struct Case {
    int access;
    const char* key;
  } cases[] = {{0, "N;0000;"}, {7, "N;0007;"}, {9999, "N;9999;"}, {12345, "N;9999;"},
               {-3, "N;0000;"}};
  for (const Case& c : cases) {
    rule.SetAccess(c.access);
    auto record = rule.GetTekiyakuRule(0);
    EXPECT_EQ(std::string(record->Key), c.key);
    EXPECT_EQ(std::string(record->Identity), Hex(CCrc32::Compute("S0==\"a\"")));
  }
}

// A single ";" joins conditions within one item and ";;" starts the next item, so this text gives
// two items, the first with two conditions. A condition without a value, an open quote, an empty
// text and a null pointer are all refused with a null result.
TEST(TekiyakuRule, MakeRuleItemsParsesOrRefuses) {
  auto rule = TTekiyakuRules::MakeRuleItems("S0==\"x\";P1==\"KJ10\";;S0==\"y\"");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->GetIdentity(), CCrc32::Compute("S0==\"x\";P1==\"KJ10\";;S0==\"y\""));
  EXPECT_EQ(rule->GetRuleTable()->GetItemCount(), 2);
  EXPECT_EQ(rule->GetRuleTable()->GetItem(0)->GetItemCount(), 2);
  EXPECT_EQ(TTekiyakuRules::MakeRuleItems("S0==\"x\";P1=="), nullptr);
  EXPECT_EQ(TTekiyakuRules::MakeRuleItems("S0==\"x"), nullptr);
  EXPECT_EQ(TTekiyakuRules::MakeRuleItems(""), nullptr);
  EXPECT_EQ(TTekiyakuRules::MakeRuleItems(nullptr), nullptr);
}

TEST(TekiyakuRule, CopiesOwnTheirTables) {
  auto original = TTekiyakuRules::MakeRuleItems("S0==\"x\";;S0==\"y\"");
  ASSERT_NE(original, nullptr);
  original->SetAccess(12);
  TTekiyakuRule copy(*original);
  TTekiyakuRule assigned;
  assigned = *original;
  // The original is destroyed before the copies are looked at, so a copy that merely shared its
  // table would be left with a dangling pointer.
  original.reset();
  for (TTekiyakuRule* r : {&copy, &assigned}) {
    EXPECT_EQ(r->GetAccess(), 12);
    EXPECT_EQ(r->GetIdentity(), CCrc32::Compute("S0==\"x\";;S0==\"y\""));
    ASSERT_NE(r->GetRuleTable(), nullptr);
    EXPECT_EQ(r->GetRuleTable()->GetItemCount(), 2);
    // The validator refers to a rule table, so copying a rule must point the new validator at the
    // copy's own table and not at the original's.
    EXPECT_EQ(r->GetValidator()->GetRuleTbl(), r->GetRuleTable());
  }
  EXPECT_NE(copy.GetRuleTable(), assigned.GetRuleTable());
  // An assignment that freed the old table before copying would lose the rule here, as source and
  // target are the same object.
  assigned = assigned;  // self-assignment keeps the rule
  EXPECT_EQ(assigned.GetRuleTable()->GetItemCount(), 2);
}

// Rules are ordered by Pumsa, then by Access, so A/9 comes before N/1. The two N/2 rules stay in
// the order of insertion, which gives d, b, a, c; a new rule must therefore go behind its equals.
TEST(TekiyakuRule, EqualOrdersKeepTheirInsertionOrder) {
  TTekiyakuRules rules;
  const char* texts[] = {"S0==\"a\"", "S0==\"b\"", "S0==\"c\"", "S0==\"d\""};
  const std::pair<char, int> keys[] = {{'N', 2}, {'N', 1}, {'N', 2}, {'A', 9}};
  for (int i = 0; i < 4; ++i) {
    auto r = TTekiyakuRules::MakeRuleItems(texts[i]);
    r->SetPumsa(keys[i].first);
    r->SetAccess(keys[i].second);
    // The collection takes over the rule; r must not be used after the move.
    rules.InsertSorted(std::move(r));
  }
  std::vector<std::string> order;
  for (int i = 0; i < rules.GetCount(); ++i) order.push_back(rules.GetRule(i)->GetRuleText());
  EXPECT_EQ(order, (std::vector<std::string>{texts[3], texts[1], texts[0], texts[2]}));
}

// --- validity rules ---

TEST(ValidityRule, RecordAndMemoryConvert) {
  CValidityRule fresh;
  EXPECT_EQ(fresh.Mark1, 'X');
  EXPECT_EQ(fresh.Mark2, 'X');
  CValidityRuleMem mem;
  mem.Kind = 3;
  // Ten characters more than the record keeps: the word comes back with 30.
  mem.Word = std::string(40, 'w');
  mem.Mark1 = 'A';
  mem.Mark2 = 'B';
  // Mask characters are placed inside Condition and at the end of Result. XORed with the same
  // value they turn into zero bytes, which must not be taken for the end of the text.
  mem.Condition = "c" + std::string(1, char(kSecondTextMask)) + "d";
  mem.Result = "r" + std::string(1, char(kThirdTextMask));
  // The flag has to be the same in both directions. Both the plain and the scrambled form must
  // give back the same values.
  for (int scramble : {0, 1}) {
    auto record = mem.GetValidityRule(scramble);
    EXPECT_EQ(record->Word[0], scramble ? static_cast<char>('w' ^ kFirstTextMask) : 'w');
    const std::string bytes = Bytes(*record);
    const CValidityRuleMem back = record->GetValidityRuleMem(scramble);
    EXPECT_EQ(back.Kind, 3);
    EXPECT_EQ(back.Word, std::string(30, 'w'));
    EXPECT_EQ(back.Mark1, 'A');
    EXPECT_EQ(back.Mark2, 'B');
    EXPECT_EQ(back.Condition, mem.Condition);
    EXPECT_EQ(back.Result, mem.Result);
    // Converting back again must give the identical record, bytes behind the terminators included,
    // although the word was 40 characters long the first time and 30 the second.
    EXPECT_EQ(Bytes(*back.GetValidityRule(scramble)), bytes);
  }
}

}  // namespace
