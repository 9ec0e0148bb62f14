// The exported functions of libostrel.so: each forwards to the one engine object of the
// process and turns every failure into its documented return value.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engines/k2j/include/k2j_api.h"
#include "engines/k2j/ostrel/engine.h"

#define K2J_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

std::mutex g_lifeMutex;                     // Initialize and Terminate
std::atomic<CK2J_Engine*> g_engine{nullptr};
int g_initResult = 0;

char* HeapCopy(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p == nullptr) return nullptr;
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  return p;
}

std::string Text(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

template <typename R, typename Fn>
R Guard(R onFailure, Fn&& fn) {
  try {
    return fn();
  } catch (...) {
    return onFailure;
  }
}

int Initialize(const char* folder, bool ex) {
  std::lock_guard<std::mutex> lock(g_lifeMutex);
  if (g_initResult != 0) return g_initResult;
  CK2J_Engine* e = g_engine.load();
  if (e == nullptr) {
    e = new CK2J_Engine();
    g_engine = e;
  }
  g_initResult = ex ? e->K2J_InitializeEx(folder) : e->K2J_Initialize();
  return g_initResult;
}

}  // namespace

K2J_ENTRY int K2J_Initialize(void) {
  return Guard(0, [] { return Initialize(nullptr, false); });
}

K2J_ENTRY int K2J_InitializeEx(const char* folder) {
  return Guard(0, [&] { return Initialize(folder, true); });
}

K2J_ENTRY int K2J_Terminate(void) {
  return Guard(0, [] {
    std::lock_guard<std::mutex> lock(g_lifeMutex);
    CK2J_Engine* e = g_engine.exchange(nullptr);
    if (e != nullptr) {
      if (g_initResult != 0) e->K2J_Terminate();
      // Also after a failed initialisation: whatever it made goes with the engine.
      delete e;
    }
    g_initResult = 0;
    return 0;
  });
}

K2J_ENTRY K2J_Job K2J_TranslateMM(K2J_Window window, const char* text) {
  return Guard<K2J_Job>(0, [&] {
    CK2J_Engine* e = g_engine.load();
    return e != nullptr ? e->K2J_TranslateMM(window, Text(text), false) : 0;
  });
}

K2J_ENTRY K2J_Job K2J_TranslateMMEx(K2J_Window window, const char* text) {
  return Guard<K2J_Job>(0, [&] {
    CK2J_Engine* e = g_engine.load();
    return e != nullptr ? e->K2J_TranslateMM(window, Text(text), true) : 0;
  });
}

K2J_ENTRY char* K2J_TranslateMMNT(K2J_Window window, const char* text, int posMapOption,
                                  int /*unused*/) {
  return Guard<char*>(nullptr, [&]() -> char* {
    CK2J_Engine* e = g_engine.load();
    if (e == nullptr) return nullptr;
    return HeapCopy(e->K2J_TranslateMM_NoThread(window, Text(text), posMapOption));
  });
}

K2J_ENTRY char* K2J_TranslateChat(const char* text) {
  return Guard<char*>(nullptr, [&]() -> char* {
    CK2J_Engine* e = g_engine.load();
    if (e == nullptr) return nullptr;
    return HeapCopy(e->K2J_TranslateMM_NoThread(0, Text(text), 0));
  });
}

K2J_ENTRY char* ZUVK2J_Translate(const char* text) {
  return Guard<char*>(nullptr, [&]() -> char* {
    CK2J_Engine* e = g_engine.load();
    if (e == nullptr) return nullptr;
    return HeapCopy(e->ZUVK2J_Translate(Text(text)));
  });
}

K2J_ENTRY int K2J_StopTranslation(K2J_Job job) {
  return Guard(0, [&] {
    CK2J_Engine* e = g_engine.load();
    return e != nullptr ? e->K2J_StopTranslation(job) : 0;
  });
}

K2J_ENTRY void K2J_FreeMem(void* text) { std::free(text); }

