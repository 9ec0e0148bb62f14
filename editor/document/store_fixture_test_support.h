// A store set up with recording fakes, for the document layer's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/document/recording_host_test_support.h"
#include "editor/document/sentence_store.h"
#include "platform/codepage.h"

namespace tav::doc {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(0); }
  void Make(int mode) {
    host.mode = mode;
    store = std::make_unique<CSentenceStore>(host);
    // Each test runs in a process of its own, side by side with others, and the fixture's
    // address repeats from process to process: the process id keeps the folders apart.
    folder = (std::filesystem::temp_directory_path() /
              ("tavdoc" + std::to_string(::getpid()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this))))
                 .string();
    std::filesystem::create_directories(folder);
    ASSERT_EQ(store->Setup(&window, 0, folder.c_str(), (folder + "/").c_str(), 1), kOk);
  }
  void TearDown() override {
    store.reset();
    std::filesystem::remove_all(folder);
  }
  static std::string J(const char* utf8) { return plat::Utf8ToSjis(utf8); }
  static std::string K(const char* utf8) { return plat::Utf8ToKs(utf8); }
  std::string Text(int s, int kind) {
    const char* t = store->GetText(s, kind, kBySentence);
    return t ? t : "<null>";
  }
  void Add(const std::string& k0, const std::string& k1, const std::string& k12 = "") {
    ASSERT_EQ(store->AddSentence(store->GetRowCount(), k0.c_str(), k1.c_str(), k12.c_str(), 0, 0, kByRow,
                                 k0.c_str(), false),
              kOk);
  }

  RecordingHost host;
  RecordingWindow window;
  std::unique_ptr<CSentenceStore> store;
  std::string folder;
};

}  // namespace tav::doc
