// Typed bytes, editing keys and caret movement through the editor window.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "editor/document/char_class.h"
#include "editor/document/text_attributes.h"
#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// Sends typed bytes, keys, wheel and scroll-bar events to an editor window and checks the stored
// texts, the caret, the beeps, and the caret bar and scroll position given to the host. Tests
// start from five short sentences or load their own texts when they need wrapping, scrolling or
// other characters. A caret's place in its text is offset plus extra, where a double-byte
// character counts two, so the longer key tests use a helper to check that the caret never splits
// a character. Loops that change the text reload the document for each case.
class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Load({{"first", "one"}, {"second", "two"}, {"third text", "three"}, {"fourth", "four"},
            {"fifth", "five"}});
  }
  // With extra 0 the caret stands before the character at the offset. The other form, such as {1,
  // 20, 1, 0} in the wrapped-row test, stands after the character at 20 and keeps the caret on the
  // upper row.
  void Caret(int s, int offset, int kind = 0) {
    f.editor->SetCaretPos(TextPos{s, offset, 0, kind}, doc::kBySentence, false);
  }
  WindowFixture f;
};

TEST_F(KeysTest, TypedBytesGoInAtTheCaret) {
  Caret(2, 3);
  f.Type("XY");
  EXPECT_EQ(f.Text(2, 0), "secXYond");
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{2, 5, 0, 0}));
  f.Type(WindowFixture::J("あ"));
  EXPECT_EQ(f.Text(2, 0), "secXY" + WindowFixture::J("あ") + "ond");
  EXPECT_EQ(f.editor->GetCaretPos().offset, 7) << "a double-byte character counts two";
  const auto* words = f.Store().GetAttributes(2, 0, doc::kBySentence);
  // The character takes bytes 5 and 6, after "secXY". Its first byte must carry the lead class and
  // its second the trail class, because Backspace, Delete, Left and Right read these marks to
  // decide whether to go over one byte or two.
  EXPECT_EQ(words[5] & 0xF000, 0x1000);
  EXPECT_EQ(words[6] & 0xF000, 0x2000);
}

TEST_F(KeysTest, KoreanLeadBytesFollowTheCaretColumn) {
  // 0xB0 0xA1 is a Korean syllable in code page 949 but half-width katakana in 932.
  Caret(1, 0, 1);
  f.Type(WindowFixture::K("가"));
  // Taken as Japanese, the two bytes would be two separate half-width characters. The kind of the
  // text under the caret therefore has to choose the code page before the first byte is stored.
  EXPECT_EQ(f.Text(1, 1), WindowFixture::K("가") + "one");
}

TEST_F(KeysTest, EditingKeySequences) {
  const std::string a = WindowFixture::J("あ");
  struct Case {
    const char* what;
    int sentence, offset;
    std::vector<int> keys;
    int checkSentence;
    std::string expected;
    int sentences;
  } cases[] = {
      {"Enter splits at the caret", 3, 5, {kVkReturn}, 4, " text", 6},
      {"Backspace at a sentence start joins it to the one before", 4, 0, {kVkBack}, 3,
       "third text fourth", 4},
      {"Delete at a sentence end joins the next one", 4, 6, {kVkDelete}, 4, "fourth fifth", 4},
      {"Backspace deletes one byte", 1, 3, {kVkBack}, 1, "fist", 5},
      {"Backspace at the start of sentence 1 changes nothing", 1, 0, {kVkBack}, 1, "first", 5},
      {"Delete at the end of the last sentence changes nothing", 5, 5, {kVkDelete}, 5, "fifth", 5},
  };
  for (const Case& c : cases) {
    // A split or a join renumbers the sentences after it, so each case needs the five original
    // ones back; otherwise the sentence numbers and counts in the table would depend on the case
    // before.
    SetUp();
    Caret(c.sentence, c.offset);
    // Both joins go through JoinWithPrevious: Backspace at the start of sentence 4 passes 4, and
    // Delete at the end of sentence 4 passes 5. The expected texts show that the join puts a blank
    // between the two parts.
    for (int key : c.keys) f.Key(key);
    EXPECT_EQ(f.Text(c.checkSentence, 0), c.expected) << c.what;
    EXPECT_EQ(f.Store().GetSentenceCount(), c.sentences) << c.what;
  }
}

