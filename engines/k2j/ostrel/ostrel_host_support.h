// A host of libostrel.so for tests: its entries bound by name, and a fixture that initialises
// the engine on a data folder of its own with a small dictionary.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engines/common/engine_host_support.h"
#include "engines/common/notification_recorder.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/include/k2j_api.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/shared_library.h"

namespace ostrel_test {

namespace fs = std::filesystem;

// The entries of libostrel.so.
struct Api {
// Turns each name in the shared list into a function pointer: Initialize becomes "K2J_Initialize_t
// Initialize;". Bind expands the same list, so fields and bindings stay in step.
#define OSTREL_ENTRY(name) K2J_##name##_t name;
  TAV_SHARED_ENGINE_ENTRIES(OSTREL_ENTRY)
#undef OSTREL_ENTRY
  ZUVK2J_Translate_t Zuv;
  // These exports lack the K2J_ prefix that the macro adds, so each needs its own line here and in
  // Bind.
  GetAnalCnt_t AnalCnt;
  GetAnalText_t AnalText;
  GetWordText_t WordText;
  Code_DetectHTMLFile_t DetectHtml;

  static constexpr const char* kLibrary = "libostrel.so";
  static constexpr const char* kFolderPrefix = "ostrel_test_";
  static bool Bind(plat::SharedLibrary& lib, Api& api) {
    bool ok = true;
// lib.Bind stands before "&& ok" so that it runs even after an earlier failure; the other way
// round, one missing name would leave all later pointers unbound.
#define OSTREL_BIND(name) ok = lib.Bind("K2J_" #name, api.name) && ok;
    TAV_SHARED_ENGINE_ENTRIES(OSTREL_BIND)
#undef OSTREL_BIND
    ok = lib.Bind("ZUVK2J_Translate", api.Zuv) && ok;
    ok = lib.Bind("GetAnalCnt", api.AnalCnt) && ok;
    ok = lib.Bind("GetAnalText", api.AnalText) && ok;
    ok = lib.Bind("GetWordText", api.WordText) && ok;
    return lib.Bind("Code_DetectHTMLFile", api.DetectHtml) && ok;
  }
};

using tav::test::Note;
using tav::test::Recorder;

// Test literals are UTF-8, while the engine reads KS text and writes Shift_JIS. Position maps
// count those bytes: 서울 is 4, ソウル is 6.
inline std::string Ks(const char* s) { return plat::Utf8ToKs(s); }
inline std::string Sjis(const char* s) { return plat::Utf8ToSjis(s); }

class Ostrel : public tav::test::EngineHostTest<Api> {
 protected:
  void WriteData(const std::string& folder) override {
    k2j::test::WriteDictionary(folder, Entries());
  }
  // Virtual so that a derived fixture can swap the dictionary. 사과 appears twice to give a second
  // sense for the position map, and 서울 is left out because tests expect its katakana reading.
  virtual std::vector<k2j::test::Entry> Entries() {
    return {
        {Ks("한국"), Sjis("韓国"), "KA10", "", "", "", 0},
        {Ks("부탁"), Sjis("くださいか"), "KA10", "", "", "", 0},
        {Ks("사과"), Sjis("りんご"), "KA10", "", "", "", 0},
        {Ks("사과"), Sjis("謝罪"), "KA10", "", "", "", 0},
    };
  }
};

}  // namespace ostrel_test
