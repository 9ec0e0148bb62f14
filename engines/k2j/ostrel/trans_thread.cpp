// Translation jobs: the start handler, the stop, and the final notification.
#include "engines/k2j/ostrel/trans_thread.h"

#include <cstdio>
#include <string>

#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/pipeline/notification.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "platform/messages.h"

CK2J_TransThread::CK2J_TransThread() : context_(std::make_unique<TTransContext>()) {}

CK2J_TransThread::CK2J_TransThread(std::unique_ptr<TTransContext> context)
    : context_(std::move(context)) {}

CK2J_TransThread::~CK2J_TransThread() = default;

// A job without a window runs silently: every notification sent through here is dropped.
void CK2J_TransThread::Send(std::uint32_t code, const std::string& text) {
  if (window_ == 0) return;
  k2j::SendNotification(window_, code, text);
}

void CK2J_TransThread::SendLine1(const std::string& t) { Send(k2j::TRN_LINE1, t); }
void CK2J_TransThread::SendLine2(const std::string& t) { Send(k2j::TRN_LINE2, t); }
void CK2J_TransThread::SendLine3(const std::string& t) { Send(k2j::TRN_LINE3, t); }
void CK2J_TransThread::SendLine4(const std::string& t) { Send(k2j::TRN_LINE4, t); }

void CK2J_TransThread::OnTranslate() {
  if (keepResult_) result_.clear();
  Send(k2j::TRN_START, "TRN_START");
  SendLine2("<<<Clear>>>");
  SendLine3("<<<Clear>>>");
  SendLine4("<<<Clear>>>");
  // Window, dictionary manager and rule object must be in the context before TranslateLocked runs.
  context_->SetWindow(window_);
  context_->SetDicManager(manager_);
  context_->SetRule(rule_);
  result_ = context_->TranslateLocked(source_);
  // Set before the job leaves the list, so a later Break returns false and does not stop a context
  // that has already finished.
  finished_ = 1;
  // An asynchronous job leaves the job list, which then ends it; a job on the caller's stack
  // is in no list and nothing happens.
  if (engine_ != nullptr && GetHandle() != 0) engine_->KillThread(GetHandle());
}

// Runs the same translation as OnTranslate but sends no start or clear messages itself and leaves
// the job list alone. The result is always cleared first, whatever keepResult_ says.
void CK2J_TransThread::TranslatePlain() {
  result_.clear();
  context_->SetWindow(window_);
  context_->SetDicManager(manager_);
  context_->SetRule(rule_);
  result_ = context_->TranslateLocked(source_);
  finished_ = 1;
}

bool CK2J_TransThread::Break() {
  // The exchange lets one caller win: the first Break on a running job reads 0 and stops it, while
  // a second reads 1 and returns false.
  if (finished_.exchange(1) != 0) return false;
  context_->StopRunning();
  return true;
}

// Works from its arguments alone and reads no job state. The four lines are marked before
// TRN_STOPPED, which carries the handle as decimal text.
void CK2J_TransThread::SendBreakNotes(plat::HWND window, plat::ThreadId handle) {
  if (window == 0) return;
  for (std::uint32_t code : {k2j::TRN_LINE1, k2j::TRN_LINE2, k2j::TRN_LINE3, k2j::TRN_LINE4})
    k2j::SendNotification(window, code, "UserBreak");
  k2j::SendNotification(window, k2j::TRN_STOPPED, std::to_string(handle));
}

void CK2J_TransThread::End() {
  if (keepResult_) {
    char buf[32];
    // Puts the handle before the result so the receiver can tell jobs apart: handle 12 with result
    // "abc" sends "12@@abc". An int needs at most 11 characters, so the buffer has room to spare.
    std::snprintf(buf, sizeof buf, "%d@@", static_cast<int>(GetHandle()));
    Send(k2j::TRN_END, buf + result_);
  } else {
    Send(k2j::TRN_END, "TRN_END");
  }
}
