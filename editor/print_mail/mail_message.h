// The mail of a document: one MIME message (multipart/alternative, a plain-text part and an
// HTML part) holding either the translation alone or a table of source and translation,
// written so that the default mail program opens it as a message to send. The plain-text part
// carries the same text for mail programs that show no HTML: the translation as its file
// holds it, or each sentence with its translation below it and an empty line after them.
//
// Both parts are written in the character set they are labelled with and encoded as declared
// (quoted-printable); the document's texts are escaped where they go into HTML.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tav::print {

// The reply's table is on the clipboard, to paste into the reply the mail program has open.
constexpr int kMsgReplyOnClipboard = 33052;
// The clipboard could not be had: the reply's table is not on it.
constexpr int kMsgReplyNotCopied = 33053;
// The desktop's handler could not be started: the mail file's path.
constexpr int kMsgMailProgramNotStarted = 33050;
// The mail file could not be written: the reason.
constexpr int kMsgMailFileNotWritten = 33051;

// What a mail carries.
enum MailKind : int {
  kMailBoth = 2,          // source and translation side by side
  kMailKorean = 1,        // the Korean text (text kind 1) alone
  kMailTranslation = 12,  // the Japanese translation (text kind 12) alone
};

// The one-translation mail of a translation mode: the Japanese translation in mode 1
// (Korean to Japanese), the Korean text otherwise.
MailKind TranslationMailKind(int mode);

// The document's texts for a mail (the document's bytes: Shift_JIS for kinds 0 and 12, KS X
// 1001 / UHC for kind 1): for one translation one element per row as the panes give them for
// mail; for source and translation one element per sentence, so that row n of the table holds
// sentence n and its translation. `translation` is the translation as its text file holds it,
// for the plain-text part of a one-translation mail.
struct MailTexts {
  std::vector<std::string> kind0, kind1, kind12;
  std::string translation;
};

struct MailRequest {
  MailKind kind = kMailBoth;
  int mode = 0;        // the translation mode: which texts the table shows
  std::string to;      // the recipient's address as the To value, or empty
  std::string date;    // the Date value
  MailTexts texts;
};

struct ComposedMail {
  std::string charset;  // the label of both parts
  std::string plain;    // the plain-text part before its transfer encoding (UTF-8, CR LF)
  std::string html;     // the HTML part before its transfer encoding
  std::string file;     // the whole message file
};

// The message file of a request.
ComposedMail ComposeMail(const MailRequest& request);

// A reply: source and translation side by side as the mail's table, in ordinary HTML (every
// attribute's equals sign plain, each cell marked with its language), for the user to paste
// into the reply that the mail program has open. The request's kind and recipient do not
// matter.
struct ReplyTable {
  std::string fragment;  // the table alone
  std::string html;      // the table as desktop programs take pasted HTML: UTF-8, saying so
  std::string plain;     // the same texts for programs that take no HTML (UTF-8, LF)
};
ReplyTable ComposeReply(const MailRequest& request);

// The Date value of a mail: "Tue, 15 Dec 2026 09:30:05 +0900" from the local time and the
// offset of local time from UTC in seconds.
std::string FormatMailDate(const std::tm& local, long offsetSeconds);
// The same for a moment, in the process's time zone.
std::string FormatMailDate(std::time_t when);

// Quoted-printable (RFC 2045) of a text whose hard line breaks are CR LF: lines of at most 76
// characters, soft breaks as "=" at a line's end.
std::string EncodeQuotedPrintable(std::string_view text);

// Text made safe inside HTML: & < > and " as entities.
std::string EscapeHtml(std::string_view text);

}  // namespace tav::print
