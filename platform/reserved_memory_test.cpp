// Reserved address space: aligned, writable where written, zero again once discarded.
#include "platform/reserved_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(ReservedMemory, IsAlignedWritableAndReadsZeroAgainOnceDiscarded) {
  constexpr std::size_t kBytes = std::size_t{64} << 20;
  // At 2 MB this is far above the usual 4 KB page, so a start aligned only to a page would most
  // likely fail the check below.
  constexpr std::size_t kAlignment = std::size_t{2} << 20;
  // A later round may get the addresses just released, and must still read zero there.
  for (int round = 0; round < 3; ++round) {
    auto* at = static_cast<unsigned char*>(plat::ReserveAddressSpace(kBytes, kAlignment));
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % kAlignment, 0u);
    plat::PreferLargePages(at, kBytes);
    // Both ends and a page in the middle.
    for (std::size_t offset : {std::size_t{0}, kBytes / 2 + 4096, kBytes - 1}) {
      // Read before the write, since a fresh page must already be zero.
      EXPECT_EQ(at[offset], 0) << offset;
      at[offset] = 0x5A;
      EXPECT_EQ(at[offset], 0x5A) << offset;
    }
    plat::DiscardPages(at, kBytes);
    // Both ends held 0x5A, so zero here shows the discard took effect.
    EXPECT_EQ(at[0], 0);
    EXPECT_EQ(at[kBytes - 1], 0);
    plat::ReleaseAddressSpace(at, kBytes);
  }
}

TEST(ReservedMemory, RefusesAnAlignmentThatIsNoPowerOfTwo) {
  // 3 MB is a multiple of 4096, so only the power-of-two rule refuses it.
  EXPECT_EQ(plat::ReserveAddressSpace(std::size_t{1} << 20, 3 << 20), nullptr);
  EXPECT_EQ(plat::ReserveAddressSpace(0, 4096), nullptr);
}

}  // namespace
