// The editor window on a real display: a three-column document drawn with real fonts (saved as
// a screenshot for a look), typing and dragging through the window's events, the clipboard.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "editor/document/recording_host_test_support.h"
#include "editor/document/sentence_rows.h"
#include "editor/window/edit_clipboard.h"
#include "editor/window/wx/candidate_list_box.h"
#include "editor/window/wx/color_edit.h"
#include "editor/window/wx/canvas_test_support.h"
#include "editor/window/wx/dc_surface.h"
#include "editor/window/wx/font_colour_panel.h"
#include "editor/window/wx/image_button.h"
#include "editor/window/wx/mode_preview_dialog.h"
#include "editor/window/wx/ime_edit_ctrl.h"
#include "editor/window/wx/search_dialog.h"
#include "editor/window/wx/editor_canvas.h"
#include "editor/window/wx/system_clipboard.h"
#include "platform/codepage.h"
#include "platform/keyboard_layout.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/toolkit_test_environment.h"

namespace tav::win::wxui {
namespace {

class Toolkit : public plat::gui::testing::ToolkitEnvironment {
 public:
  Toolkit() : ToolkitEnvironment("editor_window_wx_tests") {}

 protected:
  // wxImage starts out with the BMP handler alone, so without this one the screenshot test could
  // not save its PNG. The toolkit owns the handler from here on and deletes it at its clean-up.
  void Started() override { wxImage::AddHandler(new wxPNGHandler); }
};
// Registering happens while globals are initialised, before the tests run. googletest takes
// ownership of the environment, so nothing here may delete it; the variable exists to have the
// call made, hence the attribute.
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new Toolkit);

// The literals of this source are UTF-8 while the store holds code-page bytes: J gives the
// Japanese columns (kinds 0 and 12), K the Korean one (kind 1). Offsets in the tests therefore
// count bytes, two for a kanji, a kana or a Hangul syllable.
std::string J(const char* utf8) { return plat::Utf8ToSjis(utf8); }
std::string K(const char* utf8) { return plat::Utf8ToKs(utf8); }

// A frame with the editor window over a three-column document (Japanese source, Korean
// translation, Japanese back translation); sentences 1 and 3 are locked, 2 half-locked.
class CanvasFixture : public ::testing::Test {
 protected:
  // Builds the window in the order it needs: the folder first, then the frame, the canvas as its
  // child, the control, and the document last. A failed ASSERT leaves SetUp early; googletest then
  // skips the test body but still runs TearDown.
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process reuse the name, which works because TearDown removes the folder.
    folder_ = (std::filesystem::temp_directory_path() / ("tavwx" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder_);
    frame_ = new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(820, 420));
    // The frame owns its child window and deletes it, so the fixture keeps a plain pointer. The
    // canvas takes the host, the view and the input-method state by reference; being members, they
    // outlive it as long as the frame goes in TearDown.
    canvas_ = new EditorCanvas(frame_, docHost_, view_, ime_);
    // A null store makes the control create its own, which Load then fills through
    // Editor().Store().
    ASSERT_EQ(canvas_->CreateEditor(nullptr, 4, folder_.c_str(), (folder_ + "/").c_str(), 1), 0);
    frame_->Show();
    Settle();
    Load();
    Settle();
  }
  void TearDown() override {
    // A top-level window is not deleted inside Destroy() but later, from the event loop. The pause
    // that follows gives that deletion its turn while the host and the view the canvas refers to
    // still exist.
    frame_->Destroy();
    Settle(50);
    std::filesystem::remove_all(folder_);
  }
  // Puts four known sentences into the store. Other tests depend on their texts and numbers: 図書館
  // stands in sentence 3, 오후 in sentence 2, and sentence 1 is long enough to wrap.
  void Load() {
    doc::CSentenceStore& store = Editor().Store();
    store.Clear(false, false);
    const char* rows[][3] = {
        {"今日は天気がとても良いので、私たちは近くの公園へ散歩に行きました。",
         "오늘은 날씨가 매우 좋아서 우리는 근처 공원으로 산책을 갔습니다.",
         "今日は天気がとても良くて、私たちは近所の公園へ散歩に行きました。"},
        {"会議は午後三時から始まります。", "회의는 오후 세 시부터 시작됩니다.",
         "会議は午後三時から始まります。"},
        {"この本は図書館で借りました。", "이 책은 도서관에서 빌렸습니다.",
         "この本は図書館で借りました。"},
        {"駅までの道を教えてください。", "역까지 가는 길을 알려 주세요.",
         "駅までの道を教えてください。"},
    };
    // Passing the current row count as the index appends the row. The converted strings are
    // temporaries that live until the end of the call's statement, so their c_str() pointers are
    // good for the call and no longer.
    for (const auto& r : rows)
      store.AddSentence(store.GetRowCount(), J(r[0]).c_str(), K(r[1]).c_str(), J(r[2]).c_str(), 0,
                        0, doc::kByRow, nullptr, false);
    // Sentence numbers count from 1, as they do in every TextPos of these tests. Sentence 4 keeps
    // no flag.
    store.SetFlags(1, doc::kFlagLock, doc::kBySentence, false);
    store.SetFlags(2, doc::kFlagHalfLock, doc::kBySentence, false);
    store.SetFlags(3, doc::kFlagLock, doc::kBySentence, false);
    // The rows went straight into the store and not through the control, so the panes are reset
    // before the jump to sentence 1. The scroll bar test repeats this order after adding its own
    // rows.
    Editor().ResetPanes();
    Editor().JumpTo(1);
  }
  CPaneEdit& Editor() { return canvas_->Editor(); }
  // Gives a window point just inside the character at a position. The shift of 1 right and 2 down
  // keeps a click off the cell's edge: a corner at (100, 40) gives (101, 42). In a TextPos the
  // first number is the sentence, the second the byte offset and the last the kind.
  wxPoint PointOf(const TextPos& pos) {
    int x = 0, y = 0;
    Editor().Pane().PositionToPoint(pos, &x, &y);
    return {x + 1, y + 2};
  }
  // Hands the event to the window's handler directly, so it has been dealt with when the call
  // returns and a test can check the result on the next line. leftDown is the button state the
  // event reports, which tells a drag's motion from a plain one.
  void Mouse(wxEventType type, wxPoint p, bool leftDown) {
    wxMouseEvent e(type);
    e.SetPosition(p);
    e.m_leftDown = leftDown;
    e.SetEventObject(canvas_);
    canvas_->GetEventHandler()->ProcessEvent(e);
  }
  // Sends one typed character. wxChar is 32 bits wide on this platform, so a character beyond the
  // 16-bit range, such as 0x1F600, fits in one event.
  void Char(wxChar c) {
    wxKeyEvent e(wxEVT_CHAR);
    e.m_uniChar = c;
    // ASCII carries its own code, 'A' giving 65. Anything above has WXK_NONE as its key code, so
    // the window has to take 0xAC00 from the Unicode field.
    e.m_keyCode = c < 0x80 ? static_cast<int>(c) : static_cast<int>(WXK_NONE);
    e.SetEventObject(canvas_);
    canvas_->GetEventHandler()->ProcessEvent(e);
  }
  // Sends a key press without the character event that a real press would bring along. It suits
  // keys such as Backspace that act on the press; letters go through Char.
  void Key(int code) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.SetEventObject(canvas_);
    canvas_->GetEventHandler()->ProcessEvent(e);
  }
  // The bytes of a sentence's text in its column's code page, to be compared with J() or K()
  // strings. A std::string must not be built from a null pointer, so a missing text becomes a
  // marker that shows up readably in a failed comparison.
  std::string Text(int s, int kind) {
    const char* t = Editor().Store().GetText(s, kind, doc::kBySentence);
    return t ? t : "<null>";
  }
  // What the window shows, read back from the screen.
  wxImage Screenshot() { return ScreenshotOf(canvas_); }

  std::string folder_;
  doc::RecordingHost docHost_;
  IdleView view_;
  int ime_ = 0;
  wxFrame* frame_ = nullptr;
  EditorCanvas* canvas_ = nullptr;
};

