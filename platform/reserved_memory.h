// Address space taken in one piece and backed by memory only where it is written: the storage
// of an allocator of our own. The pages are private to the process and read as zero until
// written.
#pragma once

#include <cstddef>

#include "platform/export.h"

namespace plat {

// `bytes` (a multiple of the page size) of readable and writable address space whose start is
// a multiple of `alignment` (a power of two, at least the page size), or null. Nothing is set
// aside for it: a page takes memory when it is first written.
PLAT_API void* ReserveAddressSpace(std::size_t bytes, std::size_t alignment);
// Gives back what ReserveAddressSpace returned (with the same `bytes`).
PLAT_API void ReleaseAddressSpace(void* at, std::size_t bytes);
// Asks that the range be backed by large pages (2 MB on x86-64) where the system allows: an
// allocator that walks a large range then waits far less on address translation.
PLAT_API void PreferLargePages(void* at, std::size_t bytes);
// Gives the memory behind the range back to the system; it reads as zero again.
PLAT_API void DiscardPages(void* at, std::size_t bytes);

}  // namespace plat