TEST_F(KeysTest, DoubleByteCharactersAreDeletedWhole) {
  const std::string a = WindowFixture::J("あい");
  f.Load({{"x" + a + "y", "k"}});
  Caret(1, 3);
  // Offset 3 is just after あ, which fills 1 and 2. Backspace finds a trail byte at 2, steps back
  // to 1 and deletes there twice; the second call hits the former trail byte, which has moved down
  // to 1.
  f.Key(kVkBack);
  EXPECT_EQ(f.Text(1, 0), "x" + WindowFixture::J("い") + "y");
  Caret(1, 1);
  // Here the caret is before the character, so Delete looks at the byte at 1 itself and deletes
  // twice at that same offset because it is a lead byte.
  f.Key(kVkDelete);
  EXPECT_EQ(f.Text(1, 0), "xy");
}

TEST_F(KeysTest, HalfWidthKanaIsWidenedAndVoicingMarksFold) {
  Caret(1, 0);
  f.Type("\xB6");
  EXPECT_EQ(f.Text(1, 0), "\x83\x4A" "first") << "half-width ka becomes full-width ka";
  // The mark changes the character already stored before the caret, so the text does not grow:
  // 0x83 0x4A becomes 0x83 0x4B. This works only if the first byte left the caret after the
  // widened character.
  f.Type("\xDE");
  EXPECT_EQ(f.Text(1, 0), "\x83\x4B" "first") << "the voiced mark folds into ga";
}

TEST_F(KeysTest, EnterIsRefusedAtTheSentenceLimit) {
  for (int i = f.Store().GetSentenceCount(); i < doc::kMaxSentences; ++i)
    f.Store().AddSentence(f.Store().GetRowCount(), "s", "", "", 0, 0, doc::kByRow, nullptr, false);
  Caret(1, 2);
  f.Key(kVkReturn, false, true);
  EXPECT_EQ(f.Store().GetSentenceCount(), doc::kMaxSentences);
  // The count alone would not notice a split that cut the text at offset 2 before finding the
  // table full; that would leave "fi" here.
  EXPECT_EQ(f.Text(1, 0), "first");
  EXPECT_TRUE(f.docHost.SawBox("最大処理行数を超えています"));
}

TEST_F(KeysTest, TypingOverPickedSentencesBeepsAndChangesNothing) {
  Caret(1, 0);
  // Pick sentences 2 to 3 in the number column.
  f.editor->OnLButtonDown(20, 27 + 32 + 4, false);
  // The press at y 63 is on sentence 2 and the move at y 95 on sentence 3, both at x 20 in the
  // number column, so whole sentences are picked rather than text.
  f.editor->OnMouseMove(20, 27 + 64 + 4, true);
  f.editor->OnLButtonUp(20, 27 + 64 + 4);
  ASSERT_EQ(f.editor->GetSelectionState(), kSelSentences);
  const int beeps = f.docHost.beeps;
  f.Type("Z");
  EXPECT_EQ(f.docHost.beeps, beeps + 1);
  f.Type(WindowFixture::J("あ"));
  // Each byte of the character arrives by itself. HandleChar returns for both before it deletes or
  // inserts, but stays silent for the one marked as a typed trail byte.
  EXPECT_EQ(f.docHost.beeps, beeps + 2) << "one beep for a double-byte character";
  for (int s = 1; s <= 5; ++s)
    for (int kind : {0, 1}) EXPECT_EQ(f.Text(s, kind), (std::vector<std::vector<std::string>>{
        {"first", "one"}, {"second", "two"}, {"third text", "three"}, {"fourth", "four"},
        {"fifth", "five"}})[s - 1][kind == 0 ? 0 : 1]) << s << " " << kind;
  EXPECT_EQ(f.editor->GetSelectionState(), kSelSentences) << "the pick stays";
}