// All three channels must lie below the limit, so a strong colour does not pass as black. The
// limit of 80 is stricter than that of IsInk: a grey of 109 is ink but not dark.
bool IsDark(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}
// Text pixels on the white cells (the back translation is drawn in grey).
bool IsInk(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160;
}

TEST_F(CanvasFixture, ShowsNumbersLockMarksAndWrappedTextsOfThreeColumns) {
  const CParallelPane& pane = Editor().Pane();
  // The long first sentence wraps in each column.
  int firstRows = 0;
  // Rows are lines on the screen, so a wrapped sentence has several entries with the same number.
  // The check below is a lower bound because the exact count depends on the font's widths.
  for (const RowEntry& e : pane.Rows()) firstRows += e.sentence == 1 ? 1 : 0;
  EXPECT_GE(firstRows, 3);
  // Refresh marks the whole window and Update has it painted at once. The pause comes before the
  // screenshot because that is read from the screen, where the drawing may arrive a little later.
  canvas_->Refresh();
  canvas_->Update();
  Settle();
  const wxImage shot = Screenshot();
  ASSERT_TRUE(shot.IsOk());
  EXPECT_TRUE(shot.SaveFile("editor_window_screenshot.png", wxBITMAP_TYPE_PNG));
  // The padlock of sentence 1 in the icon column: its body is dark.
  const auto& g = pane.Geometry();
  // The search for the padlock covers the lower half of the sentence's first row and one cell's
  // width from the half margin on. A single dark pixel in that area is enough.
  const int lh = Editor().Painter().LineHeight();
  const int y1 = pane.RowY(1);
  bool lock = false;
  for (int y = y1 + lh / 2; y < y1 + lh; ++y)
    for (int x = g.halfMargin; x < g.halfMargin + Editor().Painter().CellWidth(); ++x)
      lock = lock || IsDark(shot, x, y);
  EXPECT_TRUE(lock);
  // Each text column has ink on the first row.
  for (int kind : {0, 1, 12}) {
    bool ink = false;
    // The margins on both sides are left out, so a line drawn at the column's border cannot pass
    // for text.
    for (int x = pane.ColumnLeft(kind) + g.margin; x < pane.ColumnRight(kind) - g.margin; ++x)
      for (int y = y1; y < y1 + lh; ++y) ink = ink || IsInk(shot, x, y);
    EXPECT_TRUE(ink) << "kind " << kind;
  }
}

// A glyph the font lacks is drawn as a box; a real glyph differs from it.
TEST_F(CanvasFixture, KoreanAndJapaneseTextsRenderAsGlyphsNotBoxes) {
  // Draws a text black on white into a small bitmap and returns its pixels as a string, so that
  // two pictures can be compared with ==.
  auto render = [&](const wxString& text, const wxFont& font) {
    wxBitmap bitmap(40, 40, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, 2, 2);
    // The bitmap has to be released from the drawing context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    // The length is given outright, 40 * 40 pixels of 3 bytes making 4800, because pixel data may
    // contain zero bytes that would end a C string early.
    return std::string(reinterpret_cast<const char*>(image.GetData()), 40 * 40 * 3);
  };
  const DisplayFonts& fonts = canvas_->Fonts();
  const wxString missing(wxUniChar(0xE7FF));  // private use: no font draws it
  struct Case {
    const char* utf8;
    const wxFont& font;
  } cases[] = {{"한", fonts.Korean()}, {"글", fonts.Korean()}, {"漢", fonts.Japanese()},
               {"あ", fonts.Japanese()}};
  for (const Case& c : cases) {
    const std::string glyph = render(wxString::FromUTF8(c.utf8), c.font);
    EXPECT_NE(glyph, render(missing, c.font)) << c.utf8;
    // The comparison with an empty picture covers a font that draws a missing character as nothing
    // at all, which the comparison with the box would let through.
    EXPECT_NE(glyph, render(wxString(), c.font)) << c.utf8;
  }
  // Measuring agrees with the logic's view: a double-byte character is wider than an ASCII one.
  WxTextMeasurer measurer(fonts);
  EXPECT_GT(measurer.TextWidth(K("한"), 1), measurer.TextWidth("a", 1));
  // Two ideographs are exactly twice as wide as one, so a character's place in a line can be found
  // by adding up single widths, as the next test does.
  EXPECT_EQ(measurer.TextWidth(J("漢字"), 0), 2 * measurer.TextWidth(J("漢"), 0));
}

