// The palette's start, exit, layout and commands.
#include "palette/palette_app.h"

#include <algorithm>
#include <vector>

#include "palette/button_model.h"
#include "palette/palette_options.h"
#include "palette/settings_store.h"
#include "platform/message_box.h"
#include "platform/messages.h"

namespace gremmit {

std::string TooltipOf(int commandId) {
  switch (commandId) {
    case ID_MAIL: return "メール翻訳";
    case ID_FILE: return "ファイル翻訳";
    case ID_DICT_LOOKUP: return "Zelkワード辞書引き";
    case ID_ONE_TOUCH: return "ワンタッチ翻訳";
    case ID_READ_ALOUD: return "読み上げ";
    case ID_OCR: return "OCRの起動";
    case ID_SETTINGS: return "設定";
    case ID_EDITOR_KJ: return "韓日対訳エディタ";
    case ID_EDITOR_JK: return "日韓日対訳エディタ";
    default: return "";
  }
}

std::string CannotStartMessage(const std::string& toolName) {
  return toolName + " を起動できませんでした。インストールされているか確認してください。";
}

std::string ApplicationName() { return GetRegistryKeyValue("Product", "Palette"); }

// Reads the same key with the same default as the about box's product line, so the two agree.
std::string PaletteCaption() {
  return GetDefaultSettings().GetString("ProductVariation", "ProductName", kStrDefaultProductName);
}

AboutLines GetAboutLines() {
  CDefaultSettings& settings = GetDefaultSettings();
  return {settings.GetString("ProductVariation", "ProductName", kStrDefaultProductName),
          settings.GetString("ProductVariation", "ProductVersion", "V1"),
          "HW" + BuildStamp(kBuildDate)};
}

// Whether another palette runs is decided by the existence of the named mutex, not by owning it.
// The instance returned holds the mutex, so the caller must keep it for as long as the palette
// runs.
std::unique_ptr<PaletteInstance> PaletteInstance::Start() {
  const std::string name = ApplicationName();
  bool existed = false;
  auto mutex = plat::NamedMutex::Create(name, false, &existed);
  if (existed) {
    plat::MessageBox(0, kStrAlreadyRunning, name, plat::MB_OK);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<PaletteInstance>(new PaletteInstance(std::move(mutex)));
}

// Everything is saved before the mutex goes, so a palette started after this one finds the
// finished settings.
void PaletteInstance::Exit() {
  const std::string profile =
      JoinPath("Software", GetRegistryKeyValue("Company", "Pliv"), ApplicationName());
  CRegistryStoreHKCU(profile, "OPTION").SetInt("INIT", 1);
  SaveButtonVisibility();
  GetPaletteOptions().Save();
  const std::string toolClass = DictToolLauncher().GetWindowClass();
  if (GetPaletteOptions().quitDictTool && !toolClass.empty()) {
    if (plat::HWND tool = plat::FindWindow(toolClass)) {
      // Posted, so the exit does not wait for the tool to handle it.
      plat::PostMessage(tool, WM_DICTTOOLQUIT, 0, 0);
    }
  }
  mutex_.reset();
}

// Walks the bar in list order with a running position that only shown buttons advance. All buttons
// of the catalogue are first marked as not shown, and the bar's own are then set again.
PaletteSize RecalcLayout(bool vertical, int frameHeight) {
  int x = 0, y = 0, shown = 0;
  // A button that left the bar (the settings page rebuilt it) is no longer shown.
  for (const ButtonPtr& button : ButtonCatalog()) button->GetControl().shown = false;
  const ButtonBar& bar = GetButtonBar();
  std::vector<const CPaletteButton*> placed;
  for (int i = 0; i < bar.GetCount(); ++i) {
    CPaletteButton& control = bar.GetAt(i)->GetControl();
    if (!control.has_window) continue;
    // A button the list names twice has one window, placed once.
    if (std::find(placed.begin(), placed.end(), &control) != placed.end()) continue;
    placed.push_back(&control);
    // A hidden button gets a position too, the same one as the next button, since it does not move
    // x or y on.
    control.x = x;
    control.y = y;
    control.shown = bar.GetAt(i)->IsVisible();
    if (control.shown) {
      ++shown;
      (vertical ? y : x) += kButtonSize;
    }
  }
  CPaletteButton& settings = GetSetButton();
  settings.x = x;
  settings.y = y;
  settings.shown = true;
  // The settings button counts as well: three shown buttons give n = 4 and a row 32 × 4 + 6 = 134
  // wide.
  const int n = shown + 1;
  return {vertical ? kButtonSize + 6 : kButtonSize * n + 6,
          (vertical ? kButtonSize * n : kButtonSize) + frameHeight};
}

// The left and top edges are tested last, so they win when the window is larger than the desktop.
// With a right edge of 1024, a window 134 wide at x = 1000 moves to 890.
plat::POINT ClampToDesktop(int x, int y, int width, int height, const plat::RECT& desktop) {
  if (x + width > desktop.right) x = desktop.right - width;
  if (x < desktop.left) x = desktop.left;
  if (y + height > desktop.bottom) y = desktop.bottom - height;
  if (y < desktop.top) y = desktop.top;
  return {x, y};
}

namespace {

// Falls back to the program name when the launcher has no description, so that the message can
// still name the tool.
void ReportCannotStart(CToolLauncher& launcher) {
  std::string name = launcher.GetDescription();
  if (name.empty()) name = launcher.GetProgName();
  plat::MessageBox(0, CannotStartMessage(name), ApplicationName(),
                   plat::MB_OK | plat::MB_ICONWARNING);
}

// The caller's start attempt is an argument, so it has finished by the time this runs.
void RunOrReport(CToolLauncher& launcher, bool started) {
  if (!started) ReportCannotStart(launcher);
}

}  // namespace

// An id counts as handled even when its tool fails to start; only an id outside the switch gives
// false. Work for the window is not done here but flagged in the outcome.
CommandOutcome RunPaletteCommand(int commandId, ClipboardAccess& clipboard,
                                 SelectionSource& selection, bool windowEnabled) {
  CommandOutcome outcome;
  outcome.handled = true;
  switch (commandId) {
    case ID_MAIL: RunOrReport(BrastelLauncher(), BrastelLauncher().Run()); break;
    case ID_FILE: RunOrReport(WendroltLauncher(), WendroltLauncher().Run()); break;
    case ID_OCR: RunOrReport(OcrLauncher(), OcrLauncher().Run()); break;
    case ID_EDITOR_KJ:
      RunOrReport(EditorKJLauncher(), HandOverToEditor(EditorKJLauncher(), clipboard, selection));
      break;
    case ID_EDITOR_JK:
      RunOrReport(EditorJKLauncher(), HandOverToEditor(EditorJKLauncher(), clipboard, selection));
      break;
    case ID_DICT_LOOKUP:
    case ID_READ_ALOUD: {
      // Leaves before the capture, so a disabled palette does not touch the clipboard either.
      if (!windowEnabled) break;
      CToolLauncher& launcher =
          commandId == ID_DICT_LOOKUP ? DictLookupLauncher() : ReadAloudLauncher();
      RunOrReport(launcher, CaptureAndExecute(launcher, clipboard, selection));
      break;
    }
    case ID_ONE_TOUCH:
      if (PlivBarButton* button = GetButtonBar().Find("ZKTRA")) {
        // Toggled before the start so that Execute gets the new state: 1 on the first press of a
        // button that was off, 0 on the next.
        button->GetControl().Toggle();
        RunOrReport(OneTouchLauncher(),
                    OneTouchLauncher().Execute(button->GetControl().IsToggled() ? 1 : 0, nullptr));
      }
      // Set even when the bar has no such button.
      outcome.relayout = true;
      break;
    case ID_SETTINGS: outcome.openSettings = true; break;
    case ID_SHOW_PALETTE: outcome.show = true; break;
    case ID_EXIT: outcome.exit = true; break;
    case ID_APP_ABOUT: outcome.openAbout = true; break;
    // These two ids do nothing but are still answered as handled.
    case 32779:
    case 32786: break;
    default: outcome.handled = false; break;
  }
  return outcome;
}

// The result of Run is dropped: a failed start shows no message box here, unlike one from a
// palette command.
void OnDictToolRequest() { DictToolLauncher().Run(); }

}  // namespace gremmit
