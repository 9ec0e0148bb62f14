// The palette program's logic apart from the toolkit: its texts, the single-instance start,
// the steps at exit, the layout of the bar, the clamped position, and what each command does.
#pragma once

#include <memory>
#include <string>

#include "palette/capture.h"
#include "platform/named_mutex.h"
#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace gremmit {

// The window's class, by which other programs find it, and the WM_CLOSE it ignores.
using tav::contract::kCloseRefusedCode;
using tav::contract::kPaletteWindowClass;
inline constexpr int kButtonSize = 32;

// The string table.
inline constexpr char kStrAlreadyRunning[] = "既に起動しています。";
inline constexpr char kStrDefaultProductName[] = "翻訳パレット";
inline constexpr char kStrAboutCaption[] = "パレットのバージョン情報";
inline constexpr char kStrSettingsCaption[] = "設定";
// The tooltip of a button's command id ("" for none).
std::string TooltipOf(int commandId);
// The message of a tool that could not be started.
std::string CannotStartMessage(const std::string& toolName);

// The application's name: "Product" of "RegistryKey", default "Palette"; the caption of the
// palette's messages and the name of its single-instance mutex.
std::string ApplicationName();
// The caption of the palette window.
std::string PaletteCaption();
// The about box's product, version and build lines.
struct AboutLines {
  std::string product;
  std::string version;
  std::string build;
};
AboutLines GetAboutLines();

// The start as a single instance. A second start says so and changes nothing.
class PaletteInstance {
 public:
  // Null after the message when a palette of that name already runs.
  static std::unique_ptr<PaletteInstance> Start();
  // The exit steps: INIT in the application's profile, the button choices, the options, and
  // the dictionary tool told to quit when the option says so; then the mutex goes.
  void Exit();

 private:
  explicit PaletteInstance(std::unique_ptr<plat::NamedMutex> mutex) : mutex_(std::move(mutex)) {}
  std::unique_ptr<plat::NamedMutex> mutex_;
};

// Where the buttons go and how big the window is.
struct PaletteSize {
  int width = 0;
  int height = 0;
};
// Places the bar's buttons that have a window (a hidden one takes no place) and then the
// settings button; the window is 32 × n + 6 wide in a row (38 in a column) and 32 (32 × n in
// a column) plus `frameHeight` high, n counting the settings button.
PaletteSize RecalcLayout(bool vertical, int frameHeight);

// The top-left corner that keeps the whole window on the desktop: a window that reaches past
// the right or bottom edge is moved back until it fits, and never past the left or top edge.
plat::POINT ClampToDesktop(int x, int y, int width, int height, const plat::RECT& desktop);

// The palette's buttons and other commands. The toolkit layer gives the clipboard, the
// selection and whether the palette window is enabled; a tool that cannot be started is
// reported by a message box. What the toolkit must do afterwards is answered.
struct CommandOutcome {
  bool handled = false;
  bool relayout = false;      // the bar changed (one-touch)
  bool openSettings = false;  // the settings dialog
  bool openAbout = false;
  bool exit = false;
  bool show = false;
};
CommandOutcome RunPaletteCommand(int commandId, ClipboardAccess& clipboard,
                                 SelectionSource& selection, bool windowEnabled);
// The dictionary tool found or started and activated (the message WM_DICTTOOLREQUEST).
void OnDictToolRequest();

}  // namespace gremmit