// Characters drawn as one run land where they land when drawn one by one, in both fonts.
TEST_F(CanvasFixture, RunsOfCharactersStandWhereTheCharactersWereMeasured) {
  WxTextMeasurer measurer(canvas_->Fonts());
  // Paints the same two lines either as the surface gathers them or, with oneByOne, flushed after
  // each character, and returns the pixels. In both cases the x of a character is the sum of the
  // measured widths before it, so a run whose characters drift from those places gives another
  // picture.
  auto draw = [&](bool oneByOne) {
    wxBitmap bitmap(300, 60, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      // The surface is declared after the drawing context and so goes before it, and both are gone
      // before the bitmap is read. With oneByOne false nothing calls Flush, so the pictures can
      // match only if the last run is drawn by the end of this block.
      DcSurface surface(dc, canvas_->Fonts(), measurer, canvas_->Images());
      for (const auto& [text, kind, y] : {std::tuple{J("漢字かなabc"), 0, 2}, std::tuple{K("한글 ab가"), 1, 30}}) {
        int x = 4;
        for (std::size_t i = 0; i < text.size();) {
          // A byte from 0x81 on starts a double-byte character here: 漢字かなabc is 11 bytes but 7
          // characters. Half-width katakana must stay out of these texts, since they are single
          // bytes above that limit in Shift_JIS and would be taken in pairs.
          const std::size_t len = static_cast<unsigned char>(text[i]) >= 0x81 ? 2 : 1;
          const std::string ch = text.substr(i, len);
          surface.Text(x, y, ch, kind, 0x000000, 0xFFFFFF);
          if (oneByOne) surface.Flush();
          x += measurer.TextWidth(ch, kind);
          i += len;
        }
      }
    }
    wxImage image = bitmap.ConvertToImage();
    return std::string(reinterpret_cast<const char*>(image.GetData()), 300 * 60 * 3);
  };
  EXPECT_EQ(draw(false), draw(true));
}

TEST_F(CanvasFixture, TypedAndCommittedTextGoesIntoTheTextUnderTheClick) {
  const std::string before = Text(2, 1);
  const wxPoint p = PointOf(TextPos{2, 0, 0, 1});
  Mouse(wxEVT_LEFT_DOWN, p, true);
  Mouse(wxEVT_LEFT_UP, p, false);
  EXPECT_EQ(Editor().GetCaretPos(), (TextPos{2, 0, 0, 1}));
  Char('A');
  Char(wxUniChar(0xAC00));  // "가" as the input method commits it
  // The two characters stand before the old text in the order typed, which also shows that the
  // caret moved on after the 'A'.
  EXPECT_EQ(Text(2, 1), "A" + K("가") + before);
  // Backspace takes the whole double-byte character.
  Key(WXK_BACK);
  EXPECT_EQ(Text(2, 1), "A" + before);
  // Japanese text takes the character in Shift_JIS.
  const wxPoint q = PointOf(TextPos{3, 0, 0, 0});
  Mouse(wxEVT_LEFT_DOWN, q, true);
  Mouse(wxEVT_LEFT_UP, q, false);
  const std::string japanese = Text(3, 0);
  Char(wxUniChar(0x6F22));  // "漢"
  EXPECT_EQ(Text(3, 0), J("漢") + japanese);
  // What Shift_JIS cannot hold is refused with a beep, never stored as "?".
  const int beeps = docHost_.beeps;
  Char(wxUniChar(0xAC00));
  // This character takes two UTF-16 units but is one refusal: together with the Hangul syllable
  // before it that makes two beeps, not three.
  Char(wxUniChar(0x1F600));
  EXPECT_EQ(Text(3, 0), J("漢") + japanese);
  EXPECT_EQ(docHost_.beeps, beeps + 2);
  // The caret is demanded only while the window has the focus, because a display may not give it
  // to the test's window.
  EXPECT_TRUE(canvas_->CaretShown() || !canvas_->HasFocus());
}

TEST_F(CanvasFixture, DraggingSelectsWhatTheHitTestsOfBothEndsSay) {
  const wxPoint from = PointOf(TextPos{1, 2, 0, 0});
  const wxPoint to = PointOf(TextPos{1, 10, 0, 0});
  // Both ends are hit-tested before the drag, while the view is unchanged. The selection is then
  // compared with these results, so a failure points at the drag and not at the mapping from point
  // to text.
  HitResult a, b;
  ASSERT_EQ(Editor().Pane().HitTest(from.x, from.y, &a), 1);
  ASSERT_EQ(Editor().Pane().HitTest(to.x, to.y, &b), 1);
  Mouse(wxEVT_LEFT_DOWN, from, true);
  // Holding the capture from press to release keeps the motion coming to the window even when the
  // pointer leaves it.
  EXPECT_TRUE(canvas_->HasCapture());
  Mouse(wxEVT_MOTION, wxPoint((from.x + to.x) / 2, from.y), true);
  Mouse(wxEVT_MOTION, to, true);
  Mouse(wxEVT_LEFT_UP, to, false);
  EXPECT_FALSE(canvas_->HasCapture());
  TextPos s, e;
  const int state = Editor().GetSelection(&s, &e);
  EXPECT_EQ(state, kSelKind0);
  EXPECT_EQ(s, (TextPos{1, a.offset, 0, 0}));
  EXPECT_EQ(e, (TextPos{1, b.offset, 0, 0}));
  // Offset 10 lies after five double-byte characters. The drag began at offset 2, so it selects 8
  // bytes, 日は天気.
  EXPECT_EQ(b.offset, 10);
}

