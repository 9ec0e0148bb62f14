// Reserved address space through anonymous mappings.
#include "platform/reserved_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace plat {

void* ReserveAddressSpace(std::size_t bytes, std::size_t alignment) {
  if (bytes == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
  // Mapped larger by the alignment so that an aligned start lies within; the ends beyond the
  // aligned range are unmapped again, so that the range is the whole mapping.
  const std::size_t mappedBytes = bytes + alignment;
  void* mapped = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + alignment - 1) & ~(alignment - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t end = aligned + bytes;
  if (start + mappedBytes > end) munmap(reinterpret_cast<void*>(end), start + mappedBytes - end);
  return reinterpret_cast<void*>(aligned);
}

void ReleaseAddressSpace(void* at, std::size_t bytes) {
  if (at != nullptr) munmap(at, bytes);
}

void PreferLargePages(void* at, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  madvise(at, bytes, MADV_HUGEPAGE);
#else
  (void)at;
  (void)bytes;
#endif
}

void DiscardPages(void* at, std::size_t bytes) { madvise(at, bytes, MADV_DONTNEED); }

}  // namespace plat
