// The exported functions of libostrel.so: each forwards to the one engine object of the
// process and turns every failure into its documented return value.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engines/common/engine_life.h"
#include "engines/common/engine_notify.h"
#include "engines/k2j/include/k2j_api.h"
#include "engines/k2j/ostrel/engine.h"

// The public header gives hosts the same notification codes the engine sends.
static_assert(static_cast<int>(K2J_TRN_LINE1) == static_cast<int>(tav::TRN_LINE1));
// Both sides are cast to int, so the numbers are compared whatever types the two headers use.
// Renumbering a code in one header alone stops the build instead of sending hosts a code they
// misread.
static_assert(static_cast<int>(K2J_TRN_START) == static_cast<int>(tav::TRN_START));
static_assert(static_cast<int>(K2J_TRN_END) == static_cast<int>(tav::TRN_END));
static_assert(static_cast<int>(K2J_TRN_PROGRESS) == static_cast<int>(tav::TRN_PROGRESS));
static_assert(static_cast<int>(K2J_TRN_SENTENCE) == static_cast<int>(tav::TRN_SENTENCE));
static_assert(static_cast<int>(K2J_TRN_STOPPED) == static_cast<int>(tav::TRN_STOPPED));
static_assert(static_cast<int>(K2J_TRN_SOURCE) == static_cast<int>(tav::TRN_SOURCE));
static_assert(static_cast<int>(K2J_TRN_TOKENS) == static_cast<int>(tav::TRN_TOKENS));
static_assert(static_cast<int>(K2J_TRN_TOKEN_DONE) == static_cast<int>(tav::TRN_TOKEN_DONE));
static_assert(static_cast<int>(K2J_TRN_POSMAP) == static_cast<int>(tav::TRN_POSMAP));

// Hosts look the entries up by their plain names, which extern "C" keeps free of C++ mangling;
// default visibility puts them in the library's export table.
#define K2J_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

tav::EngineLife g_life;

// Runs fn on the engine in g_life, or returns none when there is no engine. R is deduced from
// none, so entries with a pointer or non-int result name it: a bare nullptr would make R
// std::nullptr_t.
template <typename R, typename Fn>
R WithEngine(R none, Fn&& fn) {
  return tav::WithEngine<CK2J_Engine>(g_life, none, std::forward<Fn>(fn));
}

using tav::Guard;
using tav::HeapCopy;
std::string Text(const char* s) { return tav::ArgText(s); }

// folder is read only when ex is true, so K2J_Initialize can pass nullptr. While an engine exists,
// a further call returns the first result and builds nothing.
int Initialize(const char* folder, bool ex) {
  return g_life.Initialize([&](int* result) {
    auto made = std::make_unique<CK2J_Engine>();
    *result = ex ? made->K2J_InitializeEx(folder) : made->K2J_Initialize();
    // The engine is handed over even when *result is 0. After a failed initialisation a
    // translation therefore yields an empty text rather than nullptr, and K2J_Terminate still has
    // an engine to destroy.
    return made;
  });
}

int Terminate() { return g_life.Terminate(); }

}  // namespace

K2J_ENTRY int K2J_Initialize(void) {
  return Guard(0, [] { return Initialize(nullptr, false); });
}

K2J_ENTRY int K2J_InitializeEx(const char* folder) {
  return Guard(0, [&] { return Initialize(folder, true); });
}

// Needs no engine, so a host can ask why a call failed before or after initialisation.
K2J_ENTRY const char* K2J_GetLastError(void) { return tav::LastFailure(); }

// Running jobs finish and send their end notification before this returns. The result is 0 with or
// without an engine, so 0 is no sign of failure here.
K2J_ENTRY int K2J_Terminate(void) {
  return Guard(0, [] { return Terminate(); });
}

// The false means the result is not kept: the text reaches the window sentence by sentence. An
// empty text also gives job 0, so 0 does not always mean an error.
K2J_ENTRY K2J_Job K2J_TranslateMM(K2J_Window window, const char* text) {
  return WithEngine<K2J_Job>(
      0, [&](CK2J_Engine* e) { return e->K2J_TranslateMM(window, Text(text), false); });
}

// With true the whole result is kept and arrives with TRN_END as job number, "@@" and text: job 7
// would end with "7@@ソウル".
K2J_ENTRY K2J_Job K2J_TranslateMMEx(K2J_Window window, const char* text) {
  return WithEngine<K2J_Job>(
      0, [&](CK2J_Engine* e) { return e->K2J_TranslateMM(window, Text(text), true); });
}

// Returns a heap copy that the host must release with K2J_FreeMem. A posMapOption of 1 adds a
// word's other senses to the position map; 0 leaves them out.
K2J_ENTRY char* K2J_TranslateMMNT(K2J_Window window, const char* text, int posMapOption,
                                  int /*unused*/) {
  return WithEngine<char*>(nullptr, [&](CK2J_Engine* e) {
    return HeapCopy(e->K2J_TranslateMM_NoThread(window, Text(text), posMapOption));
  });
}

K2J_ENTRY char* K2J_TranslateChat(const char* text) {
  return WithEngine<char*>(nullptr, [&](CK2J_Engine* e) {
    return HeapCopy(e->K2J_TranslateMM_NoThread(0, Text(text), 0));
  });
}