TEST_F(CanvasFixture, CopyAndPasteRoundTripTheBytesAndGiveOtherProgramsUtf8) {
  plat::gui::Clipboard desktop;
  SystemClipboard clipboard(desktop);
  CEditClipboard editClipboard(Editor(), clipboard);
  // The first two Korean characters of sentence 4.
  Editor().SetSelection(TextPos{4, 0, 0, 1}, TextPos{4, 4, 0, 1}, 0);
  // Offsets 0 to 4 cover two double-byte syllables, the 역까 looked for below.
  ASSERT_EQ(editClipboard.Copy(), 1);
  // A second clipboard object plays the other program: it reads back UTF-8 text, while the private
  // format beside it is for the editor's own paste.
  plat::gui::Clipboard reader;
  EXPECT_EQ(reader.GetText(plat::kCpUtf8).value_or(""), "역까");
  EXPECT_TRUE(reader.HasPrivate(plat::gui::kOurClipFormat));
  // The selection is dropped and the caret moved to sentence 2 first, so the paste inserts there
  // and does not replace the copied characters.
  Editor().ClearSelection(true);
  Editor().SetCaretPos(TextPos{2, 0, 0, 1}, doc::kBySentence, false);
  const std::string before = Text(2, 1);
  // The paste command's call: the layout code is read back from the clipboard.
  ASSERT_GE(editClipboard.Paste(true, false), 0);
  EXPECT_EQ(Text(2, 1), K("역까") + before);
}

// The input-method edit of the search dialogs: its language's text only, and a paste that
// takes the editor's own copy byte for byte and other programs' text converted.
TEST_F(CanvasFixture, ImeEditHoldsItsLanguageAndPastesTheEditorsBytes) {
  auto* edit = new ImeEditCtrl(frame_, wxID_ANY, wxSize(200, -1));
  edit->SetCodePage(949);
  EXPECT_EQ(edit->GetFont().GetFaceName(), kKoreanFace);
  edit->SetValue(wxString::FromUTF8("한국어"));
  EXPECT_EQ(edit->Bytes(), K("한국어"));
  edit->SetCodePage(932);
  EXPECT_EQ(edit->GetFont().GetFaceName(), kJapaneseFace);
  edit->SetValue(wxString::FromUTF8("日本"));
  int heard = 0;
  // Bound after the SetValue calls, so the counter hears of the AppendText below and of nothing
  // earlier.
  edit->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++heard; });
  edit->AppendText(wxString::FromUTF8("한"));  // no Hangul in Shift_JIS: refused
  EXPECT_EQ(edit->GetValue().utf8_string(), "日本");
  EXPECT_EQ(edit->Bytes(), J("日本"));
  EXPECT_EQ(heard, 1) << "the owner hears of the text kept";

  // The editor's own copy of Korean bytes, pasted whole into a Korean edit.
  plat::gui::Clipboard desktop;
  SystemClipboard clipboard(desktop);
  Editor().SetSelection(TextPos{4, 0, 0, 1}, TextPos{4, 4, 0, 1}, 0);
  ASSERT_EQ(CEditClipboard(Editor(), clipboard).Copy(), 1);
  edit->SetCodePage(949);
  edit->SetBytes("");
  edit->Paste();  // the toolkit's paste, as the keys and the context menu ask for it
  EXPECT_EQ(edit->Bytes(), K("역까"));
  // Another program's text, converted to the edit's code page.
  {
    plat::gui::Clipboard other;
    // The usual order for offering text: open, empty, set, close. Emptying drops the editor's own
    // copy, so the next paste has to use the UTF-8 text and convert it.
    ASSERT_TRUE(other.Open());
    other.Empty();
    other.SetText("안녕", plat::kCpUtf8);
    other.Close();
  }
  edit->SetBytes("");
  EXPECT_TRUE(edit->PasteFromClipboard());
  EXPECT_EQ(edit->Bytes(), K("안녕"));
  edit->Destroy();
}

