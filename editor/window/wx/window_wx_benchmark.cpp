// The editor window with real fonts: the page's layout and its drawing into an off-screen
// bitmap (measuring and drawing with the display fonts) after a keystroke, a page scroll and a
// jump to the end, on a full document of wrapped Japanese, Korean and back-translated text.
// Then the real window against a plain multi-line text control holding the same text, in the
// same run: a keystroke and a page scroll each, with the toolkit's repaint, as a ratio.
// Needs a display: run it through platform/wx/with_xvfb.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/init.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/document/recording_host_test_support.h"
#include "editor/window/wx/canvas_test_support.h"
#include "editor/window/wx/dc_surface.h"
#include "editor/window/wx/editor_canvas.h"
#include "editor/window/wx/display_fonts.h"
#include "editor/window/wx/images.h"
#include "editor/window/window_test_support.h"

namespace tav::win::wxui {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Bench {
  Bench() {
    static char name[] = "editor_window_wx_benchmark";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxEntryStart(argc, argv);
    wxTheApp->CallOnInit();
    fonts = std::make_unique<DisplayFonts>();
    measurer = std::make_unique<WxTextMeasurer>(*fonts);
    images = std::make_unique<ImageSet>();
    folder = (std::filesystem::temp_directory_path() / ("tavwxb" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    editor = std::make_unique<NEdit2>(docHost, host, *measurer);
    editor->Create(nullptr, 4, folder.c_str(), (folder + "/").c_str(), 1);
    editor->SetLayoutRect(kWidth, kHeight);
    const std::string ja = plat::Utf8ToSjis("今日は天気が良いので、公園まで歩いて行き、友達と一緒に昼ご飯を食べました。");
    const std::string ko = plat::Utf8ToKs("오늘은 날씨가 좋아서 공원까지 걸어가서 친구와 함께 점심을 먹었습니다.");
    doc::CSentenceStore& store = editor->Store();
    store.Clear(false, false);
    for (int i = 0; i < doc::kMaxSentences; ++i)
      store.AddSentence(store.GetRowCount(), ja.c_str(), ko.c_str(), ja.c_str(), 0, 0, doc::kByRow, nullptr, false);
    editor->ResetPanes();
    editor->JumpTo(5000);
  }
  // One paint event's drawing of the whole client area.
  void Paint() {
    wxMemoryDC dc(bitmap);
    DcSurface surface(dc, *fonts, *measurer, *images);
    editor->OnPaint(surface);
  }

  doc::RecordingHost docHost;
  RecordingEditorHost host;
  std::unique_ptr<DisplayFonts> fonts;
  std::unique_ptr<WxTextMeasurer> measurer;
  std::unique_ptr<ImageSet> images;
  std::string folder;
  std::unique_ptr<NEdit2> editor;
  wxBitmap bitmap{kWidth, kHeight, 24};
};

Bench& Get() {
  static Bench* b = new Bench;
  return *b;
}

void BM_WxKeystrokeLayoutAndPaint(benchmark::State& state) {
  Bench& b = Get();
  b.editor->JumpTo(5000);
  b.editor->SetCaretPos(TextPos{5005, 10, 0, 1}, doc::kBySentence, false);
  bool typed = false;
  for (auto _ : state) {
    if (!typed) b.editor->OnChar(' ');
    else b.editor->OnKeyDown(kVkBack, false, false);
    typed = !typed;
    b.Paint();
  }
}
BENCHMARK(BM_WxKeystrokeLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_WxPageScrollLayoutAndPaint(benchmark::State& state) {
  Bench& b = Get();
  b.editor->JumpTo(4000);
  int step = 0;
  for (auto _ : state) {
    b.editor->OnVScroll((step++ / 50) % 2 == 0 ? kScrollPageDown : kScrollPageUp, 0);
    b.Paint();
  }
}
BENCHMARK(BM_WxPageScrollLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_WxJumpToEndLayoutAndPaint(benchmark::State& state) {
  Bench& b = Get();
  bool end = false;
  for (auto _ : state) {
    b.editor->OnVScroll(end ? kScrollTop : kScrollBottom, 0);
    end = !end;
    b.Paint();
  }
}
BENCHMARK(BM_WxJumpToEndLayoutAndPaint)->Unit(benchmark::kMillisecond);

// A font change: every width measured again before the page is laid out and drawn.
void BM_WxColdMeasureLayoutAndPaint(benchmark::State& state) {
  Bench& b = Get();
  b.editor->JumpTo(5000);
  for (auto _ : state) {
    b.measurer->Reset();
    b.editor->FontChanged();
    b.Paint();
  }
}
BENCHMARK(BM_WxColdMeasureLayoutAndPaint)->Unit(benchmark::kMillisecond);


// --- The real window against a plain text control ---

// Distinct sentences of everyday shape: a few clauses combined, numbered.
std::vector<std::vector<std::string>> VariedSentences(int count) {
  const char* ja[] = {"会議は午後三時から始まります", "この本は図書館で借りました",
                      "駅までの道を教えてください", "ファイルを保存してから閉じてください",
                      "明日は雨が降るそうです", "新しい設定は再起動の後に有効になります",
                      "友達と一緒に昼ご飯を食べました", "画面の右上にあるボタンを押してください"};
  const char* ko[] = {"회의는 오후 세 시부터 시작됩니다", "이 책은 도서관에서 빌렸습니다",
                      "역까지 가는 길을 알려 주세요", "파일을 저장한 다음 닫아 주세요",
                      "내일은 비가 온다고 합니다", "새 설정은 다시 시작한 뒤에 적용됩니다",
                      "친구와 함께 점심을 먹었습니다", "화면 오른쪽 위에 있는 단추를 눌러 주세요"};
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < count; ++i) {
    const int a = i % 8, b = (i / 8) % 8;
    const std::string n = std::to_string(i + 1);
    out.push_back({plat::Utf8ToSjis(std::string(ja[a]) + "が、" + ja[b] + "（" + n + "）。"),
                   plat::Utf8ToKs(std::string(ko[a]) + "고, " + ko[b] + " (" + n + ")."),
                   plat::Utf8ToSjis(std::string(ja[a]) + "。" + ja[b] + "。")});
  }
  return out;
}

struct WindowPair {
  WindowPair() {
    Get();  // the toolkit
    folder = (std::filesystem::temp_directory_path() / ("tavwxw" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    editorFrame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(0, 0), wxSize(kWidth, kHeight));
    canvas = new EditorCanvas(editorFrame, docHost, view, ime);
    canvas->CreateEditor(nullptr, 4, folder.c_str(), (folder + "/").c_str(), 1);
    textFrame = new wxFrame(nullptr, wxID_ANY, "text", wxPoint(0, 0), wxSize(kWidth, kHeight));
    text = new wxTextCtrl(textFrame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_RICH2);
    text->SetFont(canvas->Fonts().Japanese());
    const auto sentences = VariedSentences(doc::kMaxSentences);
    doc::CSentenceStore& store = canvas->Editor().Store();
    store.Clear(false, false);
    wxString all;
    for (const auto& s : sentences) {
      store.AddSentence(store.GetRowCount(), s[0].c_str(), s[1].c_str(), s[2].c_str(), 0, 0, doc::kByRow, nullptr, false);
      all << BytesToWx(s[0], 0) << '\n' << BytesToWx(s[1], 1) << '\n' << BytesToWx(s[2], 0) << "\n\n";
    }
    text->SetValue(all);
    canvas->Editor().ResetPanes();
    editorFrame->Show();
    textFrame->Show();
    Settle(500);
    canvas->SetFocus();
    Settle(500);
  }
  // Places both carets in the middle of the document, in the Korean text.
  void ToMiddle() {
    canvas->Editor().JumpTo(5000);
    canvas->Editor().SetCaretPos(TextPos{5003, 10, 0, 1}, doc::kBySentence, false);
    const long line = 4 * 5002 + 1;
    caret = text->XYToPosition(10, line);
    text->SetInsertionPoint(caret);
    text->ShowPosition(caret);
    canvas->Update();
    text->Update();
  }
  void EditorKey(bool type) {
    if (type) {
      wxKeyEvent e(wxEVT_CHAR);
      e.m_uniChar = ' ';
      e.m_keyCode = ' ';
      e.SetEventObject(canvas);
      canvas->GetEventHandler()->ProcessEvent(e);
    } else {
      wxKeyEvent e(wxEVT_KEY_DOWN);
      e.m_keyCode = WXK_BACK;
      e.SetEventObject(canvas);
      canvas->GetEventHandler()->ProcessEvent(e);
    }
    canvas->Update();
  }
  void TextKey(bool type) {
    if (type)
      text->WriteText(" ");
    else
      text->Remove(caret, caret + 1);
    text->Update();
  }
  void EditorPage(bool down) {
    wxScrollWinEvent e(down ? wxEVT_SCROLLWIN_PAGEDOWN : wxEVT_SCROLLWIN_PAGEUP, 0, wxVERTICAL);
    e.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(e);
    canvas->Update();
  }
  void TextPage(bool down) {
    text->ScrollPages(down ? 1 : -1);
    text->Update();
  }

  doc::RecordingHost docHost;
  IdleView view;
  int ime = 0;
  std::string folder;
  wxFrame* editorFrame = nullptr;
  wxFrame* textFrame = nullptr;
  EditorCanvas* canvas = nullptr;
  wxTextCtrl* text = nullptr;
  long caret = 0;
};

WindowPair& Pair() {
  static WindowPair* p = new WindowPair;
  return *p;
}

// Each iteration times the editor and then the text control doing the same thing; the
// benchmark's time is the editor's, the counters give both and their ratio.
template <class EditorStep, class TextStep>
void Compare(benchmark::State& state, EditorStep editorStep, TextStep textStep) {
  using Clock = std::chrono::steady_clock;
  double editorSeconds = 0, textSeconds = 0;
  long step = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    editorStep(step);
    const auto t1 = Clock::now();
    textStep(step);
    const auto t2 = Clock::now();
    ++step;
    const double e = std::chrono::duration<double>(t1 - t0).count();
    editorSeconds += e;
    textSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(e);
  }
  state.counters["editor_ms"] = benchmark::Counter(editorSeconds * 1000 / step);
  state.counters["textctrl_ms"] = benchmark::Counter(textSeconds * 1000 / step);
  state.counters["ratio"] = benchmark::Counter(textSeconds > 0 ? editorSeconds / textSeconds : 0);
}

// A keystroke in the middle of the document with the window's repaint: a blank typed, then
// taken back, so the text keeps its size.
void BM_WindowKeystrokeAgainstTextCtrl(benchmark::State& state) {
  WindowPair& p = Pair();
  p.ToMiddle();
  Compare(state, [&](long step) { p.EditorKey(step % 2 == 0); }, [&](long step) { p.TextKey(step % 2 == 0); });
}
BENCHMARK(BM_WindowKeystrokeAgainstTextCtrl)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A page down (fifty of them, then as many up) with the window's repaint.
void BM_WindowPageScrollAgainstTextCtrl(benchmark::State& state) {
  WindowPair& p = Pair();
  p.ToMiddle();
  Compare(state, [&](long step) { p.EditorPage((step / 50) % 2 == 0); },
          [&](long step) { p.TextPage((step / 50) % 2 == 0); });
}
BENCHMARK(BM_WindowPageScrollAgainstTextCtrl)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tav::win::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
