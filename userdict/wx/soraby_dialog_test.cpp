// The dialog in a real window: the editor's word on its tab, the word box's limit, and the
// close from outside and by Esc asking about unsaved changes (run on a display of its own).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/notebook.h>

#include "platform/codepage.h"
#include "platform/messages.h"
#include "userdict/soraby_test_support.h"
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
  model.m_nTab = kDirKJ;
  model.m_strWord = sagwa_;
  SorabyDialog dialog(model);
  auto* tabs = static_cast<wxNotebook*>(dialog.FindWindow(kIdTabs));
  EXPECT_EQ(tabs->GetSelection(), kDirKJ);
  EXPECT_EQ(dialog.View(kDirKJ).Selected(), 1);
  EXPECT_EQ(dialog.View(kDirKJ).GetItemText(1, 1), wxString::FromUTF8("りんご"));
  EXPECT_EQ(dialog.WordBox().GetValue(), wxString::FromUTF8("사과"));
  EXPECT_FALSE(model.List(kDirJK).IsLoaded());  // the other tab loads when first shown
  EXPECT_TRUE(messages_.shown.empty());
  // Other programs find the dialog by its title.
  EXPECT_EQ(plat::FindWindow({}, LoadString(kStrTitle)), dialog.Handle());

  tabs->SetSelection(kDirJK);
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(model.List(kDirJK).IsLoaded());
  EXPECT_EQ(dialog.View(kDirJK).GetItemCount(), 1);
  EXPECT_EQ(dialog.WordBox().GetValue(), "");
  EXPECT_EQ(model.m_strTabWord[kDirKJ], sagwa_);
}

TEST_F(SorabyDialogTest, TheWordBoxHoldsNoMoreThanTheWordField) {
  CSorabyDialogModel model;
  model.m_nTab = kDirKJ;
  SorabyDialog dialog(model);
  wxString syllables;
  for (int i = 0; i < 30; ++i) syllables += wxString::FromUTF8("가");
  dialog.WordBox().SetValue(syllables);  // 60 bytes in KS X 1001
  EXPECT_EQ(dialog.WordBox().GetValue().length(), 25u);
}

TEST_F(SorabyDialogTest, CloseFromOutsideAndEscAskBeforeUnsavedChangesAreLost) {
  CSorabyDialogModel model;
  model.m_nTab = kDirKJ;
  SorabyDialog dialog(model);
  dialog.Show();
  model.List(kDirKJ).SetPartOfSpeech(0, true);

  messages_.answers = {plat::IDCANCEL};
  plat::SendMessage(dialog.Handle(), plat::WM_CLOSE, 0, 0);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{LoadString(kStrSaveChanges)});
  EXPECT_TRUE(dialog.IsShown());

  dialog.View(kDirKJ).SetFocus();
  wxKeyEvent esc(wxEVT_CHAR_HOOK);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(&dialog.View(kDirKJ));
  messages_.answers = {plat::IDCANCEL};
  dialog.GetEventHandler()->ProcessEvent(esc);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(messages_.shown.size(), 2u);
  EXPECT_TRUE(model.IsModified());
  EXPECT_EQ(TestFolder::Read(folder_.KJ()).substr(103, 4), "KA10");
}

}  // namespace
}  // namespace soraby::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
