// Test support for the palette's logic.
#include "palette/palette_test_support.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "palette/addins.h"
#include "palette/button_model.h"
#include "palette/palette_options.h"
#include "palette/settings_store.h"
#include "palette/tool_launchers.h"

namespace gremmit::testing {

// Gives each palette test its own folder, defaults file and registry key, and puts recorders in
// place of the spawner and the message box. SetUp resets the process-wide objects and writes the
// defaults file before the test body can load them; TearDown takes the recorders out, resets the
// objects again and deletes the folder.
void PaletteTest::SetUp() {
  static int counter = 0;
  char pattern[] = "/tmp/gremmit-test-XXXXXX";
  root_ = ::mkdtemp(pattern);
  programFolder_ = root_ + "/inst/pal/bin";
  std::filesystem::create_directories(programFolder_);
  // The process id separates test programs running side by side, the counter separates tests
  // within one process.
  product_ = "Palette" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  SetModulePathForTest(programFolder_ + "/gremmit");
  ResetDefaultSettingsForTest(programFolder_ + "/DefaultSettings.ini");
  ResetLaunchersForTest();
  ResetButtonsForTest();
  ResetPaletteOptionsForTest();
  ResetAddinsForTest();
  WriteDefaults("");
  // The recorders capture this, so TearDown has to replace them before the fixture is destroyed.
  SetSpawner([this](const std::vector<std::string>& argv) {
    spawned_.push_back(argv);
    return spawnSucceeds_;
  });
  previousHook_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& request) {
    messages_.push_back(request);
    return plat::DefaultButton(request.type);
  });
}

void PaletteTest::TearDown() {
  plat::SetMessageBoxHook(previousHook_);
  SetSpawner(nullptr);
  ResetLaunchersForTest();
  ResetButtonsForTest();
  ResetPaletteOptionsForTest();
  ResetAddinsForTest();
  ResetDefaultSettingsForTest("");
  // Selects the overload that reports errors by code, so a failed removal does not throw.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void PaletteTest::WriteDefaults(const std::string& sections) {
  // Truncates the file: a later call replaces the sections of an earlier one.
  std::ofstream out(programFolder_ + "/DefaultSettings.ini", std::ios::binary | std::ios::trunc);
  out << "[RegistryKey]\nCompany=PlivTest\nProduct=" << product_ << "\n" << sections;
}

std::string PaletteTest::MakeProgram(const std::string& relative) {
  const std::string path = Under(relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << "#!/bin/sh\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

}  // namespace gremmit::testing
