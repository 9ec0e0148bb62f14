// Private to the platform library (and its tests): where the windows of the user's processes
// are found. Each process claims blocks of 65,536 window handles (block n gives the handles
// n * 65536 + 1 ...), holding a lock on the block's file while it lives; the block's socket,
// in the same 0700 folder, reaches the process. Windows that have a class or a title are also
// listed in the directory of top-level windows, one small file each, so FindWindow sees the
// windows of every process, hidden ones included. Entries of a process that died are skipped,
// and removed a block at a time by the next process that meets them: a claim clears its own
// block and sweeps a bounded piece of the folders, never listing them whole.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat::detail {

constexpr int kHandleBlockShift = 16;
constexpr std::uint32_t kLastHandleBlock = 0x7FFF;  // handles stay positive

inline std::uint32_t HandleBlockOf(HWND hwnd) { return hwnd >> kHandleBlockShift; }

// Claims a free block for this process (the lock is kept until the process ends). Empty
// when the runtime folder cannot be used.
std::optional<std::uint32_t> ClaimHandleBlock();
PLAT_API std::string SocketPathForBlock(std::uint32_t block);
// True while the process that claimed the block lives.
bool IsHandleBlockLive(std::uint32_t block);

struct WindowEntry {
  HWND hwnd = 0;
  pid_t pid = 0;
  std::uint64_t created = 0;  // for "the oldest window"
  std::string className;
  std::string title;
  bool visible = false;
  WINDOWPLACEMENT placement;
};

bool PublishWindow(const WindowEntry& entry);
void UnpublishWindow(HWND hwnd);
std::optional<WindowEntry> LookupWindow(HWND hwnd);
// The listed windows of live processes other than this one with that class and title (an
// empty one matches any), oldest first. Only the index folder of the class (or title) is listed,
// and only the entries whose index names match are read.
std::vector<WindowEntry> ListOtherWindows(std::string_view className = {},
                                          std::string_view title = {});

}  // namespace plat::detail