TEST_F(KeysTest, EditingKeysDoNothingOverPickedSentences) {
  f.editor->OnLButtonDown(20, 27 + 32 + 4, false);
  f.editor->OnLButtonUp(20, 27 + 32 + 4);
  // A press and release without a move picks sentence 2 alone. HandleEditKey returns from its
  // selection branch, so none of the keys reaches the code that deletes, joins or splits at the
  // caret.
  for (int key : {kVkBack, kVkDelete, kVkReturn}) f.Key(key);
  EXPECT_EQ(f.Store().GetSentenceCount(), 5);
  EXPECT_EQ(f.Text(2, 0), "second");
}

TEST_F(KeysTest, CharactersTheTextsCodePageCannotHoldAreRefusedWhole) {
  struct Case {
    const char* what;
    int kind;
    std::u16string typed;
    std::string stored;  // empty: refused
  } cases[] = {
      {"Hangul in a Japanese text", 0, u"\uAC00", ""},
      {"an emoji in a Japanese text", 0, u"\U0001F600", ""},
      {"an emoji in a Korean text", 1, u"\U0001F600", ""},
      {"a text with one character too many", 1, u"\uAC00\U0001F600", ""},
      {"Hangul in a Korean text", 1, u"\uAC00\uAC01", WindowFixture::K("가각")},
      {"kanji in a Japanese text", 0, u"\u6F22", WindowFixture::J("漢")},
  };
  for (const Case& c : cases) {
    SetUp();
    Caret(2, 0, c.kind);
    const std::string before = f.Text(2, c.kind);
    const int beeps = f.docHost.beeps;
    // Cleared so that a message left by an earlier refused case cannot satisfy the status check of
    // this one, nor fail the check of an accepted case.
    f.docHost.status.clear();
    EXPECT_EQ(f.editor->TypeText(c.typed), !c.stored.empty()) << c.what;
    // For a refused case the stored part is empty, so the text must equal what it was. That
    // matters most for 가 followed by an emoji: the first character fits the code page, yet it must
    // not stay behind.
    EXPECT_EQ(f.Text(2, c.kind), c.stored + before) << c.what;
    EXPECT_EQ(f.docHost.beeps, beeps + (c.stored.empty() ? 1 : 0)) << c.what;
    EXPECT_EQ(f.docHost.SawStatus("この欄の文字コードで表せない文字は入力できません。"), c.stored.empty())
        << c.what;
  }
}

TEST_F(KeysTest, CaretMovement) {
  struct Case {
    const char* what;
    TextPos from;
    int key;
    bool ctrl;
    TextPos to;
  } cases[] = {
      {"Right", {2, 1, 0, 0}, kVkRight, false, {2, 2, 0, 0}},
      {"Right at a text end goes to the next sentence", {2, 6, 0, 0}, kVkRight, false, {3, 0, 0, 0}},
      {"Left at offset 0 goes to the previous sentence's end", {3, 0, 0, 0}, kVkLeft, false, {2, 6, 0, 0}},
      {"Tab from kind 12 goes to kind 0", {2, 2, 0, 12}, kVkTab, false, {2, 0, 0, 0}},
      {"Tab from kind 0 goes to kind 1", {2, 2, 0, 0}, kVkTab, false, {2, 0, 0, 1}},
      {"Home", {3, 4, 0, 0}, kVkHome, false, {3, 0, 0, 0}},
      {"Ctrl+Home", {3, 4, 0, 0}, kVkHome, true, {1, 0, 0, 0}},
      {"End", {3, 4, 0, 0}, kVkEnd, false, {3, 10, 0, 0}},
      {"Ctrl+End", {3, 4, 0, 1}, kVkEnd, true, {5, 4, 0, 1}},
      {"Down to the next sentence's first line", {2, 2, 0, 0}, kVkDown, false, {3, 2, 0, 0}},
      {"Up to the previous sentence", {3, 3, 0, 0}, kVkUp, false, {2, 3, 0, 0}},
  };
  for (const Case& c : cases) {
    f.editor->SetCaretPos(c.from, doc::kBySentence, false);
    // Home, End and their Ctrl forms keep the caret's kind, so Ctrl+End from kind 1 stops at 4,
    // the length of "five", and not at 5, the length of "fifth". Up and Down keep the x instead of
    // the offset; the offsets agree here because the texts are made of single-byte characters.
    f.Key(c.key, c.ctrl);
    EXPECT_EQ(f.editor->GetCaretPos(), c.to) << c.what;
  }
}

