// Status-bar texts and message boxes filled from the string table by number.
#include "editor/document/messages.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "editor/document/char_class.h"
#include "editor/document/string_table.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

namespace tav::doc {
namespace {

// Wraps loose arguments in a va_list, so that the fallback texts of FormatMessageByIdV, filled
// with a plain number, pass through the same 511-byte cut as the others.
std::string FormatBoundedCall(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = FormatBounded(format, args);
  va_end(args);
  return s;
}

// The common end of the error, warning and information boxes. Formatting uses up args, so the
// caller may do nothing more with its va_list than va_end it.
void ShowBox(DocumentHost& host, unsigned type, unsigned number, va_list args) {
  const std::string text = FormatMessageByIdV(number, args);
  host.ShowMessageBox(text, LoadMessage(kStrAppTitle), type, true);
}

// A run of codes descending from high to low while the message numbers ascend, all with one
// severity. A single code has high equal to low.
struct CodeRange {
  std::int16_t high;  // the first code (closest to zero)
  std::int16_t low;
  std::uint16_t message;  // message of `high`; the others follow one for one
  std::int16_t severity;
};

// The ranges do not overlap, so their order does not affect the result. Codes in the gaps, such as
// -108 or -4009, count as unknown. Severity 1 has no name in Severity; MessageBoxBySeverity shows
// it as an information box.
constexpr CodeRange kCodes[] = {
    {-101, -102, 41000, 3},   {-103, -103, 41002, 2},   {-104, -106, 41003, 3},
    {-107, -107, 41006, 2},   {-110, -110, 41007, 2},   {-111, -112, 41008, 3},
    {-113, -113, 41010, 2},   {-1000, -1000, 41049, 2}, {-1001, -1001, 41051, 2},
    {-1002, -1002, 41052, 3}, {-1003, -1003, 41048, 2}, {-1004, -1005, 41054, 3},
    {-1006, -1009, 41056, 2}, {-1010, -1011, 41060, 3}, {-1012, -1012, 41062, 2},
    {-2000, -2011, 41070, 2}, {-2012, -2012, 41082, 3}, {-2013, -2017, 41083, 2},
    {-3000, -3000, 41047, 2}, {-3001, -3001, 41091, 0}, {-3002, -3003, 41092, 2},
    {-4000, -4001, 41100, 2}, {-4002, -4006, 41102, 1}, {-4007, -4007, 41107, 2},
    {-4008, -4008, 41108, 1}, {-4010, -4010, 41110, 3}, {-4011, -4015, 41111, 2},
    {-4820, -4820, 40820, 1}, {-4821, -4822, 40821, 0}, {-4840, -4840, 40840, 0},
    {-4882, -4884, 40882, 0}, {-4885, -4887, 40885, 3}, {-4900, -4901, 40900, 3},
    {-4902, -4911, 40902, 0}, {-4912, -4913, 40912, 3}, {-4914, -4916, 40914, 0},
    {-4939, -4939, 40939, 0}, {-4940, -4941, 40940, 3}, {-4949, -4950, 40949, 3},
    {-4951, -4951, 40951, 2}, {-4959, -4959, 40959, 3}, {-4960, -4960, 40960, 0},
    {-4961, -4963, 40961, 3}, {-4969, -4969, 40969, 0}, {-4996, -4999, 40816, 2},
    {-5000, -5000, 49999, 0}, {-9998, -9998, 41190, 2}, {-9999, -9999, 41191, 3},
    {-10000, -10015, 40800, 2}, {-30000, -30010, 40850, 2}, {-30011, -30011, 40861, 3},
};

}  // namespace

// An empty text counts as a missing one and returns before the cache is touched, so unknown
// numbers take up no entry.
std::string LoadMessage(unsigned number, bool* found) {
  const std::string_view utf8 = MessageTextUtf8(number);
  if (found) *found = !utf8.empty();
  if (utf8.empty()) return {};
  // Converted once per number. Engines' message hooks and worker threads may ask too, so the
  // cache is shared under a lock.
  static std::mutex lock;
  static std::map<unsigned, std::string> converted;
  const std::lock_guard<std::mutex> hold(lock);
  auto it = converted.find(number);
  if (it == converted.end()) it = converted.emplace(number, plat::Utf8ToSjis(utf8)).first;
  // The copy is made before the lock is released, so the caller gets a string independent of the
  // map.
  return it->second;
}

std::string FormatBounded(const char* format, va_list args) {
  char buffer[kMessageBufferSize];
  // The result is the length the whole text would have had without its terminator: 511 still fits,
  // while from 512 on the buffer holds the first 511 bytes and a zero.
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return {};
  std::size_t length = static_cast<std::size_t>(n);
  if (length < sizeof buffer) return std::string(buffer, length);
  // Cut to 511 bytes on a character boundary.
  length = sizeof buffer - 1;
  // The walk goes from the start because a trail byte can have the value of a lead byte or of an
  // ASCII character, so the last byte alone does not tell whether it is half a character.
  std::size_t i = 0;
  while (i < length) {
    const auto b = static_cast<unsigned char>(buffer[i]);
    if (GetCharClass(b, true) == kClassLead) {
      // A lead byte at index 510 has lost its trail byte, so the walk stops there and 510 bytes
      // are returned.
      if (i + 1 >= length) break;
      i += 2;
    } else {
      ++i;
    }
  }
  return std::string(buffer, i < length ? i : length);
}

// The arguments must match the conversions in the text of the number. The fallbacks leave args
// alone and fill in just the number, whatever the caller passed.
std::string FormatMessageByIdV(unsigned number, va_list args) {
  bool found = false;
  const std::string format = LoadMessage(number, &found);
  if (found) return FormatBounded(format.c_str(), args);
  const std::string missing = LoadMessage(kStrMissingMessage, &found);
  if (found) return FormatBoundedCall(missing.c_str(), static_cast<int>(number));
  return FormatBoundedCall("No Message ID. ID = %d", static_cast<int>(number));
}

std::string FormatMessageById(unsigned number, ...) {
  va_list args;
  va_start(args, number);
  std::string s = FormatMessageByIdV(number, args);
  va_end(args);
  return s;
}

void ShowStatusById(DocumentHost& host, unsigned number, ...) {
  va_list args;
  va_start(args, number);
  const std::string text = FormatMessageByIdV(number, args);
  va_end(args);
  host.SetStatusBarText(text);
}

void ShowStatus(DocumentHost& host, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatBounded(format, args);
  va_end(args);
  host.SetStatusBarText(text);
}

void ErrorBoxById(DocumentHost& host, unsigned number, ...) {
  va_list args;
  va_start(args, number);
  ShowBox(host, plat::MB_OK | plat::MB_ICONERROR, number, args);
  va_end(args);
}

void WarningBoxById(DocumentHost& host, unsigned number, ...) {
  va_list args;
  va_start(args, number);
  ShowBox(host, plat::MB_OK | plat::MB_ICONWARNING, number, args);
  va_end(args);
}

void InfoBoxById(DocumentHost& host, unsigned number, ...) {
  va_list args;
  va_start(args, number);
  ShowBox(host, plat::MB_OK | plat::MB_ICONINFORMATION, number, args);
  va_end(args);
}

int QueryYesNoById(DocumentHost& host, unsigned number, ...) {
  va_list args;
  va_start(args, number);
  const std::string text = FormatMessageByIdV(number, args);
  va_end(args);
  const int answer = host.ShowMessageBox(text, LoadMessage(kStrAppTitle),
                                         plat::MB_YESNO | plat::MB_ICONQUESTION, true);
  return answer == plat::IDYES ? 1 : 0;
}

int WarningBox(DocumentHost& host, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatBounded(format, args);
  va_end(args);
  return host.ShowMessageBox(text, LoadMessage(kStrAppTitle),
                             plat::MB_OK | plat::MB_ICONWARNING, true);
}

// The text is formatted without arguments, so it must hold no conversions. The icon is added, not
// or-ed, so flags must carry no icon bits: 0x10 + 0x30 would give 0x40, a different icon.
int AppMessageBoxById(DocumentHost& host, unsigned number, unsigned flags) {
  const std::string text = FormatMessageById(number);
  return host.ShowMessageBox(text, LoadMessage(kStrAppTitle), flags + plat::MB_ICONWARNING,
                             false);
}

std::uint16_t EngineErrorMessageId(std::int16_t code, std::int16_t* severity,
                                   const DocumentHost& host) {
  for (const CodeRange& r : kCodes) {
    if (code <= r.high && code >= r.low) {
      // Messages rise as codes fall: -2015 lies in the range -2013 to -2017 and gives 41083 +
      // (-2013 + 2015) = 41085.
      std::uint16_t message = static_cast<std::uint16_t>(r.message + (r.high - code));
      // This replaces the message alone; the severity still comes from the range, 2 for -1012.
      if (code == -1012 &&
          (host.TranslationMode() == kModeKoreanToJapanese || host.CorrespondencePair() == 1))
        message = kMsgCorrespondenceKoreanJapanese;
      if (severity) *severity = r.severity;
      return message;
    }
  }
  // Zero and positive codes end here too, since the table holds negative codes only.
  if (severity) *severity = kSeverityWarning;
  return 0;
}

// No arguments go along with the number, so this suits texts without conversions.
void MessageBoxBySeverity(DocumentHost& host, unsigned number, int severity) {
  if (severity == kSeverityWarning)
    WarningBoxById(host, number);
  else if (severity == kSeverityError)
    ErrorBoxById(host, number);
  else
    InfoBoxById(host, number);
}

// Uses the host's idle text, not the status-bar text that ShowStatus sets. The text is passed on
// as it is, neither formatted nor cut, so a percent sign in it needs no doubling.
void SetStatusText(DocumentHost& host, std::string_view text) { host.SetIdleStatusText(text); }
void ErrorBeep(DocumentHost& host) { host.Beep(); }
void ShowWaitCursor(DocumentHost& host, bool on) { host.ShowWaitCursor(on); }

}  // namespace tav::doc
