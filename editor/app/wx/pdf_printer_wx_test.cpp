// Printing to PDF: the pages of a bilingual document drawn with the toolkit's fonts, read back
// with pdftotext.
#include "editor/app/wx/pdf_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/document/store_fixture_test_support.h"
#include "platform/process_launch.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;

class PdfPrintTest : public doc::StoreTest {
 protected:
  // Runs the external pdftotext, which must be installed, and returns the text it extracted. A
  // failed launch is recorded as a test failure and gives an empty string, so the caller's own
  // checks still run.
  std::string PdfText(const std::string& pdf) {
    const std::string out = folder + "/out.txt";
    std::string error;
    auto child = plat::LaunchProcess({"pdftotext", "-enc", "UTF-8", pdf, out}, {}, &error);
    if (!child) {
      ADD_FAILURE() << error;
      return {};
    }
    // The output file is read only after the child has ended; earlier it could be missing or
    // incomplete.
    child->Wait(-1);
    EXPECT_EQ(child->ExitCode(), 0);
    std::ifstream in(out, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(PdfPrintTest, ThePagesShowTitleNumbersAndBothLanguages) {
  constexpr int kSentences = 90;
  for (int i = 1; i <= kSentences; ++i)
    Add(J(("今日は晴れです" + std::to_string(i) + "。").c_str()),
        K(("오늘은 맑습니다" + std::to_string(i) + ".").c_str()),
        J(("今日は晴れます" + std::to_string(i) + "。").c_str()));
  PdfPrintJob job;
  job.settings.content = print::kPrintAll;
  job.settings.first = 1;
  job.settings.last = kSentences;
  job.settings.margins = {40, 40, 40, 40};
  job.title = "週報.out";
  job.dateTime = "2026/12/15 12:00";
  const std::string pdf = folder + "/doc.pdf";
  std::string error;
  ASSERT_EQ(PrintToPdf(*store, job, pdf, &error), 0) << error;
  const std::string text = PdfText(pdf);
  // More than one page: one form feed a page.
  const auto pages = std::count(text.begin(), text.end(), '\f');
  // An assertion, not an expectation, because the last-page check below needs a form feed before
  // the final one.
  ASSERT_GE(pages, 2) << text;
  const std::string last = "Page: " + std::to_string(pages) + "/" + std::to_string(pages);
  // The closing full stop keeps the match exact: without it, sentence 1 would also be found in 10
  // to 19.
  for (const std::string& expected :
       {std::string("週報.out"), std::string("Page: 1/"), last, std::string("2026/12/15 12:00"),
        std::string("今日は晴れです1。"), std::string("오늘은 맑습니다1."),
        std::string("今日は晴れます90。"), std::string("오늘은 맑습니다90.")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The sentence numbers stand in front of the lines, the last one on the last page.
  const std::string lastPage = text.substr(text.rfind('\f', text.size() - 2) + 1);
  // The text ends in a form feed, so the search above starts one character before it. In "A\fB\f"
  // it begins at index 2, finds the feed at index 1 and leaves "B\f".
  EXPECT_NE(lastPage.find("90"), std::string::npos);
  // The first sentence must be absent, which shows that the text really was cut to the last page.
  EXPECT_EQ(lastPage.find("今日は晴れです1。"), std::string::npos);
}

TEST_F(PdfPrintTest, NoRoomOrNoFileIsReported) {
  Add(J("一。"), K("하나."), J("一。"));
  PdfPrintJob job;
  job.settings.content = print::kPrintSourceKorean;
  job.settings.margins = {300, 40, 300, 40};
  std::string error;
  // Side margins of 300 points each add up to 600, more than the default page width of 595, so no
  // line fits and the layout's message number comes back.
  EXPECT_EQ(PrintToPdf(*store, job, folder + "/narrow.pdf", &error), print::kMsgPrinterSetup);
  job.settings.margins = {40, 40, 40, 40};
  // With usable margins the missing folder is the only obstacle. The call above leaves error
  // empty, so the text checked next comes from this one.
  EXPECT_EQ(PrintToPdf(*store, job, folder + "/no-such-folder/doc.pdf", &error), -1);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tav::app::wxui
