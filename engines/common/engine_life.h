// The life of an engine library's one engine object, shared by the exported entries that the
// host may call from any thread at any time.
//
// Every entry holds a shared reference to the engine while it uses it; Terminate first makes
// the running translations stop, then takes the reference exclusively before the engine goes.
// A Terminate called on a thread that holds a reference itself (a window handler that a
// translation's notification or message pump runs) cannot wait for that translation: it stops
// everything and leaves the teardown to the moment the thread's outermost entry returns. Nor
// can a Terminate called while an engine thread waits for this thread to handle its
// notification (a job's end, say): the teardown then runs on a thread of its own.
// Initialize makes a new engine apart and puts it in place of one whose initialisation
// failed, so a failed start can be retried.
//
// One EngineLife per library: the per-thread state is the library's own.
#pragma once

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "engines/common/engine_export.h"
#include "engines/common/last_error.h"

namespace tav {

// What the life needs of an engine.
class TAV_ENGINE_EXPORT GuardedEngine {
 public:
  virtual ~GuardedEngine() = default;
  // Makes every running translation stop soon, and one that its entry starts from now on
  // stop as it starts: the engine is ending. From any thread, waiting for nothing.
  virtual void StopTranslations() = 0;
  // Ends the jobs and waits for their threads; run before a successfully initialised engine
  // is deleted.
  virtual void EndJobs() = 0;
};

class EngineLife {
 public:
  // Makes and initialises an engine; *result is what Initialize returns (0: failed).
  using Factory = std::function<std::unique_ptr<GuardedEngine>(int* result)>;

  EngineLife();
  ~EngineLife();
  EngineLife(const EngineLife&) = delete;
  EngineLife& operator=(const EngineLife&) = delete;

  // The result of the last successful initialisation while the engine lives; otherwise
  // makes one. 0 from a thread inside an entry or during a life change.
  int Initialize(const Factory& make);
  // Ends the engine (or, from inside an entry, stops it and ends it once that entry has
  // returned). Always 0.
  int Terminate();

  // A shared reference to the engine for the span of one entry; get() is null when there is
  // no engine or it is going.
  class Ref {
   public:
    explicit Ref(EngineLife& life);
    ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    GuardedEngine* get() const { return engine_; }

   private:
    EngineLife& life_;
    bool held_ = false;
    GuardedEngine* engine_ = nullptr;
  };

 private:
  class LifeChange;
  class Reapers;
  int InitializeLocked(const Factory& make);
  void LockExclusive();
  void TearDown();
  void FinishPendingTeardown();

  std::mutex lifeMutex_;                     // Initialize and Terminate, one at a time
  std::shared_mutex refs_;                   // shared: an entry at work; exclusive: life changes
  std::atomic<GuardedEngine*> engine_{nullptr};
  std::atomic<bool> closing_{false};         // a teardown is under way or pending: entries refuse
  std::atomic<bool> teardownPending_{false}; // asked for by a thread inside an entry
  int initResult_ = 0;                       // under lifeMutex_
  std::unique_ptr<Reapers> reapers_;         // last: waited for before the rest goes
};

// Waits until tryLock() succeeds; meanwhile the sends addressed to this thread are handled (a
// thread holding the lock may be notifying a window of this thread).
void WaitHandlingSends(const std::function<bool()>& tryLock);

// A lock taken so.
template <class Mutex>
std::unique_lock<Mutex> LockHandlingSends(Mutex& m) {
  std::unique_lock<Mutex> lock(m, std::defer_lock);
  WaitHandlingSends([&] { return lock.try_lock(); });
  return lock;
}

// A failure inside an entry becomes its documented return value, and what was caught the
// reason the host can read (LastFailure). The entry starts with no reason.
template <typename R, typename Fn>
R Guard(R onFailure, Fn&& fn) {
  ClearFailure();
  try {
    return fn();
  } catch (const std::exception& e) {
    RecordFailure(std::string("unexpected failure: ") + e.what());
  } catch (...) {
    RecordFailure("unexpected failure");
  }
  return onFailure;
}

// Runs fn(engine) under a reference; `none` when there is no engine (or it is going).
template <class Engine, typename R, typename Fn>
R WithEngine(EngineLife& life, R none, Fn&& fn) {
  return Guard(none, [&]() -> R {
    EngineLife::Ref ref(life);
    if (ref.get() == nullptr) {
      RecordFailure("the engine is not initialised");
      return none;
    }
    return fn(static_cast<Engine*>(ref.get()));
  });
}

// A heap copy of the text for the caller, who frees it with the library's FreeMem (free).
inline char* HeapCopy(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p == nullptr) return nullptr;
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  return p;
}

// A text argument: null reads as empty.
inline std::string ArgText(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

}  // namespace tav
