// The keyboard language of the process and the hook that carries a change of it further.
#include "platform/keyboard_layout.h"

#include <atomic>
#include <mutex>

namespace plat {
namespace {

std::mutex g_hookMutex;
KeyboardLayoutHook g_hook;
std::atomic<std::uint16_t> g_layout{0};
std::atomic<std::uint32_t> g_conversion{IME_CMODE_ALPHANUMERIC};

}  // namespace

KeyboardLayoutHook SetKeyboardLayoutHook(KeyboardLayoutHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  KeyboardLayoutHook previous = std::move(g_hook);
  g_hook = std::move(hook);
  return previous;
}

void ActivateKeyboardLayout(std::uint16_t langId) {
  g_layout = langId;
  KeyboardLayoutHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_hook;
  }
  if (hook) hook(langId);
}

std::uint16_t GetKeyboardLayout() { return g_layout; }

void SetImeConversionMode(std::uint32_t mode) { g_conversion = mode; }
std::uint32_t GetImeConversionMode() { return g_conversion; }

}  // namespace plat
