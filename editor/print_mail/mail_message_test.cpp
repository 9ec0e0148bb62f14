#include "editor/print_mail/mail_message.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/print_mail/print_mail_test_support.h"
#include "platform/codepage.h"
#include "platform/process_launch.h"

namespace tav::print {
namespace {

namespace fs = std::filesystem;


// The document of the mail fixtures: markup and an equals sign in the texts, an empty row, and
// a Korean column one row shorter than the source column.
MailRequest Request(MailKind kind, int mode = 0) {
  MailRequest r;
  r.kind = kind;
  r.mode = mode;
  r.date = "Tue, 15 Dec 2026 02:30:00 +0900";
  r.texts.kind0 = {plat::Utf8ToSjis("今日は<晴れ>"), "\r\n", "A&B=C"};
  r.texts.kind1 = {plat::Utf8ToKs("오늘은 \"맑음\""), "\r\n"};
  r.texts.kind12 = {plat::Utf8ToSjis("今日は晴れ"), "\r\n"};
  r.texts.translation = kind == kMailTranslation ? plat::Utf8ToSjis("今日は晴れ\n明日は雨")
                                                 : plat::Utf8ToKs("오늘은 \"맑음\"\n내일");
  return r;
}

// Parses mail files with Python's standard MIME parser and checks each one's structure, the
// charset of both parts, the decoded HTML and the recipient. Arguments: four per mail.
constexpr char kParseScript[] = R"(
import sys
from email import message_from_bytes, policy
failed = 0
args = sys.argv[1:]
for i in range(0, len(args), 5):
    path, charset, html_path, to, plain_path = args[i:i + 5]
    try:
        msg = message_from_bytes(open(path, 'rb').read(), policy=policy.default)
        assert msg.get_content_type() == 'multipart/alternative', msg.get_content_type()
        parts = list(msg.iter_parts())
        assert [p.get_content_type() for p in parts] == ['text/plain', 'text/html'], parts
        for p in parts:
            assert p.get_content_charset() == charset, (p.get_content_charset(), charset)
        plain = parts[0].get_content().replace('\r\n', '\n')
        expected_plain = open(plain_path, encoding='utf-8', newline='').read().replace('\r\n', '\n')
        assert plain == expected_plain, (plain, expected_plain)
        html = parts[1].get_content().replace('\r\n', '\n')
        expected = open(html_path, encoding='utf-8', newline='').read().replace('\r\n', '\n')
        assert html == expected, (html, expected)
        assert str(msg['To'] or '') == to, (str(msg['To']), to)
        assert msg['Date'].datetime.utcoffset().total_seconds() == 9 * 3600, msg['Date']
    except AssertionError as e:
        failed += 1
        print('mail', i // 5, 'failed:', e, file=sys.stderr)
sys.exit(1 if failed else 0)
)";

class MailParse : public TempFolderTest {
 protected:

  // `plain`: the plain-text part expected (UTF-8).
  void Add(const ComposedMail& mail, const std::string& to, const std::string& plain) {
    const std::string n = std::to_string(args_.size() / 5);
    const fs::path file = root_ / ("mail" + n + ".eml"), html = root_ / ("expected" + n + ".html"),
                   text = root_ / ("expected" + n + ".txt");
    std::ofstream(file, std::ios::binary) << mail.file;
    std::ofstream(html, std::ios::binary) << mail.html;
    std::ofstream(text, std::ios::binary) << plain;
    args_.insert(args_.end(), {file.string(), mail.charset, html.string(), to, text.string()});
  }
  // Runs the parser over the mails added; true when every check held for every mail.
  bool AllParse() {
    std::vector<std::string> argv = {"python3", "-c", kParseScript};
    argv.insert(argv.end(), args_.begin(), args_.end());
    std::string error;
    auto child = plat::LaunchProcess(argv, {}, &error);
    if (!child) {
      ADD_FAILURE() << error;
      return false;
    }
    child->Wait(-1);
    return child->ExitCode() == 0;
  }
  std::vector<std::string> args_;
};

TEST(MailCompose, TheThreeMailsByteForByte) {
  const struct {
    MailKind kind;
    const char* file;
    const char* charset;
  } cases[] = {
      {kMailBoth, "mail_source_translation.eml", "utf-8"},
      {kMailKorean, "mail_korean.eml", "ks_c_5601-1987"},
      {kMailTranslation, "mail_japanese.eml", "iso-2022-jp"},
  };
  for (const auto& c : cases) {
    MailRequest request = Request(c.kind);
    if (c.kind == kMailBoth) request.to = "\"someone@example.org\"";
    const ComposedMail mail = ComposeMail(request);
    EXPECT_EQ(mail.charset, c.charset);
    EXPECT_EQ(mail.file, ReadFile(fs::path(PRINT_MAIL_TESTDATA) / c.file)) << c.file;
  }
}

TEST_F(MailParse, TheThreeMailsParseWithTheirCharsets) {
  const struct {
    MailKind kind;
    int mode;
    const char* charset;
    const char* to;
    const char* mustShow;  // in the decoded HTML
    const char* plain;     // the plain-text part: the text itself
  } cases[] = {
      // Each sentence above its translation, an empty line after them; a sentence without a
      // translation keeps its line.
      {kMailBoth, 0, "utf-8", "\"someone@example.org\"", "今日は&lt;晴れ&gt;",
       "今日は<晴れ>\n오늘은 \"맑음\"\n\n\n\n\nA&B=C\n\n\n"},
      {kMailBoth, 1, "utf-8", "", "오늘은 &quot;맑음&quot;",
       "오늘은 \"맑음\"\n今日は晴れ\n\n\n\n\n"},
      {kMailKorean, 0, "ks_c_5601-1987", "", "오늘은 &quot;맑음&quot;", "오늘은 \"맑음\"\n내일"},
      {kMailTranslation, 1, "iso-2022-jp", "", "今日は晴れ", "今日は晴れ\n明日は雨"},
  };
  for (const auto& c : cases) {
    MailRequest request = Request(c.kind, c.mode);
    request.to = c.to;
    const ComposedMail mail = ComposeMail(request);
    EXPECT_EQ(mail.charset, c.charset);
    EXPECT_NE(mail.html.find(c.mustShow), std::string::npos) << mail.html;
    Add(mail, c.to, c.plain);
  }
  EXPECT_TRUE(AllParse());
}

TEST_F(MailParse, TextOutsideTheLabelledSetGoesOutAsUtf8) {
  // Half-width katakana are not in ISO-2022-JP; the syllable 똠 is not in KS X 1001.
  MailRequest japanese = Request(kMailTranslation, 1);
  japanese.texts.kind12 = {plat::Utf8ToSjis("ｱｲｳ")};
  japanese.texts.translation = plat::Utf8ToSjis("ｱｲｳ");
  MailRequest korean = Request(kMailKorean);
  korean.texts.kind1 = {plat::Utf8ToKs("똠방각하")};
  korean.texts.translation = plat::Utf8ToKs("똠방각하");
  for (const auto& [request, plain] : {std::pair{japanese, "ｱｲｳ"}, std::pair{korean, "똠방각하"}}) {
    const ComposedMail mail = ComposeMail(request);
    EXPECT_EQ(mail.charset, "utf-8");
    EXPECT_NE(mail.html.find("charset=utf-8"), std::string::npos);
    Add(mail, "", plain);
  }
  EXPECT_TRUE(AllParse());
}

TEST(MailCompose, TableRowsAreShadedInTurnAndShortColumnsPadded) {
  MailRequest request = Request(kMailBoth);
  const std::string html = ComposeMail(request).html;
  // Rows 0 and 2 shaded, row 1 plain: two shaded cells per shaded row.
  std::size_t shaded = 0;
  for (std::size_t at = html.find("bgcolor"); at != std::string::npos; at = html.find("bgcolor", at + 1))
    ++shaded;
  EXPECT_EQ(shaded, 4u);
  // Three rows although the Korean column has two texts: its third cell is a blank.
  std::size_t rows = 0, blanks = 0;
  for (std::size_t at = html.find("<tr "); at != std::string::npos; at = html.find("<tr ", at + 1)) ++rows;
  for (std::size_t at = html.find("&nbsp;"); at != std::string::npos; at = html.find("&nbsp;", at + 1)) ++blanks;
  EXPECT_EQ(rows, 3u);
  EXPECT_EQ(blanks, 3u);  // the empty row's two cells and the missing Korean text
  // Mode 1 puts the Korean text on the left and the Japanese translation on the right.
  const std::string kj = ComposeMail(Request(kMailBoth, 1)).html;
  EXPECT_LT(kj.find("GulimChe"), kj.find("MS PGothic"));
  EXPECT_LT(html.find("MS PGothic"), html.find("GulimChe"));
}

// The reply's table as it goes on the clipboard: plain HTML, no quoted-printable, each cell
// in a span of its language, the source texts escaped, and the same texts as plain text.
TEST(MailCompose, TheReplyTableIsOrdinaryHtmlWithTheCellsLanguages) {
  const std::string style1 =
      " style=\"border-right-width:1; border-left-width:2; border-right-color:rgb(153,153,153); "
      "border-left-color:rgb(153,153,153); border-right-style:solid; border-left-style:solid;\">\r\n";
  const std::string style2 =
      " style=\"border-left-width:1; border-left-color:rgb(153,153,153); border-left-style:solid;\">";
  auto cell = [](const char* lang, const char* face, const std::string& text) {
    return std::string("<span lang=\"") + lang + "\"><p style=\"margin-left:5;\"><FONT face=\"" +
           face + "\" size=2>" + text + "</FONT></p></td>\r\n</span>";
  };
  auto row = [&](bool shaded, const std::string& left, const std::string& right) {
    const std::string shade = shaded ? " bgcolor=#FAFAFA" : "";
    return "\t<tr align=\"left\" valign=\"top\">\r\n<td width=\"600\"" + shade + style1 + left +
           "<td width=\"600\"" + shade + style2 + right + "</tr>\r\n";
  };
  const std::string expected =
      "<table cellpadding=\"3\" cellspacing=\"0\" bordercolordark=\"white\" "
      "bordercolorlight=\"black\">\r\n" +
      row(true, cell("jp", "MS PGothic", "今日は&lt;晴れ&gt;"),
          cell("ko", "GulimChe", "오늘은 &quot;맑음&quot;")) +
      row(false, cell("jp", "MS PGothic", "&nbsp;"), cell("ko", "GulimChe", "&nbsp;")) +
      row(true, cell("jp", "MS PGothic", "A&amp;B=C"), cell("ko", "GulimChe", "&nbsp;")) +
      "</TR></TABLE>\r\n";
  const ReplyTable reply = ComposeReply(Request(kMailBoth));
  EXPECT_EQ(reply.fragment, expected);
  EXPECT_EQ(reply.html, "<meta charset=\"utf-8\">" + expected);
  EXPECT_EQ(reply.plain, "今日は<晴れ>\n오늘은 \"맑음\"\n\n\n\n\nA&B=C\n\n\n");
  // Mode 1: the Korean source on the left, the Japanese translation on the right.
  const std::string kj = ComposeReply(Request(kMailBoth, 1)).fragment;
  EXPECT_EQ(kj.find("<span lang=\"ko\"><p style=\"margin-left:5;\"><FONT face=\"GulimChe\" size=2>오늘은"),
            kj.find("<span lang="));
  EXPECT_NE(kj.find("<FONT face=\"MS PGothic\" size=2>今日は晴れ</FONT>"), std::string::npos);
}

TEST(MailCompose, TheRecipientCannotAddHeaderLines) {
  MailRequest request = Request(kMailKorean);
  request.to = "\"a@example.org\"\r\nBcc: b@example.org";
  const std::string file = ComposeMail(request).file;
  EXPECT_NE(file.find("\r\nTo: \"a@example.org\"Bcc: b@example.org\r\n"), std::string::npos);
  EXPECT_EQ(file.find("\r\nBcc:"), std::string::npos);
  request.to.clear();
  EXPECT_NE(ComposeMail(request).file.find("\r\nTo: \r\nSubject: \r\n"), std::string::npos);
}

TEST(MailCompose, TranslationMailFollowsTheMode) {
  EXPECT_EQ(TranslationMailKind(1), kMailTranslation);
  EXPECT_EQ(TranslationMailKind(0), kMailKorean);
  EXPECT_EQ(TranslationMailKind(2), kMailKorean);
}

TEST(MailCompose, QuotedPrintable) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a=b", "a=3Db"},
      {"trailing blank \r\nnext\t\r\n", "trailing blank=20\r\nnext=09\r\n"},
      {"end with blank ", "end with blank=20"},
      {"\xEA\xB0\x80\x1B$B", "=EA=B0=80=1B$B"},
      {"bare\nbreak\r", "bare=0Abreak=0D"},
      {std::string(75, 'x'), std::string(75, 'x')},
      {std::string(76, 'x'), std::string(75, 'x') + "=\r\nx"},
      // An encoded byte is never split by a soft break.
      {std::string(74, 'x') + "=", std::string(74, 'x') + "=\r\n=3D"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeQuotedPrintable(c.in), c.out) << c.in;
}

TEST(MailCompose, DateHeader) {
  auto tm = [](int year, int mon, int day, int wday, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900, t.tm_mon = mon - 1, t.tm_mday = day, t.tm_wday = wday;
    t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
    return t;
  };
  const struct {
    std::tm local;
    long offset;
    const char* expected;
  } cases[] = {
      {tm(2026, 12, 15, 2, 2, 0, 5), 9 * 3600, "Tue, 15 Dec 2026 02:00:05 +0900"},
      {tm(2026, 1, 1, 4, 23, 59, 59), -5 * 3600, "Thu, 1 Jan 2026 23:59:59 -0500"},
      {tm(2026, 9, 30, 3, 12, 0, 0), 0, "Wed, 30 Sep 2026 12:00:00 -0000"},
      {tm(2026, 5, 3, 0, 8, 30, 0), 5 * 3600 + 1800, "Sun, 3 May 2026 08:30:00 +0530"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMailDate(c.local, c.offset), c.expected);

  // In Japan the zone is +0900 even at 02:00, when UTC is still on the day before.
  const char* saved = std::getenv("TZ");
  const std::string savedTz = saved ? saved : "";
  ::setenv("TZ", "JST-9", 1);
  ::tzset();
  EXPECT_EQ(FormatMailDate(std::time_t{1797269400}), "Tue, 15 Dec 2026 02:30:00 +0900");
  ::setenv("TZ", "EST5", 1);
  ::tzset();
  EXPECT_EQ(FormatMailDate(std::time_t{1797269400}), "Mon, 14 Dec 2026 12:30:00 -0500");
  if (saved) ::setenv("TZ", savedTz.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace tav::print
