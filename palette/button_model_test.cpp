/*
 * Checks the list splitting, the bar built from the default settings, the hidden-button choices in
 * the registry and the image switch of a single button. The bar tests create program files and a
 * "BUTTON" list, load the bar, and compare names or visible flags; the registry is written and
 * read directly, so loading and saving are tested apart from each other. The visible flag lives in
 * the catalogue's buttons and outlasts a rebuilt bar, so a test that wants a fresh start resets
 * the buttons first.
 */
#include "palette/button_model.h"

#include <gtest/gtest.h>

#include "palette/palette_test_support.h"

namespace gremmit {
namespace {

using testing::PaletteTest;

TEST(SplitListTest, PiecesBlanksAndEmptyPieces) {
  const struct {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a, b", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"", {""}},
      {" \t\r\n", {""}},
      {"KJ, JK ,MAIL", {"KJ", "JK", "MAIL"}},
      {"KJ, 1", {"KJ", "1"}},
      {"a b ,c", {"a b", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitList(c.text, ",", " \t\r\n"), c.pieces) << c.text;
}

class ButtonBarTest : public PaletteTest {
 protected:
  // Buttons named KJ, JK, MAIL (programs present), FILE (program missing), and OCR with no
  // button name.
  void SetUpTools(const std::string& list) {
    MakeProgram("inst/pal/bin/tavlin2");
    MakeProgram("inst/pal/bin/brastel");
    MakeProgram("inst/pal/bin/ocr");
    // WENDROLT names a program that is not created above, so FILE is in the catalogue but is kept
    // off the bar.
    WriteDefaults("[BUTTON]\nButtons=" + list +
                  "\n[TAVLIN/KJ]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nButtonName=KJ\n"
                  "BitmapName=KJ\nDescription=韓日\n"
                  "[TAVLIN/JK]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nButtonName=JK\n"
                  "BitmapName=JK\nDescription=日韓日\n"
                  "[BRASTEL]\nProgName=brastel\nDirectory=inst\\pal\\bin\nButtonName=MAIL\n"
                  "BitmapName=MAIL\nDescription=メール\n"
                  "[WENDROLT]\nProgName=wendrolt\nDirectory=inst\\pal\\bin\nButtonName=FILE\n"
                  "[OCR]\nProgName=ocr\nDirectory=inst\\pal\\bin\nEnable=0\n");
  }
  std::vector<std::string> BarNames() {
    std::vector<std::string> names;
    for (int i = 0; i < GetButtonBar().GetCount(); ++i) names.push_back(GetButtonBar().GetAt(i)->GetName());
    return names;
  }
  void SetChoice(int number, const std::string& value) {
    char name[16];
    std::snprintf(name, sizeof name, "BUTTON_%02d", number);
    plat::RegistryRoot(plat::RegRoot::kCurrentUser)
        ->SetValue(RegistryKey() + "\\BROWSER", name, plat::RegValue::String(value));
  }
  // Gives nullopt when the value is absent, so a value never written differs from an empty one.
  std::optional<std::string> Choice(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "BUTTON_%02d", number);
    auto value = plat::RegistryRoot(plat::RegRoot::kCurrentUser)
                     ->QueryValue(RegistryKey() + "\\BROWSER", name);
    return value ? value->AsString() : std::nullopt;
  }
};

TEST_F(ButtonBarTest, ListOrderMissingProgramsAndUnknownNames) {
  // The pieces differ in case and blanks, one name is unknown and one program is missing, leaving
  // three buttons in the order of this list rather than the catalogue's.
  SetUpTools("mail, kj , NOPE,FILE,JK");
  LoadButtonList();
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"MAIL", "KJ", "JK"}));
  EXPECT_EQ(ButtonCatalog().size(), 8u);
  EXPECT_EQ(FindCatalogButton("jk")->GetCommandId(), ID_EDITOR_JK);
  EXPECT_EQ(FindCatalogButton("jk")->GetDescription(), "日韓日");
  EXPECT_EQ(GetButtonBar().Find("Mail")->GetCommandId(), ID_MAIL);
}

