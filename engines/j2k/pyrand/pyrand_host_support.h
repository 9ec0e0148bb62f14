// A host of libpyrand.so for tests: its entries bound by name, and a fixture that initialises
// the engine on a data folder of its own with a small dictionary.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engines/common/engine_host_support.h"
#include "engines/common/engine_notify.h"
#include "engines/common/notification_recorder.h"
#include "engines/j2k/dict/test_support.h"
#include "engines/j2k/include/j2k_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace pyrand_test {

namespace fs = std::filesystem;

using tav::test::Note;
using tav::test::Recorder;

// The entries of libpyrand.so.
struct Api {
#define PYRAND_ENTRY(name) J2K_##name##_t name;
  TAV_SHARED_ENGINE_ENTRIES(PYRAND_ENTRY)
#undef PYRAND_ENTRY
  J2K_TranslateFM_t TranslateFM;
  J2K_SetWord_t SetWord;
  J2K_Code_DetectHTMLFile_t DetectHtml;

  static constexpr const char* kLibrary = "libpyrand.so";
  static constexpr const char* kFolderPrefix = "pyrand_test_";
  static bool Bind(plat::SharedLibrary& lib, Api& api) {
    bool ok = true;
#define PYRAND_BIND(name) ok = lib.Bind("J2K_" #name, api.name) && ok;
    TAV_SHARED_ENGINE_ENTRIES(PYRAND_BIND)
#undef PYRAND_BIND
    ok = lib.Bind("J2K_TranslateFM", api.TranslateFM) && ok;
    ok = lib.Bind("J2K_SetWord", api.SetWord) && ok;
    return lib.Bind("Code_DetectHTMLFile", api.DetectHtml) && ok;
  }
};

inline std::string Ks(const char* s) { return plat::Utf8ToKs(s); }
inline std::string Sjis(const char* s) { return plat::Utf8ToSjis(s); }

// The fixture dictionary: a few everyday words with their Korean.
inline std::vector<j2k::test::Entry> FixtureEntries() {
  return {
      {Sjis("私"), Ks("저"), "A100", "", "", "GN", ""},
      {Sjis("は"), Ks("(은)는"), "J200", "", "Wa", "GN", ""},
      {Sjis("学生"), Ks("학생"), "A100", "", "", "GN", ""},
      {Sjis("です"), Ks("입니다"), "J200", "", "", "GN", ""},
      {Sjis("学"), Ks("학"), "A100", "", "", "GN", ""},
      {Sjis("本"), Ks("책"), "A100", "", "", "GN", ""},
      {Sjis("本"), Ks("근본"), "A100", "", "", "GN", ""},
  };
}

class Pyrand : public tav::test::EngineHostTest<Api> {
 protected:
  void WriteData(const std::string& folder) override {
    j2k::test::WriteDictionary(folder, FixtureEntries());
  }
};

}  // namespace pyrand_test
