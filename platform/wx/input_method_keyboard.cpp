// The IBus side of the keyboard language: the engines for a language and the switch to them.
#include "platform/wx/input_method_keyboard.h"

#include <gio/gio.h>

#include <mutex>
#include <span>

#include "platform/keyboard_layout.h"
#include "platform/process_launch.h"

namespace plat::gui {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The engines the user preloads into IBus; empty when IBus's settings are not installed.
std::vector<std::string> PreloadedEngines() {
  std::vector<std::string> engines;
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return engines;
  GSettingsSchema* schema =
      g_settings_schema_source_lookup(source, "org.freedesktop.ibus.general", TRUE);
  if (schema == nullptr) return engines;
  if (g_settings_schema_has_key(schema, "preload-engines")) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    gchar** names = g_settings_get_strv(settings, "preload-engines");
    for (gchar** n = names; n != nullptr && *n != nullptr; ++n) engines.emplace_back(*n);
    g_strfreev(names);
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return engines;
}

}  // namespace

std::string ChooseInputEngine(const std::vector<std::string>& engines, std::uint16_t langId) {
  // Conversion engines first, then a plain keyboard layout of the language.
  static const char* const kKorean[] = {"hangul", "xkb:kr:"};
  static const char* const kJapanese[] = {"mozc", "anthy", "kkc", "skk", "xkb:jp:"};
  const bool korean = langId == kLangKorean;
  if (!korean && langId != kLangJapanese) return {};
  const std::span<const char* const> prefixes =
      korean ? std::span<const char* const>(kKorean) : std::span<const char* const>(kJapanese);
  for (const char* prefix : prefixes)
    for (const std::string& engine : engines)
      if (StartsWith(engine, prefix)) return engine;
  return {};
}

void InstallInputMethodKeyboardHook() {
  SetKeyboardLayoutHook([](std::uint16_t langId) {
    // The user's engines are read once: they change only in IBus's own preferences.
    static std::once_flag once;
    static std::vector<std::string> engines;
    std::call_once(once, [] { engines = PreloadedEngines(); });
    const std::string engine = ChooseInputEngine(engines, langId);
    if (engine.empty()) return;
    // The switch is IBus's own command; a failure leaves the input as it was, unreported.
    LaunchProcess({"ibus", "engine", engine});
  });
}

}  // namespace plat::gui
