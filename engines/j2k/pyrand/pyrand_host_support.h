// A host of libpyrand.so for tests: loads the library at run time and binds its entries by
// name, and a fixture that initialises the engine on a data folder of its own with a small
// dictionary.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

struct Api {
  J2K_Initialize_t Initialize;
  J2K_InitializeEx_t InitializeEx;
  J2K_Terminate_t Terminate;
  J2K_TranslateMM_t TranslateMM;
  J2K_TranslateMMEx_t TranslateMMEx;
  J2K_TranslateFM_t TranslateFM;
  J2K_TranslateMMNT_t TranslateMMNT;
  J2K_TranslateChat_t TranslateChat;
  J2K_StopTranslation_t StopTranslation;
  J2K_FreeMem_t FreeMem;
  J2K_SetWord_t SetWord;
  J2K_ReloadUserDict_t ReloadUserDict;
  J2K_SetPriorDict_t SetPriorDict;
  J2K_GetPriorDict_t GetPriorDict;
  J2K_GetProperty_t GetProperty;
  J2K_SetProperty_t SetProperty;
  J2K_InsertUserRecord_t InsertUserRecord;
  J2K_ModifyUserRecord_t ModifyUserRecord;
  J2K_DeleteUserRecord_t DeleteUserRecord;
  J2K_GetUsrDictList_t GetUsrDictList;
  J2K_GetWordDicType_t GetWordDicType;
  J2K_GenSrc_t GenSrc;
  J2K_GenDic_t GenDic;
  J2K_SetField_t SetField;
  J2K_SetHnj2han_t SetHnj2han;
  J2K_SetDelJPN_t SetDelJPN;
  J2K_SetJWin_t SetJWin;
  J2K_Code_DetectHTMLFile_t DetectHtml;
};

inline plat::SharedLibrary& Library() {
  static plat::SharedLibrary lib;
  return lib;
}

inline Api& Bound() {
  static Api api{};
  static bool done = false;
  if (done) return api;
  done = true;
  plat::SharedLibrary& lib = Library();
  if (!lib.Load(TAV_BIN_DIR, "libpyrand.so")) return api;
  bool ok = true;
#define BIND(field, name) ok = lib.Bind(name, api.field) && ok
  BIND(Initialize, "J2K_Initialize");
  BIND(InitializeEx, "J2K_InitializeEx");
  BIND(Terminate, "J2K_Terminate");
  BIND(TranslateMM, "J2K_TranslateMM");
  BIND(TranslateMMEx, "J2K_TranslateMMEx");
  BIND(TranslateFM, "J2K_TranslateFM");
  BIND(TranslateMMNT, "J2K_TranslateMMNT");
  BIND(TranslateChat, "J2K_TranslateChat");
  BIND(StopTranslation, "J2K_StopTranslation");
  BIND(FreeMem, "J2K_FreeMem");
  BIND(SetWord, "J2K_SetWord");
  BIND(ReloadUserDict, "J2K_ReloadUserDict");
  BIND(SetPriorDict, "J2K_SetPriorDict");
  BIND(GetPriorDict, "J2K_GetPriorDict");
  BIND(GetProperty, "J2K_GetProperty");
  BIND(SetProperty, "J2K_SetProperty");
  BIND(InsertUserRecord, "J2K_InsertUserRecord");
  BIND(ModifyUserRecord, "J2K_ModifyUserRecord");
  BIND(DeleteUserRecord, "J2K_DeleteUserRecord");
  BIND(GetUsrDictList, "J2K_GetUsrDictList");
  BIND(GetWordDicType, "J2K_GetWordDicType");
  BIND(GenSrc, "J2K_GenSrc");
  BIND(GenDic, "J2K_GenDic");
  BIND(SetField, "J2K_SetField");
  BIND(SetHnj2han, "J2K_SetHnj2han");
  BIND(SetDelJPN, "J2K_SetDelJPN");
  BIND(SetJWin, "J2K_SetJWin");
  BIND(DetectHtml, "Code_DetectHTMLFile");
#undef BIND
  if (!ok) api = Api{};
  return api;
}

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

class Pyrand : public ::testing::Test {
 protected:
  void SetUp() override {
    api = &Bound();
    ASSERT_NE(api->Initialize, nullptr) << "libpyrand.so not loaded: " << Library().error();
    dataDir = fs::temp_directory_path() /
              ("pyrand_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dataDir);
    j2k::test::WriteDictionary(dataDir.string() + "/", FixtureEntries());
  }
  void TearDown() override {
    if (api != nullptr && api->Terminate != nullptr) api->Terminate();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  // The folder as the editor passes it, without a final separator.
  bool Init() { return api->InitializeEx(dataDir.string().c_str()) != 0; }
  std::string Take(char* p) {
    if (p == nullptr) return "<null>";
    std::string s = p;
    api->FreeMem(p);
    return s;
  }
  std::string Translate(const std::string& text, plat::HWND window = 0, int option = 0) {
    return Take(api->TranslateMMNT(window, text.c_str(), option, 0));
  }

  Api* api = nullptr;
  fs::path dataDir;
};

}  // namespace pyrand_test