TEST_F(KeysTest, CtrlLeftAndRightMoveByWord) {
  // Korean words between blanks; Japanese words by script: ideographs, kana, punctuation.
  f.Load({{WindowFixture::J("今日は天気です。"), WindowFixture::K("IP 주소를 확인한 다음")},
          {"next", "next"}});
  struct Case {
    int kind, from, key, to;
  } cases[] = {
      {1, 0, kVkRight, 3},   {1, 3, kVkRight, 10},  {1, 5, kVkRight, 10}, {1, 17, kVkRight, 21},
      {1, 21, kVkLeft, 17},  {1, 10, kVkLeft, 3},   {1, 12, kVkLeft, 10}, {1, 3, kVkLeft, 0},
      {0, 0, kVkRight, 4},   {0, 4, kVkRight, 6},   {0, 6, kVkRight, 10}, {0, 10, kVkRight, 14},
      {0, 14, kVkRight, 16}, {0, 16, kVkLeft, 14},  {0, 10, kVkLeft, 6},  {0, 5, kVkLeft, 4},
  };
  for (const Case& c : cases) {
    Caret(1, c.from, c.kind);
    // The Korean words start at 0, 3, 10 and 17 and the text ends at 21; the Japanese groups start
    // at 0, 4, 6, 10 and 14 and the text ends at 16. Right skips the rest of the group and then
    // the blanks, so 5 goes to 10. Left skips blanks first, so 10 goes over the one at 9 to 3. In
    // WordEdge a position of 5 in the Japanese text, inside は, counts as after that character, so
    // Left gives 4.
    f.Key(c.key, true);
    EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, c.to, 0, c.kind}))
        << "kind " << c.kind << " from " << c.from << (c.key == kVkRight ? " right" : " left");
  }
  Caret(1, 16, 0);
  // At 16 the position equals the text's length, so CaretRight skips its word branch and falls
  // through to the start of the next sentence, as it does without Ctrl.
  f.Key(kVkRight, true);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{2, 0, 0, 0})) << "past the end: the next sentence";
}

TEST_F(KeysTest, MovementBeepsAtTheDocumentEnds) {
  struct Case {
    TextPos from;
    int key;
  } cases[] = {{{1, 0, 0, 0}, kVkLeft}, {{5, 5, 0, 0}, kVkRight}, {{1, 2, 0, 0}, kVkUp}, {{5, 2, 0, 0}, kVkDown}};
  for (const Case& c : cases) {
    f.editor->SetCaretPos(c.from, doc::kBySentence, false);
    const int beeps = f.docHost.beeps;
    f.Key(c.key);
    // CaretRight and the other three return no position at these places, and MoveCaret then beeps
    // and returns before PlaceCaretByKey, which is why the caret is also unchanged.
    EXPECT_EQ(f.docHost.beeps, beeps + 1);
    EXPECT_EQ(f.editor->GetCaretPos(), c.from);
  }
}