TEST_F(CanvasFixture, ScrollBarFollowsTheDocumentAndMovesTheView) {
  doc::CSentenceStore& store = Editor().Store();
  for (int i = 0; i < 60; ++i)
    store.AddSentence(store.GetRowCount(), J("追加の文です。").c_str(), K("추가 문장입니다.").c_str(),
                      J("追加の文です。").c_str(), 0, 0, doc::kByRow, nullptr, false);
  Editor().ResetPanes();
  Editor().JumpTo(1);
  Settle(100);
  // The document now has 64 sentences, the 4 of the fixture and 60 new ones, so a range that
  // follows it cannot be below 60.
  EXPECT_GE(canvas_->GetScrollRange(wxVERTICAL), 60);
  const int top = Editor().Pane().Rows()[1].sentence;
  wxScrollWinEvent page(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
  canvas_->GetEventHandler()->ProcessEvent(page);
  EXPECT_GT(Editor().Pane().Rows()[1].sentence, top);
  wxScrollWinEvent bottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
  canvas_->GetEventHandler()->ProcessEvent(bottom);
  int last = 0;
  for (const RowEntry& e : Editor().Pane().Rows()) last = std::max(last, e.sentence);
  // After the jump to the bottom the last sentence must be among the rows shown.
  EXPECT_EQ(last, store.GetSentenceCount());
}

TEST_F(CanvasFixture, CompositionStandsInTheKoreanTextUntilCommittedOrEndedByAClick) {
  // The toolkit's context is there to listen to.
  EXPECT_TRUE(canvas_->HasInputMethodContext());
  const std::string before = Text(2, 1);
  const wxPoint p = PointOf(TextPos{2, 0, 0, 1});
  Mouse(wxEVT_LEFT_DOWN, p, true);
  Mouse(wxEVT_LEFT_UP, p, false);
  docHost_.ime = 0;
  canvas_->OnPreedit(u"\u3131");  // ㄱ
  // The composed character is already in the stored text while it is provisional. The next preedit
  // takes its place instead of standing beside it, so ㄱ becomes 가 and the old text behind it stays
  // as it was.
  EXPECT_EQ(Text(2, 1), K("ㄱ") + before);
  canvas_->OnPreedit(u"\uAC00");  // 가
  EXPECT_EQ(Text(2, 1), K("가") + before);
  EXPECT_EQ(Editor().Ime().State(), kImeProvisional);
  // The commit arrives as a character event: it replaces the provisional character once.
  Char(wxUniChar(0xAC01));  // 각
  EXPECT_EQ(Text(2, 1), K("각") + before);
  EXPECT_EQ(Editor().Ime().State(), kImeNone);
  // A click ends a composition: what was composed stays, the next one starts afresh.
  canvas_->OnPreedit(u"\uB098");  // 나
  const wxPoint q = PointOf(TextPos{4, 0, 0, 1});
  Mouse(wxEVT_LEFT_DOWN, q, true);
  Mouse(wxEVT_LEFT_UP, q, false);
  EXPECT_EQ(Editor().Ime().State(), kImeNone);
  const std::string fourth = Text(4, 1);
  canvas_->OnPreedit(u"\uB2E4");  // 다
  Char(wxUniChar(0xB2E4));
  // 나 follows 각 because the caret stood behind the committed character when that composition
  // began. The click left 나 in sentence 2, and 다 went to the new caret in sentence 4.
  EXPECT_EQ(Text(2, 1), K("각나") + before);
  EXPECT_EQ(Text(4, 1), K("다") + fourth);
}

TEST_F(CanvasFixture, CursorFollowsTheColumnUnderTheMouse) {
  const auto& g = Editor().Pane().Geometry();
  const int y = Editor().Pane().RowY(2) + 2;
  struct Case {
    int x;
    CursorShape shape;
  } cases[] = {{1, CursorShape::kLock},
               {g.iconWidth + 2, CursorShape::kTranslate},
               {g.x1 + 10, CursorShape::kIBeam}};
  for (const Case& c : cases) {
    Mouse(wxEVT_MOTION, wxPoint(c.x, y), false);
    // IsSameAs compares the shared data behind two toolkit objects and not how they look, so the
    // window has to use the very cursor of the image set.
    EXPECT_TRUE(canvas_->GetCursor().IsSameAs(canvas_->Images().Cursor(c.shape))) << c.x;
  }
}

TEST_F(CanvasFixture, ContextMenuGreysWhatTheControlSaysAndListsRecipients) {
  ContextMenu state;
  state.shown = true;
  // The literal is split because a hex escape takes all the hex digits that follow: written
  // together, \x1EB would swallow the B. The byte 0x1E marks the access key and comes out as & in
  // the menu's label.
  state.correspondenceText = "韓⇔日対応(\x1E" "B)";
  state.cutCopyEnabled = false;
  state.pasteEnabled = true;
  state.correspondenceEnabled = true;
  const std::unique_ptr<wxMenu> menu =
      BuildContextMenu(state, canvas_->Images(), {{"Kim", true}, {"Sato", false}});
  EXPECT_FALSE(menu->IsEnabled(MenuIdOf(kCmdCut)));
  EXPECT_FALSE(menu->IsEnabled(MenuIdOf(kCmdCopy)));
  EXPECT_TRUE(menu->IsEnabled(MenuIdOf(kCmdPaste)));
  EXPECT_TRUE(menu->IsEnabled(MenuIdOf(kCmdChangeTranslation)));
  EXPECT_EQ(menu->GetLabel(MenuIdOf(kCmdCorrespondence)).utf8_string(), "韓⇔日対応(&B)");
  // Every item's id leads back to its command.
  for (int command : {kCmdCut, kCmdCopy, kCmdPaste, kCmdCorrespondence, kCmdChangeTranslation,
                      kCmdUserDictionary, kCmdMailTranslation, kCmdMailBoth, kCmdMailReply}) {
    EXPECT_NE(menu->FindItem(MenuIdOf(command)), nullptr) << command;
    // Going there and back catches two commands that share one menu id, since the shared id could
    // lead back to just one of them.
    EXPECT_EQ(CommandOfMenuId(MenuIdOf(command)), command);
  }
  wxMenu* owner = nullptr;
  // Recipients count from 0, so Sato, the second, has the id 10000 + 1. FindItem also searches
  // submenus and puts the menu that holds the item into owner.
  ASSERT_NE(menu->FindItem(kCmdMailRecipientBase + 1, &owner), nullptr);
  EXPECT_NE(owner, menu.get());  // in the mail submenu
  EXPECT_EQ(menu->GetLabel(kCmdMailRecipientBase + 1).utf8_string(), "Sato");
  EXPECT_TRUE(menu->FindItem(kCmdMailRecipientBase)->GetBitmap().IsOk());
}

TEST_F(CanvasFixture, CandidatePartsAreDrawnOneAfterTheOtherEachInItsFont) {
  auto* list = new CandidateListBox(frame_, canvas_->Fonts());
  list->SetSize(0, 0, 400, 120);
  list->Items().AddCandidate(K("학교"), 949, J("学校"), 932);
  list->Items().AddPlainItem("plain");
  list->Reload();
  EXPECT_EQ(list->GetItemCount(), 2u);
  WxTextMeasurer measurer(canvas_->Fonts());
  const std::vector<int> offsets = list->PartOffsets(0);
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_EQ(offsets[0], 0);
  // The second part starts where the first ends, measured in the Korean font (kind 1) because that
  // part was added with code page 949.
  EXPECT_EQ(offsets[1], measurer.TextWidth(K("학교"), 1));
  EXPECT_EQ(list->PartOffsets(1).size(), 1u);
  list->Destroy();
}

TEST_F(CanvasFixture, ImageButtonClicksOnReleaseInsideAndNotWhileDisabled) {
  auto* button = new ImageButton(frame_, 7001, "Dictionary", canvas_->Images().Menu(MenuImage::kDictionary));
  button->SetSize(10, 10, 140, 30);
  int clicks = 0;
  // The comparison counts as 1 or 0, so a click that carries another id leaves the counter alone.
  button->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { clicks += e.GetId() == 7001; });
  auto press = [&](wxEventType type, wxPoint p) {
    wxMouseEvent e(type);
    e.SetPosition(p);
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
  };
  press(wxEVT_LEFT_DOWN, {20, 15});
  EXPECT_TRUE(button->Pressed());
  press(wxEVT_LEFT_UP, {20, 15});
  EXPECT_EQ(clicks, 1);
  press(wxEVT_LEFT_DOWN, {20, 15});
  press(wxEVT_LEFT_UP, {400, 15});  // released outside
  EXPECT_EQ(clicks, 1);
  button->Disable();
  // These events go straight to the button's handler, past the toolkit's own blocking of disabled
  // windows, so the button itself has to ignore them.
  press(wxEVT_LEFT_DOWN, {20, 15});
  press(wxEVT_LEFT_UP, {20, 15});
  EXPECT_EQ(clicks, 1);
  button->Destroy();
}

