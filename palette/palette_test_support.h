// Test support: each palette test gets a program folder of its own, a "DefaultSettings.ini"
// there, a registry key of its own, fresh process-wide objects, and a spawner that records
// the argument vectors instead of starting programs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/registry.h"

namespace gremmit::testing {

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the defaults file: a RegistryKey section naming this test's key, then `sections`.
  void WriteDefaults(const std::string& sections);
  // An executable file at that path below the test's root (folders made); its full path.
  std::string MakeProgram(const std::string& relative);
  // The root's path of that relative file, with slashes.
  std::string Under(const std::string& relative) const { return root_ + "/" + relative; }
  // The palette's registry key for this test.
  std::string RegistryKey() const { return "Software\\PlivTest\\" + product_; }

  std::string root_;
  std::string programFolder_;  // <root>/inst/pal/bin
  std::string product_;
  std::vector<std::vector<std::string>> spawned_;
  bool spawnSucceeds_ = true;
  std::vector<plat::MessageBoxRequest> messages_;

 private:
  plat::MessageBoxHook previousHook_;
};

}  // namespace gremmit::testing
