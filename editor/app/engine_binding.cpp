// Loading the two engine libraries from the program folder and binding their entries.
#include "editor/app/engine_binding.h"

#include <cstdlib>
#include <cstring>

#include "engines/j2k/include/j2k_api.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/message_box.h"

namespace tav::app {
namespace {

// The position of a name here is the index of its pointer in entries_, so the Slot values and
// WordDicTypeSlot depend on this order. Moving a name without changing them would send a call to a
// different function, with no error at load time.
constexpr std::array<const char*, kEngineEntries> kJ2KNames = {
    "J2K_Initialize",       "J2K_InitializeEx",     "J2K_TranslateMM",
    "J2K_TranslateMMNT",    "J2K_StopTranslation",  "J2K_Terminate",
    "J2K_FreeMem",          "J2K_ReloadUserDict",   "J2K_SetPriorDict",
    "J2K_GetPriorDict",     "J2K_SetProperty",      "J2K_GetProperty",
    "J2K_DeleteUserRecord", "J2K_InsertUserRecord", "J2K_ModifyUserRecord",
    "J2K_GetUsrDictList",   "J2K_GetWordDicType"};
// The first twelve names match the other table slot for slot. From index 12 on they differ: the
// dictionary-type entry comes first here and last there.
constexpr std::array<const char*, kEngineEntries> kK2JNames = {
    "K2J_Initialize",       "K2J_InitializeEx",     "K2J_TranslateMM",
    "K2J_TranslateMMNT",    "K2J_StopTranslation",  "K2J_Terminate",
    "K2J_FreeMem",          "K2J_ReloadUserDict",   "K2J_SetPriorDict",
    "K2J_GetPriorDict",     "K2J_SetProperty",      "K2J_GetProperty",
    "K2J_GetWordDicType",   "K2J_DeleteUserRecord", "K2J_InsertUserRecord",
    "K2J_ModifyUserRecord", "K2J_GetUsrDictList"};

// Slots of the entries the editor calls (both tables keep these in the same places but for
// the dictionary-type entry).
enum Slot : int {
  kInitializeEx = 1,
  kTranslateMMNT = 3,
  kTerminate = 5,
  kFreeMem = 6,
  kReloadUserDict = 7,
  kSetPriorDict = 8,
};
// Index 12 of the Japanese-to-Korean table is the entry that deletes a user record, so using one
// fixed slot for both engines would call that with a word and its translation.
int WordDicTypeSlot(EngineKind kind) { return kind == EngineKind::kJapaneseToKorean ? 16 : 12; }

void Box(const char* text, const char* caption, unsigned type = plat::MB_OK) {
  plat::MessageBox(0, text, caption, type, 65001);
}

// Both engines' entries have the same shapes where the editor calls them.
using InitializeExFn = int (*)(const char*);
using TerminateFn = int (*)();
using TranslateFn = char* (*)(std::uint32_t, const char*, int, int);
using FreeFn = void (*)(void*);
using ReloadFn = void (*)();
using PriorFn = void (*)(const char*);
using DicTypeFn = int (*)(const char*, const char*);

// Nothing checks Fn against the real entry. Each alias above must match the library's signature,
// or the call is undefined behaviour.
template <class Fn>
Fn As(void* p) {
  return reinterpret_cast<Fn>(p);
}

}  // namespace

const std::array<const char*, kEngineEntries>& EngineBinding::EntryNames(EngineKind kind) {
  return kind == EngineKind::kJapaneseToKorean ? kJ2KNames : kK2JNames;
}

EngineBinding::~EngineBinding() {
  // The process ends: an engine still bound is left to the loader.
}

// One missing entry counts as none bound, so the wrappers can index any slot after Bound() without
// a null check of their own.
bool EngineBinding::AllEntries() const {
  for (void* p : entries_)
    if (!p) return false;
  return true;
}

bool EngineBinding::Bound() const { return library_.loaded() && AllEntries(); }

int EngineBinding::Bind(const std::string& programFolder, const std::string& dataFolder) {
  const bool j2k = kind_ == EngineKind::kJapaneseToKorean;
  try {
    // Counted before anything can fail, so a call that returns 0 because the library is absent or
    // already loaded still holds a count until its Unbind.
    ++refs_;
    if (library_.loaded()) {
      if (j2k) Box("hPyrandDll==NULL", "");
      return 0;
    }
    ClearEntries();
    // Only the program folder is searched, by absolute path: never the library search path.
    if (!library_.Load(programFolder, j2k ? kJ2KLibrary : kK2JLibrary)) {
      Box(j2k ? "Not found \"Pyrand.Dll\" " : "Not found \"Ostrel.Dll\" ", "Error");
      return 0;
    }
    const auto& names = EntryNames(kind_);
    for (int i = 0; i < kEngineEntries; ++i) entries_[i] = library_.Entry(names[i]);
    if (!AllEntries()) {
      if (!j2k) Box(" Initialize Error Ostrel.", "Error");
      // Gives back the count taken above. The caller's own Unbind then takes it from 0 to -1,
      // which Undo sets back to 0.
      Undo();
      return 0;
    }
    if (As<InitializeExFn>(entries_[kInitializeEx])(dataFolder.c_str()) == 0) {
      Box(j2k ? " Initialize Error Pyrand." : " Initialize Error Ostrel.", "Error");
      Undo();
      return 0;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

void EngineBinding::Unbind() { Undo(); }

void EngineBinding::Undo() {
  // Other holders remain, so the engine stays initialised and its entries stay usable.
  if (--refs_ > 0) return;
  if (refs_ < 0) refs_ = 0;
  if (library_.loaded() && AllEntries()) {
    bool raised = false;
    try {
      As<TerminateFn>(entries_[kTerminate])();
    } catch (...) {
      raised = true;
    }
    // When terminating threw, the library stays loaded while the entries are still cleared:
    // Loaded() remains true but Bound() is false, and a later Bind is refused.
    if (!raised) library_.Unload();
  } else if (library_.loaded()) {
    // A library without all its entries was never initialised: nothing holds it.
    library_.Unload();
  }
  ClearEntries();
}

char* EngineBinding::TranslateMMNT(plat::HWND window, const char* text, int option, int mode) {
  if (!Bound()) return nullptr;
  try {
    return As<TranslateFn>(entries_[kTranslateMMNT])(window, text, option, mode);
  } catch (...) {
    return nullptr;
  }
}

void EngineBinding::FreeMem(char* text) {
  // Null is accepted, so a failed translation's result can be passed straight in. While bound, the
  // string must go back through the engine that made it, not through the other binding.
  if (!text) return;
  if (!Bound()) {
    std::free(text);
    return;
  }
  try {
    As<FreeFn>(entries_[kFreeMem])(text);
  } catch (...) {
  }
}

void EngineBinding::ReloadUserDict() {
  if (!Bound()) return;
  try {
    As<ReloadFn>(entries_[kReloadUserDict])();
  } catch (...) {
  }
}

void EngineBinding::SetPriorDict(const char* codes) {
  if (!Bound() || !codes) return;
  try {
    As<PriorFn>(entries_[kSetPriorDict])(codes);
  } catch (...) {
  }
}

int EngineBinding::GetWordDicType(const char* word, const char* translation) {
  // A null word or translation gives the same -1 as an unbound engine, so a caller can't tell
  // these cases apart.
  if (!Bound() || !word || !translation) return -1;
  try {
    return As<DicTypeFn>(entries_[WordDicTypeSlot(kind_)])(word, translation);
  } catch (...) {
    return -1;
  }
}

std::optional<std::string> EngineBinding::Translate(plat::HWND window, const std::string& text,
                                                    int option) {
  char* result = TranslateMMNT(window, text.c_str(), option, 0);
  if (!result) return std::nullopt;
  // The copy must come before FreeMem, because the engine's buffer is gone after it. The text is
  // passed as a C string, so the engine sees it only up to an embedded zero byte.
  std::string copy(result);
  FreeMem(result);
  return copy;
}

EngineBinding& J2KEngine() {
  // Built on the first call and kept for the rest of the process, so every caller shares one
  // reference count.
  static EngineBinding binding(EngineKind::kJapaneseToKorean);
  return binding;
}

EngineBinding& K2JEngine() {
  static EngineBinding binding(EngineKind::kKoreanToJapanese);
  return binding;
}

EngineBinding& EngineOf(contract::Direction direction) {
  return direction == contract::Direction::kKoreanToJapanese ? K2JEngine() : J2KEngine();
}

bool BindEngines(const std::string& programFolder) {
  std::string folder = programFolder;
  // "/opt/app" becomes "/opt/app/", which gives the data folder "/opt/app/dat". An empty folder
  // stays empty, and the data folder is then the relative "dat".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string data = folder + "dat";
  // The && stops at the first failure. If only the second engine fails, the first stays bound
  // until UnbindEngines.
  const bool ok = J2KEngine().Bind(folder, data) && K2JEngine().Bind(folder, data);
  if (!ok)
    Box("エンジン初期化に失敗しました。", "エンジン初期化", plat::MB_OK | plat::MB_ICONERROR);
  return ok;
}

void UnbindEngines() {
  // Works after a partial BindEngines too: an engine that was never tried goes from 0 to -1 and
  // back to 0, with no library to unload.
  J2KEngine().Unbind();
  K2JEngine().Unbind();
}

}  // namespace tav::app
