// Opening, measuring and writing the rule files.
#include "engines/common/ruledef/rule_file.h"

#include "platform/files.h"

namespace ruledef {

FilePtr OpenFile(const std::string& path, const char* mode) {
  return FilePtr(plat::OpenFile(path, mode));
}

FilePtr OpenForUpdate(const std::string& path) {
  if (path.empty()) return nullptr;
  FilePtr f = OpenFile(path, "rb+");
  // "wb+" empties an existing file, so it is tried only when the file cannot be opened for reading
  // either. A read-only file thus gives null and keeps its contents.
  if (!f && !OpenFile(path, "rb")) f = OpenFile(path, "wb+");
  return f;
}

long FileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  return std::ftell(f);
}

bool WriteAt(std::FILE* f, long offset, const void* data, std::size_t size) {
  // Flushing here makes a buffered write report its failure now.
  return std::fseek(f, offset, SEEK_SET) == 0 && std::fwrite(data, 1, size, f) == size &&
         std::fflush(f) == 0;
}

}  // namespace ruledef
