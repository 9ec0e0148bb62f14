// Shared libraries loaded at run time by file name, with entries looked up by name. Libraries
// are loaded with local binding, so two engines exporting classes of the same names never
// bind to each other's code.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat {

class PLAT_API SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Loads the file from the folder (its name found whatever its case). False with error()
  // set when it is missing or cannot be loaded.
  bool Load(std::string_view folder, std::string_view fileName);
  // The entry of that name, or null with error() set.
  void* Entry(const char* name);
  template <typename Fn>
  bool Bind(const char* name, Fn*& fn) {
    fn = reinterpret_cast<Fn*>(Entry(name));
    return fn != nullptr;
  }
  void Unload();
  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  void* handle_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace plat
