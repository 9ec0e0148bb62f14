// The dialog in a real window: the editor's word on its tab, the word box's limit, and the
// close from outside and by Esc asking about unsaved changes (run on a display of its own).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/init.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include "platform/codepage.h"
#include "platform/keyboard_layout.h"
#include "platform/messages.h"
#include "platform/wx/gui_test_waits.h"
#include "userdict/soraby_test_support.h"
#include "userdict/wx/attribute_sheet.h"
#include "userdict/wx/soraby_dialog.h"
#include "platform/wx/toolkit_test_environment.h"

namespace soraby::wxui {
namespace {

using soraby::testing::JKRecord;
using soraby::testing::KJRecord;
using soraby::testing::MessageRecorder;
using soraby::testing::TestFolder;

[[maybe_unused]] ::testing::Environment* const kToolkit = ::testing::AddGlobalTestEnvironment(
    new plat::gui::testing::ToolkitEnvironment("soraby_wx_tests"));

class SorabyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestFolder::Write(folder_.KJ(), KJRecord(plat::Utf8ToKs("학교"), plat::Utf8ToSjis("学校")) +
                                        KJRecord(sagwa_, plat::Utf8ToSjis("りんご")));
    TestFolder::Write(folder_.JK(), JKRecord(plat::Utf8ToSjis("東京"), plat::Utf8ToKs("도쿄")));
  }
  TestFolder folder_;
  MessageRecorder messages_;
  const std::string sagwa_ = plat::Utf8ToKs("사과");
};

TEST_F(SorabyDialogTest, TheEditorsWordIsSelectedOnTheTabItNamed) {
  CSorabyDialogModel model;
  model.m_nTab = kTabKJ;
  model.m_strWord = sagwa_;
  SorabyDialog dialog(model);
  auto* tabs = static_cast<wxNotebook*>(dialog.FindWindow(kIdTabs));
  EXPECT_EQ(tabs->GetSelection(), kTabKJ);
  EXPECT_EQ(dialog.View(kTabKJ).Selected(), 1);
  EXPECT_EQ(dialog.View(kTabKJ).GetItemText(1, 1), wxString::FromUTF8("りんご"));
  EXPECT_EQ(dialog.WordBox().GetValue(), wxString::FromUTF8("사과"));
  EXPECT_FALSE(model.List(kTabJK).IsLoaded());  // the other tab loads when first shown
  EXPECT_TRUE(messages_.shown.empty());
  // Other programs find the dialog by its title.
  EXPECT_EQ(plat::FindWindow({}, LoadString(kStrTitle)), dialog.Handle());

  tabs->SetSelection(kTabJK);
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(model.List(kTabJK).IsLoaded());
  EXPECT_EQ(dialog.View(kTabJK).GetItemCount(), 1);
  EXPECT_EQ(dialog.WordBox().GetValue(), "");
  EXPECT_EQ(model.m_strTabWord[kTabKJ], sagwa_);
}

TEST_F(SorabyDialogTest, TheWordBoxHoldsNoMoreThanTheWordField) {
  CSorabyDialogModel model;
  model.m_nTab = kTabKJ;
  SorabyDialog dialog(model);
  wxString syllables;
  for (int i = 0; i < 30; ++i) syllables += wxString::FromUTF8("가");
  dialog.WordBox().SetValue(syllables);  // 60 bytes in KS X 1001
  EXPECT_EQ(dialog.WordBox().GetValue().length(), 25u);
}

TEST_F(SorabyDialogTest, CloseFromOutsideAndEscAskBeforeUnsavedChangesAreLost) {
  CSorabyDialogModel model;
  model.m_nTab = kTabKJ;
  SorabyDialog dialog(model);
  dialog.Show();
  model.List(kTabKJ).SetPartOfSpeech(0, true);

  messages_.answers = {plat::IDCANCEL};
  plat::SendMessage(dialog.Handle(), plat::WM_CLOSE, 0, 0);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{LoadString(kStrSaveChanges)});
  EXPECT_TRUE(dialog.IsShown());

  dialog.View(kTabKJ).SetFocus();
  wxKeyEvent esc(wxEVT_CHAR_HOOK);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(&dialog.View(kTabKJ));
  messages_.answers = {plat::IDCANCEL};
  dialog.GetEventHandler()->ProcessEvent(esc);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(messages_.shown.size(), 2u);
  EXPECT_TRUE(model.IsModified());
  EXPECT_EQ(TestFolder::Read(folder_.KJ()).substr(103, 4), "KA10");
}