TEST_F(ButtonBarTest, RegistryChoicesShowAndHide) {
  SetUpTools("KJ,JK,MAIL,");
  const struct {
    std::string value;
    bool visible;
  } cases[] = {{"KJ,0", false}, {"KJ,1", true}, {"KJ,yes", true}, {"KJ, 1", true},
               {"KJ", false},   {"kj,0", false}, {"KJ,0 ", false}};
  // The catalogue is kept between the cases, so KJ enters each with the flag the last one left;
  // the choice has to set it both ways.
  for (const auto& c : cases) {
    SetChoice(1, c.value);
    ReloadButtonBar();
    EXPECT_EQ(GetButtonBar().Find("KJ")->IsVisible(), c.visible) << c.value;
  }
  // A choice for a name not on the bar changes nothing.
  SetChoice(2, "FILE,0");
  ReloadButtonBar();
  EXPECT_TRUE(GetButtonBar().Find("JK")->IsVisible());
}

TEST_F(ButtonBarTest, SaveWritesTheBarsChoicesAndLeavesHigherNumbers) {
  SetUpTools("KJ,JK,MAIL");
  // The bar has three buttons, so saving writes numbers 1 to 3 and must leave this fourth value
  // alone.
  SetChoice(4, "OLD,1");
  ReloadButtonBar();
  GetButtonBar().Find("JK")->SetVisible(false);
  SaveButtonVisibility();
  EXPECT_EQ(Choice(1), "KJ,1");
  EXPECT_EQ(Choice(2), "JK,0");
  EXPECT_EQ(Choice(3), "MAIL,1");
  EXPECT_EQ(Choice(4), "OLD,1");
  // Read back by a fresh bar: the choice survives; a later list keeps the catalogue's flag.
  ResetButtonsForTest();
  // The reset dropped the flag set in memory, so JK can be hidden now only through the saved
  // BUTTON_02.
  ReloadButtonBar();
  EXPECT_FALSE(GetButtonBar().Find("JK")->IsVisible());
  // Reads no registry choices; JK stays hidden because the new bar points to the same catalogue
  // button.
  LoadButtonList();
  EXPECT_FALSE(GetButtonBar().Find("JK")->IsVisible());
}

TEST_F(ButtonBarTest, AButtonWithoutANameIsHiddenByEveryEmptyChoice) {
  MakeProgram("inst/pal/bin/ocr");
  // The list "," splits into two empty pieces. The seven other sections are given names, so OCR is
  // the only button an empty piece can match.
  WriteDefaults("[BUTTON]\nButtons=,\n[OCR]\nProgName=ocr\nDirectory=inst\\pal\\bin\n"
                "[BRASTEL]\nButtonName=MAIL\n[TAVLIN/KJ]\nButtonName=KJ\n[TAVLIN/JK]\nButtonName=JK\n"
                "[WENDROLT]\nButtonName=FILE\n[ZELKDICT]\nButtonName=DIC\n"
                "[ZELKTRAN]\nButtonName=ZKTRA\n[ZELKVOICE]\nButtonName=VOI\n");
  ReloadButtonBar();
  // The empty pieces match the button without a name; BUTTON_01..20 absent split to "".
  ASSERT_GE(GetButtonBar().GetCount(), 1);
  EXPECT_EQ(GetButtonBar().GetAt(0)->GetName(), "");
  EXPECT_FALSE(GetButtonBar().GetAt(0)->IsVisible());
}

TEST(PaletteButtonTest, ImagesAndTheSwitch) {
  CPaletteButton button;
  const std::string up = "TCHU", down = "TCHD", disabled = "TCHX", missing = "NOPEU";
  // A missing up image ends the call before the normal image is set, while the missing down image
  // below still leaves "TCHU" in use.
  EXPECT_FALSE(button.LoadBitmaps(&missing, &down, nullptr, &disabled));
  EXPECT_EQ(button.NormalImage(), "");
  const std::string missingDown = "NOPED";
  EXPECT_FALSE(button.LoadBitmaps(&up, &missingDown, nullptr, &disabled));
  EXPECT_EQ(button.NormalImage(), "TCHU");
  ASSERT_TRUE(button.LoadBitmaps(&up, &down, nullptr, &disabled));
  button.SetToggledImage("TCHD");
  // No focus image was ever given, and its empty name does not make the call fail.
  EXPECT_TRUE(button.Toggle());
  EXPECT_TRUE(button.IsToggled());
  EXPECT_EQ(button.NormalImage(), "TCHD");
  EXPECT_TRUE(button.Toggle());
  EXPECT_FALSE(button.IsToggled());
  EXPECT_EQ(button.NormalImage(), "TCHU");
  // "SKJU" is the small form of "KJU"; "KJ" has no state letter at its end.
  EXPECT_TRUE(HasImage("SKJU"));
  EXPECT_FALSE(HasImage("KJ"));
}

}  // namespace
}  // namespace gremmit
