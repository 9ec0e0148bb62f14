// The main window's answers to other programs.
#include "editor/app/main_window_requests.h"

#include "editor/app/app_requests.h"
#include "platform/messages.h"

namespace tav::app {
namespace {

using contract::Direction;

// A request that does not parse ends here without a trace: the window does not even come forward.
void OpenHandedOverFile(MainWindowHost& host, const plat::COPYDATASTRUCT& data) {
  int kind = 0;
  std::string path;
  if (!ParseOpenFileRequest(data.lpData, data.cbData, &kind, &path)) return;
  host.BringForward();
  // The kind and path are captured by value, because the step runs after this function has
  // returned and its locals are gone. The host arrives as the step's own parameter and is not
  // captured.
  host.Later([kind, path](MainWindowHost& host) {
    // Tested when the step runs, not when the request came: a translation may have started or
    // ended in between.
    if (host.Translating()) {
      host.Beep();
      return;
    }
    if (host.AskSaveChanges()) host.OpenFile(path, kind);
  });
}

void AnswerTranslationRequest(MainWindowHost& host, plat::HWND self, const plat::COPYDATASTRUCT& data) {
  plat::HWND requester = 0;
  std::string text;
  if (!ParseTranslationRequest(data.lpData, data.cbData, &requester, &text)) return;
  const Direction direction = data.dwData == contract::MSG_JK_TRAN_REQUEST ? Direction::kJapaneseToKorean
                                                                            : Direction::kKoreanToJapanese;
  // Unlike the opening of a file, this runs while the sender's message is still being handled. An
  // empty result is still answered, so the requester hears of it.
  const std::string result = host.Translate(direction, text);
  // The requester is another program: waited for while it responds, and no longer.
  plat::COPYDATASTRUCT answer;
  answer.dwData = data.dwData;
  // The terminator counts too: a result of 5 bytes is sent as 6, an empty one as 1.
  answer.cbData = static_cast<std::uint32_t>(result.size() + 1);
  answer.lpData = result.c_str();
  plat::SendMessageTimeout(requester, plat::WM_COPYDATA, self, reinterpret_cast<plat::LPARAM>(&answer),
                           plat::SMTO_ABORTIFHUNG | plat::SMTO_NOTIMEOUTIFNOTHUNG, 0, nullptr);
}

}  // namespace

void AnswerCopyData(MainWindowHost& host, plat::HWND self, const plat::COPYDATASTRUCT& data) {
  switch (data.dwData) {
    case contract::USERDICT_JK_CHANGED: host.ReloadUserDictionary(Direction::kJapaneseToKorean); break;
    case contract::USERDICT_KJ_CHANGED: host.ReloadUserDictionary(Direction::kKoreanToJapanese); break;
    case contract::USERDICT_TOOL_EXIT:
      host.UserDictionaryToolEnded();
      host.UpdateMenus();
      break;
    case contract::FILE_TRANSLATOR_EXIT:
      host.FileTranslatorEnded();
      host.UpdateMenus();
      break;
    case contract::OPEN_FILE_REQUEST: OpenHandedOverFile(host, data); break;
    case contract::MSG_JK_TRAN_REQUEST:
    case contract::MSG_KJ_TRAN_REQUEST: AnswerTranslationRequest(host, self, data); break;
    default: break;
  }
}

void TakeTransRequest(MainWindowHost& host, const AppSettings& settings, bool mc, Direction direction) {
  host.BringForward();
  const int mode = ModeOfDirection(direction, host.Mode(), settings.JkAsJkj());
  if (host.Translating()) {
    host.SetModeDuringRun(mode);
    host.UpdateMenus();
  } else if (!host.SetTranslationMode(mode)) {
    return;
  }
  host.UpdateMenus();
  // The run is asked about a second time because the branch above carries on after changing the
  // mode; the document must stay as it is under a run.
  if (!settings.Switches().switchX || host.Translating()) return;
  // Read before the paste, so that the translation can start in front of the pasted text.
  const win::TextPos caret = host.CaretPos();
  const bool replace = AppSettings::ClearOnLoad();
  if (replace) {
    if (!host.AskSaveChanges()) return;
    host.ClearDocument();
  }
  host.PasteClipboardDocument(replace, mc);
  if (AppSettings::AutoTranslate()) {
    if (!replace) host.SetCaretPos(caret);
    host.StartPaletteRun();
  }
  // Reached only after a paste; the returns above leave the modified mark alone.
  host.MarkUnmodified();
}

}  // namespace tav::app
