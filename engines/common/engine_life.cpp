// The engine object's life: references of the entries, initialisation, teardown and the
// teardown deferred to the end of the entry that asked for it.
#include "engines/common/engine_life.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include "engines/common/engine_notify.h"
#include "platform/messages.h"

namespace tav {

namespace {
thread_local int t_refs = 0;               // references of this thread (nested entries)
thread_local bool t_changingLife = false;  // this thread holds the life mutex
}  // namespace

// Initialize and Terminate hold it. Window handlers that their waits run on this thread find
// the engine gone and cannot start a second change.
class EngineLife::LifeChange {
 public:
  explicit LifeChange(EngineLife& life) : lock_(life.lifeMutex_) { t_changingLife = true; }
  // For a thread that a translation or an engine thread may be waiting for: gives up once a
  // teardown is under way, as that teardown may be waiting for them (owns() tells).
  struct UnlessClosing {};
  LifeChange(EngineLife& life, UnlessClosing) : lock_(life.lifeMutex_, std::defer_lock) {
    while (!lock_.try_lock()) {
      if (life.closing_) return;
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

// Threads running a deferred teardown. The library waits for them before it is unloaded, as
// they run its code.
class EngineLife::Reapers {
 public:
  ~Reapers() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Bounded: a process that ends from inside the notification the teardown waits for
    // would otherwise never end.
    done_.wait_for(lock, std::chrono::seconds(10), [this] { return running_ == 0; });
  }
  void Start(EngineLife& life) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++running_;
    }
    std::thread([this, &life] {
      try {
        life.FinishPendingTeardown();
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

EngineLife::EngineLife() : reapers_(std::make_unique<Reapers>()) {}

EngineLife::~EngineLife() = default;

void WaitHandlingSends(const std::function<bool()>& tryLock) {
  while (!tryLock()) {
    plat::MSG msg;
    plat::PeekMessage(&msg, /*remove=*/false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Sends to this thread's windows are handled while it waits: a translation that is ending on
// another thread may be notifying one of them.
void EngineLife::LockExclusive() {
  WaitHandlingSends([this] { return refs_.try_lock(); });
}

// During a life change, on a thread that holds no reference.
void EngineLife::TearDown() {
  teardownPending_ = false;
  GuardedEngine* e = engine_.load();
  if (e == nullptr) {
    initResult_ = 0;
    return;
  }
  closing_ = true;
  e->StopTranslations();
  LockExclusive();
  // Also after a failed initialisation: whatever it made goes with the engine.
  if (initResult_ != 0) e->EndJobs();
  engine_ = nullptr;
  delete e;
  initResult_ = 0;
  closing_ = false;
  refs_.unlock();
}

void EngineLife::FinishPendingTeardown() {
  LifeChange change(*this);
  if (teardownPending_ && t_refs == 0) TearDown();
}

EngineLife::Ref::Ref(EngineLife& life) : life_(life) {
  if (t_changingLife || life_.closing_) return;
  if (t_refs == 0) {
    // Never blocks: a teardown holding the reference may be waiting for this thread.
    while (!life_.refs_.try_lock_shared()) {
      if (life_.closing_) return;
      std::this_thread::yield();
    }
    if (life_.closing_) {
      life_.refs_.unlock_shared();
      return;
    }
  }
  ++t_refs;
  held_ = true;
  engine_ = life_.engine_.load();
}

EngineLife::Ref::~Ref() {
  if (!held_ || --t_refs > 0) return;
  life_.refs_.unlock_shared();
  if (life_.teardownPending_) {
    try {
      life_.FinishPendingTeardown();
    } catch (...) {
    }
  }
}

int EngineLife::Initialize(const Factory& make) {
  if (t_changingLife) {
    RecordFailure("the engine is being started or ended");
    return 0;
  }
  // A teardown under way may be waiting for the engine thread that waits for this one.
  if (HandlingEngineNotification()) {
    LifeChange change(*this, LifeChange::UnlessClosing{});
    if (!change.owns() || teardownPending_) {
      RecordFailure("the engine is ending");
      return 0;
    }
    return InitializeLocked(make);
  }
  LifeChange change(*this);
  return InitializeLocked(make);
}

int EngineLife::InitializeLocked(const Factory& make) {
  if (teardownPending_) {
    if (t_refs > 0) {  // the engine goes once this thread's entry returns
      RecordFailure("the engine is ending");
      return 0;
    }
    TearDown();
  }
  if (initResult_ != 0) return initResult_;
  // A new engine is made and initialised apart, then put in place of the one that failed.
  if (t_refs > 0) {
    RecordFailure("an engine cannot be started from inside one of its entries");
    return 0;
  }
  int result = 0;
  std::unique_ptr<GuardedEngine> made = make(&result);
  LockExclusive();
  GuardedEngine* old = engine_.exchange(made.release());
  initResult_ = engine_.load() != nullptr ? result : 0;
  refs_.unlock();
  delete old;
  return initResult_;
}

int EngineLife::Terminate() {
  if (t_changingLife) return 0;
  const bool inNotification = HandlingEngineNotification();
  if (t_refs == 0 && !inNotification) {
    LifeChange change(*this);
    TearDown();
    return 0;
  }
  LifeChange change(*this, LifeChange::UnlessClosing{});
  if (!change.owns()) return 0;  // the engine is going already
  // Stop everything now; the engine ends when this thread's outermost entry returns or, when
  // the thread holds no entry, on a thread of its own once the waiting engine thread is done.
  GuardedEngine* e = engine_.load();
  if (e == nullptr) return 0;
  const bool pendingBefore = teardownPending_.exchange(true);
  closing_ = true;
  e->StopTranslations();
  if (t_refs == 0 && !pendingBefore) reapers_->Start(*this);
  return 0;
}

}  // namespace tav
