// The window layer's status-bar texts.
#include "editor/window/window_messages.h"

#include <cstdarg>
#include <map>
#include <string>

#include "editor/document/messages.h"
#include "platform/codepage.h"

namespace tav::win {

namespace {
// Turns a message number into a status-bar text. A number in the switch gives a UTF-8 format,
// which is converted to Shift-JIS and filled with the caller's arguments; any other number gives
// nullptr, and the same arguments go to the document layer's table instead.
const char* TextUtf8(unsigned number) {
  switch (number) {
    case kMsgFound: return "見つかりました。";
    case kMsgTopReached: return "先頭まで検索しました。";
    case kMsgEndReached: return "最後まで検索しました。";
    case kMsgCutDone: return "切り取り/削除 を実行しました。";
    case kMsgCopyDone: return "コピー を実行しました。";
    case kMsgPasteDone: return "貼り付け を実行しました。";
    case kMsgCutFailed: return "切り取り/削除 に失敗しました。";
    case kMsgCopyFailed: return "コピー に失敗しました。";
    case kMsgPasteFailed: return "貼り付け に失敗しました。";
    case kMsgMeasuring: return "現在 %ld 文目のサイズチェック中、残り %ld 文です。";
    case kMsgSaving: return "現在 %ld 文目を保存中、残り %ld 文です。";
    case kMsgCharacterRefused: return "この欄の文字コードで表せない文字は入力できません。";
    case kMsgSentenceSelected: return "１文選択されました。";
    default: return nullptr;
  }
}
}  // namespace

// The arguments must match the chosen text's format, as the compiler cannot check them:
// kMsgMeasuring and kMsgSaving each read two long values, so a plain int has to be cast by the
// caller.
void ShowWindowStatus(doc::DocumentHost& host, unsigned number, ...) {
  va_list args;
  va_start(args, number);
  const char* utf8 = TextUtf8(number);
  if (utf8 == nullptr) {
    doc::SetStatusText(host, doc::FormatMessageByIdV(number, args));
  } else {
    // Converted once per number; the editor runs on one thread.
    static std::map<unsigned, std::string> converted;
    auto it = converted.find(number);
    if (it == converted.end()) it = converted.emplace(number, plat::Utf8ToSjis(utf8)).first;
    doc::SetStatusText(host, doc::FormatBounded(it->second.c_str(), args));
  }
  va_end(args);
}

}  // namespace tav::win
