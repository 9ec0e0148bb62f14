// The toolkit of a program of window tests, started once for the whole program. Without a
// display to open (no DISPLAY or WAYLAND_DISPLAY, or one that refuses us) every test of the
// program is skipped, saying why, and the program ends cleanly; the end of the toolkit asks
// for the application before it ends it.
//
// A program registers one, or one of a class of its own that puts its surroundings in place
// around the toolkit:
//
//   [[maybe_unused]] ::testing::Environment* const kToolkit =
//       ::testing::AddGlobalTestEnvironment(new plat::gui::testing::ToolkitEnvironment("name"));
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>

namespace plat::gui::testing {

class ToolkitEnvironment : public ::testing::Environment {
 public:
  explicit ToolkitEnvironment(std::string programName) : name_(std::move(programName)) {}

  void SetUp() override {
    BeforeStart();
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
      GTEST_SKIP() << "no display: these tests need one (run them under Xvfb: xvfb-run -a)";
    argv_[0] = name_.data();
    int argc = 1;
    if (!wxEntryStart(argc, argv_)) GTEST_SKIP() << "the display cannot be opened";
    started_ = true;
    ASSERT_NE(wxTheApp, nullptr);
    ASSERT_TRUE(wxTheApp->CallOnInit());
    Started();
  }

  void TearDown() override {
    if (started_) {
      Ending();
      if (wxTheApp != nullptr) wxTheApp->OnExit();
      wxEntryCleanup();
      started_ = false;
    }
    Ended();
  }

 protected:
  // Before the toolkit starts (the surroundings it reads); once it has started; before it
  // ends (only when it started); after that, whether it started or not.
  virtual void BeforeStart() {}
  virtual void Started() {}
  virtual void Ending() {}
  virtual void Ended() {}

 private:
  std::string name_;
  char* argv_[2] = {nullptr, nullptr};  // the toolkit keeps them
  bool started_ = false;
};

}  // namespace plat::gui::testing
