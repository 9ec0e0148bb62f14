// The exported functions of libostrel.so: each forwards to the one engine object of the
// process and turns every failure into its documented return value.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

#include "engines/k2j/include/k2j_api.h"
#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/pipeline/notification.h"
#include "platform/messages.h"

#define K2J_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// The engine's life. Every entry holds a shared reference to the engine while it uses it;
// Terminate first makes the running translations stop, then takes the reference exclusively
// before the engine goes. A Terminate called on a thread that holds a reference itself (a
// window handler run by a translation's message pump) cannot wait for that translation: it
// stops everything and leaves the teardown to the moment the thread's outermost entry
// returns. Nor can a Terminate called while an engine thread waits for this thread to handle
// its notification (a job's end, say): the teardown then runs on a thread of its own.
std::mutex g_lifeMutex;                      // Initialize and Terminate, one at a time
std::shared_mutex g_engineRefs;              // shared: an entry at work; exclusive: life changes
std::atomic<CK2J_Engine*> g_engine{nullptr};
std::atomic<bool> g_closing{false};          // a teardown is under way or pending: entries refuse
std::atomic<bool> g_teardownPending{false};  // asked for by a thread inside a translation
int g_initResult = 0;                        // under g_lifeMutex
thread_local int t_refs = 0;                 // references of this thread (nested entries)
thread_local bool t_changingLife = false;    // this thread holds g_lifeMutex

