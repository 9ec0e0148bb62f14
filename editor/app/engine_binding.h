// The binding of the two engine libraries. The editor links against no engine: it loads
// the Japanese-to-Korean engine and then the Korean-to-Japanese engine from its own program
// folder, by absolute path, binds seventeen entries of each by name and initialises each
// with the data folder. Every later call goes through a guarded wrapper that gives a fixed
// fallback while the engine is not bound and catches whatever the call throws.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/program_contract.h"
#include "platform/shared_library.h"
#include "platform/window_types.h"

namespace tav::app {

enum class EngineKind { kJapaneseToKorean, kKoreanToJapanese };

// The number of entries bound per engine.
constexpr int kEngineEntries = 17;

// The library files in the program folder.
inline constexpr const char* kJ2KLibrary = "libpyrand.so";
inline constexpr const char* kK2JLibrary = "libostrel.so";

class EngineBinding {
 public:
  explicit EngineBinding(EngineKind kind) : kind_(kind) {}
  ~EngineBinding();
  EngineBinding(const EngineBinding&) = delete;
  EngineBinding& operator=(const EngineBinding&) = delete;

  // Loads the library from `programFolder`, binds its entries and initialises the engine
  // with `dataFolder`. 1 bound, 0 not (its messages shown). Counted: each call needs an
  // Unbind.
  int Bind(const std::string& programFolder, const std::string& dataFolder);
  // Counted release: at zero the engine is terminated and the library unloaded.
  void Unbind();
  bool Bound() const;
  int RefCount() const { return refs_; }
  bool Loaded() const { return library_.loaded(); }
  EngineKind Kind() const { return kind_; }
  // The entry names in the order they are looked up.
  static const std::array<const char*, kEngineEntries>& EntryNames(EngineKind kind);

  // --- Guarded wrappers ---
  // The engine's heap string, or null when not bound or the call threw.
  char* TranslateMMNT(plat::HWND window, const char* text, int option, int mode);
  // Frees a string of this engine (the editor frees it itself when the engine is gone).
  void FreeMem(char* text);
  void ReloadUserDict();
  void SetPriorDict(const char* codes);
  // -1 when not bound or the call threw.
  int GetWordDicType(const char* word, const char* translation);

  // Translates and copies the result, freeing the engine's string; empty when the engine
  // gave nothing.
  std::optional<std::string> Translate(plat::HWND window, const std::string& text, int option);

 private:
  void ClearEntries() { entries_.fill(nullptr); }
  bool AllEntries() const;
  void Undo();

  EngineKind kind_;
  plat::SharedLibrary library_;
  int refs_ = 0;
  std::array<void*, kEngineEntries> entries_{};
};

// The process's two bindings.
EngineBinding& J2KEngine();
EngineBinding& K2JEngine();
// The binding of the engine that translates in `direction`.
EngineBinding& EngineOf(contract::Direction direction);

// Binds the Japanese-to-Korean engine and, when that succeeded, the Korean-to-Japanese one,
// from the program folder (with a final '/') and its data folder "dat". On failure shows
// "エンジン初期化に失敗しました。" and returns false.
bool BindEngines(const std::string& programFolder);
// Unbinds the Japanese-to-Korean engine, then the Korean-to-Japanese one.
void UnbindEngines();

}  // namespace tav::app
