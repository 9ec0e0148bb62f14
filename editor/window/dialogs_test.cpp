// The search dialogs' per-language texts, the input-method edit's paste and conversion, and the
// font and colour page, the image button's layout.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "editor/window/font_colour_page.h"
#include "editor/window/image_button_layout.h"
#include "editor/window/ime_edit.h"
#include "editor/window/search_dialogs.h"
#include "platform/codepage.h"
#include "platform/keyboard_layout.h"

namespace tav::win {
namespace {

// Language 0 is Japanese and 1 Korean, and OnFocus returns the code page of the one now edited. A
// text typed under one language has to come back after a visit to the other.
TEST(SearchDialogs, EachLanguageKeepsItsOwnText) {
  SearchDialogValues preset;
  FindDialogModel find(preset, 0);
  EXPECT_FALSE(find.FindEnabled());
  EXPECT_EQ(find.OnFocus(1), 949u);
  find.OnTextChanged(plat::Utf8ToKs("학교"));
  EXPECT_TRUE(find.FindEnabled());
  // Blur before the next focus is the order in which the dialog hands over: the Korean text is
  // left behind here and is found again at the second OnFocus(1).
  find.OnBlur(1);
  EXPECT_EQ(find.OnFocus(0), 932u);
  EXPECT_EQ(find.Text(), "") << "the Korean text is not shown for a Japanese caret";
  find.OnBlur(0);
  find.OnFocus(1);
  EXPECT_EQ(find.Text(), plat::Utf8ToKs("학교"));
  // The arguments are match case and search downwards, in this order, as the values from FindNext
  // show.
  find.SetOptions(true, false);
  const SearchDialogValues v = find.FindNext();
  EXPECT_TRUE(v.matchCase);
  EXPECT_FALSE(v.down);
}

// The preset belongs to language 0 only. Switching to Korean finds no text and disables the
// buttons, and switching back restores "cat" and "dog" untouched by what was typed between.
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

// A clipboard in memory whose operations succeed. Tests write to data directly to play the part of
// another program.
class OneShotClipboard : public Clipboard {
 public:
  std::map<ClipFormat, std::string> data;
  bool Open() override { return true; }
  void Close() override {}
  bool Empty() override { data.clear(); return true; }
  bool Set(ClipFormat f, std::string_view b) override { data[f] = std::string(b); return true; }
  bool Has(ClipFormat f) override { return data.count(f) != 0; }
  std::optional<std::string> Get(ClipFormat f) override {
    // Tested first because the index operator of a map would add an empty entry, and Has would
    // then report a format that was not put there.
    if (!Has(f)) return std::nullopt;
    return data[f];
  }
};

TEST(ImeEdit, PasteTakesOwnCopiesExactlyAndConvertsOthers) {
  CImeEdit edit;
  edit.SetCodePage(949);
  OneShotClipboard clip;
  // The first two bytes are a Japanese character in Shift_JIS while the edit is set to Korean, so
  // any conversion would change them.
  clip.data[ClipFormat::kText] = "\x82\xA0raw";
  // The presence of this format marks the text as the editor's own copy, which makes Paste return
  // the bytes as they are.
  clip.data[ClipFormat::kPrivate] = std::string("\xFF\xFF", 2);
  EXPECT_EQ(edit.Paste(clip), "\x82\xA0raw");
  // One paste swallows one character; the second call must let the next through.
  EXPECT_TRUE(edit.SwallowChar()) << "the Ctrl+V character";
  EXPECT_FALSE(edit.SwallowChar());
  // Removes the private format too, so the following paste is treated as coming from another
  // program.
  clip.data.clear();
  std::string utf16;
  // Writes the low byte first, as the Unicode format requires: U+D55C becomes 5C D5.
  for (char16_t c : std::u16string(u"한")) utf16 += static_cast<char>(c & 0xFF), utf16 += static_cast<char>(c >> 8);
  clip.data[ClipFormat::kUnicode] = utf16;
  EXPECT_EQ(edit.Paste(clip), plat::Utf8ToKs("한"));
  edit.SetCodePage(932);
  // Committed text follows the code page set last, here Japanese.
  EXPECT_EQ(edit.ConvertCommitted(u"日本"), plat::Utf8ToSjis("日本"));
}

// Focus switches the keyboard to the edit's language each time, whatever it was before.
TEST(ImeEdit, FocusSwitchesTheKeyboardToTheEditsLanguage) {
  std::vector<std::uint16_t> switched;
  // The hook is shared by the whole process and refers to the local vector, so the previous one
  // has to be put back before this test returns.
  const plat::KeyboardLayoutHook previous =
      plat::SetKeyboardLayoutHook([&](std::uint16_t lang) { switched.push_back(lang); });
  // Starts from the opposite mode, so the later check can only pass if switching to Korean changed
  // it.
  plat::SetImeConversionMode(plat::IME_CMODE_ALPHANUMERIC);
  CImeEdit edit;
  EXPECT_EQ(edit.KeyboardLanguage(), plat::kLangJapanese) << "a new edit is Japanese";
  edit.SwitchKeyboard();
  edit.SetCodePage(949);
  EXPECT_EQ(edit.KeyboardLanguage(), plat::kLangKorean);
  edit.SwitchKeyboard();
  EXPECT_EQ(plat::GetImeConversionMode(), plat::IME_CMODE_NATIVE) << "Korean types Hangul";
  // A second switch with nothing changed in between must still reach the hook; it is the repeated
  // Korean entry in the expected list.
  edit.SwitchKeyboard();
  edit.SetCodePage(932);
  edit.SwitchKeyboard();
  // Four entries for four SwitchKeyboard calls: SetCodePage alone does not touch the keyboard.
  EXPECT_EQ(switched, (std::vector<std::uint16_t>{plat::kLangJapanese, plat::kLangKorean,
                                                  plat::kLangKorean, plat::kLangJapanese}));
  EXPECT_EQ(plat::GetKeyboardLayout(), plat::kLangJapanese);
  // Reached even when a check above fails, because EXPECT does not leave the function; an ASSERT
  // here would skip it.
  plat::SetKeyboardLayoutHook(previous);
}

// A negative height is capped at -144, and a positive one of 200 ends at the same negative value.
// Reset replaces the font as well as the colour given to the constructor.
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

// In these cases the image starts 6 from the left, and its top is half the spare height but at
// least 4: (30 - 16) / 2 = 7, while a 16-high button would give 0 and gets 4. The caption starts 6
// and the focus frame 4 to the right of the image.
TEST(ImageButtonLayout, ImageSitsLeftAndCentredWithTheCaptionBesideIt) {
  struct Case {
    // Button width and height, then image width and height.
    int w, h, iw, ih;
    Rect image, caption, focus;
  } cases[] = {
      // A 16 x 16 image in a 100 x 30 button: centred, 7 from the top.
      {100, 30, 16, 16, {6, 7, 22, 23}, {28, 6, 94, 24}, {26, 4, 99, 26}},
      // A flat button: the image keeps 4 pixels above it even when that is off centre.
      {80, 16, 16, 16, {6, 4, 22, 20}, {28, 6, 74, 10}, {26, 4, 79, 12}},
  };
  for (const Case& c : cases) {
    const ImageButtonLayout l = LayOutImageButton(c.w, c.h, c.iw, c.ih);
    EXPECT_EQ(l.image, c.image) << c.w << "x" << c.h;
    EXPECT_EQ(l.caption, c.caption) << c.w << "x" << c.h;
    EXPECT_EQ(l.focus, c.focus) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace tav::win
