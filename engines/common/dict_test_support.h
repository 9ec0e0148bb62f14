// Helpers of the dictionary tests of both engines: scratch folders and recorded message boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

namespace tav::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder with a final '/'.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Records the message boxes shown while it lives (texts in UTF-8).
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  std::vector<std::string> texts;

 private:
  plat::MessageBoxHook old_;
};

}  // namespace tav::test
