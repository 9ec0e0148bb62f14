// Test support: a message-box hook that records every box and answers from a script, a
// folder of the test's own for dictionary files, and records built field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/j2k/include/j2k_api.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "userdict/services.h"
#include "userdict/soraby_strings.h"

namespace soraby::testing {

// Records the boxes shown; answers the next scripted answer, else the default button.
class MessageRecorder {
 public:
  // The hook captures `this`, so the recorder must stay at one address for as long as it is
  // installed; a copy would not receive the boxes.
  MessageRecorder() {
    previous_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& request) {
      // Recorded before the answer is chosen, so boxes answered by default are listed too.
      shown.push_back(request);
      if (answers.empty()) return plat::DefaultButton(request.type);
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  // Puts back the hook found at construction, so nested recorders must end in reverse order.
  ~MessageRecorder() { plat::SetMessageBoxHook(previous_); }

  // The texts shown, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& request : shown) texts.push_back(request.text);
    return texts;
  }
  // Compares with the raw table text, so a box whose "%s" was filled in is not found; look for
  // those in Texts().
  bool Showed(int stringId) const {
    for (const auto& request : shown) {
      if (request.text == LoadString(stringId)) return true;
    }
    return false;
  }

  std::vector<plat::MessageBoxRequest> shown;
  std::deque<int> answers;

 private:
  plat::MessageBoxHook previous_;
};

// A fresh folder with "dat" in it; the dictionaries' paths point there.
class TestFolder {
 public:
  // Also resets the globals that would carry over from an earlier test in the same process.
  // Nothing restores them afterwards, so the paths still name this folder once it is destroyed.
  TestFolder() : folder_("soraby-test") {
    std::filesystem::create_directories(folder_.Path() + "dat");
    g_strJKDictPath = JK();
    g_strKJDictPath = KJ();
    g_bReadOnly = false;
    g_bStartedByEditor = false;
  }
  std::string Root() const { return folder_.Path(); }
  std::string JK() const { return folder_.Path() + "dat/userdict.jk"; }
  std::string KJ() const { return folder_.Path() + "dat/userdict.kj"; }
  static std::string Read(const std::string& path) {
    std::string bytes;
    // The result is not checked: a failed read is not reported here and shows only in the bytes a
    // test compares.
    plat::ReadWholeFile(path, &bytes);
    return bytes;
  }
  static void Write(const std::string& path, const std::string& bytes) {
    // ASSERT_TRUE needs a void function and returns only from Write; the calling test runs on
    // after a failure.
    ASSERT_TRUE(plat::WriteFileAtomic(path, bytes));
  }

 private:
  plat::PrivateFolder folder_;
};

// Clears the field, then copies at most N bytes. Text of N bytes or more leaves no terminator,
// which tests use to build a damaged record: 51 letters fill the 51-byte Korean word field.
template <std::size_t N>
void Fill(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N));
}

inline std::string KJRecord(const std::string& word, const std::string& translation,
                            const std::string& pos = "KA10", const std::string& attrs = "",
                            std::uint8_t status = 0) {
  // Zeroing the whole record also clears its reserved tail, so whole 170-byte records can be
  // compared. The status goes in byte 0, where 1 marks a deleted record.
  K2J_UserRecord rec{};
  rec.status = status;
  Fill(rec.source, word);
  Fill(rec.translation, translation);
  Fill(rec.part_of_speech, pos);
  Fill(rec.attributes, attrs);
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// The Japanese-to-Korean layout has 110 bytes, with the part of speech at offset 63 and the
// attributes at 68. The default I110 is what a newly inserted row is encoded with.
inline std::string JKRecord(const std::string& word, const std::string& translation,
                            const std::string& pos = "I110", const std::string& attrs = "",
                            std::uint8_t status = 0) {
  J2K_UserRecord rec{};
  rec.status = status;
  Fill(rec.source, word);
  Fill(rec.translation, translation);
  Fill(rec.pos, pos);
  Fill(rec.attributes, attrs);
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

}  // namespace soraby::testing
