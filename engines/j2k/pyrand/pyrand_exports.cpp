// The exported functions of libpyrand.so: each forwards to the one engine object of the
// process and turns every failure into its documented return value.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engines/common/engine_life.h"
#include "engines/common/engine_notify.h"
#include "engines/j2k/include/j2k_api.h"
#include "engines/j2k/pyrand/engine.h"

// The public header gives hosts the same notification codes the engine sends.
static_assert(static_cast<int>(J2K_TRN_LINE1) == static_cast<int>(tav::TRN_LINE1));
// A code renumbered on one side only stops the build here, instead of reaching hosts as a
// different notification.
static_assert(static_cast<int>(J2K_TRN_START) == static_cast<int>(tav::TRN_START));
static_assert(static_cast<int>(J2K_TRN_END) == static_cast<int>(tav::TRN_END));
static_assert(static_cast<int>(J2K_TRN_PROGRESS) == static_cast<int>(tav::TRN_PROGRESS));
static_assert(static_cast<int>(J2K_TRN_SENTENCE) == static_cast<int>(tav::TRN_SENTENCE));
static_assert(static_cast<int>(J2K_TRN_STOPPED) == static_cast<int>(tav::TRN_STOPPED));
static_assert(static_cast<int>(J2K_TRN_SOURCE) == static_cast<int>(tav::TRN_SOURCE));
static_assert(static_cast<int>(J2K_TRN_TOKENS) == static_cast<int>(tav::TRN_TOKENS));
static_assert(static_cast<int>(J2K_TRN_TOKEN_DONE) == static_cast<int>(tav::TRN_TOKEN_DONE));
static_assert(static_cast<int>(J2K_TRN_POSMAP) == static_cast<int>(tav::TRN_POSMAP));

// C linkage keeps the names unmangled, so a host can bind them by plain text such as
// "J2K_InitializeEx"; default visibility exports them even when the library is built with hidden
// symbols.
#define J2K_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Shared by every entry that needs the engine: Initialize puts an engine in, WithEngine borrows it
// for one call and J2K_Terminate ends it.
tav::EngineLife g_life;

// R is deduced from none, the answer when there is no engine. A plain 0 would make R int, so
// entries returning another type name it, as in WithEngine<J2K_Job>(0, ...).
template <typename R, typename Fn>
R WithEngine(R none, Fn&& fn) {
  return tav::WithEngine<CJ2K_Engine>(g_life, none, std::forward<Fn>(fn));
}

using tav::Guard;
using tav::HeapCopy;
std::string Text(const char* s) { return tav::ArgText(s); }

// The folder is read only when ex is true.
int Initialize(const char* folder, bool ex) {
  return g_life.Initialize([&](int* result) {
    auto made = std::make_unique<CJ2K_Engine>();
    *result = ex ? made->J2K_InitializeEx(folder) : made->J2K_Initialize();
    return made;
  });
}

}  // namespace

J2K_ENTRY int J2K_Initialize(void) {
  return Guard(0, [] { return Initialize(nullptr, false); });
}

J2K_ENTRY int J2K_InitializeEx(const char* folder) {
  return Guard(0, [&] { return Initialize(folder, true); });
}

// Does not go through WithEngine, so a host can ask for the reason after a failed start, when no
// engine exists.
J2K_ENTRY const char* J2K_GetLastError(void) { return tav::LastFailure(); }

J2K_ENTRY int J2K_Terminate(void) {
  // Goes to g_life directly, not through WithEngine, since it ends the engine rather than
  // borrowing it. A host may call it from a notification inside its own translation.
  return Guard(0, [] { return g_life.Terminate(); });
}

J2K_ENTRY J2K_Job J2K_TranslateMM(J2K_Window window, const char* text) {
  // Job 0 means that no job was started.
  return WithEngine<J2K_Job>(0,
                             [&](CJ2K_Engine* e) { return e->J2K_TranslateMM(window, Text(text)); });
}

J2K_ENTRY J2K_Job J2K_TranslateMMEx(J2K_Window window, const char* text) {
  return WithEngine<J2K_Job>(
      0, [&](CJ2K_Engine* e) { return e->J2K_TranslateMMEx(window, Text(text)); });
}

J2K_ENTRY J2K_Job J2K_TranslateFM(J2K_Window window, const char* path) {
  return WithEngine<J2K_Job>(0,
                             [&](CJ2K_Engine* e) { return e->J2K_TranslateFM(window, Text(path)); });
}

J2K_ENTRY char* J2K_TranslateMMNT(J2K_Window window, const char* text, int posMapOption,
                                  int dictionaryMode) {
  return WithEngine<char*>(nullptr, [&](CJ2K_Engine* e) {
    // The copy is made while the engine is still held. The host owns it and gives it back through
    // J2K_FreeMem; without an engine it gets null, not an empty text.
    return HeapCopy(e->J2K_TranslateMM_NoThread(window, Text(text), posMapOption, dictionaryMode));
  });
}

