// Building the MIME message of a document's mail.
#include "editor/print_mail/mail_message.h"

#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/mime_charset.h"

namespace tav::print {
namespace {

// The "=" in the boundary keeps it out of the encoded parts: EncodeQuotedPrintable writes a text's
// own "=" as "=3D" and otherwise follows "=" with hex digits or a line break, so "=_" cannot occur
// there.
constexpr char kBoundary[] = "----=_NextPart_000_0010_01C39AB0.BDCD5D20";
constexpr char kJapaneseFace[] = "MS PGothic";
constexpr char kKoreanFace[] = "GulimChe";

constexpr char kTableTag[] =
    "<table cellpadding=\"3\" cellspacing=\"0\" bordercolordark=\"white\" "
    "bordercolorlight=\"black\">\r\n";
constexpr char kRowTag[] = "\t<tr align=\"left\" valign=\"top\">\r\n";
constexpr char kFirstCellStyle[] =
    " style=\"border-right-width:1; border-left-width:2; border-right-color:rgb(153,153,153); "
    "border-left-color:rgb(153,153,153); border-right-style:solid; border-left-style:solid;\">"
    "\r\n";
constexpr char kSecondCellStyle[] =
    " style=\"border-left-width:1; border-left-color:rgb(153,153,153); "
    "border-left-style:solid;\">";

// A column borrows its texts by pointer, so the request it was made from must outlive it. codePage
// must name the encoding of those bytes, since the conversions to UTF-8 start from it.
struct Column {
  const std::vector<std::string>* texts;
  unsigned codePage;
  const char* face;
};

// A document text as UTF-8 for HTML.
std::string HtmlText(const std::string& bytes, unsigned codePage) {
  return EscapeHtml(plat::Convert(bytes, codePage, plat::kCpUtf8));
}

// The table's form: in the mail file, or on the clipboard for a reply.
enum class TableForm { kMail, kReply };

std::string Cell(const Column& column, std::size_t row, TableForm form) {
  // The placeholder stays for a row past the column's end, an empty element, or one that is just
  // "\r\n" or "\n\n".
  std::string text = "&nbsp;";
  if (row < column.texts->size()) {
    const std::string& element = (*column.texts)[row];
    if (!element.empty() && element != "\n\n" && element != "\r\n")
      text = HtmlText(element, column.codePage);
  }
  const std::string cell = std::string("<p style=\"margin-left:5;\"><FONT face=\"") + column.face +
                           "\" size=2>" + text + "</FONT></p></td>\r\n";
  if (form == TableForm::kMail) return cell;
  // A pasted cell carries its language, so that the mail program picks a font that has it.
  const char* lang = column.codePage == plat::kCpKorean ? "ko" : "jp";
  return std::string("<span lang=\"") + lang + "\">" + cell + "</span>";
}

std::string TableBody(const Column& left, const Column& right, TableForm form) {
  const char* shaded = form == TableForm::kMail ? " bgcolor=\"#FAFAFA\"" : " bgcolor=#FAFAFA";
  std::string body = kTableTag;
  // The left column alone sets the number of rows: with three texts on the left and two on the
  // right, the third row gets a blank right cell; surplus right texts are left out.
  for (std::size_t i = 0; i < left.texts->size(); ++i) {
    const char* shade = i % 2 == 0 ? shaded : "";
    body += kRowTag;
    body += std::string("<td width=\"600\"") + shade + kFirstCellStyle;
    body += Cell(left, i, form);
    body += std::string("<td width=\"600\"") + shade + kSecondCellStyle;
    body += Cell(right, i, form);
    body += "</tr>\r\n";
  }
  body += "</TR></TABLE>\r\n";
  return body;
}

std::string DivBody(const Column& column) {
  std::string body;
  for (const std::string& element : *column.texts)
    body += std::string("<DIV><FONT face=\"") + column.face + "\">" +
            HtmlText(element, column.codePage) + "</FONT></DIV>\r\n";
  return body;
}

// The charset named here must match the label in the part's header, so ComposeMail builds the page
// again when it falls back to UTF-8.
std::string Html(const std::string& charset, const std::string& body) {
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
         "<HTML><HEAD>\r\n"
         "<META http-equiv=Content-Type content=\"text/html; charset=" + charset + "\">\r\n"
         "<META content=\"MSHTML 6.00.2800.1264\" name=GENERATOR>\r\n"
         "<META content=\"Tavlin V2.Editor.EmailMgr\" name=ProgID>\r\n"
         "<STYLE></STYLE>\r\n"
         "</HEAD>\r\n"
         "<BODY bgColor=#ffffff>\r\n" +
         body + "</BODY></HTML>\r\n";
}

// A text with every line end as CR LF.
std::string CrLfLines(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
      // Steps over the LF of a CR LF pair so that it counts as one line end: "a\r\nb" keeps one
      // break, "a\n\nb" gets two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The plain-text part of the table: each sentence and its translation on lines of their own,
// an empty line after each pair.
std::string TablePlain(const Column& left, const Column& right) {
  // An absent row or a bare line break gives an empty string, so its line stays in the pair, only
  // empty.
  auto line = [](const Column& column, std::size_t row) {
    if (row >= column.texts->size()) return std::string();
    const std::string& element = (*column.texts)[row];
    if (element == "\r\n" || element == "\n\n") return std::string();
    return CrLfLines(plat::Convert(element, column.codePage, plat::kCpUtf8));
  };
  std::string plain;
  for (std::size_t i = 0; i < left.texts->size(); ++i)
    plain += line(left, i) + "\r\n" + line(right, i) + "\r\n\r\n";
  return plain;
}

// The table's columns: the source on the left (the Korean text in mode 1, Korean to Japanese,
// else the Japanese one), its translation on the right.
struct TableColumns {
  Column left, right;
};
TableColumns ColumnsOf(const MailRequest& request) {
  const MailTexts& t = request.texts;
  const Column japaneseSource{&t.kind0, plat::kCpShiftJis, kJapaneseFace};
  const Column korean{&t.kind1, plat::kCpKorean, kKoreanFace};
  const Column japanese{&t.kind12, plat::kCpShiftJis, kJapaneseFace};
  if (request.mode == 1) return {korean, japanese};
  return {japaneseSource, korean};
}

// A header value cannot carry a line break: it would start header lines of its own.
std::string HeaderValue(std::string_view value) {
  std::string out;
  for (char c : value)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

MailKind TranslationMailKind(int mode) { return mode == 1 ? kMailTranslation : kMailKorean; }

// Works byte by byte on UTF-8, where the bytes of a multibyte character are all 0x80 or above, so
// none is mistaken for one of the four characters.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string EncodeQuotedPrintable(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t column = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Only a full CR LF is a hard break and restarts the column; a lone CR or LF falls through and
    // is written as =0D or =0A.
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
      out += "\r\n";
      column = 0;
      ++i;
      continue;
    }
    // Unsigned, so that the shift below stays within kHex for bytes from 0x80 up: 0xC3 gives 12
    // and 3, written as =C3.
    const auto c = static_cast<unsigned char>(text[i]);
    // A blank or tab here is written as =20 or =09, since mail transport may strip blanks at a
    // line's end.
    const bool lineEnd = i + 1 == n || (text[i + 1] == '\r' && i + 2 < n && text[i + 2] == '\n');
    char token[3];
    std::size_t length = 1;
    if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd)) {
      token[0] = static_cast<char>(c);
    } else {
      token[0] = '=', token[1] = kHex[c >> 4], token[2] = kHex[c & 15];
      length = 3;
    }
    // The limit of 75 leaves room for the soft break's "=". The token is tested whole, so an
    // escape is never split: at column 72 three characters still fit, at 73 they move to the next
    // line.
    if (column + length > 75) {
      out += "=\r\n";
      column = 0;
    }
    out.append(token, length);
    column += length;
  }
  return out;
}