TEST_F(KeysTest, RightAndLeftCrossAWrappedRowEndInTwoSteps) {
  f.Load({{std::string(20, 'a') + " " + std::string(10, 'b'), "k"}});
  Caret(1, 20);
  // The character at 20 is the blank that ends row 1. PositionToPoint answers -2 for {20, 1}, so
  // CaretRight keeps that form. On the next key the caret itself is shown at -2, and the same
  // place, 21, is written as offset 21 with extra 0. Left from there sees -1 with extra 0 and goes
  // back to {20, 1}.
  f.Key(kVkRight);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, 20, 1, 0})) << "shown at the end of row 1";
  f.Key(kVkRight);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, 21, 0, 0})) << "the start of row 2, same place";
  f.Key(kVkLeft);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, 20, 1, 0})) << "back at the end of row 1";
  EXPECT_EQ(f.host.caretY, 27);
}

TEST_F(KeysTest, ShiftExtendsTheSelectionUnlessAnImeCompositionRuns) {
  Caret(2, 1);
  f.Key(kVkRight, false, true);
  f.Key(kVkRight, false, true);
  EXPECT_EQ(f.editor->GetSelectionState(), 0x1);
  std::string text;
  f.editor->GetSelectedText(&text, 0, nullptr, nullptr);
  EXPECT_EQ(text, "ec");
  // The composition is only pretended by setting the host's value. The selection then ends, as it
  // does for a caret key without Shift.
  f.docHost.ime = 2;
  f.Key(kVkRight, false, true);
  EXPECT_EQ(f.editor->GetSelectionState(), kSelNone);
}

// Whether a caret stands between two characters of its text: never on a trail byte, an `extra`
// that is the length of the character it stands after, and not past the text's end.
::testing::AssertionResult OnACharacterBoundary(doc::CSentenceStore& store, const TextPos& caret) {
  const int n = store.GetCharCount(caret.sentence, caret.kind, 1, false);
  if (caret.offset < 0 || caret.offset + caret.extra > n)
    return ::testing::AssertionFailure() << "outside the text of " << n;
  // At the text's end there is no character whose class could be read. The check above has already
  // ruled out a positive extra here, since offset plus extra would exceed n.
  if (caret.offset == n) return ::testing::AssertionSuccess();
  const std::uint16_t* words = store.GetAttributes(caret.sentence, caret.kind, doc::kBySentence);
  // The attribute words are indexed by byte, while the caret holds a display position, so the
  // offset has to be converted first.
  const int b = store.CharToByte(caret.sentence, caret.kind, caret.offset, doc::kBySentence, 0);
  const std::uint16_t cls = words[b] & doc::kAttrClassMask;
  if (cls == doc::kClassTrail) return ::testing::AssertionFailure() << "on a trail byte";
  const int length = cls == doc::kClassLead ? 2 : 1;
  if (caret.extra != 0 && caret.extra != length)
    return ::testing::AssertionFailure() << "extra " << caret.extra << " after a character of " << length;
  return ::testing::AssertionSuccess();
}

std::string Describe(const TextPos& p) {
  return "(" + std::to_string(p.sentence) + ", " + std::to_string(p.offset) + ", " +
         std::to_string(p.extra) + ", kind " + std::to_string(p.kind) + ")";
}