// An empty text without an engine: the caller always has a text to free.
J2K_ENTRY char* J2K_TranslateChat(const char* text) {
  return Guard<char*>(nullptr, [&]() -> char* {
    // WithEngine yields a string here, empty when there is no engine, and the copy is made after
    // it returns. The outer Guard covers that copy, so null is left for a failure there.
    return HeapCopy(WithEngine(std::string(), [&](CJ2K_Engine* e) {
      return e->J2K_TranslateMM_NoThread(0, Text(text), 0, 0);
    }));
  });
}

J2K_ENTRY int J2K_StopTranslation(J2K_Job job) {
  return WithEngine(0, [&](CJ2K_Engine* e) { return e->J2K_StopTranslation(job); });
}

// Answers the pointer it was given, as a value only (it is never read).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
J2K_ENTRY void* J2K_FreeMem(void* text) {
  // A null is accepted, so the result of a translation that found no engine can be passed without
  // a check.
  std::free(text);
  return text;
}
#pragma GCC diagnostic pop

J2K_ENTRY int J2K_SetWord(J2K_Window window, int wordRecord, int endingRecord, int newWordRecord,
                          int newEndingRecord) {
  return WithEngine(0, [&](CJ2K_Engine* e) {
    return e->J2K_SetWord(window, wordRecord, endingRecord, newWordRecord, newEndingRecord);
  });
}

J2K_ENTRY int J2K_ReloadUserDict(void) {
  return WithEngine(0, [](CJ2K_Engine* e) { return e->J2K_ReloadUserDict(); });
}

J2K_ENTRY void J2K_SetPriorDict(const char* codes) {
  // A null leaves the current list as it is.
  if (codes == nullptr) return;
  WithEngine(0, [&](CJ2K_Engine* e) {
    e->J2K_SetUserPriorDict(codes);
    // WithEngine needs a value to return, so calls without a result answer a 0 that is dropped.
    return 0;
  });
}

J2K_ENTRY char* J2K_GetPriorDict(void) {
  return Guard<char*>(nullptr, []() -> char* {
    std::string list = WithEngine(std::string(),
                                  [](CJ2K_Engine* e) { return e->J2K_GetUserPriorDict(); });
    // Both a missing engine and an empty list arrive as "", and the host reads "GN" for either.
    return HeapCopy(list.empty() ? "GN" : list);
  });
}

J2K_ENTRY unsigned char J2K_GetProperty(int id, void* value, int size) {
  // 0 stands for a missing engine as well as for a refusal by the engine.
  return WithEngine<unsigned char>(
      0, [&](CJ2K_Engine* e) { return e->J2K_GetProperty(id, value, size) ? 1 : 0; });
}

J2K_ENTRY unsigned char J2K_SetProperty(int id, void* value, int size) {
  return WithEngine<unsigned char>(
      0, [&](CJ2K_Engine* e) { return e->J2K_SetProperty(id, value, size) ? 1 : 0; });
}

J2K_ENTRY int J2K_InsertUserRecord(const J2K_UserRecord* record) {
  return WithEngine(0, [&](CJ2K_Engine* e) { return e->J2K_InsertUserDict(record); });
}

J2K_ENTRY int J2K_ModifyUserRecord(const J2K_UserRecord* record) {
  return WithEngine(0, [&](CJ2K_Engine* e) { return e->J2K_ModifyUserDict(record); });
}

J2K_ENTRY int J2K_DeleteUserRecord(const char* source) {
  return WithEngine(0, [&](CJ2K_Engine* e) { return e->J2K_DeleteUserDict(source); });
}

J2K_ENTRY const J2K_UserDictList* J2K_GetUsrDictList(void) {
  // The pointer is passed on without HeapCopy, so it is not a block for J2K_FreeMem.
  return WithEngine<const J2K_UserDictList*>(
      nullptr, [](CJ2K_Engine* e) { return e->J2K_GetUsrDictList(); });
}

J2K_ENTRY int J2K_GetWordDicType(const char* word, const char* translation) {
  // A missing engine gives -1 here, not the 0 of the other int entries.
  return WithEngine(
      -1, [&](CJ2K_Engine* e) { return e->J2K_GetWordDicType(Text(word), Text(translation)); });
}

J2K_ENTRY void J2K_GenSrc(void) {
  WithEngine(0, [](CJ2K_Engine* e) {
    e->J2K_GenSrc();
    return 0;
  });
}

J2K_ENTRY void J2K_GenDic(void) {
  WithEngine(0, [](CJ2K_Engine* e) {
    e->J2K_GenDic();
    return 0;
  });
}

// Settings the engine accepts and ignores.
J2K_ENTRY void J2K_SetField(int) {}
J2K_ENTRY void J2K_SetHnj2han(int) {}
J2K_ENTRY void J2K_SetDelJPN(int) {}
J2K_ENTRY void J2K_SetJWin(int) {}

J2K_ENTRY void Code_DetectHTMLFile(const char* source, const char* target, int flag, int* result) {
  // Without an engine the lambda never runs, and *result keeps what the caller had put there.
  WithEngine(0, [&](CJ2K_Engine* e) {
    e->Code_DetectHTMLFile(source, target, flag, result);
    return 0;
  });
}
