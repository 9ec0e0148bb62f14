// Scratch folders and recorded message boxes for the dictionary tests.
#include "engines/common/dict_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tav::test {

namespace fs = std::filesystem;

// Gives a test its own scratch folder, removed with the object, and a message box hook that
// collects texts and answers OK until the earlier hook is put back.
TempDir::TempDir() {
  // mkdtemp writes the unique name over the six X characters, so it needs a writable buffer.
  std::string tmpl = (fs::temp_directory_path() / "dictXXXXXX").string();
  path_ = std::string(mkdtemp(tmpl.data())) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights come back first, since a folder without them could not be emptied.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream f(File(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream f(File(name), std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

MessageRecorder::MessageRecorder() {
  old_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
    texts.push_back(r.text);
    return plat::IDOK;
  });
}

MessageRecorder::~MessageRecorder() { plat::SetMessageBoxHook(old_); }

}  // namespace tav::test