// The whole way from the X server: pointer and keys through the toolkit's input handling.
TEST_F(CanvasFixture, RealPointerAndKeysTypeAndSelectThroughTheServer) {
  wxUIActionSimulator sim;
  const std::string before = Text(3, 1);
  const wxPoint at = canvas_->ClientToScreen(PointOf(TextPos{3, 0, 0, 1}));
  sim.MouseMove(at);
  Settle(100);
  sim.MouseClick();
  // Input sent through the server arrives some time later, so the results in this test are waited
  // for and not checked at once.
  ASSERT_TRUE(WaitFor([&] { return Editor().GetCaretPos() == TextPos{3, 0, 0, 1}; }));
  sim.Text("xy");
  EXPECT_TRUE(WaitFor([&] { return Text(3, 1) == "xy" + before; })) << Text(3, 1);
  sim.Char(WXK_BACK);
  EXPECT_TRUE(WaitFor([&] { return Text(3, 1) == "x" + before; })) << Text(3, 1);
  // A drag over the first Japanese text selects from the press to the release.
  const wxPoint from = PointOf(TextPos{1, 0, 0, 0});
  const wxPoint to = PointOf(TextPos{1, 8, 0, 0});
  sim.MouseMove(canvas_->ClientToScreen(from));
  Settle(100);
  sim.MouseDown();
  // The pointer may move on only after the press has been handled; otherwise the motion could
  // arrive before there is a drag to extend.
  ASSERT_TRUE(WaitFor([&] { return canvas_->HasCapture(); }));
  sim.MouseMove(canvas_->ClientToScreen(wxPoint((from.x + to.x) / 2, to.y)));
  Settle(100);
  sim.MouseMove(canvas_->ClientToScreen(to));
  Settle(100);
  sim.MouseUp();
  EXPECT_TRUE(WaitFor([&] { return !canvas_->HasCapture(); }));
  TextPos s, e;
  EXPECT_EQ(Editor().GetSelection(&s, &e), kSelKind0);
  EXPECT_EQ(s, (TextPos{1, 0, 0, 0}));
  EXPECT_EQ(e, (TextPos{1, 8, 0, 0}));
}

// Runs the focus handlers of a window without moving the real focus, so the dialog tests do not
// depend on which window the display has made active.
void Focus(wxWindow& w, wxEventType type) {
  wxFocusEvent e(type, w.GetId());
  e.SetEventObject(&w);
  w.GetEventHandler()->ProcessEvent(e);
}

// Sends the button's command directly. This would reach a greyed button too, so the tests check
// IsEnabled separately.
void Click(wxWindow& button) {
  wxCommandEvent e(wxEVT_BUTTON, button.GetId());
  e.SetEventObject(&button);
  button.GetEventHandler()->ProcessEvent(e);
}