// Korean texts that wrap, with ASCII among the syllables so that rows differ in where their
// characters start.
std::vector<std::vector<std::string>> MixedDocument(int sentences) {
  const std::string ko[] = {WindowFixture::K("IP 주소를 확인한 다음 다시 연결해 주세요 네트워크 설정"),
                            WindowFixture::K("오늘은 날씨가 좋아서 공원까지 걸어갔습니다"),
                            WindowFixture::K("파일 3개를 저장했습니다"), ""};
  const std::string ja[] = {WindowFixture::J("IPアドレスを確認してから、もう一度接続してください。"),
                            WindowFixture::J("今日は天気が良いので公園まで歩きました。"), "abc",
                            WindowFixture::J("ファイルを3個保存しました。")};
  std::vector<std::vector<std::string>> doc;
  // The Korean index runs 1, 0, 3, 2 and repeats, so every fourth sentence, starting with the
  // third, has an empty Korean text. Up, Down and the page keys thus also meet rows without text
  // of the caret's kind.
  for (int i = 0; i < sentences; ++i) doc.push_back({ja[i % 4], ko[(i * 3 + 1) % 4], ja[(i + 2) % 4]});
  return doc;
}

TEST_F(KeysTest, PageDownKeepsTheCaretsColumnAndTypingThereCorruptsNothing) {
  // Texts of syllables only, but for "IP " before the syllables of sentence 2.
  std::vector<std::vector<std::string>> doc(
      80, {"a", WindowFixture::K("가나다라마바사아자차카타파하"), "b"});
  doc[1][1] = WindowFixture::K("IP 주소를 확인하세요");
  f.Load(doc);
  // "IP " takes three cells, so the caret stands at an odd offset. In the other Korean texts
  // syllables start at even offsets, and carrying the 3 over unchanged would put the caret on a
  // trail byte.
  f.editor->SetCaretPos(TextPos{2, 3, 0, 1}, doc::kBySentence, false);
  const auto before = f.Point(f.editor->GetCaretPos());
  f.Key(kVkNext);
  const TextPos caret = f.editor->GetCaretPos();
  ASSERT_TRUE(OnACharacterBoundary(f.Store(), caret)) << Describe(caret);
  EXPECT_GT(caret.sentence, 2);
  // A syllable is two cells wide, so a point three cells in lies in the middle of one and the
  // caret has to settle a cell to either side.
  EXPECT_NEAR(f.Point(caret).first, before.first, kCell) << "under the same place of the column";
  const std::string text = f.Text(caret.sentence, 1);
  // Typed bytes go in at offset plus extra, as HandleChar inserts them, so the expected text is
  // cut at the same sum.
  const int at = f.Store().CharToByte(caret.sentence, 1, caret.offset + caret.extra, doc::kBySentence, 0);
  f.Type("Z");
  EXPECT_EQ(f.Text(caret.sentence, 1), text.substr(0, at) + "Z" + text.substr(at));
  EXPECT_EQ(plat::Utf8ToKs(plat::KsToUtf8(f.Text(caret.sentence, 1))), f.Text(caret.sentence, 1))
      << "every syllable whole";
}

TEST_F(KeysTest, AnySequenceOfCaretKeysLeavesTheCaretOnACharacterBoundary) {
  f.Load(MixedDocument(60));
  const int keys[] = {kVkLeft, kVkRight, kVkUp, kVkDown, kVkHome, kVkEnd, kVkNext, kVkPrior, kVkTab};
  // The fixed seed gives the same keys on every run, so a failure can be repeated.
  std::mt19937 random(20261215);
  for (int run = 0; run < 40; ++run) {
    f.editor->ClearSelection(true);
    const int s = 1 + static_cast<int>(random() % 60);
    const int kind = std::array{0, 1, 12}[random() % 3];
    // Offset 0 is a character boundary in any text, even an empty one, so a bad caret later in the
    // run comes from the keys.
    f.editor->SetCaretPos(TextPos{s, 0, 0, kind}, doc::kBySentence, false);
    std::string trail = Describe(f.editor->GetCaretPos());
    for (int step = 0; step < 60; ++step) {
      const int key = keys[random() % std::size(keys)];
      const bool ctrl = random() % 8 == 0, shift = random() % 6 == 0;
      // Ctrl is withheld from Home and End, which would otherwise jump to the document's ends and
      // keep pulling the walk away from the middle.
      f.Key(key, ctrl && key != kVkHome && key != kVkEnd, shift);
      const TextPos caret = f.editor->GetCaretPos();
      trail += " key " + std::to_string(key) + (ctrl ? "c" : "") + (shift ? "s" : "") + " " + Describe(caret);
      // Checked after each key, so the run stops at the first bad caret and the trail ends with
      // the key that caused it.
      ASSERT_TRUE(OnACharacterBoundary(f.Store(), caret)) << trail;
    }
  }
}