// Records the keyboard languages asked for while it lives.
class KeyboardRecorder {
 public:
  KeyboardRecorder()
      : previous_(plat::SetKeyboardLayoutHook([this](std::uint16_t lang) { switched.push_back(lang); })) {}
  ~KeyboardRecorder() { plat::SetKeyboardLayoutHook(previous_); }
  std::uint16_t Last() const { return switched.empty() ? 0 : switched.back(); }
  std::vector<std::uint16_t> switched;

 private:
  plat::KeyboardLayoutHook previous_;
};

// The word box types the source language of its tab: the keyboard moves there when the box
// gets the focus and when the tab changes.
TEST_F(SorabyDialogTest, TheKeyboardTypesTheSourceLanguageOfTheTab) {
  KeyboardRecorder keyboard;
  CSorabyDialogModel model;
  model.m_nTab = kTabKJ;
  SorabyDialog dialog(model);
  dialog.Show();
  EXPECT_TRUE(plat::gui::test::WaitUntil([&] { return !keyboard.switched.empty(); }));
  EXPECT_EQ(keyboard.Last(), plat::kLangKorean);

  auto* tabs = static_cast<wxNotebook*>(dialog.FindWindow(kIdTabs));
  tabs->SetSelection(kTabJK);
  plat::gui::test::LetSettle(200);
  EXPECT_EQ(keyboard.Last(), plat::kLangJapanese);

  // The focus elsewhere and back to the box.
  dialog.View(kTabJK).SetFocus();
  ASSERT_TRUE(plat::gui::test::WaitUntil([&] { return dialog.View(kTabJK).HasFocus(); }));
  keyboard.switched.clear();
  dialog.WordBox().SetFocus();
  EXPECT_TRUE(plat::gui::test::WaitUntil([&] { return !keyboard.switched.empty(); }));
  EXPECT_EQ(keyboard.Last(), plat::kLangJapanese);

  tabs->SetSelection(kTabKJ);
  plat::gui::test::LetSettle(200);
  EXPECT_EQ(keyboard.Last(), plat::kLangKorean);
}

// Answers every modal dialog with OK after noting its caption and texts.
class AboutBoxReader : public wxModalDialogHook {
 public:
  AboutBoxReader() { Register(); }
  ~AboutBoxReader() override { Unregister(); }
  int shown = 0;
  std::string caption;
  std::vector<std::string> texts;
  bool hasIcon = false;
  bool hasOk = false;

