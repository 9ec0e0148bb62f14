// The mail menus' recipients from the real address-book service, on a session bus, in a home
// folder and on a display of the test's own: the service is started through the bus and filled
// by the test, and the editor's own mail commands read it as they do for the user.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/init.h>

#include <filesystem>

#include "editor/app/app_settings.h"
#include "editor/app/wx/frame_test_support.h"
#include "editor/app/wx/mail_command_handlers.h"
#include "editor/app/wx/mail_test_support.h"
#include "editor/app/wx/main_frame.h"
#include "platform/contacts_test_support.h"
#include "platform/message_box.h"
#include "platform/platform_test_env.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;

// The toolkit without the engines: the mail menus need neither.
class SessionToolkit : public ::testing::Environment {
 public:
  void SetUp() override {
    static char name[] = "editor_mail_session_wx_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    ASSERT_TRUE(wxEntryStart(argc, argv));
    ASSERT_TRUE(wxTheApp->CallOnInit());
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest& r) { return plat::DefaultButton(r.type); });
  }
  void TearDown() override {
    wxTheApp->OnExit();
    wxEntryCleanup();
  }
};
[[maybe_unused]] ::testing::Environment* const kFolders =
    ::testing::AddGlobalTestEnvironment(new plat::testing::PrivateFolders);
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new SessionToolkit);

TEST(MailRecipientsSession, TheMailPopupListsThePeopleOfTheDesktopsBookTheLastUsedFirst) {
  const fs::path report = fs::path(plat::testing::PrivateFolders::Root()) / "fill-report";
  const plat::test::BookFill fill = plat::test::FillAddressBook(
      TAV_CONTACTS_FILL, report.string(),
      {"Lee Jiwoo=lee@example.org", "Kim Minji=kim@example.org", "--list", "Team",
       "Park Seo=park@example.org"});
  if (fill.outcome == plat::test::BookFill::kNoService) GTEST_SKIP() << fill.why;
  ASSERT_EQ(fill.outcome, plat::test::BookFill::kFilled) << fill.why;
  AppSettings::WriteUserInt("UsedEMailAdr", "Count", 1);
  AppSettings::WriteUserString("UsedEMailAdr", "0", "Park Seo:park@example.org");

  AppSettings settings;
  settings.SetProgramFolder(std::string(TAV_BIN_DIR) + "/");
  auto* frame = new MainFrame(settings, doc::kModeKoreanToJapanese);
  frame->Show();
  RebuildRecipientItems(*frame);
  EXPECT_EQ(RecipientItems(*frame), (std::vector<std::string>{"Park Seo", "Kim Minji", "Lee Jiwoo"}));
  ASSERT_TRUE(CloseAndWait(frame));
}

}  // namespace
}  // namespace tav::app::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
