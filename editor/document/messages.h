// Messages by string number: status-bar texts and message boxes filled printf-style, the table
// from result codes to message numbers and severities, and the editor's beep and wait cursor.
// Every text handed to the application is Shift_JIS, at most 511 bytes.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/document/document_host.h"
#include "editor/document/string_table.h"

namespace tav::doc {

constexpr std::size_t kMessageBufferSize = 512;

enum Severity : std::int16_t {
  kSeverityInfo = 0,
  kSeverityWarning = 2,
  kSeverityError = 3,
};

// The Shift_JIS text of a message number; `found` tells whether the table has it.
std::string LoadMessage(unsigned number, bool* found = nullptr);

// Formats a Shift_JIS format text with printf arguments into at most 511 bytes, never ending
// in half a double-byte character.
std::string FormatBounded(const char* format, va_list args);
// The text of a message number filled with its arguments; a number without a text gives the
// text of 41199 (or "No Message ID. ID = %d") filled with the number.
std::string FormatMessageById(unsigned number, ...);
std::string FormatMessageByIdV(unsigned number, va_list args);

void ShowStatusById(DocumentHost& host, unsigned number, ...);
void ShowStatus(DocumentHost& host, const char* format, ...);
void ErrorBoxById(DocumentHost& host, unsigned number, ...);
void WarningBoxById(DocumentHost& host, unsigned number, ...);
void InfoBoxById(DocumentHost& host, unsigned number, ...);
// 1 for Yes, else 0.
int QueryYesNoById(DocumentHost& host, unsigned number, ...);
int WarningBox(DocumentHost& host, const char* format, ...);
// A box without owner, captioned with the application title, flags + MB_ICONWARNING.
int AppMessageBoxById(DocumentHost& host, unsigned number, unsigned flags);

// The message number and severity of a result code; 0 with severity 2 for unknown codes.
std::uint16_t EngineErrorMessageId(std::int16_t code, std::int16_t* severity,
                                   const DocumentHost& host);
// Severity 2 a warning box, 3 an error box, any other an information box.
void MessageBoxBySeverity(DocumentHost& host, unsigned number, int severity);

void SetStatusText(DocumentHost& host, std::string_view text);
void ErrorBeep(DocumentHost& host);
void ShowWaitCursor(DocumentHost& host, bool on);

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
 public:
  explicit WaitCursor(DocumentHost& host) : host_(host) { ShowWaitCursor(host_, true); }
  ~WaitCursor() { ShowWaitCursor(host_, false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  DocumentHost& host_;
};

}  // namespace tav::doc
