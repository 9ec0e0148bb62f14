// The editor window logic on a full document (9,999 sentences, the store's limit) of wrapped
// Japanese, Korean and back-translated text: the layout and painting of the visible page after
// a keystroke, a page scroll and a jump to the end.
#include <benchmark/benchmark.h>

#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

class CountingSurface : public PaintSurface {
 public:
  long calls = 0;
  void FillRect(int, int, int, int, Colour) override { ++calls; }
  void Line(int, int, int, int, Colour, bool) override { ++calls; }
  void Text(int, int, std::string_view, int, Colour, Colour) override { ++calls; }
  void Polygon(const Point*, int, Colour, Colour) override { ++calls; }
  void Ellipse(int, int, int, int, Colour) override { ++calls; }
  void Image(ImageId, int, int) override { ++calls; }
  void HeaderButton(int, int, int, int) override { ++calls; }
};

WindowFixture& Document() {
  static WindowFixture* f = [] {
    auto* fixture = new WindowFixture(0, 1024, 768);
    const std::string ja = plat::Utf8ToSjis("今日は天気が良いので、公園まで歩いて行き、友達と一緒に昼ご飯を食べました。");
    const std::string ko = plat::Utf8ToKs("오늘은 날씨가 좋아서 공원까지 걸어가서 친구와 함께 점심을 먹었습니다.");
    fixture->Store().Clear(false, false);
    for (int i = 0; i < doc::kMaxSentences; ++i)
      fixture->Store().AddSentence(fixture->Store().GetRowCount(), ja.c_str(), ko.c_str(), ja.c_str(),
                                   0, 0, doc::kByRow, nullptr, false);
    fixture->editor->ResetPanes();
    fixture->editor->JumpTo(5000);
    return fixture;
  }();
  return *f;
}

void BM_KeystrokeLayoutAndPaint(benchmark::State& state) {
  WindowFixture& f = Document();
  f.editor->JumpTo(5000);
  f.editor->SetCaretPos(TextPos{5005, 10, 0, 1}, doc::kBySentence, false);
  CountingSurface surface;
  bool typed = false;
  for (auto _ : state) {
    // Type a blank, then take it back: the text stays the same size across iterations.
    if (!typed)
      f.editor->OnChar(' ');
    else
      f.editor->OnKeyDown(kVkBack, false, false);
    typed = !typed;
    f.editor->OnPaint(surface);
  }
  benchmark::DoNotOptimize(surface.calls);
}
BENCHMARK(BM_KeystrokeLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_PageScrollLayoutAndPaint(benchmark::State& state) {
  WindowFixture& f = Document();
  f.editor->JumpTo(4000);
  CountingSurface surface;
  int step = 0;
  for (auto _ : state) {
    f.editor->OnVScroll((step++ / 50) % 2 == 0 ? kScrollPageDown : kScrollPageUp, 0);
    f.editor->OnPaint(surface);
  }
  benchmark::DoNotOptimize(surface.calls);
}
BENCHMARK(BM_PageScrollLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_JumpToEndLayoutAndPaint(benchmark::State& state) {
  WindowFixture& f = Document();
  CountingSurface surface;
  bool end = false;
  for (auto _ : state) {
    f.editor->OnVScroll(end ? kScrollTop : kScrollBottom, 0);
    end = !end;
    f.editor->OnPaint(surface);
  }
  benchmark::DoNotOptimize(surface.calls);
}
BENCHMARK(BM_JumpToEndLayoutAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tav::win