// Initialize and Terminate hold it. Window handlers that their waits run on this thread find
// the engine gone and cannot start a second change.
class LifeChange {
 public:
  LifeChange() : lock_(g_lifeMutex) { t_changingLife = true; }
  // For a thread that a translation or an engine thread may be waiting for: gives up once a
  // teardown is under way, as that teardown may be waiting for them (owns() tells).
  struct UnlessClosing {};
  explicit LifeChange(UnlessClosing) : lock_(g_lifeMutex, std::defer_lock) {
    while (!lock_.try_lock()) {
      if (g_closing) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    t_changingLife = true;
  }
  ~LifeChange() {
    if (lock_.owns_lock()) t_changingLife = false;
  }
  LifeChange(const LifeChange&) = delete;
  LifeChange& operator=(const LifeChange&) = delete;
  bool owns() const { return lock_.owns_lock(); }

 private:
  std::unique_lock<std::mutex> lock_;
};

// Takes the reference exclusively. Sends to this thread's windows are handled while it waits:
// a translation that is ending on another thread may be notifying one of them.
void LockExclusive() {
  while (!g_engineRefs.try_lock()) {
    plat::MSG msg;
    plat::PeekMessage(&msg, /*remove=*/false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void UnlockExclusive() { g_engineRefs.unlock(); }

// During a life change, on a thread that holds no reference.
void TearDown() {
  g_teardownPending = false;
  CK2J_Engine* e = g_engine.load();
  if (e == nullptr) {
    g_initResult = 0;
    return;
  }
  g_closing = true;
  e->StopTranslations();
  LockExclusive();
  // Also after a failed initialisation: whatever it made goes with the engine.
  if (g_initResult != 0) e->K2J_Terminate();
  g_engine = nullptr;
  delete e;
  g_initResult = 0;
  g_closing = false;
  UnlockExclusive();
}

void FinishPendingTeardown() {
  LifeChange change;
  if (g_teardownPending && t_refs == 0) TearDown();
}

// Threads running a deferred teardown. The library waits for them before it is unloaded, as
// they run its code.
class Reapers {
 public:
  ~Reapers() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Bounded: a process that ends from inside the notification the teardown waits for
    // would otherwise never end.
    done_.wait_for(lock, std::chrono::seconds(10), [this] { return running_ == 0; });
  }
  void Start() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++running_;
    }
    std::thread([this] {
      try {
        FinishPendingTeardown();
      } catch (...) {
      }
      std::lock_guard<std::mutex> lock(mutex_);
      --running_;
      done_.notify_all();
    }).detach();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  int running_ = 0;
};
Reapers g_reapers;

// A shared reference to the engine for the span of one entry; get() is null when there is no
// engine or it is going.
class EngineRef {
 public:
  EngineRef() {
    if (t_changingLife) return;
    if (g_closing) return;
    if (t_refs == 0) {
      // Never blocks: a teardown holding the reference may be waiting for this thread.
      while (!g_engineRefs.try_lock_shared()) {
        if (g_closing) return;
        std::this_thread::yield();
      }
      if (g_closing) {
        g_engineRefs.unlock_shared();
        return;
      }
    }
    ++t_refs;
    held_ = true;
    engine_ = g_engine.load();
  }
  ~EngineRef() {
    if (!held_ || --t_refs > 0) return;
    g_engineRefs.unlock_shared();
    if (g_teardownPending) {
      try {
        FinishPendingTeardown();
      } catch (...) {
      }
    }
  }
  EngineRef(const EngineRef&) = delete;
  EngineRef& operator=(const EngineRef&) = delete;
  CK2J_Engine* get() const { return engine_; }

 private:
  bool held_ = false;
  CK2J_Engine* engine_ = nullptr;
};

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

// Runs fn(engine) under a reference; `none` when there is no engine (or it is going).
template <typename R, typename Fn>
R WithEngine(R none, Fn&& fn) {
  return Guard(none, [&]() -> R {
    EngineRef ref;
    return ref.get() != nullptr ? fn(ref.get()) : none;
  });
}

int InitializeLocked(const char* folder, bool ex);

int Initialize(const char* folder, bool ex) {
  if (t_changingLife) return 0;
  // A teardown under way may be waiting for the engine thread that waits for this one.
  if (k2j::HandlingEngineNotification()) {
    LifeChange change(LifeChange::UnlessClosing{});
    if (!change.owns() || g_teardownPending) return 0;
    return InitializeLocked(folder, ex);
  }
  LifeChange change;
  return InitializeLocked(folder, ex);
}

int InitializeLocked(const char* folder, bool ex) {
  if (g_teardownPending) {
    if (t_refs > 0) return 0;  // the engine goes once this thread's translation returns
    TearDown();
  }
  if (g_initResult != 0) return g_initResult;
  // A new engine is made and initialised apart, then put in place of the one that failed.
  if (t_refs > 0) return 0;
  auto* made = new CK2J_Engine();
  const int result = ex ? made->K2J_InitializeEx(folder) : made->K2J_Initialize();
  LockExclusive();
  CK2J_Engine* old = g_engine.exchange(made);
  g_initResult = result;
  UnlockExclusive();
  delete old;
  return result;
}

int Terminate() {
  if (t_changingLife) return 0;
  const bool inNotification = k2j::HandlingEngineNotification();
  if (t_refs == 0 && !inNotification) {
    LifeChange change;
    TearDown();
    return 0;
  }
  LifeChange change(LifeChange::UnlessClosing{});
  if (!change.owns()) return 0;  // the engine is going already
  // Stop everything now; the engine ends when this thread's outermost entry returns or, when
  // the thread holds no entry, on a thread of its own once the waiting engine thread is done.
  CK2J_Engine* e = g_engine.load();
  if (e == nullptr) return 0;
  const bool pendingBefore = g_teardownPending.exchange(true);
  g_closing = true;
  e->StopTranslations();
  if (t_refs == 0 && !pendingBefore) g_reapers.Start();
  return 0;
}

}  // namespace

K2J_ENTRY int K2J_Initialize(void) {
  return Guard(0, [] { return Initialize(nullptr, false); });
}

K2J_ENTRY int K2J_InitializeEx(const char* folder) {
  return Guard(0, [&] { return Initialize(folder, true); });
}

K2J_ENTRY int K2J_Terminate(void) {
  return Guard(0, [] { return Terminate(); });
}

K2J_ENTRY K2J_Job K2J_TranslateMM(K2J_Window window, const char* text) {
  return WithEngine<K2J_Job>(
      0, [&](CK2J_Engine* e) { return e->K2J_TranslateMM(window, Text(text), false); });
}

K2J_ENTRY K2J_Job K2J_TranslateMMEx(K2J_Window window, const char* text) {
  return WithEngine<K2J_Job>(
      0, [&](CK2J_Engine* e) { return e->K2J_TranslateMM(window, Text(text), true); });
}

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

K2J_ENTRY int K2J_StopTranslation(K2J_Job job) {
  return WithEngine(0, [&](CK2J_Engine* e) { return e->K2J_StopTranslation(job); });
}

K2J_ENTRY void K2J_FreeMem(void* text) { std::free(text); }

K2J_ENTRY void K2J_ReloadUserDict(void) {
  WithEngine(0, [](CK2J_Engine* e) {
    e->K2J_ReloadUserDict();
    return 0;
  });
}

K2J_ENTRY void K2J_SetPriorDict(const char* list) {
  WithEngine(0, [&](CK2J_Engine* e) {
    e->K2J_SetUserPriorDict(Text(list));
    return 0;
  });
}

K2J_ENTRY char* K2J_GetPriorDict(void) {
  return Guard<char*>(nullptr, []() -> char* {
    std::string list = WithEngine(std::string(),
                                  [](CK2J_Engine* e) { return e->K2J_GetUserPriorDict(); });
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

K2J_ENTRY int K2J_InsertUserRecord(const K2J_UserRecord* record) {
  return WithEngine(0, [&](CK2J_Engine* e) { return e->K2J_InsertUserDict(record); });
}

K2J_ENTRY int K2J_ModifyUserRecord(const K2J_UserRecord* record) {
  return K2J_InsertUserRecord(record);
}

K2J_ENTRY int K2J_DeleteUserRecord(const char* source) {
  return WithEngine(0, [&](CK2J_Engine* e) { return e->K2J_DeleteUserDict(source); });
}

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

K2J_ENTRY void Code_DetectHTMLFile(const char* source, const char* target, int flag, int* result) {
  WithEngine(0, [&](CK2J_Engine* e) {
    e->Code_DetectHTMLFile(source, target, flag, result);
    return 0;
  });
}
