// A translation job: one translation context run either by the engine's job list on one of
// its workers (asynchronous jobs) or on the caller's thread (the synchronous entries).
#pragma once

#include <atomic>
#include <ctime>
#include <memory>
#include <string>

#include "engines/k2j/pipeline/trans_context.h"
#include "platform/window_types.h"

class CK2J_Engine;

class CK2J_TransThread {
 public:
  CK2J_TransThread();
  // A job on a context that translated before, readied for its next text.
  explicit CK2J_TransThread(std::unique_ptr<TTransContext> context);
  ~CK2J_TransThread();
  CK2J_TransThread(const CK2J_TransThread&) = delete;
  CK2J_TransThread& operator=(const CK2J_TransThread&) = delete;

  // The job's work: notifications, the locked translation, then the job leaves the list.
  void OnTranslate();
  // An asynchronous job's run and its last notification (TRN_END), for the job list.
  void Run() { OnTranslate(); }
  void End();
  // The translation alone, for the entry that sends nothing.
  void TranslatePlain();
  // Stops the job (from any thread, under the engine's job-list lock): marks it finished and
  // stops its context, sending nothing. True when this call stopped it; false when it had
  // finished or was stopped before.
  bool Break();
  // The notifications of a stop: "UserBreak" lines, then TRN_STOPPED with the handle. Sent by
  // the stopping thread once it has let go of every lock; they need no job object, so the job
  // may have ended meanwhile.
  static void SendBreakNotes(plat::HWND window, plat::ThreadId handle);

  void SendLine1(const std::string& t);
  void SendLine2(const std::string& t);
  void SendLine3(const std::string& t);
  void SendLine4(const std::string& t);

  void SetEngine(CK2J_Engine* e) { engine_ = e; }
  void SetWindow(plat::HWND w) { window_ = w; }
  plat::HWND GetWindow() const { return window_; }
  void SetSource(std::string s) { source_ = std::move(s); }
  void SetDicManager(CDicManager* m) { manager_ = m; }
  void SetRule(CRule* r) { rule_ = r; }
  void SetKeepResult(int v) { keepResult_ = v; }
  void SetStartTime(std::time_t t) { startTime_ = t; }
  std::time_t GetStartTime() const { return startTime_; }
  // The handle of the job, given by the job list; 0 for a job on the caller's stack.
  void SetHandle(plat::ThreadId h) { handle_ = h; }
  plat::ThreadId GetHandle() const { return handle_; }
  TTransContext* GetContext() { return context_.get(); }
  const std::string& GetResult() const { return result_; }
  // The result, moved out of a finished job.
  std::string TakeResult() { return std::move(result_); }
  // The context, handed back by a finished job for the next one.
  std::unique_ptr<TTransContext> TakeContext() { return std::move(context_); }
  bool IsFinished() const { return finished_.load() != 0; }

 private:
  void Send(std::uint32_t code, const std::string& text);

  std::atomic<int> finished_{0};
  int keepResult_ = 0;
  std::string result_;
  plat::HWND window_ = 0;
  CK2J_Engine* engine_ = nullptr;
  std::unique_ptr<TTransContext> context_;
  std::string source_;
  CRule* rule_ = nullptr;
  CDicManager* manager_ = nullptr;
  std::time_t startTime_ = 0;
  plat::ThreadId handle_ = 0;
};
