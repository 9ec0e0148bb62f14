// The engine object: owns the dictionary manager, the rule object, the running jobs and the
// dictionary-control worker, and the two locks that serialise translations and dictionary
// access. The exported functions forward to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engines/common/engine_life.h"
#include "engines/common/job_list.h"
#include "engines/common/per_thread_lists.h"
#include "engines/common/spare_slot.h"
#include "engines/k2j/include/k2j_api.h"
#include "engines/k2j/include/k2j_export.h"
#include "engines/k2j/ostrel/dic_control.h"
#include "engines/k2j/words/rule_object.h"
#include "platform/threads.h"
#include "platform/window_types.h"

class CDicManager;
class CK2J_TransThread;
class TTransContext;
namespace k2j {
class StorageRecycler;
struct TChunk;
}

class K2J_EXPORT CK2J_Engine : public tav::GuardedEngine {
 public:
  CK2J_Engine();
  ~CK2J_Engine() override;
  CK2J_Engine(const CK2J_Engine&) = delete;
  CK2J_Engine& operator=(const CK2J_Engine&) = delete;

  int K2J_Initialize();
  int K2J_InitializeEx(const char* folder);
  // Ends every job and the dictionary-control worker and waits for them.
  int K2J_Terminate();
  bool IsInitialised() const { return initialised_ != 0; }

  // Asynchronous jobs; the handle, or 0.
  plat::ThreadId K2J_TranslateMM(plat::HWND window, const std::string& text, bool keepResult);
  // Synchronous translations on the caller's thread.
  std::string K2J_TranslateMM_NoThread(plat::HWND window, std::string text, int posMapOption);
  std::string ZUVK2J_Translate(std::string text);
  // Job 0 stops every translation running or waiting for the translation lock now, and no
  // later one; a synchronous translation stopped so returns its text with the stop mark.
  int K2J_StopTranslation(plat::ThreadId job);
  // Stops every running translation and job (before Terminate); waits for none.
  void StopTranslations() override;
  void EndJobs() override { K2J_Terminate(); }
  int KillThread(plat::ThreadId job);
  void DeleteAllThread();

  void K2J_ReloadUserDict();
  void K2J_SetUserPriorDict(const std::string& list);
  std::string K2J_GetUserPriorDict();
  int K2J_InsertUserDict(const K2J_UserRecord* record);
  // The same as inserting: a record of the same source is replaced.
  int K2J_ModifyUserDict(const K2J_UserRecord* record);
  int K2J_DeleteUserDict(const char* source);
  const K2J_UserDictList* K2J_GetUsrDictList();
  int K2J_GetWordDicType(const std::string& word, const std::string& translation);
  void K2J_GenSrc();
  void K2J_GenDic();
  bool K2J_GetProperty(int, void*, int) { return false; }
  bool K2J_SetProperty(int, void*, int) { return false; }

  std::int16_t GetAnalCnt() const { return analCnt_.load(); }
  const char* GetAnalText(int index) const;
  const char* GetWordText(int index) const;
  // The rest of the analysis report of the last synchronous translation; no stage of the
  // translation fills it, so the line number is -1 and the texts are empty.
  std::int16_t GetMatchLineNo() const { return matchLineNo_.load(); }
  std::string Get_Subj1() const;
  std::string Get_Subj2() const;
  std::string Get_Subj3() const;
  std::string Get_Qs() const;
  std::string Get_Qs2() const;
  std::string Get_Susul() const;
  std::string Get_KSubj() const;
  std::string Get_Susul2() const;
  std::string Get_KSusul() const;

  // Services of an outside editor that have nothing to do in this engine: the predicate
  // meaning values are empty, and the validity-checker rules and whole-record deletion are
  // not kept here (a record goes through DeleteRecDataSub).
  std::string GetVerbUmiValue() const;
  std::string GetIkeiyoUmiValue() const;
  std::string GetDakeiyoUmiValue() const;
  void GetValCheckerRules(plat::HWND window);
  void FindValCheckerRule(plat::HWND window, const std::string& text);
  void SaveValCheckerRule(plat::HWND window, const std::uint8_t* record);
  void DeleteValCheckerRule(plat::HWND window, const std::string& text);
  void PackValCheckerRule(plat::HWND window);
  void DeleteRecData(plat::HWND window, const std::uint8_t* record);
  void K2J_SetDeleteJapan(int value);
  void K2J_SetHanjaToHangul(int value);