 protected:
  int Enter(wxDialog* dialog) override {
    ++shown;
    caption = dialog->GetTitle().utf8_string();
    for (wxWindow* child : dialog->GetChildren()) {
      if (dynamic_cast<wxStaticText*>(child)) texts.push_back(child->GetLabel().utf8_string());
      if (dynamic_cast<wxStaticBitmap*>(child)) hasIcon = true;
      if (child->GetId() == wxID_OK) hasOk = true;
    }
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// The button named like the system-menu entry opens the about box.
TEST_F(SorabyDialogTest, TheAboutButtonShowsTheProgramsVersion) {
  CSorabyDialogModel model;
  SorabyDialog dialog(model);
  wxWindow* about = nullptr;
  for (wxWindow* child : dialog.GetChildren()) {
    if (dynamic_cast<wxButton*>(child) && child->GetLabel() == wxString::FromUTF8(LoadString(kStrAboutMenu)))
      about = child;
  }
  ASSERT_NE(about, nullptr);
  AboutBoxReader reader;
  wxCommandEvent click(wxEVT_BUTTON, about->GetId());
  click.SetEventObject(about);
  about->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(reader.shown, 1);
  EXPECT_EQ(reader.caption, "Sorabyのﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(reader.texts, std::vector<std::string>{"Soraby Version 1.0"});
  EXPECT_TRUE(reader.hasIcon);
  EXPECT_TRUE(reader.hasOk);
}

// Takes the place of every modal dialog: records which ones were asked for and answers.
class DialogStandIn : public wxModalDialogHook {
 public:
  DialogStandIn() { Register(); }
  ~DialogStandIn() override { Unregister(); }
  int sheets = 0;  // attribute sheets
  int others = 0;
  int answer = wxID_CANCEL;

 protected:
  int Enter(wxDialog* dialog) override {
    ++(dynamic_cast<AttributeSheet*>(dialog) ? sheets : others);
    return answer;
  }
  void Exit(wxDialog*) override {}
};

// A list of many words on the Korean-to-Japanese tab, shown on the display.
class SorabyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string records;
    for (int i = 0; i < 60; ++i) {
      records += KJRecord(plat::Utf8ToKs("단어") + std::to_string(i), plat::Utf8ToSjis("単語") + std::to_string(i));
    }
    TestFolder::Write(folder_.KJ(), records);
    model_.m_nTab = kTabKJ;
    dialog_ = std::make_unique<SorabyDialog>(model_);
    dialog_->Move(20, 20);
    dialog_->Show();
    plat::gui::test::LetSettle();
  }
  void TearDown() override {
    dialog_.reset();
    plat::gui::test::LetSettle(100);
  }
  RecordListView& View() { return dialog_->View(kTabKJ); }
  std::vector<int> CheckedRows() {
    std::vector<int> rows;
    for (int i = 0; i < model_.List(kTabKJ).Count(); ++i) {
      if (model_.List(kTabKJ).Row(i).bChecked) rows.push_back(i);
    }
    return rows;
  }
  // A real click at a point of the list control's client area.
  void ClickAt(wxPoint point) {
    wxUIActionSimulator sim;
    sim.MouseMove(View().ClientToScreen(point));
    plat::gui::test::LetSettle(50);
    sim.MouseClick();
    plat::gui::test::LetSettle(200);
  }
  wxRect Cell(int row, int column) {
    wxRect cell;
    View().GetSubItemRect(row, column, cell);
    return cell;
  }
  wxRect OnScreen(wxWindow* window) { return wxRect(window->GetScreenPosition(), window->GetClientSize()); }

  TestFolder folder_;
  MessageRecorder messages_;
  DialogStandIn dialogs_;
  CSorabyDialogModel model_;
  std::unique_ptr<SorabyDialog> dialog_;
};

TEST_F(SorabyListTest, AClickActsOnTheRowUnderItAndAClickOnTheHeaderOnNone) {
  // The check box of the third row.
  const wxRect third = Cell(2, RecordListView::kColWord);
  ClickAt({third.x + 8, third.y + third.height / 2});
  EXPECT_EQ(CheckedRows(), std::vector<int>{2});
  EXPECT_EQ(View().Selected(), 2);

  // The column header, over the check boxes and over the attributes.
  ClickAt({8, 4});
  const wxRect attributesHead = Cell(0, RecordListView::kColAttributes);
  ClickAt({attributesHead.x + 10, 4});
  EXPECT_EQ(CheckedRows(), std::vector<int>{2});
  EXPECT_EQ(View().Selected(), 2);
  EXPECT_EQ(dialogs_.sheets, 0);

  // The attributes of the second row open their sheet for that row; OK stores them.
  const wxRect attributes = Cell(1, RecordListView::kColAttributes);
  dialogs_.answer = wxID_OK;
  ClickAt({attributes.x + 10, attributes.y + attributes.height / 2});
  EXPECT_EQ(dialogs_.sheets, 1);
  EXPECT_EQ(dialogs_.others, 0);
  EXPECT_EQ(View().Selected(), 1);
  EXPECT_FALSE(model_.List(kTabKJ).Row(1).bSaved);
  EXPECT_TRUE(model_.List(kTabKJ).Row(0).bSaved);
  EXPECT_TRUE(model_.List(kTabKJ).Row(2).bSaved);
}

// The translation box stands over the cell it edits, inside the rows' window, also for a row
// that was scrolled out of sight; what is typed there is seen and stored.
TEST_F(SorabyListTest, TheTranslationBoxIsSeenOverTheRowItEdits) {
  View().OpenTranslationEditor(45);
  plat::gui::test::LetSettle();
  auto* box = dynamic_cast<wxTextCtrl*>(View().FindWindow(100));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsShownOnScreen());
  const wxRect boxRect(box->GetScreenPosition(), box->GetSize());
  // Not clipped by the window it lives in, and over the row's translation cell.
  EXPECT_TRUE(OnScreen(box->GetParent()).Contains(boxRect));
  EXPECT_TRUE(OnScreen(&View()).Contains(boxRect));
  const wxRect cell(View().ClientToScreen(Cell(45, RecordListView::kColTranslation).GetTopLeft()),
                    Cell(45, RecordListView::kColTranslation).GetSize());
  EXPECT_TRUE(boxRect.Contains(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));

