// Read-only memory-mapped files. The record files of the dictionaries are mapped for reading
// while the same process may append records to them; reads beyond the mapping remap the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat {

class PLAT_API MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;

  // Maps the whole file (found as by FindPath). An empty file opens with size 0.
  bool Open(std::string_view path);
  void Close();
  bool is_open() const { return fd_ >= 0; }

  // The current mapping; pointers stay valid until Refresh or Close.
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Maps the file again when it has grown since it was mapped. True when the mapping now
  // covers the whole file.
  bool Refresh();

  // Copies n bytes from the offset, remapping first when they lie beyond the mapping.
  // False when the file does not hold them.
  bool ReadAt(std::uint64_t offset, void* dst, std::size_t n);

 private:
  int fd_ = -1;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace plat
