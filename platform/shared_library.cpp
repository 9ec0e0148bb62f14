// Shared libraries loaded by file name, entries bound by name.
#include "platform/shared_library.h"

#include <dlfcn.h>

#include "platform/files.h"

namespace plat {

SharedLibrary::~SharedLibrary() { Unload(); }

bool SharedLibrary::Load(std::string_view folder, std::string_view fileName) {
  // Pointers bound from the previous library dangle from here on, even when this load then fails.
  Unload();
  std::string wanted = NormalizePath(std::string(folder) + "/" + std::string(fileName));
  std::string real = FindPath(wanted);
  if (real.empty()) {
    error_ = "library not found: " + wanted;
    return false;
  }
  ::dlerror();
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load, not
  // a later call.
  handle_ = ::dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    // Reading the message also clears it, so it is fetched once and kept.
    const char* why = ::dlerror();
    error_ = "cannot load " + real + ": " + (why ? why : "unknown error");
    return false;
  }
  path_ = real;
  error_.clear();
  return true;
}

void* SharedLibrary::Entry(const char* name) {
  // With glibc a null handle means RTLD_DEFAULT, and dlsym would search the whole process.
  if (handle_ == nullptr) {
    error_ = std::string("no library loaded to find ") + name;
    return nullptr;
  }
  ::dlerror();
  void* entry = ::dlsym(handle_, name);
  if (entry == nullptr) {
    error_ = std::string("entry ") + name + " not found in " + path_;
    return nullptr;
  }
  return entry;
}

void SharedLibrary::Unload() {
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = nullptr;
  // error_ stays, so the last failure can still be read.
  path_.clear();
}

}  // namespace plat
