// The keyboard language of the process: the language a window asked its input to be typed in
// (0x412 Korean, 0x411 Japanese), and the input context's conversion mode. A program asks by
// sending its window WM_INPUTLANGCHANGEREQUEST; DefWindowProc makes the change here. A program
// with windows installs a hook that carries the change to the desktop's input method; without
// one the language is only recorded.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat {

// lParam: the language asked for.
constexpr std::uint32_t WM_INPUTLANGCHANGEREQUEST = 0x0050;

constexpr std::uint16_t kLangKorean = 0x412;
constexpr std::uint16_t kLangJapanese = 0x411;

// Conversion modes of an input context.
enum : std::uint32_t {
  IME_CMODE_ALPHANUMERIC = 0x0000,
  IME_CMODE_NATIVE = 0x0001,
};

using KeyboardLayoutHook = std::function<void(std::uint16_t langId)>;

// Sets the process's hook and returns the previous one (empty: record only).
PLAT_API KeyboardLayoutHook SetKeyboardLayoutHook(KeyboardLayoutHook hook);

// Makes `langId` the process's keyboard language and hands it to the hook.
PLAT_API void ActivateKeyboardLayout(std::uint16_t langId);
// The language last activated; 0 before any.
PLAT_API std::uint16_t GetKeyboardLayout();

PLAT_API void SetImeConversionMode(std::uint32_t mode);
PLAT_API std::uint32_t GetImeConversionMode();

}  // namespace plat