TEST_F(CanvasFixture, FindDialogKeepsATextPerLanguageAndFindsInTheCaretsText) {
  Editor().SetCaretPos(TextPos{1, 0, 0, 1}, doc::kBySentence, false);
  auto* dialog = new FindDialog(frame_, Editor(), canvas_->Fonts());
  dialog->Show();
  EXPECT_FALSE(dialog->FindNextButton().IsEnabled());
  dialog->FindEdit().SetValue(wxString::FromUTF8("오후"));
  EXPECT_TRUE(dialog->FindNextButton().IsEnabled());
  Click(dialog->FindNextButton());
  TextPos s, e;
  EXPECT_NE(Editor().GetSelection(&s, &e), kSelNone);
  EXPECT_EQ(s.sentence, 2);
  EXPECT_EQ(s.kind, 1);
  // The offsets are bytes: 회의는 and a space take 7, so the match runs from 7 to 11.
  EXPECT_EQ(Text(2, 1).substr(s.offset, e.offset - s.offset), K("오후"));
  // In Japanese text the Korean search text is not shown; it comes back with the caret.
  Focus(dialog->FindEdit(), wxEVT_KILL_FOCUS);
  Editor().SetCaretPos(TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  Focus(dialog->FindEdit(), wxEVT_SET_FOCUS);
  EXPECT_EQ(dialog->FindEdit().GetValue(), wxString());
  EXPECT_FALSE(dialog->FindNextButton().IsEnabled());
  Focus(dialog->FindEdit(), wxEVT_KILL_FOCUS);
  Editor().SetCaretPos(TextPos{1, 0, 0, 1}, doc::kBySentence, false);
  Focus(dialog->FindEdit(), wxEVT_SET_FOCUS);
  EXPECT_EQ(dialog->FindEdit().GetValue().utf8_string(), "오후");
  wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
  dialog->GetEventHandler()->ProcessEvent(cancel);
  // -1 stands for no open dialog, so cancelling has to sign the dialog off at the editor as well
  // as close it.
  EXPECT_EQ(Editor().OpenDialog(), -1);
}

TEST_F(CanvasFixture, ReplaceDialogReplacesAllMatchesOfTheCaretsLanguage) {
  Editor().SetCaretPos(TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  auto* dialog = new ReplaceDialog(frame_, Editor(), canvas_->Fonts());
  dialog->Show();
  EXPECT_FALSE(dialog->Button(kIdReplaceAll).IsEnabled());
  dialog->FindEdit().SetValue(wxString::FromUTF8("図書館"));
  dialog->ReplaceEdit().SetValue(wxString::FromUTF8("本屋"));
  EXPECT_TRUE(dialog->Button(kIdReplaceAll).IsEnabled());
  Click(dialog->Button(kIdReplaceAll));
  EXPECT_EQ(Text(3, 0), J("この本は本屋で借りました。"));
  // The back translation is a text of its own: untouched.
  EXPECT_EQ(Text(3, 12), J("この本は図書館で借りました。"));
  dialog->Destroy();
}

// A search box that gets the focus moves the keyboard to the language of the caret's text,
// after the dialog has set the box to that language.
TEST_F(CanvasFixture, SearchBoxesSwitchTheKeyboardToTheCaretsLanguageOnFocus) {
  std::vector<std::uint16_t> switched;
  // The hook puts the requested languages into a local vector, so the previous hook must be back
  // in place before this test returns. The checks in between are EXPECTs, which do not leave the
  // function early.
  const plat::KeyboardLayoutHook previous =
      plat::SetKeyboardLayoutHook([&](std::uint16_t lang) { switched.push_back(lang); });
  Editor().SetCaretPos(TextPos{1, 0, 0, 1}, doc::kBySentence, false);
  auto* find = new FindDialog(frame_, Editor(), canvas_->Fonts());
  // Whatever opening the dialog switched is forgotten here, so the list holds only what the focus
  // event causes.
  switched.clear();
  Focus(find->FindEdit(), wxEVT_SET_FOCUS);
  EXPECT_EQ(switched, std::vector<std::uint16_t>{plat::kLangKorean});
  Focus(find->FindEdit(), wxEVT_KILL_FOCUS);
  Editor().SetCaretPos(TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  Focus(find->FindEdit(), wxEVT_SET_FOCUS);
  EXPECT_EQ(switched.back(), plat::kLangJapanese);
  find->Destroy();

  auto* replace = new ReplaceDialog(frame_, Editor(), canvas_->Fonts());
  Editor().SetCaretPos(TextPos{1, 0, 0, 1}, doc::kBySentence, false);
  switched.clear();
  Focus(replace->ReplaceEdit(), wxEVT_SET_FOCUS);
  EXPECT_EQ(switched, std::vector<std::uint16_t>{plat::kLangKorean});
  replace->Destroy();
  plat::SetKeyboardLayoutHook(previous);
}

TEST_F(CanvasFixture, ModePreviewCutsLongTextsAndTheTwoPaneLayoutHasNoCancel) {
  doc::ModePreviewRequest request;
  request.message = J("モードを選んでください。");
  request.buttonCaption = J("日韓モード");
  request.previewText = std::string(979, 'a') + J("漢");  // 981 bytes: the last character is cut
  {
    ModePreviewDialog dialog(frame_, request, canvas_->Fonts());
    auto* first = static_cast<wxTextCtrl*>(dialog.FindWindow(kIdFirstPreview));
    ASSERT_NE(first, nullptr);
    const std::string shown = first->GetValue().utf8_string();
    // The first byte of 漢 has index 979, so a cut after 980 bytes would split it. Whatever
    // character stands at that index is accepted here; the next check makes sure it is not 漢.
    EXPECT_EQ(shown.substr(0, 980), std::string(979, 'a') + shown[979]);
    EXPECT_EQ(shown.find("漢"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 7), "More...");
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog.FindWindow(kIdSecondPreview), nullptr);
    EXPECT_EQ(dialog.FindWindow(kIdNewMode)->GetLabel().utf8_string(), "日韓モード");
    Click(*dialog.FindWindow(kIdCurrentMode));
    EXPECT_EQ(dialog.Result(), kAnswerCurrentMode);
  }
  request.twoPanes = true;
  request.previewText = K("한국어");
  ModePreviewDialog dialog(frame_, request, canvas_->Fonts());
  EXPECT_EQ(dialog.FindWindow(wxID_CANCEL), nullptr);
  EXPECT_EQ(dialog.FindWindow(kIdCurrentMode)->GetLabel().utf8_string(), "韓日モード");
  auto* second = static_cast<wxTextCtrl*>(dialog.FindWindow(kIdSecondPreview));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetValue().utf8_string(), "한국어");
  Click(*dialog.FindWindow(kIdNewMode));
  EXPECT_EQ(dialog.Result(), kAnswerNewMode);
}

// The preview's box: drawn on its own colour although read-only, and a right click gives it the
// focus but shows no menu, where a plain read-only box shows the toolkit's editing menu.
TEST_F(CanvasFixture, TheColourEditKeepsItsColourAndShowsNoMenu) {
  auto* window = new wxFrame(nullptr, wxID_ANY, "preview", wxPoint(0, 0), wxSize(460, 160));
  auto* plain = new wxTextCtrl(window, wxID_ANY, "plain", wxPoint(0, 0), wxSize(200, 100),
                               wxTE_MULTILINE | wxTE_READONLY);
  auto* edit = new ColorEdit(window, 1208, wxSize(200, 100));
  edit->SetPosition(wxPoint(230, 0));
  edit->ChangeValue("preview");
  EXPECT_EQ(edit->Colour(), *wxWHITE);
  EXPECT_TRUE(edit->IsMultiLine());
  EXPECT_FALSE(edit->IsEditable());
  window->Show();
  window->Raise();
  Settle();
  int menus = 0;
  for (wxTextCtrl* box : {plain, static_cast<wxTextCtrl*>(edit)}) {
    // A multi-line text box is a scrolled window around the real text view, and the popup signal
    // comes from that inner widget.
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(box->GetHandle()));
    ASSERT_TRUE(GTK_IS_TEXT_VIEW(view));
    // The unary plus turns the lambda into a plain function pointer, which the signal macro needs.
    // Such a lambda can capture nothing, so the counter travels as the user data pointer.
    g_signal_connect(view, "populate-popup",
                     G_CALLBACK(+[](GtkWidget*, GtkWidget*, gpointer count) { ++*static_cast<int*>(count); }),
                     &menus);
  }
  wxUIActionSimulator sim;
  const auto rightClick = [&](wxWindow* box) {
    sim.MouseMove(box->ClientToScreen(wxPoint(150, 60)));
    Settle(100);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle(300);
  };
  rightClick(plain);
  EXPECT_EQ(menus, 1) << "the plain box shows the toolkit's menu";
  // Closes the plain box's menu, which would otherwise hold the pointer and take the next right
  // click.
  sim.Char(WXK_ESCAPE);
  Settle(200);
  menus = 0;
  rightClick(edit);
  EXPECT_EQ(menus, 0);
  EXPECT_TRUE(WaitFor([&] { return edit->HasFocus(); }));

  edit->SetColour(wxColour(255, 255, 0));
  Settle();
  const wxImage shot = ScreenshotOf(edit);
  // A point near the lower right corner, clear of the short text at the top left, so the pixel
  // read is background.
  const wxPoint inside(shot.GetWidth() - 30, shot.GetHeight() - 20);
  EXPECT_EQ(wxColour(shot.GetRed(inside.x, inside.y), shot.GetGreen(inside.x, inside.y),
                     shot.GetBlue(inside.x, inside.y)),
            wxColour(255, 255, 0));
  window->Destroy();
  Settle(50);
}

