// The store's work files: made at set-up and on clearing, removed at the end.
#include "editor/document/work_file.h"

#include "editor/document/text_pool.h"
#include "platform/files.h"

namespace tav::doc {

// Any earlier file is closed and deleted first, so one object holds at most one; folder, prefix
// and number are kept even on failure, which lets Recreate try again.
int CWorkFile::Create(const std::string& folder, const char* prefix, int number) {
  Close(true);
  folder_ = folder;
  prefix_ = prefix;
  number_ = number;
  char base[64];
  // Prefix "ab" and number 7 give "ab00007".
  std::snprintf(base, sizeof base, "%s%05d", prefix, number);
  const bool endsWithSeparator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  std::string path = endsWithSeparator ? folder + base : folder + "\\" + base;
  file_ = plat::OpenFile(path, "w+b");
  if (file_ == nullptr) {
    path = base;
    file_ = plat::OpenFile(path, "w+b");
  }
  if (file_ == nullptr) {
    name_.clear();
    return kErrWorkFile;
  }
  name_ = path;
  return kOk;
}

void CWorkFile::Close(bool remove) {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  // Runs after fclose because Windows normally refuses to delete an open file. Close(false) keeps
  // the name, so a later Close(true) can still delete it.
  if (remove && !name_.empty()) plat::RemoveFile(name_);
  if (remove) name_.clear();
}

}  // namespace tav::doc