K2J_ENTRY void K2J_ReloadUserDict(void) {
  Guard(0, [] {
    if (CK2J_Engine* e = g_engine.load()) e->K2J_ReloadUserDict();
    return 0;
  });
}

K2J_ENTRY void K2J_SetPriorDict(const char* list) {
  Guard(0, [&] {
    if (CK2J_Engine* e = g_engine.load()) e->K2J_SetUserPriorDict(Text(list));
    return 0;
  });
}

K2J_ENTRY char* K2J_GetPriorDict(void) {
  return Guard<char*>(nullptr, []() -> char* {
    CK2J_Engine* e = g_engine.load();
    std::string list = e != nullptr ? e->K2J_GetUserPriorDict() : std::string();
    return HeapCopy(list.empty() ? "GN" : list);
  });
}

K2J_ENTRY unsigned char K2J_GetProperty(int id, void* value, int size) {
  CK2J_Engine* e = g_engine.load();
  return e != nullptr && e->K2J_GetProperty(id, value, size) ? 1 : 0;
}

K2J_ENTRY unsigned char K2J_SetProperty(int id, void* value, int size) {
  CK2J_Engine* e = g_engine.load();
  return e != nullptr && e->K2J_SetProperty(id, value, size) ? 1 : 0;
}

K2J_ENTRY int K2J_InsertUserRecord(const K2J_UserRecord* record) {
  return Guard(0, [&] {
    CK2J_Engine* e = g_engine.load();
    return e != nullptr ? e->K2J_InsertUserDict(record) : 0;
  });
}

K2J_ENTRY int K2J_ModifyUserRecord(const K2J_UserRecord* record) {
  return K2J_InsertUserRecord(record);
}

K2J_ENTRY int K2J_DeleteUserRecord(const char* source) {
  return Guard(0, [&] {
    CK2J_Engine* e = g_engine.load();
    return e != nullptr ? e->K2J_DeleteUserDict(source) : 0;
  });
}

K2J_ENTRY const K2J_UserDictList* K2J_GetUsrDictList(void) {
  return Guard<const K2J_UserDictList*>(nullptr, []() -> const K2J_UserDictList* {
    CK2J_Engine* e = g_engine.load();
    return e != nullptr ? e->K2J_GetUsrDictList() : nullptr;
  });
}

K2J_ENTRY int K2J_GetWordDicType(const char* word, const char* translation) {
  return Guard(-1, [&] {
    CK2J_Engine* e = g_engine.load();
    return e != nullptr ? e->K2J_GetWordDicType(Text(word), Text(translation)) : -1;
  });
}

K2J_ENTRY void K2J_GenSrc(void) {
  Guard(0, [] {
    if (CK2J_Engine* e = g_engine.load()) e->K2J_GenSrc();
    return 0;
  });
}

K2J_ENTRY void K2J_GenDic(void) {
  Guard(0, [] {
    if (CK2J_Engine* e = g_engine.load()) e->K2J_GenDic();
    return 0;
  });
}

// Settings the engine accepts and ignores.
K2J_ENTRY void K2J_SetField(int) {}
K2J_ENTRY void K2J_SetHnj2han(int) {}
K2J_ENTRY void K2J_SetDelJPN(int) {}
K2J_ENTRY void K2J_SetJWin(int) {}

K2J_ENTRY std::int16_t GetAnalCnt(void) {
  CK2J_Engine* e = g_engine.load();
  return e != nullptr ? e->GetAnalCnt() : 0;
}

K2J_ENTRY const char* GetAnalText(int index) {
  CK2J_Engine* e = g_engine.load();
  return e != nullptr ? e->GetAnalText(index) : nullptr;
}

K2J_ENTRY const char* GetWordText(int index) {
  CK2J_Engine* e = g_engine.load();
  return e != nullptr ? e->GetWordText(index) : nullptr;
}

K2J_ENTRY void Code_DetectHTMLFile(const char* source, const char* target, int flag, int* result) {
  Guard(0, [&] {
    if (CK2J_Engine* e = g_engine.load()) e->Code_DetectHTMLFile(source, target, flag, result);
    return 0;
  });
}