TEST_F(CanvasFixture, FontPageShowsTheChosenFaceCapsItsHeightAndSwatchesTheColour) {
  auto* page = new FontColourPanel(frame_, DefaultDisplayFont(), 0x123456);
  // The number keeps red in its lowest byte: 0x123456 is red 0x56, green 0x34 and blue 0x12. The
  // chosen colour below goes the other way, (1, 2, 3) becoming 0x030201.
  EXPECT_EQ(page->SwatchColour(), wxColour(0x56, 0x34, 0x12));
  page->FontChosen(wxFont(wxFontInfo(wxSize(0, 200)).FaceName(kKoreanFace)));
  // A height of 200 pixels is over the limit and is cut to it. The model keeps heights as negative
  // numbers, hence the minus sign.
  EXPECT_EQ(page->Model().Font().height, -kMaxFontHeight);
  EXPECT_EQ(page->FaceShown(), wxString(kKoreanFace));
  page->ColourChosen(wxColour(1, 2, 3));
  EXPECT_EQ(page->Model().RightColour(), 0x030201u);
  page->Reset();
  EXPECT_EQ(page->Model().Font(), DefaultDisplayFont());
  EXPECT_EQ(page->SwatchColour(), wxColour(109, 109, 109));
  page->Destroy();
}

// Every height the settings offer gives a font of its own whose characters are that many
// pixels high (an ideograph is as wide as the font is high); the default is readable.
TEST_F(CanvasFixture, TheFontDialogOffersFaceAndSizeButNotTheStyle) {
  NoStyleFontDialog dialog(frame_, ToWxFont(DefaultDisplayFont()));
  EXPECT_FALSE(dialog.OffersStyle());
}

TEST(DisplayFontsTest, EachHeightGivesItsOwnCharacterSize) {
  int previousLine = 0, previousHangul = 0;
  for (int height : {8, 10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 24, 28, 36}) {
    DisplayFonts fonts(height);
    WxTextMeasurer measurer(fonts);
    EXPECT_NEAR(measurer.TextWidth(J("漢"), 0), height, 1) << height;
    // Growth has to be strict: if two neighbouring heights ended up at the same real font size,
    // the second would measure no wider than the first and fail here.
    EXPECT_GT(measurer.TextWidth(K("한"), 1), previousHangul) << height;
    EXPECT_GT(measurer.LineHeight(), previousLine) << height;
    previousHangul = measurer.TextWidth(K("한"), 1);
    previousLine = measurer.LineHeight();
  }
  DisplayFonts standard;
  WxTextMeasurer measurer(standard);
  EXPECT_EQ(measurer.TextWidth(J("漢"), 0), 14);
  EXPECT_GE(measurer.TextWidth(K("한"), 1), 12) << "a Hangul syllable of a 14-pixel font";
  EXPECT_GE(measurer.LineHeight(), 14);
}

TEST_F(CanvasFixture, TheCaretBarStandsBeforeTheCharacterAtTheCaret) {
  canvas_->SetFocus();
  ASSERT_TRUE(WaitFor([&] { return canvas_->HasFocus(); }));
  // One position in each of the three columns. The offsets 2 and 4 are even and so fall between
  // double-byte characters.
  for (const TextPos& pos : {TextPos{2, 2, 0, 1}, TextPos{3, 4, 0, 0}, TextPos{1, 0, 0, 12}}) {
    Editor().SetCaretPos(pos, doc::kBySentence, false);
    ASSERT_TRUE(canvas_->CaretShown());
    int x = 0, y = 0;
    Editor().Pane().PositionToPoint(pos, &x, &y);
    // With the next character at x = 100, the two checks keep the bar within pixels 97 to 99.
    EXPECT_LT(canvas_->CaretRect().GetRight(), x) << "clear of the next glyph";
    EXPECT_GE(canvas_->CaretRect().GetLeft(), x - 3) << "and next to it";
  }
}

TEST_F(CanvasFixture, TheScrollBarLiesBesideThePaneNotOverTheRightColumn) {
  // The canvas is made of several native widgets: m_wxwindow is the one drawn on, and the scroll
  // bar is a widget of its own. Translating the bar's corner into the drawing widget's coordinates
  // lets it be compared with the pane's width.
  GtkWidget* bar = GTK_WIDGET(canvas_->m_scrollBar[wxWindow::ScrollDir_Vert]);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(gtk_widget_get_visible(bar));
  int x = 0, y = 0;
  ASSERT_TRUE(gtk_widget_translate_coordinates(bar, canvas_->m_wxwindow, 0, 0, &x, &y));
  EXPECT_GE(x, Editor().TextWidth()) << "the bar starts where the pane ends";
  EXPECT_EQ(Editor().Pane().ColumnRight(12), Editor().TextWidth());
  EXPECT_GT(gtk_widget_get_allocated_width(bar), 0);
}

TEST(VirtualKeys, ToolkitKeysMapToTheEditorsKeys) {
  const std::pair<int, int> cases[] = {
      {WXK_BACK, kVkBack},       {WXK_RETURN, kVkReturn},   {WXK_NUMPAD_ENTER, kVkReturn},
      {WXK_PAGEUP, kVkPrior},    {WXK_PAGEDOWN, kVkNext},   {WXK_NUMPAD_LEFT, kVkLeft},
      {WXK_DELETE, kVkDelete},   {WXK_ESCAPE, kVkEscape},   {'A', -1},
      {WXK_F1, -1}};
  // The letter 'A' gives -1 because letters are not editing keys; they reach the text as character
  // events.
  for (const auto& [code, vk] : cases) EXPECT_EQ(VirtualKeyOf(code), vk) << code;
}

}  // namespace
}  // namespace tav::win::wxui

// Defines the application object's factory but no main function, so the program must be linked
// with a main from elsewhere that runs the tests.
wxIMPLEMENT_APP_NO_MAIN(wxApp);
