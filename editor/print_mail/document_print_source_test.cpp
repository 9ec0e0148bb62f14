/*
 * Checks that the page layout, reading an open document through DocumentPrintSource, draws the
 * texts of both sentences in order. The store is filled first, since the settings take their last
 * sentence from its count.
 */
#include "editor/print_mail/document_print_source.h"

#include <gtest/gtest.h>

#include "editor/document/store_fixture_test_support.h"
#include "editor/print_mail/print_mail_test_support.h"

namespace tav::print {
namespace {


class DocumentPrint : public doc::StoreTest {};

TEST_F(DocumentPrint, PrintsTheDocumentsTextsOfEverySentence) {
  Add(J("今日は晴れ。"), K("오늘은 맑음."), J("今日は晴れ。"));
  Add(J("明日は雨。"), K("내일은 비."), J("明日は雨。"));
  DocumentPrintSource source(*store);
  CellMeasurer measurer;
  PageLayout layout(measurer, source);
  PrintSettings settings;
  settings.content = kPrintAll;
  settings.last = store->GetSentenceCount();
  ASSERT_EQ(layout.Prepare({0, 0, 1200, 400}, settings, "doc"), 0);
  std::vector<std::string> texts;
  // Header items are dropped, so what remains is each sentence's number, padded to four
  // characters, followed by its three texts.
  for (const DrawItem& item : layout.RenderPage(1, ""))
    if (item.type == DrawItem::kText && item.font != DrawItem::kHeaderFont) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"   1", J("今日は晴れ。"), K("오늘은 맑음."),
                                             J("今日は晴れ。"), "   2", J("明日は雨。"),
                                             K("내일은 비."), J("明日は雨。")}));
}

}  // namespace
}  // namespace tav::print
