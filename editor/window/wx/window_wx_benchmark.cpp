// The editor window with real fonts: the page's layout and its drawing into an off-screen
// bitmap (measuring and drawing with the display fonts) after a keystroke, a page scroll and a
// jump to the end, on a full document of wrapped Japanese, Korean and back-translated text.
// Needs a display: run it through platform/wx/with_xvfb.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <filesystem>
#include <string>

#include "editor/document/recording_host_test_support.h"
#include "editor/window/wx/dc_surface.h"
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
      store.AddSentence(store.GetRowCount(), ja.c_str(), ko.c_str(), ja.c_str(), 0, 0, 0, nullptr, false);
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
  b.editor->SetCaretPos(TextPos{5005, 10, 0, 1}, 1, false);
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

}  // namespace
}  // namespace tav::win::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