TEST_F(KeysTest, TheCaretStandsAfterWhatWasTypedAtATextsEndAndInAnEmptyText) {
  struct Case {
    const char* what;
    TextPos at;
    std::string typed;
  } cases[] = {
      {"the end of a text", {2, 6, 0, 0}, "Z"},
      {"an empty translation", {3, 0, 0, 1}, WindowFixture::K("가")},
      {"the end of a text that wraps onto a new row", {4, 22, 0, 0}, "ZZZ"},
      {"the end of the last text", {5, 4, 0, 1}, "Z"},
  };
  for (const Case& c : cases) {
    f.Load({{"first", "one"}, {"second", "two"}, {"third", ""}, {std::string(22, 'x'), "four"},
            {"fifth", "five"}});
    f.editor->SetCaretPos(c.at, doc::kBySentence, false);
    // Hidden by hand, so that finding it visible below proves that typing showed it again.
    f.host.caretVisible = false;
    f.Type(c.typed);
    const TextPos caret = f.editor->GetCaretPos();
    // The sum is compared because the caret may take either form at a row's end. With 22 x's and
    // three Z's it must be 25, and 가 adds two to 0.
    EXPECT_EQ(caret.offset + caret.extra, c.at.offset + static_cast<int>(c.typed.size())) << c.what;
    EXPECT_TRUE(f.host.caretVisible) << c.what;
    const auto [x, y] = f.Point(caret);
    EXPECT_EQ(f.host.caretX, x) << c.what;
    EXPECT_EQ(f.host.caretY, y) << c.what;
  }
}

// Scrolls that leave the caret where it was in the text: its bar moves with the text, hides
// while the text is off the pane, and typing brings the text back with the bar after the typed
// character.
TEST_F(KeysTest, TheCaretBarFollowsItsTextWhenTheViewScrollsAlone) {
  struct Case {
    const char* what;
    std::function<void(NEdit2&)> scroll;
  };
  const Case cases[] = {
      {"wheel, three lines", [](NEdit2& e) { e.OnMouseWheel(-120, false, false, 3); }},
      {"wheel, a page", [](NEdit2& e) { e.OnMouseWheel(-120, false, true, 3); }},
      {"scroll bar line", [](NEdit2& e) { e.OnVScroll(kScrollLineDown, 0); }},
      {"scroll bar page", [](NEdit2& e) { e.OnVScroll(kScrollPageDown, 0); }},
      {"scroll bar thumb", [](NEdit2& e) { e.OnVScroll(kScrollThumb, 30); }},
      {"Ctrl+Down", [](NEdit2& e) { e.OnKeyDown(kVkDown, true, false); }},
  };
  for (const Case& c : cases) {
    f.Load(std::vector<std::vector<std::string>>(60, {"abcdef", "ghijkl", "mnopqr"}));
    f.editor->JumpTo(5);
    f.editor->SetCaretPos(TextPos{8, 3, 0, 1}, doc::kBySentence, false);
    ASSERT_TRUE(f.host.caretVisible);
    // Repeating the scroll carries the text from shown to off the pane, so that both branches
    // below are exercised.
    for (int i = 0; i < 12; ++i) {
      c.scroll(*f.editor);
      int x = 0, y = 0;
      // PositionToPoint answers 1 when the position is not on the pane; 0 and the negative answers
      // for row edges still give a point where the bar can stand.
      if (f.Pane().PositionToPoint(f.editor->GetCaretPos(), &x, &y) <= 0) {
        EXPECT_TRUE(f.host.caretVisible) << c.what << " " << i;
        EXPECT_EQ(std::pair(f.host.caretX, f.host.caretY), std::pair(x, y)) << c.what << " " << i;
      } else {
        EXPECT_FALSE(f.host.caretVisible) << c.what << " " << i << ": the caret's text is off the pane";
      }
    }
    f.Type("Z");
    // The Z lands at offset 3, where the caret was set before the scrolling: moving the rows must
    // not touch the caret's place in the text.
    EXPECT_EQ(f.Text(8, 1), "ghiZjkl") << c.what;
    EXPECT_TRUE(f.host.caretVisible) << c.what;
    EXPECT_EQ(std::pair(f.host.caretX, f.host.caretY), f.Point(f.editor->GetCaretPos())) << c.what;
  }
}