std::string FormatMailDate(const std::tm& local, long offsetSeconds) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
  // The sign is printed apart, so hours and minutes come from the absolute value: -12600 gives
  // 12600 / 3600 = 3 and 1800 / 60 = 30, printed as -0330.
  const long offset = std::labs(offsetSeconds);
  char text[80];
  std::snprintf(text, sizeof text, "%s, %d %.3s %4d %02d:%02d:%02d %s%02ld%02ld",
                kDays[(local.tm_wday % 7 + 7) % 7], local.tm_mday,
                kMonths[(local.tm_mon % 12 + 12) % 12], local.tm_year + 1900, local.tm_hour,
                local.tm_min, local.tm_sec, offsetSeconds > 0 ? "+" : "-", offset / 3600,
                offset % 3600 / 60);
  return text;
}

std::string FormatMailDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // timegm may change the structure it is given, so it gets a copy and local stays as localtime_r
  // filled it.
  std::tm asUtc = local;
  // Local time read as if it were UTC, less the moment: the offset over the whole date.
  const long offset = static_cast<long>(timegm(&asUtc) - when);
  return FormatMailDate(local, offset);
}

ComposedMail ComposeMail(const MailRequest& request) {
  const MailTexts& t = request.texts;
  std::string body, plain, charset, iconvName;
  // The table mixes Japanese and Korean, so it goes out as UTF-8; iconvName stays empty, which
  // skips the conversion below.
  if (request.kind == kMailBoth) {
    const TableColumns table = ColumnsOf(request);
    body = TableBody(table.left, table.right, TableForm::kMail);
    plain = TablePlain(table.left, table.right);
    charset = "utf-8";
  } else if (request.kind == kMailKorean) {
    body = DivBody({&t.kind1, plat::kCpKorean, kKoreanFace});
    // The plain part comes from translation while the HTML comes from kind1, so the caller has to
    // fill both.
    plain = CrLfLines(plat::Convert(t.translation, plat::kCpKorean, plat::kCpUtf8));
    charset = "ks_c_5601-1987";
    iconvName = "EUC-KR";
  } else {
    body = DivBody({&t.kind12, plat::kCpShiftJis, kJapaneseFace});
    plain = CrLfLines(plat::Convert(t.translation, plat::kCpShiftJis, plat::kCpUtf8));
    charset = "iso-2022-jp";
    iconvName = "ISO-2022-JP";
  }

  ComposedMail mail;
  // mail.html and mail.plain stay UTF-8 whatever the label says; only encoded and encodedPlain
  // take the converted bytes that go into the file.
  mail.html = Html(charset, body);
  mail.plain = plain;
  std::string encoded = mail.html;
  std::string encodedPlain = plain;
  // A text the labelled set cannot hold goes out in UTF-8, labelled so, in both parts.
  if (!iconvName.empty() && (!plat::Utf8ToCharset(mail.html, iconvName.c_str(), &encoded) ||
                             !plat::Utf8ToCharset(plain, iconvName.c_str(), &encodedPlain))) {
    // The HTML may already be converted when the plain text fails, so both are set back to UTF-8
    // together.
    charset = "utf-8";
    mail.html = encoded = Html(charset, body);
    encodedPlain = plain;
  }
  mail.charset = charset;

  const std::string boundaryLine = std::string("--") + kBoundary;
  std::string& f = mail.file;
  f += "From: \r\n";
  f += "To: " + HeaderValue(request.to) + "\r\n";
  f += "Subject: \r\n";
  f += "Date: " + HeaderValue(request.date) + "\r\n";
  f += "MIME-Version: 1.0 \r\n";
  f += "Content-Type: multipart/alternative; \r\n";
  f += std::string("\tboundary=\"") + kBoundary + "\" \r\n";
  f += "X-Priority: 3 \r\n";
  f += "X-MSMail-Priority: Normal \r\n";
  f += "X-Unsent: 1 \r\n";
  f += "X-MimeOLE: Produced By Microsoft MimeOLE V5.50.4133.2400 \r\n";
  // The empty line ends the headers; the sentence after it stands before the first boundary, where
  // MIME readers ignore it.
  f += "\r\n";
  f += "This is a multi-part message in MIME format. \r\n";
  f += "\r\n";
  f += boundaryLine + " \r\n";
  f += "Content-Type: text/plain; \r\n";
  f += "\tcharset=\"" + charset + "\" \r\n";
  // The transfer encodings carry no trailing blank: MIME readers take it as part of the name
  // and would leave the body undecoded. Quoted-printable keeps a long paragraph's line within
  // what a mail line may hold.
  f += "Content-Transfer-Encoding: quoted-printable\r\n";
  f += "\r\n";
  f += EncodeQuotedPrintable(encodedPlain);
  // This line end belongs to the delimiter, not to the text. Without it a text that has no final
  // line break would run into the boundary, which must start a line.
  f += "\r\n";
  f += boundaryLine + " \r\n";
  // In multipart/alternative the later part is the preferred one, so the HTML follows the plain
  // text.
  f += "Content-Type: text/html; \r\n";
  f += "\tcharset=\"" + charset + "\" \r\n";
  f += "Content-Transfer-Encoding: quoted-printable\r\n";
  f += "\r\n";
  f += EncodeQuotedPrintable(encoded);
  f += "\r\n";
  f += boundaryLine + "-- \r\n";
  f += " ";
  return mail;
}

// Reads only the request's mode and texts. TablePlain has already made each line end CR LF, so
// dropping the CRs leaves exactly one LF for each.
ReplyTable ComposeReply(const MailRequest& request) {
  const TableColumns table = ColumnsOf(request);
  ReplyTable reply;
  reply.fragment = TableBody(table.left, table.right, TableForm::kReply);
  reply.html = "<meta charset=\"utf-8\">" + reply.fragment;
  // The desktop's programs take text with LF line ends.
  for (char c : TablePlain(table.left, table.right))
    if (c != '\r') reply.plain += c;
  return reply;
}

}  // namespace tav::print
