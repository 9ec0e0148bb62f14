// Read-only memory-mapped files.
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "platform/files.h"

namespace plat {

MappedFile::~MappedFile() { Close(); }

// Leaves `other` closed, so its destructor neither unmaps the view nor closes the descriptor that
// now belong here.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  // Without this test a self-move would close the file before taking it over.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool MappedFile::Open(std::string_view path) {
  Close();
  std::string real = FindPath(path);
  if (real.empty()) return false;
  fd_ = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st;
  // A directory can also be opened read-only, so the type is checked before anything is mapped.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Close();
    return false;
  }
  // Close has reset the size to 0, so this makes the first mapping; for an empty file it succeeds
  // with none.
  if (!Refresh()) {
    Close();
    return false;
  }
  return true;
}

// Works from any state, a half-finished Open included, and may be repeated. munmap needs the old
// size_, so that is cleared afterwards.
void MappedFile::Close() {
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool MappedFile::Refresh() {
  if (fd_ < 0) return false;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return false;
  auto fileSize = static_cast<std::size_t>(st.st_size);
  if (fileSize == size_ && (data_ != nullptr || fileSize == 0)) return true;
  // The old view goes before the new one is made: pointers from data() end here, and if mmap fails
  // the file stays open with size 0.
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  // mmap refuses a length of 0, so an empty file has a null data_.
  if (fileSize == 0) return true;
  void* view = ::mmap(nullptr, fileSize, PROT_READ, MAP_SHARED, fd_, 0);
  if (view == MAP_FAILED) return false;
  data_ = static_cast<const std::uint8_t*>(view);
  size_ = fileSize;
  return true;
}

bool MappedFile::ReadAt(std::uint64_t offset, void* dst, std::size_t n) {
  if (fd_ < 0) return false;
  // Compares without adding offset and n, which could wrap. With size_ 376, offset 300 and n 188,
  // 188 > 76 leads to Refresh, so a read can also invalidate pointers from data().
  if (offset > size_ || n > size_ - offset) {
    if (!Refresh()) return false;
    if (offset > size_ || n > size_ - offset) return false;
  }
  if (n != 0) std::memcpy(dst, data_ + offset, n);
  return true;
}

}  // namespace plat
