// The help file: found by its profile value beside the program, asked for when missing (the
// answer kept in the profile), and handed to the desktop's handler as one argument.
#include "editor/app/help_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "editor/app/app_settings.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace tav::app {
namespace {

namespace fs = std::filesystem;

// Runs HelpFile in a temporary folder, with message boxes answered by a hook and the desktop's
// handler replaced by a shell command that records the path it was given. A test can set answer_
// before a call and read the texts shown from questions_ after it. Opened waits for the record,
// because the launched process runs beside the test. SetUp and TearDown both clear the
// HelpFilePath value, so no test sees another's choice.
class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("tavhelp" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    AppSettings::DeleteUserValue("SYSTEM", "HelpFilePath");
    previous_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
      questions_.push_back(r.text);
      return answer_;
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to be taken out before the fixture is destroyed.
    plat::SetMessageBoxHook(previous_);
    AppSettings::DeleteUserValue("SYSTEM", "HelpFilePath");
    fs::remove_all(folder_);
  }
  // The slash is needed because HelpFile joins folder and name directly.
  std::string Folder() const { return folder_.string() + "/"; }
  // An opener that writes the path it was given to a file.
  std::vector<std::string> RecordingOpener() const {
    // After "-c" and the script, sh takes the next argument as $0 and the one after it as $1. So
    // $0 is the record file, and the path that Open adds last becomes $1. printf %s adds no
    // newline, so the record equals the path exactly.
    return {"/bin/sh", "-c", "printf %s \"$1\" > \"$0\"", (folder_ / "opened").string()};
  }
  std::string Opened() const {
    std::string bytes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      // The shell creates the file for the redirection before printf writes to it, so an empty
      // file means not ready yet. After five seconds the empty text is returned and the caller's
      // comparison fails.
      if (plat::ReadWholeFile((folder_ / "opened").string(), &bytes) && !bytes.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return bytes;
  }

  fs::path folder_;
  plat::MessageBoxHook previous_;
  std::vector<std::string> questions_;
  int answer_ = plat::IDNO;
};

TEST_F(HelpFileTest, AMissingFileAnsweredNoOpensNothing) {
  HelpFile help(Folder());
  EXPECT_EQ(help.ConfiguredPath(), Folder() + "tavlin.chm");
  bool chooserAsked = false;
  EXPECT_EQ(help.Locate([&] {
    chooserAsked = true;
    return std::optional<std::string>("/x");
  }), "");
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0], kHelpMissingQuestion);
  EXPECT_FALSE(chooserAsked);
  // A folder of that name is no help file either.
  fs::create_directories(folder_ / "tavlin.chm");
  // The folder can be opened for reading but is refused as a help file, so the question comes a
  // second time. The null chooser is not reached, as the answer is still no.
  EXPECT_EQ(help.Locate(nullptr), "");
  EXPECT_EQ(questions_.size(), 2u);
}

TEST_F(HelpFileTest, AChosenFileIsKeptAndOpenedWithTheDesktopsHandler) {
  // The name holds blanks, a semicolon and a command substitution, which a shell would act on if
  // the path were pasted into a command line.
  const std::string chosen = (folder_ / "help pages; $(rm -rf x).html").string();
  ASSERT_TRUE(plat::WriteFileAtomic(chosen, "<html></html>"));
  answer_ = plat::IDYES;
  HelpFile help(Folder());
  help.SetOpener(RecordingOpener());
  std::string error;
  ASSERT_TRUE(help.Show([&] { return std::optional<std::string>(chosen); }, &error)) << error;
  EXPECT_EQ(Opened(), chosen) << "the path reaches the handler as one argument";
  EXPECT_EQ(AppSettings::GetUserString("SYSTEM", "HelpFilePath", ""), chosen);
  // Next time it is found without a question.
  questions_.clear();
  // The stored path is absolute, so it is used without the program folder in front.
  EXPECT_EQ(help.Locate(nullptr), chosen);
  EXPECT_TRUE(questions_.empty());
  // Cancelling the choice leaves the profile as it was.
  ASSERT_TRUE(AppSettings::WriteUserString("SYSTEM", "HelpFilePath", "gone.html"));
  // The answer is still yes, so the chooser does run here and its empty result is what gets
  // tested.
  EXPECT_EQ(help.Locate([] { return std::optional<std::string>(); }), "");
  EXPECT_EQ(AppSettings::GetUserString("SYSTEM", "HelpFilePath", ""), "gone.html");
}

TEST_F(HelpFileTest, ARelativeNameIsLookedForBesideTheProgram) {
  ASSERT_TRUE(plat::WriteFileAtomic(Folder() + "tavlin.chm", "ITSF"));
  HelpFile help(Folder());
  EXPECT_EQ(help.Locate(nullptr), Folder() + "tavlin.chm");
  EXPECT_TRUE(questions_.empty());
  // A program that does not exist makes the launch itself fail, which has to show in both the
  // result and the error text.
  help.SetOpener({"/nonexistent/opener"});
  std::string error;
  EXPECT_FALSE(help.Open(Folder() + "tavlin.chm", &error));
  EXPECT_FALSE(error.empty());
}

// The F1 request: a context request opens the file found or chosen; without one, the question
// is followed by the missing file's message with the path looked for.
TEST_F(HelpFileTest, TheF1RequestOpensTheFileOrSaysItIsMissing) {
  const std::string chosen = (folder_ / "chosen.chm").string();
  ASSERT_TRUE(plat::WriteFileAtomic(chosen, "ITSF"));
  // Spelled out here instead of calling HelpFileMissingMessage, so that the wording is checked
  // too.
  const std::string missing = "Not Exist Html Help File\n\n   File Path [ " + Folder() + "tavlin.chm ]";
  struct Case {
    const char* what;
    bool present;
    int request;
    int answer;
    std::optional<std::string> choice;
    std::string opened;  // empty: nothing opened
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"present, context", true, kHelpContext, plat::IDNO, {}, Folder() + "tavlin.chm", {}},
      {"present, index: nothing", true, kHelpIndex, plat::IDNO, {}, "", {}},
      {"missing, answered no", false, kHelpContext, plat::IDNO, {}, "", {kHelpMissingQuestion, missing}},
      {"missing, a file chosen", false, kHelpContext, plat::IDYES, chosen, chosen, {kHelpMissingQuestion}},
      {"missing, the choice cancelled", false, kHelpContext, plat::IDYES, std::nullopt, "",
       {kHelpMissingQuestion, missing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case with a chosen file stores its path in the profile; the next case needs the default
    // name again.
    AppSettings::DeleteUserValue("SYSTEM", "HelpFilePath");
    // A record left by an earlier case would be taken for this one's.
    fs::remove(folder_ / "opened");
    if (c.present) {
      ASSERT_TRUE(plat::WriteFileAtomic(Folder() + "tavlin.chm", "ITSF"));
    } else {
      fs::remove(folder_ / "tavlin.chm");
    }
    questions_.clear();
    answer_ = c.answer;
    HelpFile help(Folder());
    help.SetOpener(RecordingOpener());
    std::string error;
    // The expected result follows from the table: true exactly when a path is listed as opened.
    EXPECT_EQ(help.Request(kMainFrameHelpContext, c.request, [&] { return c.choice; }, &error),
              !c.opened.empty()) << error;
    EXPECT_EQ(questions_, c.boxes);
    if (!c.opened.empty()) {
      EXPECT_EQ(Opened(), c.opened);
    } else {
      EXPECT_FALSE(fs::exists(folder_ / "opened"));
    }
  }
}

}  // namespace
}  // namespace tav::app
