// A host of libostrel.so for tests: loads the library at run time and binds its entries by
// name, a window that records the notifications, and a fixture that initialises the engine on
// a data folder of its own.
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

struct Api {
  K2J_Initialize_t Initialize;
  K2J_InitializeEx_t InitializeEx;
  K2J_Terminate_t Terminate;
  K2J_TranslateMM_t TranslateMM;
  K2J_TranslateMMEx_t TranslateMMEx;
  K2J_TranslateMMNT_t TranslateMMNT;
  K2J_TranslateChat_t TranslateChat;
  ZUVK2J_Translate_t Zuv;
  K2J_StopTranslation_t StopTranslation;
  K2J_FreeMem_t FreeMem;
  K2J_ReloadUserDict_t ReloadUserDict;
  K2J_SetPriorDict_t SetPriorDict;
  K2J_GetPriorDict_t GetPriorDict;
  K2J_GetProperty_t GetProperty;
  K2J_SetProperty_t SetProperty;
  K2J_InsertUserRecord_t InsertUserRecord;
  K2J_ModifyUserRecord_t ModifyUserRecord;
  K2J_DeleteUserRecord_t DeleteUserRecord;
  K2J_GetUsrDictList_t GetUsrDictList;
  K2J_GetWordDicType_t GetWordDicType;
  K2J_GenSrc_t GenSrc;
  K2J_GenDic_t GenDic;
  K2J_SetField_t SetField;
  K2J_SetHnj2han_t SetHnj2han;
  K2J_SetDelJPN_t SetDelJPN;
  K2J_SetJWin_t SetJWin;
  GetAnalCnt_t AnalCnt;
  GetAnalText_t AnalText;
  GetWordText_t WordText;
  Code_DetectHTMLFile_t DetectHtml;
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
  if (!lib.Load(TAV_BIN_DIR, "libostrel.so")) return api;
  bool ok = true;
#define BIND(field, name) ok = lib.Bind(name, api.field) && ok
  BIND(Initialize, "K2J_Initialize");
  BIND(InitializeEx, "K2J_InitializeEx");
  BIND(Terminate, "K2J_Terminate");
  BIND(TranslateMM, "K2J_TranslateMM");
  BIND(TranslateMMEx, "K2J_TranslateMMEx");
  BIND(TranslateMMNT, "K2J_TranslateMMNT");
  BIND(TranslateChat, "K2J_TranslateChat");
  BIND(Zuv, "ZUVK2J_Translate");
  BIND(StopTranslation, "K2J_StopTranslation");
  BIND(FreeMem, "K2J_FreeMem");
  BIND(ReloadUserDict, "K2J_ReloadUserDict");
  BIND(SetPriorDict, "K2J_SetPriorDict");
  BIND(GetPriorDict, "K2J_GetPriorDict");
  BIND(GetProperty, "K2J_GetProperty");
  BIND(SetProperty, "K2J_SetProperty");
  BIND(InsertUserRecord, "K2J_InsertUserRecord");
  BIND(ModifyUserRecord, "K2J_ModifyUserRecord");
  BIND(DeleteUserRecord, "K2J_DeleteUserRecord");
  BIND(GetUsrDictList, "K2J_GetUsrDictList");
  BIND(GetWordDicType, "K2J_GetWordDicType");
  BIND(GenSrc, "K2J_GenSrc");
  BIND(GenDic, "K2J_GenDic");
  BIND(SetField, "K2J_SetField");
  BIND(SetHnj2han, "K2J_SetHnj2han");
  BIND(SetDelJPN, "K2J_SetDelJPN");
  BIND(SetJWin, "K2J_SetJWin");
  BIND(AnalCnt, "GetAnalCnt");
  BIND(AnalText, "GetAnalText");
  BIND(WordText, "GetWordText");
  BIND(DetectHtml, "Code_DetectHTMLFile");
#undef BIND
  if (!ok) api = Api{};
  return api;
}

using tav::test::Note;
using tav::test::Recorder;

inline std::string Ks(const char* s) { return plat::Utf8ToKs(s); }
inline std::string Sjis(const char* s) { return plat::Utf8ToSjis(s); }

class Ostrel : public ::testing::Test {
 protected:
  void SetUp() override {
    api = &Bound();
    ASSERT_NE(api->Initialize, nullptr) << "libostrel.so not loaded: " << Library().error();
    dataDir = fs::temp_directory_path() /
              ("ostrel_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dataDir);
    k2j::test::WriteDictionary(dataDir.string() + "/", Entries());
  }
  virtual std::vector<k2j::test::Entry> Entries() {
    return {
        {Ks("한국"), Sjis("韓国"), "KA10", "", "", "", 0},
        {Ks("부탁"), Sjis("くださいか"), "KA10", "", "", "", 0},
        {Ks("사과"), Sjis("りんご"), "KA10", "", "", "", 0},
        {Ks("사과"), Sjis("謝罪"), "KA10", "", "", "", 0},
    };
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

}  // namespace ostrel_test
