// Fakes and a fixture for the window logic's tests and benchmarks: a fixed-cell text measurer
// (8 pixels a byte, 16 lines), a recording editor host and surface, and an editor window over a
// store of its own.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/recording_host_test_support.h"
#include "editor/window/nedit2.h"
#include "editor/window/paint_surface.h"
#include "platform/codepage.h"

namespace tav::win {

constexpr int kCell = 8;
constexpr int kLine = 16;

// Every byte is one cell wide, so a double-byte character takes two cells.
class CellMeasurer : public TextMeasurer {
 public:
  int TextWidth(std::string_view bytes, int) override { return static_cast<int>(bytes.size()) * kCell; }
  int DigitWidth() override { return kCell; }
  int LineHeight() override { return lineHeight; }
  int lineHeight = kLine;  // a test may change the font's height
};

class RecordingEditorHost : public EditorHost {
 public:
  int invalidations = 0;
  std::vector<PaintRect> invalidated;  // the areas marked, in order
  int caretX = 0, caretY = 0;
  bool caretVisible = false;
  bool focus = true;
  bool capture = false;
  int timerStarts = 0, timerStops = 0;
  int scrollMin = 0, scrollMax = 0, scrollPos = 0;
  CursorShape cursor = CursorShape::kArrow;
  std::vector<int> commands;

  void Invalidate(int x, int y, int width, int height) override {
    ++invalidations;
    invalidated.push_back(PaintRect{x, y, x + width, y + height});
  }
  void PlaceCaret(int x, int y, int, int, bool visible) override {
    caretVisible = visible;
    if (visible) caretX = x, caretY = y;
  }
  bool HasFocus() const override { return focus; }
  void StartTimer(int) override { ++timerStarts; }
  void StopTimer() override { ++timerStops; }
  void CaptureMouse() override { capture = true; }
  void ReleaseMouse() override { capture = false; }
  bool HasCapture() const override { return capture; }
  void SetScrollBar(int minimum, int maximum, int position) override {
    scrollMin = minimum, scrollMax = maximum, scrollPos = position;
  }
  void SetCursor(CursorShape shape) override { cursor = shape; }
  void PostCommand(int command) override { commands.push_back(command); }
};

// A paint surface that keeps what it was asked to draw.
class RecordingSurface : public PaintSurface {
 public:
  struct TextCall {
    int x, y;
    std::string bytes;
    int kind;
    Colour fg, bg;
  };
  std::vector<TextCall> texts;
  std::vector<PaintRect> fills, lines;
  std::vector<Colour> fillColours, lineColours;
  int ellipses = 0, polygons = 0;
  std::vector<Colour> polygonFills;
  void FillRect(int x, int y, int w, int h, Colour c) override {
    fills.push_back({x, y, x + w, y + h});
    fillColours.push_back(c);
  }
  void Line(int x1, int y1, int x2, int y2, Colour c, bool) override {
    lines.push_back({x1, y1, x2, y2});
    lineColours.push_back(c);
  }
  void Text(int x, int y, std::string_view b, int kind, Colour fg, Colour bg) override {
    texts.push_back({x, y, std::string(b), kind, fg, bg});
  }
  void Polygon(const Point*, int, Colour, Colour fill) override {
    ++polygons;
    polygonFills.push_back(fill);
  }
  void Ellipse(int, int, int, int, Colour) override { ++ellipses; }
  void Image(ImageId, int, int) override {}
  void HeaderButton(int, int, int, int) override {}
  std::string Row(int y, int kind) const {
    std::string s;
    for (const auto& t : texts)
      if (t.y == y && t.kind == kind) s += t.bytes;
    return s;
  }
};

// An editor window of a given client size over an empty store in a scratch folder.
class WindowFixture {
 public:
  explicit WindowFixture(int mode = 0, int width = 640, int height = 400) {
    docHost.mode = mode;
    folder = (std::filesystem::temp_directory_path() /
              ("tavwin" + std::to_string(::getpid()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this))))
                 .string();
    std::filesystem::create_directories(folder);
    MakeEditor<NEdit2>(width, height);
  }
  // Replaces the editor with one of class E (constructed with the fakes and `args`).
  template <class E, class... Args>
  E& MakeEditor(int width, int height, Args&&... args) {
    editor.reset();
    auto made = std::make_unique<E>(docHost, host, measurer, std::forward<Args>(args)...);
    E& result = *made;
    editor = std::move(made);
    ok = editor->Create(nullptr, 4, folder.c_str(), (folder + "/").c_str(), 1) == 0;
    editor->SetLayoutRect(width, height);
    return result;
  }
  ~WindowFixture() {
    editor.reset();
    std::filesystem::remove_all(folder);
  }
  static std::string J(const char* utf8) { return plat::Utf8ToSjis(utf8); }
  static std::string K(const char* utf8) { return plat::Utf8ToKs(utf8); }

  doc::CSentenceStore& Store() { return editor->Store(); }
  CParallelPane& Pane() { return editor->Pane(); }
  // Replaces the document with sentences of kinds 0, 1 and 12.
  void Load(const std::vector<std::vector<std::string>>& sentences) {
    Store().Clear(false, false);
    for (const auto& s : sentences) {
      const std::string& k0 = s.size() > 0 ? s[0] : std::string();
      const std::string& k1 = s.size() > 1 ? s[1] : std::string();
      const std::string& k12 = s.size() > 2 ? s[2] : std::string();
      Store().AddSentence(Store().GetRowCount(), k0.c_str(), k1.c_str(), k12.c_str(), 0, 0, doc::kByRow,
                          nullptr, false);
    }
    editor->ResetPanes();
    editor->JumpTo(1);
  }
  std::string Text(int s, int kind) {
    const char* t = Store().GetText(s, kind, doc::kBySentence);
    return t ? t : "<null>";
  }
  void Type(const std::string& bytes) {
    for (unsigned char b : bytes) editor->OnChar(b);
  }
  void Key(int vk, bool ctrl = false, bool shift = false) { editor->OnKeyDown(vk, ctrl, shift); }
  // The client point of a text position (the caret's place).
  std::pair<int, int> Point(const TextPos& pos) {
    int x = 0, y = 0;
    Pane().PositionToPoint(pos, &x, &y);
    return {x, y};
  }

  doc::RecordingHost docHost;
  RecordingEditorHost host;
  CellMeasurer measurer;
  std::string folder;
  std::unique_ptr<NEdit2> editor;
  bool ok = false;
};

}  // namespace tav::win
