// The change-translation popup's list and answers, the map's shift after a replacement, and
// the command over a crafted sentence: replacing a word, learning and unlearning it through
// the learned-word files, locking the manual choice, registering, and the punctuation word.
#include "editor/app/alternatives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "editor/app/translation_loop.h"
#include "editor/window/window_test_support.h"
#include "platform/files.h"
#include "platform/test_texts.h"

namespace tav::app {
namespace {

namespace fs = std::filesystem;
using win::WindowFixture;

using plat::test::J;
using plat::test::K;

// Joins a row's text and its suffix, so one string comparison covers both. Whether a row is
// special is not visible here, which is why the tests check Candidates() separately.
std::vector<std::string> Texts(const AltPopupModel& m) {
  std::vector<std::string> out;
  for (const AltItem& item : m.Items()) out.push_back(item.text + item.suffix);
  return out;
}

// Calls Build directly, without a popup or an editor. The alternatives use the map's form: pieces
// that each end with "^", so a last piece without one is unfinished and is left out of the list.
TEST(AltPopupModelTest, TheListHoldsTheCurrentTranslationEachOtherOnceAndTheSpecialRows) {
  constexpr auto kJk = contract::Direction::kJapaneseToKorean;
  struct Case {
    contract::Direction direction;
    std::string current, alternatives;
    int dictionaryKind;
    unsigned options;
    std::vector<std::string> items;
    // Counts the rows that can replace the word. The special rows come after them and are not
    // counted: the learned case has four rows but two candidates, indices 0 and 1.
    int candidates;
  } cases[] = {
      // A blank piece, a repeat of the current one and of another, and the unfinished tail.
      {kJk, "a", " ^b^a^b^c^tail", 0, kAltOfferRegister, {"a", "b", "c", J("((辞書登録))")}, 3},
      {kJk, "a", "b^", 1, kAltOfferRegister, {"a" + J("  ← ユーザー辞書"), "b", J("((辞書登録))")}, 2},
      // Learned: the unlearn row before the register row.
      {kJk, "a", "b^", 2, kAltOfferRegister,
       {"a" + J("  ← 学習"), "b", J("((学習解除))"), J("((辞書登録))")}, 2},
      // Punctuation offers no registration.
      {kJk, ".", "", 0, 0, {"."}, 1},
      // A Shift_JIS character whose second byte is '^' is not cut there.
      {contract::Direction::kKoreanToJapanese, "x", J("a／b^"), 0, 0, {"x", J("a／b")}, 2},
  };
  // The direction has to be set before Build, because it decides how the text is cut. In Shift_JIS
  // the character ／ is the bytes 0x81 0x5E, and 0x5E alone is "^"; a cut byte by byte would split
  // "a／b" in the middle of that character.
  for (const Case& c : cases) {
    AltPopupModel m;
    m.direction = c.direction;
    m.current = c.current;
    m.alternatives = c.alternatives;
    m.options = c.options;
    m.Build(c.dictionaryKind);
    EXPECT_EQ(Texts(m), c.items) << c.alternatives;
    EXPECT_EQ(m.Candidates(), c.candidates) << c.alternatives;
  }
}

// Each row's texts with the code pages whose fonts draw them: Korean texts in the Korean font,
// the dictionaries' marks and the special rows in the Japanese one.
TEST(AltPopupModelTest, TheCandidateListDrawsEachTextInItsLanguagesFont) {
  using Parts = std::vector<std::pair<unsigned, std::string>>;
  // Builds a model, draws it into a list and returns each row as pairs of code page and text, so a
  // test sees which font draws each part and not only what the row says.
  const auto rows = [](contract::Direction direction, const std::string& current, int dictionaryKind) {
    const bool toKorean = direction == contract::Direction::kJapaneseToKorean;
    AltPopupModel m;
    m.direction = direction;
    m.current = current;
    // The closing "^" is needed: without it the piece would count as an unfinished tail and the
    // second row would be missing.
    m.alternatives = toKorean ? K("책") + "^" : J("本") + "^";
    m.options = kAltOfferRegister;
    m.Build(dictionaryKind);
    win::CNListBox list;
    // Gives the list the character set opposite to the one its translations need, and a row of its
    // own. The expected rows hold only if FillCandidateList sets the character set itself and
    // empties the list first.
    list.SetCharSet(toKorean ? win::CNListBox::kCharSetJapanese : win::CNListBox::kCharSetKorean);
    list.AddPlainItem("left over");
    FillCandidateList(m, list);
    std::vector<Parts> out;
    for (int i = 0; i < list.GetTextCount(); ++i) {
      Parts parts;
      for (const win::CandidatePart& p : list.ItemParts(i).parts) parts.push_back({p.codePage, p.text});
      out.push_back(parts);
    }
    return out;
  };
  // Japanese to Korean: the learned mark after the Korean translation on one line.
  EXPECT_EQ(rows(contract::Direction::kJapaneseToKorean, K("서적"), 2),
            (std::vector<Parts>{{{949, K("서적")}, {932, J("  ← 学習")}},
                                {{949, K("책")}},
                                {{932, J("((学習解除))")}},
                                {{932, J("((辞書登録))")}}}));
  // Only the current translation's row differs from the learned case in its mark, so the first row
  // is enough here. From Japanese it stays in two parts, because the Korean text and the Japanese
  // mark need different code pages.
  EXPECT_EQ(rows(contract::Direction::kJapaneseToKorean, K("서적"), 1).front(),
            (Parts{{949, K("서적")}, {932, J("  ← ユーザー辞書")}}));
  // Korean to Japanese: every text is Japanese.
  EXPECT_EQ(rows(contract::Direction::kKoreanToJapanese, J("書籍"), 1),
            (std::vector<Parts>{{{932, J("書籍") + J("  ← ユーザー辞書")}},
                                {{932, J("本")}},
                                {{932, J("((辞書登録))")}}}));
}

// Accept turns a row index into an answer code: indices below Candidates() replace the word, and
// the rows after them answer with their own command.
TEST(AltPopupModelTest, OkGivesTheRowsCodeAndRefusesARowThatIsNotThere) {
  AltPopupModel m;
  m.direction = contract::Direction::kJapaneseToKorean;
  m.current = "a";
  m.alternatives = "b^";
  m.options = kAltOfferRegister;
  m.Build(2);  // a, b, unlearn, register
  struct Case {
    int selection;
    bool accepted;
    int code;
  } cases[] = {{0, true, kAltChosen}, {1, true, kAltChosen}, {2, true, kAltUnlearn},
               {3, true, kAltRegister}, {4, false, 0}, {-1, false, 0}};
  // The code is compared only for accepted rows, so the 0 in the two refused cases is never read.
  // Index 4 is one past the last of the four rows, and -1 means nothing is selected.
  for (const Case& c : cases) {
    AltChoice choice;
    EXPECT_EQ(m.Accept(c.selection, true, true, &choice), c.accepted) << c.selection;
    if (c.accepted) {
      EXPECT_EQ(choice.code, c.code) << c.selection;
    }
  }
  // Learning and translating again are separate answers: here the first is off and the second on,
  // so a mix-up between the two arguments would show.
  AltChoice choice;
  ASSERT_TRUE(m.Accept(1, false, true, &choice));
  EXPECT_EQ(choice.text, "b");
  EXPECT_FALSE(choice.learn);
  EXPECT_TRUE(choice.retranslate);
  // A locked sentence is not translated again.
  m.notLocked = false;
  // The list is not built again after the lock is set: Accept reads notLocked when OK is given.
  // The row is still accepted, and only the request to translate again is dropped.
  ASSERT_TRUE(m.Accept(1, false, true, &choice));
  EXPECT_FALSE(choice.retranslate);
}

// Only the target side of the records may change. A replacement leaves the source sentence alone,
// so the source positions before each "^" must come out as they went in.
TEST(ShiftMapTest, AWordMadeLongerMovesTheWordsAfterItAndKeepsThoseBefore) {
  // A record is source start and length, "^", target start and length, "#", then the other
  // translations. Here the second record says that source bytes 4 to 7 became target bytes 5 to 8,
  // with y and z as its alternatives.
  const std::string map = "0000,0002^0000,0004#x^^0002,0004^0005,0004#y^z^^0006,0004^0009,0006#";
  // With start 5, length 4 and new length 6 the difference is +2: the record at 5 gets length 6,
  // and the one at 9 moves to 11. With new length 2 the difference is -2, and 9 becomes 7.
  struct Case {
    int start, length, newLength;
    std::string expected;
  } cases[] = {
      {5, 4, 6, "0000,0002^0000,0004#x^^0002,0004^0005,0006#y^z^^0006,0004^0011,0006#"},
      {5, 4, 2, "0000,0002^0000,0004#x^^0002,0004^0005,0002#y^z^^0006,0004^0007,0006#"},
      {5, 4, 4, map},
      // A span no record has: the records after it move, the one holding it grows.
      {10, 2, 5, "0000,0002^0000,0004#x^^0002,0004^0005,0004#y^z^^0006,0004^0009,0009#"},
  };
  for (const Case& c : cases) {
    std::string m = map;
    ShiftMapAfterReplace(&m, c.start, c.length, c.newLength);
    EXPECT_EQ(m, c.expected) << c.start << "+" << c.length << " -> " << c.newLength;
  }
}

// The popup answers with a row of the list it was shown, as a user's OK would.
class RecordingAltHost : public AltHost {
 public:
  // The answer given to every dictionary question, whatever the pair. The value 2 makes the popup
  // mark the current translation as learned and offer the unlearn row.
  int kind = 0;
  int select = 0;
  bool learn = true, retranslate = false;
  std::vector<std::string> asked;  // source|translation of the dictionary questions
  // A copy of the model from the last popup, kept so that a test can look at the list after the
  // command has finished.
  AltPopupModel shown;
  struct Retranslation {
    int sentence;
    std::uint16_t during, after;
  };
  std::vector<Retranslation> retranslations;
  int registrations = 0;
  int WordDictionaryKind(contract::Direction, const std::string& s, const std::string& t) override {
    asked.push_back(s + "|" + t);
    return kind;
  }
  // Answers through the model's own Accept, so the choice follows the same rules as a real OK. A
  // refused row becomes a default AltChoice, whose code is kAltCancelled.
  void RunPopup(const AltPopupModel& m, int, int, AltChoice* choice) override {
    shown = m;
    if (!m.Accept(select, learn, retranslate, choice)) *choice = AltChoice{};
  }
  // Only records the request and translates nothing. The sentence therefore keeps the text and
  // flags the command itself left, and the tests can check those apart from the flags passed here.
  void Retranslate(int s, std::uint16_t during, std::uint16_t after) override {
    retranslations.push_back({s, during, after});
  }
  void StartRegistration() override { ++registrations; }
};

class AltCommandTest : public ::testing::Test {
 protected:
  // Loads one sentence, given as its texts in the order Japanese, Korean, back translation. It is
  // sentence 1 throughout. The position maps are not filled here; each test writes its own before
  // running the command.
  void Make(int mode, const std::vector<std::string>& texts) {
    fx = std::make_unique<WindowFixture>(mode, 900, 400);
    ASSERT_TRUE(fx->ok);
    fx->Load({texts});
    // The tests compare the flags afterwards with this starting state, so an added lock or
    // out-of-date mark stands out.
    fx->Store().SetFlags(1, doc::kFlagTranslated, doc::kBySentence, false);
    display = std::make_unique<CorrespondenceDisplay>(*fx->editor, fx->docHost.pair);
    // The learned-word files go into the test's own folder, and the callback notes each direction
    // whose words are to be loaded again.
    words = std::make_unique<LearnedWords>(folder.string(), fx->docHost,
                                           [this](contract::Direction d) { reloads.push_back(d); });
    // The command keeps references to all five arguments and copies none, so they must exist
    // before it and stay in place while it is used. A change of the fixture's mode is also seen by
    // the command through its reference.
    command = std::make_unique<AlternativesCommand>(*fx->editor, *display, fx->docHost.pair, *words, host);
  }
  void SetUp() override { fs::create_directories(folder); }
  // Removing the folder after each test means that the next one starts without learned words.
  // Checks that a file does not exist depend on this.
  void TearDown() override { fs::remove_all(folder); }
  // Places the caret first, because the command takes its word from there. The offset is in bytes
  // of the text of that kind: in 私は学生です。 each character takes two, so 4 is the start of 学生.
  void Run(int kind, int offset, int select, bool learn) {
    fx->editor->SetCaretPos(win::TextPos{1, offset, 0, kind}, doc::kBySentence, false);
    host.select = select;
    host.learn = learn;
    command->Run();
  }
  // Returns the file's whole content, so a comparison with one record also fails if a second
  // record was written.
  std::string File(contract::Direction direction) {
    std::string bytes;
    plat::ReadWholeFile(words->FilePath(direction), &bytes);
    return bytes;
  }
  // Writes the spans of both lists as start+length, list 0 before list 1, each followed by a
  // blank. The blank at the end is part of the expected strings.
  std::string Spans(const win::SpanTable& t) {
    std::string out;
    for (int list = 0; list < 2; ++list)
      for (int i = 0; i < t.Count(list); ++i)
        out += std::to_string(t.Span(list, i)[0]) + "+" + std::to_string(t.Span(list, i)[1]) + " ";
    return out;
  }
  // The process number in the name keeps test programs that run at the same time out of each
  // other's folders.
  fs::path folder = fs::temp_directory_path() / ("tavalt" + std::to_string(::getpid()));
  // Members are destroyed in reverse order, so the command goes before the words, the display and
  // the fixture it refers to. Keep these four in this order.
  std::unique_ptr<WindowFixture> fx;
  std::unique_ptr<CorrespondenceDisplay> display;
  std::unique_ptr<LearnedWords> words;
  std::unique_ptr<AlternativesCommand> command;
  RecordingAltHost host;
  std::vector<contract::Direction> reloads;
};

// 私は学生です。 -> 나는 학생입니다. with 학생's other translations.
const std::string kJkMap = "0000,0002^0000,0004#^0004,0004^0005,0004#" + WindowFixture::K("제자^대학생^^") +
                           "0008,0004^0009,0006#^0012,0002^0015,0001#";

// Follows one learned choice through all its effects: the text, the map, the learned-word file,
// the reload and the flags. Row 2 is 대학생, since row 0 is the current 학생 and row 1 is 제자.
TEST_F(AltCommandTest, ALearnedChoiceReplacesTheWordMovesTheMapAndIsWrittenForTheEngine) {
  Make(doc::kModeJapaneseToKorean, {J("私は学生です。"), K("나는 학생입니다.")});
  fx->Store().GetPositionMap(0)[1] = kJkMap;
  Run(doc::kKindJapanese, 4, 2, true);  // 대학생
  EXPECT_EQ(host.shown.source, J("学生"));
  EXPECT_EQ(host.shown.current, K("학생"));
  EXPECT_EQ(host.asked, (std::vector<std::string>{J("学生") + "|" + K("학생")}));
  EXPECT_EQ(Texts(host.shown), (std::vector<std::string>{K("학생"), K("제자"), K("대학생"), J("((辞書登録))")}));
  EXPECT_EQ(fx->Text(1, doc::kKindKorean), K("나는 대학생입니다."));
  // The replaced word is two bytes longer: the words after it start two bytes later.
  EXPECT_EQ(fx->Store().GetPositionMap(0)[1], "0000,0002^0000,0004#^0004,0004^0005,0006#" +
                                                  K("제자^대학생^^") + "0008,0004^0011,0006#^0012,0002^0017,0001#");
  EXPECT_EQ(File(contract::Direction::kJapaneseToKorean),
            LearnedWords::MakeRecord(contract::Direction::kJapaneseToKorean, J("学生"), K("대학생")));
  EXPECT_EQ(reloads, (std::vector<contract::Direction>{contract::Direction::kJapaneseToKorean}));
  // A learned choice leaves the sentence unlocked: the engine will prefer the word from now on, so
  // translating again does not lose it.
  EXPECT_EQ(fx->Store().GetFlags(1, doc::kBySentence), doc::kFlagTranslated);
  // The new word and the word after it are found where they now stand.
  fx->editor->SetCaretPos(win::TextPos{1, 6, 0, doc::kKindKorean}, doc::kBySentence, false);
  // The spans are worked out from the map at the caret, so this shows that the moved positions fit
  // the new text. Offset 6 lies inside 대학생, which now takes bytes 5 to 10.
  display->Show();
  EXPECT_EQ(Spans(fx->Pane().CorrespondenceA()), "4+4 5+6 ");
  // Byte 11 is where 입니다 starts after the shift; before the replacement it started at 9. With an
  // unmoved map the caret would give a span that no longer fits the text.
  fx->editor->SetCaretPos(win::TextPos{1, 11, 0, doc::kKindKorean}, doc::kBySentence, false);
  display->Show();
  EXPECT_EQ(Spans(fx->Pane().CorrespondenceA()), "8+4 11+6 ");
}

// A choice that is not learned is unknown to the engine, so the lock is what keeps it in the
// sentence. Choosing the current translation again must not lock anything.
TEST_F(AltCommandTest, AChoiceNotLearnedLocksTheSentenceAndTheCurrentOneChangesNothing) {
  Make(doc::kModeJapaneseToKorean, {J("私は学生です。"), K("나는 학생입니다.")});
  fx->Store().GetPositionMap(0)[1] = kJkMap;
  // Row 0, learned or not: nothing changes.
  for (bool learn : {true, false}) {
    // With learning checked, row 0 must still write nothing; the check further down that no file
    // exists covers this run as well.
    Run(doc::kKindJapanese, 4, 0, learn);
    EXPECT_EQ(fx->Text(1, doc::kKindKorean), K("나는 학생입니다."));
    EXPECT_EQ(fx->Store().GetPositionMap(0)[1], kJkMap);
    EXPECT_EQ(fx->Store().GetFlags(1, doc::kBySentence), doc::kFlagTranslated);
  }
  Run(doc::kKindJapanese, 4, 1, false);  // 제자, as long as 학생
  EXPECT_EQ(fx->Text(1, doc::kKindKorean), K("나는 제자입니다."));
  EXPECT_EQ(fx->Store().GetPositionMap(0)[1], kJkMap);
  EXPECT_EQ(fx->Store().GetFlags(1, doc::kBySentence), doc::kFlagTranslated | doc::kFlagLock);
  EXPECT_FALSE(plat::FileExists(words->FilePath(contract::Direction::kJapaneseToKorean)));
  EXPECT_TRUE(reloads.empty());
  EXPECT_TRUE(host.retranslations.empty());
}

// The learned mark adds a row, so the indices are 0 to 2 for the words, 3 for unlearning and 4 for
// registering. Registering runs first because it must leave the learned record in place for the
// second step.
TEST_F(AltCommandTest, UnlearningRemovesTheRecordAndTranslatesTheSentenceAgainAndRegisteringStartsTheTool) {
  Make(doc::kModeJapaneseToKorean, {J("私は学生です。"), K("나는 학생입니다.")});
  fx->Store().GetPositionMap(0)[1] = kJkMap;
  ASSERT_TRUE(words->Append(contract::Direction::kJapaneseToKorean, J("学生"), K("학생")));
  // Starts the record afresh, so that the single reload expected below can only come from the
  // unlearning.
  reloads.clear();
  host.kind = 2;  // the engine took 학생 from the learned words
  Run(doc::kKindJapanese, 4, 4, true);  // ((辞書登録))
  EXPECT_EQ(Texts(host.shown), (std::vector<std::string>{K("학생") + J("  ← 学習"), K("제자"), K("대학생"),
                                                         J("((学習解除))"), J("((辞書登録))")}));
  EXPECT_EQ(host.registrations, 1);
  EXPECT_TRUE(plat::FileExists(words->FilePath(contract::Direction::kJapaneseToKorean)));
  Run(doc::kKindJapanese, 4, 3, true);  // ((学習解除))
  // The removed record was the only one, and the file goes with it instead of staying behind
  // empty.
  EXPECT_FALSE(plat::FileExists(words->FilePath(contract::Direction::kJapaneseToKorean)));
  EXPECT_EQ(reloads, (std::vector<contract::Direction>{contract::Direction::kJapaneseToKorean}));
  ASSERT_EQ(host.retranslations.size(), 1u);
  EXPECT_EQ(host.retranslations[0].sentence, 1);
  EXPECT_EQ(host.retranslations[0].during, doc::kFlagTranslated);
  EXPECT_EQ(host.retranslations[0].after, doc::kFlagTranslated);
  // Unlearning does not touch the text itself; a new word would come from the translation it asks
  // for, which the recording host does not carry out.
  EXPECT_EQ(fx->Text(1, doc::kKindKorean), K("나는 학생입니다."));
}

// Offset 12 is the 。 after six two-byte characters, and its record points to the one byte at 15 of
// the Korean text. For this word Prepare does not set the register option, so the list has a
// single row.
TEST_F(AltCommandTest, APeriodTranslatedAsAPeriodOffersOnlyItself) {
  Make(doc::kModeJapaneseToKorean, {J("私は学生です。"), K("나는 학생입니다.")});
  fx->Store().GetPositionMap(0)[1] = kJkMap;
  Run(doc::kKindJapanese, 12, 0, true);
  EXPECT_EQ(host.shown.current, ".");
  EXPECT_EQ(Texts(host.shown), (std::vector<std::string>{"."}));
  EXPECT_EQ(fx->Text(1, doc::kKindKorean), K("나는 학생입니다."));
}

// The record covers seven bytes of 서울 역, blank included, while the dictionary question and the
// learned record use 서울역. The caret stands in the Japanese translation here, so the word is found
// from the target side too.
TEST_F(AltCommandTest, AKoreanWordIsLearnedWithoutItsBlanks) {
  Make(doc::kModeKoreanToJapanese, {"", K("서울 역"), J("ソウル駅")});
  fx->Store().GetPositionMap(1)[1] = "0000,0007^0000,0008#" + J("ソウル停車場^");
  Run(doc::kKindBack, 2, 1, true);
  EXPECT_EQ(host.shown.direction, contract::Direction::kKoreanToJapanese);
  EXPECT_EQ(host.asked, (std::vector<std::string>{K("서울역") + "|" + J("ソウル駅")}));
  EXPECT_EQ(fx->Text(1, doc::kKindBack), J("ソウル停車場"));
  EXPECT_EQ(File(contract::Direction::kKoreanToJapanese),
            LearnedWords::MakeRecord(contract::Direction::kKoreanToJapanese, K("서울역"), J("ソウル停車場")));
  // ソウル駅 takes 8 bytes and ソウル停車場 takes 12, so only the target length changes. The source length
  // stays 7, because the map still describes the text with its blank.
  EXPECT_EQ(fx->Store().GetPositionMap(1)[1], "0000,0007^0000,0012#" + J("ソウル停車場^"));
}

// In this mode the Korean text is the source of the back translation, so changing a Korean word
// leaves the back translation behind. Either it is marked out of date or it is translated again.
TEST_F(AltCommandTest, InTheThreeWayModeAKoreanChoiceMakesTheBackTranslationAgainOrMarksItOutOfDate) {
  Make(doc::kModeJapaneseKoreanJapanese, {J("学生"), K("학생"), J("学生")});
  fx->Store().GetPositionMap(0)[1] = "0000,0004^0000,0004#" + K("제자^대학생^");
  fx->Store().GetPositionMap(1)[1] = "0000,0004^0000,0004#";
  host.retranslate = false;
  Run(doc::kKindJapanese, 0, 1, true);
  EXPECT_EQ(fx->Text(1, doc::kKindKorean), K("제자"));
  EXPECT_EQ(fx->Store().GetFlags(1, doc::kBySentence), doc::kFlagTranslated | doc::kFlagBackOutOfDate);
  EXPECT_TRUE(host.retranslations.empty());
  // With "韓日再翻訳" checked and the choice not learned.
  host.retranslate = true;
  // Clears the out-of-date mark of the first run, so that the flags of the second can be judged on
  // their own.
  fx->Store().SetFlags(1, doc::kFlagTranslated, doc::kBySentence, false);
  // Row 1 is another word this time: the current translation is now 제자, its repeat in the
  // alternatives is dropped, and 대학생 moves up from row 2 to row 1.
  Run(doc::kKindJapanese, 0, 1, false);
  EXPECT_EQ(fx->Text(1, doc::kKindKorean), K("대학생"));
  ASSERT_EQ(host.retranslations.size(), 1u);
  // Only the back translation is made again (half-locked), and the manual choice's lock comes
  // back afterwards.
  EXPECT_EQ(host.retranslations[0].during, doc::kFlagTranslated | doc::kFlagHalfLock);
  EXPECT_EQ(host.retranslations[0].after, doc::kFlagTranslated | doc::kFlagLock);
}

}  // namespace
}  // namespace tav::app