TEST_F(KeysTest, TheCaretBarFollowsItsTextWhenTheFontChanges) {
  f.Load(std::vector<std::vector<std::string>>(60, {"abcdef", "ghijkl", "mnopqr"}));
  f.editor->SetCaretPos(TextPos{4, 3, 0, 1}, doc::kBySentence, false);
  const int y = f.host.caretY;
  f.measurer.lineHeight = 2 * kLine;
  f.editor->FontChanged();
  EXPECT_TRUE(f.host.caretVisible);
  EXPECT_EQ(std::pair(f.host.caretX, f.host.caretY), f.Point(f.editor->GetCaretPos()));
  // Three sentences lie above the caret, so doubling the line height must move it down. This shows
  // that the bar was really moved and does not merely match a point worked out from the old
  // layout.
  EXPECT_GT(f.host.caretY, y);
}

TEST_F(KeysTest, CtrlUpScrollsWithoutMovingTheCaret) {
  std::vector<std::vector<std::string>> doc(40, {"a", "b"});
  f.Load(doc);
  f.editor->JumpTo(10);
  Caret(12, 0);
  f.Key(kVkUp, true);
  // Row 1 is the pane's top row. One line above sentence 10 is the last row of sentence 9, so the
  // top changes to 9 while the caret stays in 12.
  EXPECT_EQ(f.Pane().Rows()[1].sentence, 9);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{12, 0, 0, 0}));
  f.Key(kVkNext);
  EXPECT_GT(f.Pane().Rows()[1].sentence, 15);
  int x = 0, y = 0;
  EXPECT_LE(f.Pane().PositionToPoint(f.editor->GetCaretPos(), &x, &y), 0) << "the caret stays on the pane";
}

// The scroll bar's thumb follows the rows whatever key moved them.
TEST_F(KeysTest, TheScrollBarFollowsTheKeysThatScroll) {
  std::vector<std::vector<std::string>> doc(200, {"a", "b"});
  f.Load(doc);
  Caret(1, 0);
  f.Key(kVkEnd, true);
  // Makes sure the pane has really scrolled; without it the comparison below could hold with both
  // values still at the first sentence.
  ASSERT_GT(f.Pane().Rows()[1].sentence, 150);
  // The scroll position is the number of the sentence on the top row, not a count of rows, so it
  // can stay the same while the pane moves by a line within one sentence.
  EXPECT_EQ(f.host.scrollPos, f.Pane().Rows()[1].sentence) << "Ctrl+End";
  f.Key(kVkHome, true);
  EXPECT_EQ(f.Pane().Rows()[1].sentence, 1);
  EXPECT_EQ(f.host.scrollPos, 1) << "Ctrl+Home";
  f.Key(kVkNext);
  EXPECT_EQ(f.host.scrollPos, f.Pane().Rows()[1].sentence) << "Page Down";
  f.Key(kVkUp, true);
  EXPECT_EQ(f.host.scrollPos, f.Pane().Rows()[1].sentence) << "Ctrl+Up";
}

}  // namespace
}  // namespace tav::win
