// The list of an engine's asynchronous jobs and the few worker threads that run them.
//
// A job is an object, not a thread: the list gives it its handle, owns it from its start to
// its end and runs it on a pool of at most `maxWorkers` threads, however fast the host starts
// jobs. Jobs run one at a time, in the order they were started (a translation takes the
// engine's lock anyway, and a job started later never overtakes an earlier one). A job runs
// whatever happens to it meanwhile: a job stopped or killed while it waits runs too, finds
// itself stopped and ends at once, so each job's notifications come in their usual order.
//
// Kill takes the job out of the list; the job's end handler (its last notification) runs on a
// worker once its run is over (at once for a job that had finished its run and stayed listed),
// and the job is deleted after it. Ending the whole list (KillAllAndWait) is quicker: a job
// still waiting for its run is stopped and ended there and then, and never runs.
//
// No more than kMaxQueuedJobs wait for their run at once: a host that starts jobs faster than
// they run is refused the rest until some have run, so that neither its memory nor the end of
// the list grows without bound. Stopping notifications are sent after the list lock is let
// go: the window's thread may be waiting for that lock (starting a job) and a send to it would
// wait for ever. They need no job object, so the job may have ended by then.
//
// Job provides: void SetHandle(plat::ThreadId); plat::ThreadId GetHandle() const;
// plat::HWND GetWindow() const; bool Break() (stops the job, true only for the call that
// stopped it); void Run() (the job's work); void End() (its last notification).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/threads.h"
#include "platform/window_types.h"

namespace tav {

// The worker threads a job list may have at once.
inline constexpr int kJobWorkers = 4;
// The jobs that may wait for their run at once. Far more than any host has waiting unless it
// starts jobs in a loop; each holds its text and a translation context.
inline constexpr std::size_t kMaxQueuedJobs = 256;

template <class Job>
class JobList {
 public:
  // Sends what the window hears when its job is stopped (window may be 0).
  using StopNotes = void (*)(plat::HWND window, plat::ThreadId job);

  // Handles are `handleBase` plus a running number below 2^28, so that two engines' lists
  // hand out different handles.
  JobList(StopNotes notes, plat::ThreadId handleBase, int priority = plat::kPriorityNormal,
          int maxWorkers = kJobWorkers, std::size_t maxQueued = kMaxQueuedJobs)
      : notes_(notes),
        handleBase_(handleBase),
        priority_(priority),
        maxWorkers_(maxWorkers),
        maxQueued_(maxQueued) {}
  ~JobList() { KillAllAndWait(); }
  JobList(const JobList&) = delete;
  JobList& operator=(const JobList&) = delete;

  // Lists the job and queues its run: its handle, or 0 when it cannot start (no worker can
  // run it, kMaxQueuedJobs runs wait already, or the list is ending), and then the job is
  // deleted having sent nothing.
  plat::ThreadId Start(std::unique_ptr<Job> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (closing_ || ending_ || runs_.size() >= maxQueued_) return 0;
    if (workers_ == 0 && !AddWorker()) return 0;
    const plat::ThreadId id = NextHandle();
    auto entry = std::make_unique<Entry>();
    entry->job = std::move(job);
    entry->job->SetHandle(id);
    Entry* e = entry.get();
    entries_.emplace(id, std::move(entry));
    e->place = listed_.insert(listed_.end(), e);
    e->listed = true;
    runs_.push_back(e);
    wake_.notify_one();
    return id;
  }

  // Stops the listed job with that handle, which stays listed: 1, or 0 when none has it.
  int Stop(plat::ThreadId id) {
    std::pair<plat::HWND, plat::ThreadId> note{0, 0};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Entry* e = FindListed(id);
      if (e == nullptr) return 0;
      if (e->job->Break()) note = {e->job->GetWindow(), id};
    }
    if (note.second != 0) notes_(note.first, note.second);
    return 1;
  }