  box->SetFocus();
  box->SelectAll();
  wxUIActionSimulator sim;
  sim.Text("kaki");
  plat::gui::test::LetSettle(200);
  EXPECT_EQ(box->GetValue(), "kaki");
  plat::gui::test::SaveDisplay("soraby_translation_box.png");
  sim.Char(WXK_RETURN);
  plat::gui::test::LetSettle(200);
  EXPECT_FALSE(View().IsEditing());
  EXPECT_EQ(model_.List(kTabKJ).Row(45).strTranslation, "kaki");
}

// Enter, F2 and a click act on the current column: its cell is marked in the selected row.
TEST_F(SorabyListTest, TheCurrentColumnIsMarkedInTheSelectedRow) {
  const wxString mark = RecordListView::CurrentCellMark();
  View().SelectRow(1, RecordListView::kColWord);
  plat::gui::test::LetSettle(100);
  EXPECT_TRUE(View().GetItemText(1, RecordListView::kColWord).StartsWith(mark));
  EXPECT_FALSE(View().GetItemText(1, RecordListView::kColTranslation).StartsWith(mark));
  EXPECT_FALSE(View().GetItemText(0, RecordListView::kColWord).StartsWith(mark));

  View().SetFocus();
  plat::gui::test::LetSettle(100);
  wxUIActionSimulator sim;
  sim.Char(WXK_RIGHT);
  sim.Char(WXK_RIGHT);
  plat::gui::test::LetSettle(200);
  EXPECT_EQ(View().CurrentColumn(), RecordListView::kColPartOfSpeech);
  EXPECT_FALSE(View().GetItemText(1, RecordListView::kColWord).StartsWith(mark));
  EXPECT_EQ(View().GetItemText(1, RecordListView::kColPartOfSpeech), mark + wxString::FromUTF8("名詞"));
  // The stored texts are untouched by the mark.
  EXPECT_EQ(model_.List(kTabKJ).Row(1).strPartOfSpeech, "名詞");
}

// Switching tabs leaves every control where it was.
TEST_F(SorabyListTest, TheLayoutStaysWhenTheTabChanges) {
  auto places = [&] {
    std::vector<std::pair<std::string, wxRect>> rects;
    for (wxWindow* child : dialog_->GetChildren()) {
      rects.emplace_back(std::to_string(child->GetId()) + " " + child->GetLabel().utf8_string(),
                         wxRect(child->GetScreenPosition(), child->GetSize()));
    }
    rects.emplace_back("list", wxRect(View().GetScreenPosition(), View().GetSize()));
    return rects;
  };
  const auto before = places();
  auto* tabs = static_cast<wxNotebook*>(dialog_->FindWindow(kIdTabs));
  for (int tab : {kTabJK, kTabKJ, kTabJK}) {
    tabs->SetSelection(static_cast<std::size_t>(tab));
    plat::gui::test::LetSettle(300);
    const auto after = places();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      const wxRect& a = before[i].second;
      const wxRect& b = after[i].second;
      EXPECT_EQ(a, b) << before[i].first << ": " << a.x << "," << a.y << " " << a.width << "x" << a.height
                      << " became " << b.x << "," << b.y << " " << b.width << "x" << b.height << " on tab " << tab;
    }
  }
}

}  // namespace
}  // namespace soraby::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