K2J_ENTRY char* ZUVK2J_Translate(const char* text) {
  return WithEngine<char*>(nullptr,
                           [&](CK2J_Engine* e) { return HeapCopy(e->ZUVK2J_Translate(Text(text))); });
}

// Job 0 stops everything and returns 1; a job that is unknown or has already ended returns 0.
K2J_ENTRY int K2J_StopTranslation(K2J_Job job) {
  return WithEngine(0, [&](CK2J_Engine* e) { return e->K2J_StopTranslation(job); });
}

// Pairs with HeapCopy, so the block is freed by the same C runtime that allocated it. It accepts
// null and works after K2J_Terminate.
K2J_ENTRY void K2J_FreeMem(void* text) { std::free(text); }

K2J_ENTRY void K2J_ReloadUserDict(void) {
  WithEngine(0, [](CK2J_Engine* e) {
    e->K2J_ReloadUserDict();
    // WithEngine must return an R, so void calls supply a dummy 0, which is dropped.
    return 0;
  });
}

K2J_ENTRY void K2J_SetPriorDict(const char* list) {
  WithEngine(0, [&](CK2J_Engine* e) {
    e->K2J_SetUserPriorDict(Text(list));
    return 0;
  });
}

// The outer Guard is needed because HeapCopy runs after WithEngine has returned, where a failed
// allocation would otherwise escape into C code.
K2J_ENTRY char* K2J_GetPriorDict(void) {
  return Guard<char*>(nullptr, []() -> char* {
    std::string list = WithEngine(std::string(),
                                  [](CK2J_Engine* e) { return e->K2J_GetUserPriorDict(); });
    // An empty list, which is also what a missing engine gives, is reported as "GN" rather than as
    // nullptr.
    return HeapCopy(list.empty() ? "GN" : list);
  });
}

K2J_ENTRY unsigned char K2J_GetProperty(int id, void* value, int size) {
  return WithEngine<unsigned char>(
      0, [&](CK2J_Engine* e) { return e->K2J_GetProperty(id, value, size) ? 1 : 0; });
}

K2J_ENTRY unsigned char K2J_SetProperty(int id, void* value, int size) {
  return WithEngine<unsigned char>(
      0, [&](CK2J_Engine* e) { return e->K2J_SetProperty(id, value, size) ? 1 : 0; });
}

// A record with an unterminated field, or one whose save fails, returns 0 and leaves the list as
// it was.
K2J_ENTRY int K2J_InsertUserRecord(const K2J_UserRecord* record) {
  return WithEngine(0, [&](CK2J_Engine* e) { return e->K2J_InsertUserDict(record); });
}

// Inserting a source that is already stored replaces its translation, as when 서울 goes from 京城 to
// 漢城, so both entries share one path.
K2J_ENTRY int K2J_ModifyUserRecord(const K2J_UserRecord* record) {
  return K2J_InsertUserRecord(record);
}

K2J_ENTRY int K2J_DeleteUserRecord(const char* source) {
  return WithEngine(0, [&](CK2J_Engine* e) { return e->K2J_DeleteUserDict(source); });
}

// This is the engine's own list, not a heap copy, so it must not go to K2J_FreeMem.
K2J_ENTRY const K2J_UserDictList* K2J_GetUsrDictList(void) {
  return WithEngine<const K2J_UserDictList*>(
      nullptr, [](CK2J_Engine* e) { return e->K2J_GetUsrDictList(); });
}

K2J_ENTRY int K2J_GetWordDicType(const char* word, const char* translation) {
  return WithEngine(
      -1, [&](CK2J_Engine* e) { return e->K2J_GetWordDicType(Text(word), Text(translation)); });
}

K2J_ENTRY void K2J_GenSrc(void) {
  WithEngine(0, [](CK2J_Engine* e) {
    e->K2J_GenSrc();
    return 0;
  });
}

K2J_ENTRY void K2J_GenDic(void) {
  WithEngine(0, [](CK2J_Engine* e) {
    e->K2J_GenDic();
    return 0;
  });
}

// Settings the engine accepts and ignores.
K2J_ENTRY void K2J_SetField(int) {}
K2J_ENTRY void K2J_SetHnj2han(int) {}
K2J_ENTRY void K2J_SetDelJPN(int) {}
K2J_ENTRY void K2J_SetJWin(int) {}

K2J_ENTRY std::int16_t GetAnalCnt(void) {
  return WithEngine<std::int16_t>(0, [](CK2J_Engine* e) { return e->GetAnalCnt(); });
}

K2J_ENTRY const char* GetAnalText(int index) {
  return WithEngine<const char*>(nullptr, [&](CK2J_Engine* e) { return e->GetAnalText(index); });
}

K2J_ENTRY const char* GetWordText(int index) {
  return WithEngine<const char*>(nullptr, [&](CK2J_Engine* e) { return e->GetWordText(index); });
}

// Without an engine *result is not written, so a host should preset it: a -5 set beforehand is
// still -5 afterwards.
K2J_ENTRY void Code_DetectHTMLFile(const char* source, const char* target, int flag, int* result) {
  WithEngine(0, [&](CK2J_Engine* e) {
    e->Code_DetectHTMLFile(source, target, flag, result);
    return 0;
  });
}
