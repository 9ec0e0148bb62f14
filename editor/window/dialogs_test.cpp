// The search dialogs' per-language texts, the input-method edit's paste and conversion, and the
// font and colour page.
#include <gtest/gtest.h>

#include <map>

#include "editor/window/font_colour_page.h"
#include "editor/window/ime_edit.h"
#include "editor/window/search_dialogs.h"
#include "platform/codepage.h"

namespace tav::win {
namespace {

TEST(SearchDialogs, EachLanguageKeepsItsOwnText) {
  SearchDialogValues preset;
  FindDialogModel find(preset, 0);
  EXPECT_FALSE(find.FindEnabled());
  EXPECT_EQ(find.OnFocus(1), 949u);
  find.OnTextChanged(plat::Utf8ToKs("학교"));
  EXPECT_TRUE(find.FindEnabled());
  find.OnBlur(1);
  EXPECT_EQ(find.OnFocus(0), 932u);
  EXPECT_EQ(find.Text(), "") << "the Korean text is not shown for a Japanese caret";
  find.OnBlur(0);
  find.OnFocus(1);
  EXPECT_EQ(find.Text(), plat::Utf8ToKs("학교"));
  find.SetOptions(true, false);
  const SearchDialogValues v = find.FindNext();
  EXPECT_TRUE(v.matchCase);
  EXPECT_FALSE(v.down);
}

TEST(SearchDialogs, ReplaceKeepsBothTextsPerLanguage) {
  SearchDialogValues preset;
  preset.find = "cat", preset.replace = "dog";
  ReplaceDialogModel replace(preset, 0);
  EXPECT_TRUE(replace.ButtonsEnabled());
  replace.OnFocus(1);
  EXPECT_FALSE(replace.ButtonsEnabled());
  replace.OnTextChanged("k", "r");
  replace.OnBlur(1);
  replace.OnFocus(0);
  EXPECT_EQ(replace.FindText(), "cat");
  EXPECT_EQ(replace.ReplaceText(), "dog");
  EXPECT_EQ(replace.Press(ReplaceAction::kReplaceAll).action, ReplaceAction::kReplaceAll);
}

class OneShotClipboard : public Clipboard {
 public:
  std::map<ClipFormat, std::string> data;
  bool Open() override { return true; }
  void Close() override {}
  bool Empty() override { data.clear(); return true; }
  bool Set(ClipFormat f, std::string_view b) override { data[f] = std::string(b); return true; }
  bool Has(ClipFormat f) override { return data.count(f) != 0; }
  std::optional<std::string> Get(ClipFormat f) override {
    if (!Has(f)) return std::nullopt;
    return data[f];
  }
};

TEST(ImeEdit, PasteTakesOwnCopiesExactlyAndConvertsOthers) {
  CImeEdit edit;
  edit.SetCodePage(949);
  OneShotClipboard clip;
  clip.data[ClipFormat::kText] = "\x82\xA0raw";
  clip.data[ClipFormat::kPrivate] = std::string("\xFF\xFF", 2);
  EXPECT_EQ(edit.Paste(clip), "\x82\xA0raw");
  EXPECT_TRUE(edit.SwallowChar()) << "the Ctrl+V character";
  EXPECT_FALSE(edit.SwallowChar());
  clip.data.clear();
  std::string utf16;
  for (char16_t c : std::u16string(u"한")) utf16 += static_cast<char>(c & 0xFF), utf16 += static_cast<char>(c >> 8);
  clip.data[ClipFormat::kUnicode] = utf16;
  EXPECT_EQ(edit.Paste(clip), plat::Utf8ToKs("한"));
  edit.SetCodePage(932);
  EXPECT_EQ(edit.ConvertCommitted(u"日本"), plat::Utf8ToSjis("日本"));
}

TEST(FontColourPage, HeightsAreCappedAndResetRestoresDefaults) {
  CFontColorPage page(DefaultDisplayFont(), 0x123456);
  DisplayFont big;
  big.height = -160;
  page.OnFontChosen(big);
  EXPECT_EQ(page.Font().height, -144);
  big.height = 200;
  page.OnFontChosen(big);
  EXPECT_EQ(page.Font().height, -144);
  page.Reset();
  EXPECT_EQ(page.RightColour(), 0x6D6D6Du);
  EXPECT_EQ(page.Font(), DefaultDisplayFont());
}

}  // namespace
}  // namespace tav::win
