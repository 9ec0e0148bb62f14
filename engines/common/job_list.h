// The list of an engine's running asynchronous jobs, each a worker thread of its own, shared
// by the caller's threads and the jobs themselves.
//
// A listed job is alive: a job deletes itself only after its thread has had WM_QUIT, and only
// Kill posts that, after taking the job out of the list. Stopping notifications are sent
// after the list lock is let go: the window's thread may be waiting for that lock (starting a
// job) and a send to it would wait for ever. They need no job object, so the job may have
// ended by then.
//
// Job provides: plat::ThreadId GetHandle() const; plat::HWND GetWindow() const;
// bool Break() (stops the job, true only for the call that stopped it);
// bool PostThreadMessage(std::uint32_t, plat::WPARAM, plat::LPARAM).
#pragma once

#include <algorithm>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/threads.h"
#include "platform/window_types.h"

namespace tav {

template <class Job>
class JobList {
 public:
  // Sends what the window hears when its job is stopped (window may be 0).
  using StopNotes = void (*)(plat::HWND window, plat::ThreadId job);

  explicit JobList(StopNotes notes) : notes_(notes) {}
  JobList(const JobList&) = delete;
  JobList& operator=(const JobList&) = delete;

  // Lists a job whose thread exists (it may still be suspended).
  void Add(Job* job) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    jobs_.push_back(job);
    std::erase_if(threads_, [](plat::ThreadId t) { return !plat::IsThreadAlive(t); });
    threads_.push_back(job->GetHandle());
  }

  // Stops the listed job with that handle, which stays listed: 1, or 0 when none has it.
  int Stop(plat::ThreadId id) {
    std::pair<plat::HWND, plat::ThreadId> note{0, 0};
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      Job* job = Find(id);
      if (job == nullptr) return 0;
      if (job->Break()) note = {job->GetWindow(), id};
    }
    if (note.second != 0) notes_(note.first, note.second);
    return 1;
  }

  // Stops every listed job.
  void StopAll() {
    std::vector<std::pair<plat::HWND, plat::ThreadId>> stopped;
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      for (Job* job : jobs_)
        if (job->Break()) stopped.emplace_back(job->GetWindow(), job->GetHandle());
    }
    for (const auto& [window, id] : stopped) notes_(window, id);
  }

  // Takes the job out of the list, stops it and ends its thread: 1, or 0 when none has it.
  // A job may kill itself from its own thread.
  int Kill(plat::ThreadId id) {
    if (id == 0) return 0;
    std::pair<plat::HWND, plat::ThreadId> note{0, 0};
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      Job* job = Find(id);
      if (job == nullptr) return 0;
      jobs_.remove(job);
      if (job->Break()) note = {job->GetWindow(), id};
      job->PostThreadMessage(plat::WM_QUIT, 0, 0);
    }
    if (note.second != 0) notes_(note.first, note.second);
    return 1;
  }

  // Kills every listed job, then waits until every job thread ever listed has ended, finished
  // ones included: nothing the jobs use may go before they have.
  void KillAllAndWait() {
    for (;;) {
      plat::ThreadId id;
      {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (jobs_.empty()) break;
        id = jobs_.front()->GetHandle();
      }
      Kill(id);
    }
    std::vector<plat::ThreadId> threads;
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      threads.swap(threads_);
    }
    for (plat::ThreadId id : threads) plat::WaitForThreadExit(id);
  }

  // Calls f(job) for every listed job, under the list lock (f must send nothing).
  template <class F>
  void ForEach(F&& f) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (Job* job : jobs_) f(job);
  }

  // The handles of the listed jobs for which pred(job) holds.
  template <class Pred>
  std::vector<plat::ThreadId> HandlesWhere(Pred&& pred) {
    std::vector<plat::ThreadId> out;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (Job* job : jobs_)
      if (pred(job)) out.push_back(job->GetHandle());
    return out;
  }

 private:
  Job* Find(plat::ThreadId id) {
    for (Job* job : jobs_)
      if (job->GetHandle() == id) return job;
    return nullptr;
  }

  std::recursive_mutex mutex_;
  std::list<Job*> jobs_;
  std::vector<plat::ThreadId> threads_;
  StopNotes notes_;
};

}  // namespace tav
