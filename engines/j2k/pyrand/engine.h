// The engine object of the Japanese-to-Korean library: owns the dictionary, the options every
// job shares, the running jobs, the caller's word choices and the engine lock. The exported
// functions forward to it.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engines/common/engine_life.h"
#include "engines/common/job_list.h"
#include "engines/common/per_thread_lists.h"
#include "engines/common/spare_slot.h"
#include "engines/j2k/include/j2k_api.h"
#include "engines/j2k/include/j2k_export.h"
#include "engines/j2k/pipeline/sentence_translator.h"
#include "engines/j2k/pyrand/trans_thread.h"
#include "engines/j2k/words/rule_table.h"
#include "engines/j2k/words/special_rules.h"
#include "platform/threads.h"
#include "platform/window_types.h"

namespace j2k {
class trie_record_jis;
class CJ2K_Resources;
}

// A job older than this is ended by CheckIdleConnects.
inline constexpr std::time_t kIdleJobSeconds = 600;

class J2K_EXPORT CJ2K_Engine : public tav::GuardedEngine {
 public:
  // The translator every job gets; the library's own pipeline unless a test gives another.
  explicit CJ2K_Engine(j2k::TranslatorFactory factory = nullptr);
  ~CJ2K_Engine() override;
  CJ2K_Engine(const CJ2K_Engine&) = delete;
  CJ2K_Engine& operator=(const CJ2K_Engine&) = delete;

  int J2K_Initialize();
  int J2K_InitializeEx(const char* folder);
  // Ends every job and waits for their threads.
  int J2K_Terminate();
  bool IsReady() const { return ready_ != 0; }

  void StopTranslations() override;
  void EndJobs() override { J2K_Terminate(); }

  // Asynchronous jobs; the handle, or 0.
  plat::ThreadId J2K_TranslateMM(plat::HWND window, const std::string& text);
  plat::ThreadId J2K_TranslateMMEx(plat::HWND window, const std::string& text);
  plat::ThreadId J2K_TranslateFM(plat::HWND window, const std::string& path);
  // The whole text translated on the caller's thread.
  std::string J2K_TranslateMM_NoThread(plat::HWND window, std::string text,
                                       int posMapOption, int dictionaryMode);
  int J2K_StopTranslation(plat::ThreadId job);
  int KillThread(plat::ThreadId job);
  void DeleteAllThread();
  void CheckIdleConnects();

  int J2K_SetWord(plat::HWND window, int wordRecord, int endingRecord, int newWordRecord,
                  int newEndingRecord);
  // The choices of that window, oldest first.
  std::vector<j2k::WordChoice> WordChoicesOf(plat::HWND window) const;

  int J2K_ReloadUserDict();
  void J2K_SetUserPriorDict(const std::string& codes);
  std::string J2K_GetUserPriorDict();
  int J2K_InsertUserDict(const J2K_UserRecord* record);
  int J2K_ModifyUserDict(const J2K_UserRecord* record);
  int J2K_DeleteUserDict(const char* source);
  const J2K_UserDictList* J2K_GetUsrDictList();
  int J2K_GetWordDicType(const std::string& word, const std::string& translation);
  void J2K_GenSrc();
  void J2K_GenDic();
  void J2K_SetHanjaToHangul(int value);
  void J2K_SetDeleteJapan(int value);
  bool J2K_GetProperty(int, void*, int) { return false; }
  bool J2K_SetProperty(int, void*, int) { return false; }
  // The translation resources while the engine is ready, else null.
  const j2k::CJ2K_Resources* Resources() const { return resources_.get(); }

  static int Read_File(const std::string& path, std::string* text);
  static int Write_File(const std::string& text, const std::string& path);
  // Rewrites the charset declarations of an HTML page (see ChangeCharSet in html_charset.h).
  static int ChangeCharSet(std::string& text, int flag);
  static int Code_Detect(const char* bytes, std::size_t length);
  void Code_DetectHTMLFile(const char* source, const char* target, int flag, int* result);

 private:
  bool CanTranslate() const { return ready_ && dictionary_ != nullptr && resources_ != nullptr; }
  std::unique_ptr<CJ2K_TransThread> MakeJob(plat::HWND window, std::string text);
  // Gives a job the text and what it needs of the engine and the caller's window.
  void PrepareJob(CJ2K_TransThread& job, plat::HWND window, std::string text);
  // The job of a synchronous translation: the one kept from an earlier run when it is free,
  // else a new one; a run that ends hands its job back to be kept.
  std::unique_ptr<CJ2K_TransThread> TakeSyncJob(plat::HWND window, std::string text);
  void KeepSyncJob(std::unique_ptr<CJ2K_TransThread> job);
  plat::ThreadId StartJob(plat::HWND window, std::string text, plat::WPARAM driver,
                          bool keepResult);
  // The engine lock, waited for while this thread's sends are handled: a job that holds it
  // may be notifying a window of this thread.
  std::unique_lock<plat::CriticalSection> LockEngine();

  // A synchronous translation while it runs or waits for the engine lock, for the stops.
  class SyncScope;

  j2k::TranslatorFactory factory_;
  int ready_ = 0;
  std::unique_ptr<j2k::trie_record_jis> dictionary_;
  std::unique_ptr<j2k::CJ2K_Resources> resources_;
  // The block through which the special rules reach the words, and the selection rules'
  // dispatcher; every job's sentences use them, one job at a time.
  j2k::SpecialRuleCursors cursors_{};
  j2k::SenseRuleDispatcher dispatcher_;
  tav::JobList<CJ2K_TransThread> jobs_;
  mutable std::mutex choicesMutex_;
  std::vector<j2k::WordChoice> choices_;
  plat::CriticalSection engineLock_;
  std::mutex syncMutex_;
  std::vector<CJ2K_TransThread*> syncRuns_;
  // Set by the stop of an engine that is ending: a synchronous translation that lists itself
  // later (its entry came first, but it was not listed yet) is stopped as it is listed.
  bool ending_ = false;
  tav::PerThreadLists<J2K_UserRecord, J2K_UserDictList> userLists_;
  // A synchronous job that ended, with the storage it grew, for the next synchronous
  // translation. One that starts while it is in use (from inside its notifications, or on
  // another thread) makes its own. Last, so that it goes first.
  tav::SpareSlot<CJ2K_TransThread> idleSyncJob_;
};
