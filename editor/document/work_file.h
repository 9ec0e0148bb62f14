// The store's work files: created empty at set-up and when the document is cleared, deleted
// when the store goes. Nothing is written to them.
#pragma once

#include <cstdio>
#include <string>

namespace tav::doc {

class CWorkFile {
 public:
  ~CWorkFile() { Close(true); }
  // Creates "<prefix><number %05d>" in the folder, or in the current folder when that
  // fails. -2000 when neither can be created (the name is then empty).
  int Create(const std::string& folder, const char* prefix, int number);
  // Closes, deletes and creates the file again empty.
  int Recreate() {
    const std::string folder = folder_, prefix = prefix_;
    return prefix.empty() ? kRecreateNothing : Create(folder, prefix.c_str(), number_);
  }
  void Close(bool remove);
  static constexpr int kRecreateNothing = 0;
  const std::string& Name() const { return name_; }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  std::string folder_;
  std::string prefix_;
  int number_ = 0;
};

}  // namespace tav::doc
