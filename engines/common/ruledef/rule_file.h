// The rule files of fixed-size records: opened for update (made when missing) and measured.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace ruledef {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a rule file for reading and writing; a file that does not exist yet is made empty.
FilePtr OpenForUpdate(const std::string& path);
FilePtr OpenFile(const std::string& path, const char* mode);
// The length of an open file, or -1.
long FileLength(std::FILE* f);
// Writes `size` bytes at `offset`; false when the file refused them.
bool WriteAt(std::FILE* f, long offset, const void* data, std::size_t size);

// Hands every whole record of a file of `Record`s to `take(record, slot)`; a cut-off last
// record is not read. -1 when the file cannot be opened.
template <class Record, class Take>
long ReadWholeRecords(const std::string& path, Take take) {
  FilePtr f = OpenFile(path, "rb");
  if (!f) return -1;
  const long count = FileLength(f.get()) / static_cast<long>(sizeof(Record));
  std::fseek(f.get(), 0, SEEK_SET);
  long slot = 0;
  for (; slot < count; ++slot) {
    Record record;
    if (std::fread(&record, sizeof record, 1, f.get()) != 1) break;
    take(record, slot);
  }
  return slot;
}

}  // namespace ruledef