  // Stops every listed job.
  void StopAll() {
    std::vector<std::pair<plat::HWND, plat::ThreadId>> stopped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (Entry* e : listed_)
        if (e->job->Break()) stopped.emplace_back(e->job->GetWindow(), e->id());
    }
    for (const auto& [window, id] : stopped) notes_(window, id);
  }

  // Takes the job out of the list, stops it and has it end: 1, or 0 when none has it. A job
  // may kill itself while it runs.
  int Kill(plat::ThreadId id) {
    if (id == 0) return 0;
    std::pair<plat::HWND, plat::ThreadId> note{0, 0};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Entry* e = FindListed(id);
      if (e == nullptr) return 0;
      Unlist(e);
      if (e->job->Break()) note = {e->job->GetWindow(), id};
      e->killed = true;
      // A job queued or running ends after its run; one whose run is over ends now.
      if (e->ran && !e->running) {
        ends_.push_back(e);
        if (idle_ == 0 && workers_ < maxWorkers_) AddWorker();
        wake_.notify_one();
      }
    }
    if (note.second != 0) notes_(note.first, note.second);
    return 1;
  }

  // Kills every listed job, waits until every job has ended, then ends the workers: nothing
  // the jobs use may go before they have. A job whose run has not begun is stopped and ended
  // on the calling thread at once, without running; one whose run is over (listed or killed)
  // is ended there too; a running job ends on its worker when its run notices the stop. The
  // sends addressed to the waiting thread are handled meanwhile (a job may be notifying one of
  // its windows). No job starts meanwhile; jobs may start again afterwards.
  void KillAllAndWait() {
    struct Ending {
      Entry* entry;   // not to be touched once a worker may end it (a running job)
      plat::ThreadId id;
      plat::HWND window;
      bool stopped;  // its stop is to be told
      bool endHere;  // ended on this thread
    };
    std::vector<Ending> ending;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
      // Killed before (by Kill) and not yet ended: waiting for their run, or for a worker.
      for (Entry* e : runs_)
        if (!e->listed) ending.push_back({e, e->id(), 0, false, true});
      for (Entry* e : ends_) ending.push_back({e, e->id(), 0, false, true});
      runs_.clear();
      ends_.clear();
      for (Entry* e : listed_) {
        e->listed = false;
        e->killed = true;
        const bool stopped = e->job->Break();
        ending.push_back({e, e->id(), e->job->GetWindow(), stopped, !e->running});
      }
      listed_.clear();
    }
    for (const Ending& x : ending) {
      if (x.stopped) notes_(x.window, x.id);
      if (!x.endHere) continue;
      x.entry->job->End();
      std::lock_guard<std::mutex> lock(mutex_);
      entries_.erase(x.id);
    }
    std::vector<plat::ThreadId> workers;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      while (!entries_.empty()) {
        lock.unlock();
        plat::MSG msg;
        plat::PeekMessage(&msg, /*remove=*/false);
        lock.lock();
        done_.wait_for(lock, std::chrono::milliseconds(2));
      }
      closing_ = true;
      workers.swap(workerIds_);
      wake_.notify_all();
    }
    for (plat::ThreadId id : workers) plat::WaitForThreadExit(id);
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = false;
    ending_ = false;
  }

  // Calls f(job) for every listed job, under the list lock (f must send nothing).
  template <class F>
  void ForEach(F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry* e : listed_) f(e->job.get());
  }

  // The handles of the listed jobs for which pred(job) holds.
  template <class Pred>
  std::vector<plat::ThreadId> HandlesWhere(Pred&& pred) {
    std::vector<plat::ThreadId> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry* e : listed_)
      if (pred(e->job.get())) out.push_back(e->id());
    return out;
  }

  // The worker threads now, and the most there ever were.
  int Workers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return workers_;
  }
  int PeakWorkers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peakWorkers_;
  }

 private:
  struct Entry {
    std::unique_ptr<Job> job;
    typename std::list<Entry*>::iterator place;
    bool listed = false;
    bool running = false;
    bool ran = false;
    bool killed = false;
    plat::ThreadId id() const { return job->GetHandle(); }
  };

  class Worker : public plat::WorkerThread {
   public:
    explicit Worker(JobList* list) : list_(list) {}

   protected:
    int Run() override {
      list_->Work();
      return 0;
    }

   private:
    JobList* list_;
  };

  // Under the lock.
  plat::ThreadId NextHandle() {
    for (;;) {
      serial_ = (serial_ + 1) & 0x0FFFFFFFu;
      const plat::ThreadId id = handleBase_ + serial_;
      if (serial_ != 0 && entries_.find(id) == entries_.end()) return id;
    }
  }

  Entry* FindListed(plat::ThreadId id) {
    auto it = entries_.find(id);
    if (it == entries_.end() || !it->second->listed) return nullptr;
    return it->second.get();
  }

  void Unlist(Entry* e) {
    listed_.erase(e->place);
    e->listed = false;
  }

  // Under the lock: false when the thread cannot start.
  bool AddWorker() {
    auto worker = std::make_unique<Worker>(this);
    worker->set_auto_delete(true);
    if (!worker->CreateThread(/*suspended=*/true, priority_)) return false;
    // The worker owns itself from here: it deletes itself when its thread ends.
    Worker* started = worker.release();
    workerIds_.push_back(started->thread_id());
    ++workers_;
    if (workers_ > peakWorkers_) peakWorkers_ = workers_;
    started->ResumeThread();
    return true;
  }

  // A worker's loop: the ends of killed jobs first, then the next run when none is running.
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (!ends_.empty()) {
        Entry* e = ends_.front();
        ends_.pop_front();
        Finish(e, lock);
        continue;
      }
      if (!runs_.empty() && !runBusy_) {
        Entry* e = runs_.front();
        runs_.pop_front();
        runBusy_ = true;
        e->running = true;
        lock.unlock();
        e->job->Run();
        lock.lock();
        runBusy_ = false;
        e->running = false;
        e->ran = true;
        if (e->killed) Finish(e, lock);
        wake_.notify_all();
        continue;
      }
      if (closing_) break;
      ++idle_;
      wake_.wait(lock);
      --idle_;
    }
    --workers_;
  }

  // Runs the job's end handler and deletes it.
  void Finish(Entry* e, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    e->job->End();
    lock.lock();
    entries_.erase(e->id());
    done_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // work for the workers
  std::condition_variable done_;  // a job has ended
  std::unordered_map<plat::ThreadId, std::unique_ptr<Entry>> entries_;  // every job not ended
  std::list<Entry*> listed_;      // the listed jobs, oldest first
  std::deque<Entry*> runs_;       // runs not begun, in start order
  std::deque<Entry*> ends_;       // killed jobs whose run is over
  std::vector<plat::ThreadId> workerIds_;
  bool runBusy_ = false;
  bool closing_ = false;
  bool ending_ = false;  // KillAllAndWait is under way
  int workers_ = 0;
  int idle_ = 0;
  int peakWorkers_ = 0;
  std::uint32_t serial_ = 0;
  StopNotes notes_;
  plat::ThreadId handleBase_;
  int priority_;
  int maxWorkers_;
  std::size_t maxQueued_;
};

}  // namespace tav