  // HTML code detection and the files it reads and writes.
  static int Read_File(const std::string& path, std::string* text);
  static int Write_File(const std::string& text, const std::string& path);
  // The code of a text (the detector the HTML entry uses).
  static int Code_Detect(const unsigned char* bytes, std::size_t length);
  // A Shift_JIS text in KS X 1001.
  static std::string SJIS2KS(const std::string& text);
  // Rewrites the charset declarations of an HTML text; 1 when one names a UTF charset.
  static int ChangeCharSet(std::string& text, int flag);
  void Code_DetectHTMLFile(const char* source, const char* target, int flag, int* result);

  // Records for an outside editor: REC_DATA / RECSUB_DATA records, then REC_END.
  void GetRecData(plat::HWND window, const std::string& word);
  void GetRecDataSub(plat::HWND window, const std::string& key);
  // Dictionary edits of an outside editor (queued for the dictionary-control worker).
  void SaveRecData(plat::HWND window, const std::uint8_t* record);
  void SaveRecDataSub(plat::HWND window, const std::uint8_t* record);
  void DeleteRecDataSub(plat::HWND window, const std::string& key, int number);

  // Rule services for an outside rule editor (answered by WM_COPYDATA to the window).
  void GetPostXltRules(plat::HWND window);
  void FindPostXltRule(plat::HWND window, const std::string& source);
  void DeletePostXltRule(plat::HWND window, const std::string& source);
  void SavePostXltRule(plat::HWND window, CPostXltRule* record);
  void PackPostXltRule(plat::HWND window);
  void GetTekiyakuRules(plat::HWND window);
  std::unique_ptr<TTekiyakuRule> MakeRuleItems(const std::string& text);
  void FindTekiyakuRule(plat::HWND window, const std::string& key);
  void DeleteTekiyakuRule(plat::HWND window, const std::string& identity);
  void SaveTekiyakuRule(plat::HWND window, CTekiyakuRule* record);
  void PackTekiyakuRule(plat::HWND window);

  void SetCheckTopic(int v) { checkTopic_ = v; }
  // The rule object while the engine is initialised, else null.
  const CRule* GetRuleObject() const { return rule_.get(); }
  // The dictionary-control worker's id while it runs (for tests and Terminate).
  plat::ThreadId DicControlThread() const { return dicControlId_; }

 private:
  // Sets up a job of this engine for `text` from `window`, as every translation entry does.
  friend void PrepareJob(CK2J_Engine& engine, CK2J_TransThread& job, plat::HWND window,
                         std::string text, bool onCallersThread);

  void UndoInitialisation();
  // The rule object when the rule services may run: initialised, with manager and rule.
  CRule* RuleServices() const;
  void ResetAnalysis();

  // A synchronous translation while it runs or waits for the translation lock.
  struct SyncRun {
    TTransContext* context;
    std::atomic<bool> stoppedByAll{false};
  };
  class SyncScope;
  // Stops the synchronous translations; markAll: as a stop of all (they get the stop mark).
  // ending: the engine is ending, so a synchronous translation listed later stops at once.
  void StopSynchronous(bool markAll, bool ending = false);
  // The context of the last synchronous translation, kept with its storage for the next one
  // (a new one when another translation has it).
  std::unique_ptr<TTransContext> TakeSpareContext();
  void KeepSpareContext(std::unique_ptr<TTransContext> context);

  int checkTopic_ = 0;
  int initialised_ = 0;
  std::unique_ptr<CDicManager> manager_;
  std::unique_ptr<CRule> rule_;
  tav::JobList<CK2J_TransThread> jobs_;
  CDicControl* dicControl_ = nullptr;
  plat::ThreadId dicControlId_ = 0;
  CDCQueue queue_;
  plat::CriticalSection dicLock_;
  plat::CriticalSection transLock_;
  // Segment and word storage kept from one translation for the next (under transLock_).
  std::shared_ptr<k2j::StorageRecycler> recycler_;
  std::shared_ptr<std::vector<k2j::TChunk>> chunkStore_;
  std::mutex syncMutex_;
  std::vector<SyncRun*> syncRuns_;
  // The translation context of the last synchronous translation, for the next.
  tav::SpareSlot<TTransContext> spareContext_;
  // Set by the stop of an engine that is ending: a synchronous translation that lists itself
  // later (its entry came first, but it was not listed yet) is stopped as it is listed.
  bool ending_ = false;
  // Written under the translation lock; read without it (the lists below stay empty).
  std::atomic<std::int16_t> analCnt_{0};
  std::atomic<std::int16_t> matchLineNo_{-1};
  std::vector<std::string> analText_;
  std::vector<std::string> wordText_;
  tav::PerThreadLists<K2J_UserRecord, K2J_UserDictList> userLists_;
};
