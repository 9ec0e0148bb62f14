// The engine object: initialisation, the translation entries, the job list, the word choices
// and the services that forward to the dictionary.
#include "engines/j2k/pyrand/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engines/common/engine_notify.h"
#include "engines/common/last_error.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/generation/conjugation_table.h"
#include "engines/j2k/pyrand/data_folder.h"
#include "engines/j2k/pipeline/pipeline_translator.h"
#include "engines/j2k/rules/selection_rule_table.h"
#include "engines/common/html_charset.h"
#include "platform/files.h"

namespace {
// The first handle of this engine's jobs: the other engine's lie elsewhere.
constexpr plat::ThreadId kJobHandleBase = 0x50000000;
}  // namespace

// Lists a synchronous translation for the stops from before it waits for the engine lock to
// its end.
class CJ2K_Engine::SyncScope {
 public:
  // Listing the job and testing ending_ happen under one hold of syncMutex_, the mutex
  // StopTranslations also takes. So either the stop finds the job in the list or this constructor
  // finds ending_ set; no run slips between the two.
  SyncScope(CJ2K_Engine* engine, CJ2K_TransThread* job) : engine_(engine), job_(job) {
    std::lock_guard<std::mutex> lock(engine_->syncMutex_);
    engine_->syncRuns_.push_back(job_);
    if (engine_->ending_) job_->Break();
  }
  ~SyncScope() {
    std::lock_guard<std::mutex> lock(engine_->syncMutex_);
    std::erase(engine_->syncRuns_, job_);
  }
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;

 private:
  CJ2K_Engine* engine_;
  CJ2K_TransThread* job_;
};

CJ2K_Engine::CJ2K_Engine(j2k::TranslatorFactory factory)
    : factory_(factory != nullptr ? factory : &j2k::MakePipelineTranslator),
      dispatcher_(j2k::SenseRuleTable),  // the generated selection rules
      jobs_(&CJ2K_TransThread::SendStopNotes, kJobHandleBase) {}

// The jobs go first: they use everything else.
CJ2K_Engine::~CJ2K_Engine() {
  DeleteAllThread();
  std::lock_guard<std::mutex> lock(choicesMutex_);
  choices_.clear();
}

int CJ2K_Engine::J2K_Initialize() {
  if (dictionary_ != nullptr || resources_ != nullptr) {
    ready_ = 0;
    return 0;
  }
  ready_ = 1;
  // Both objects are built in locals and reach the members only on success. The folder already
  // ends with a separator, so the file name is appended directly.
  auto dictionary = std::make_unique<j2k::trie_record_jis>(GetJ2KMainDir() + "JisJK.da");
  if (!dictionary->loaded()) {
    tav::RecordFailure("the dictionary " + GetJ2KMainDir() + "JisJK.da did not load");
    ready_ = 0;
  }
  // The resources keep the plain pointer they are given here. Moving the unique_ptr later does not
  // move the dictionary itself, so that pointer stays good, and resources_ is declared after
  // dictionary_ so that it is destroyed first.
  auto resources =
      std::make_unique<j2k::CJ2K_Resources>(dictionary.get(), j2k::MakeConjugationForms());
  // What a failed start made goes at once, so that a later call can try again.
  if (ready_) {
    dictionary_ = std::move(dictionary);
    resources_ = std::move(resources);
  }
  return ready_;
}

// An empty text names no folder (it would make the file-system root the data folder).
int CJ2K_Engine::J2K_InitializeEx(const char* folder) {
  if (folder != nullptr && folder[0] == '\0') {
    tav::RecordFailure("the data folder name is empty");
    return 0;
  }
  // A null folder leaves the current setting alone. The folder has to be set before
  // J2K_Initialize, which builds the dictionary path from it, and it stays set even if that start
  // fails.
  if (folder != nullptr) SetJ2KDataFolder(folder);
  return J2K_Initialize();
}

// Only the jobs end here: ready_, the dictionary and the resources stay as they are.
int CJ2K_Engine::J2K_Terminate() {
  if (!ready_) return 0;
  DeleteAllThread();
  return 1;
}

std::unique_lock<plat::CriticalSection> CJ2K_Engine::LockEngine() {
  return tav::LockHandlingSends(engineLock_);
}

// The translator receives plain pointers to members of this engine, so no job may outlive them.
// The cursors and the dispatcher are the same objects for every job, which is one reason
// translations must take turns under the engine lock.
std::unique_ptr<CJ2K_TransThread> CJ2K_Engine::MakeJob(plat::HWND window, std::string text) {
  j2k::TranslatorResources resources{dictionary_.get(), resources_.get(), &cursors_, &dispatcher_};
  auto job = std::make_unique<CJ2K_TransThread>(factory_(resources));
  PrepareJob(*job, window, std::move(text));
  return job;
}

// Serves new and reused jobs alike, so whatever differs from one text to the next belongs here.
// The word choices are a copy taken now: a J2K_SetWord made later counts only for translations
// prepared after it.
void CJ2K_Engine::PrepareJob(CJ2K_TransThread& job, plat::HWND window, std::string text) {
  job.SetStartTime(std::time(nullptr));
  job.SetSource(std::move(text));
  job.SetEngine(this);
  job.SetWindow(window);
  job.SetWordChoices(WordChoicesOf(window));
}

std::unique_ptr<CJ2K_TransThread> CJ2K_Engine::TakeSyncJob(plat::HWND window, std::string text) {
  // The slot gives null when no job is free. Only a kept job needs Renew, and PrepareJob follows
  // it so that the new text, window and choices are set last.
  std::unique_ptr<CJ2K_TransThread> job = idleSyncJob_.Take();
  if (job == nullptr) return MakeJob(window, std::move(text));
  job->Renew();
  PrepareJob(*job, window, std::move(text));
  return job;
}

// An engine that is ending keeps nothing.
void CJ2K_Engine::KeepSyncJob(std::unique_ptr<CJ2K_TransThread> job) {
  idleSyncJob_.Keep(std::move(job));
}

plat::ThreadId CJ2K_Engine::StartJob(plat::HWND window, std::string text, plat::WPARAM driver,
                                     bool keepResult) {
  if (!CanTranslate() || text.empty()) return 0;
  std::unique_ptr<CJ2K_TransThread> job = MakeJob(window, std::move(text));
  // The job's thread gets the lock that J2K_TranslateMM_NoThread and the dictionary services also
  // take. All settings are made before Start, because ownership passes to jobs_ there and the
  // thread may already be running when it returns.
  job->SetLock(&engineLock_);
  job->SetDriver(driver);
  if (keepResult) job->SetKeepResult(1);
  const plat::ThreadId id = jobs_.Start(std::move(job));
  if (id == 0) tav::RecordFailure("the translation job did not start");
  return id;
}

plat::ThreadId CJ2K_Engine::J2K_TranslateMM(plat::HWND window, const std::string& text) {
  return StartJob(window, text, CJ2K_TransThread::kSentenceDriver, false);
}

plat::ThreadId CJ2K_Engine::J2K_TranslateMMEx(plat::HWND window, const std::string& text) {
  return StartJob(window, text, CJ2K_TransThread::kDocumentDriver, true);
}

plat::ThreadId CJ2K_Engine::J2K_TranslateFM(plat::HWND window, const std::string& path) {
  // Readiness is tested here as well as in StartJob, so that a file is not read for nothing. A
  // file that is empty or cannot be read gives handle 0.
  if (!CanTranslate() || path.empty()) return 0;
  std::string text;
  if (!Read_File(path, &text)) return 0;
  return StartJob(window, std::move(text), CJ2K_TransThread::kDocumentDriver, false);
}

// Runs under the engine lock like a job: the analysis, the rules and the dictionary keep
// process-wide state, so no two translations may overlap. Nothing else of the caller's
// queue is handled meanwhile.
std::string CJ2K_Engine::J2K_TranslateMM_NoThread(plat::HWND window, std::string text,
                                                  int posMapOption, int dictionaryMode) {
  if (!CanTranslate() || text.empty()) return std::string();
  std::unique_ptr<CJ2K_TransThread> job = TakeSyncJob(window, std::move(text));
  job->SetPositionMapOption(posMapOption);
  std::string result;
  {
    // The scope is declared before the lock and so ends after it: the job can be stopped while it
    // still waits its turn. Both end with this block, before KeepSyncJob, so syncRuns_ never holds
    // a job that has been handed back.
    SyncScope run(this, job.get());
    std::unique_lock<plat::CriticalSection> lock = LockEngine();
    // A translation run from inside the notification of another one gives the outer one its
    // mode back.
    const int outerMode = dictionary_->trans_mode();
    // The mode belongs to the shared dictionary, so it is read, set and put back while the lock is
    // held. If an outer run uses mode 2 and this one is given 1, the dictionary has 1 during
    // OnTranslate and 2 again afterwards.
    dictionary_->SetTransMode(dictionaryMode);
    job->OnTranslate(CJ2K_TransThread::kDocumentDriver);
    dictionary_->SetTransMode(outerMode);
    result = job->TakeResult();
  }
  KeepSyncJob(std::move(job));
  return result;
}

int CJ2K_Engine::J2K_StopTranslation(plat::ThreadId id) {
  if (!ready_) return 0;
  // Handle 0 is what a failed start returns; stopping it counts as success and touches no job.
  if (id == 0) return 1;
  return jobs_.Stop(id);
}

void CJ2K_Engine::StopTranslations() {
  {
    // Break is called while syncMutex_ is held, which keeps the listed pointers good: a run must
    // take the same mutex in ~SyncScope before its job can be kept or freed. The mutex is released
    // before the asynchronous jobs are stopped.
    std::lock_guard<std::mutex> lock(syncMutex_);
    ending_ = true;
    idleSyncJob_.Close();
    for (CJ2K_TransThread* job : syncRuns_) job->Break();
  }
  jobs_.StopAll();
}

int CJ2K_Engine::KillThread(plat::ThreadId id) { return jobs_.Kill(id); }

void CJ2K_Engine::DeleteAllThread() { jobs_.KillAllAndWait(); }

void CJ2K_Engine::CheckIdleConnects() {
  // Age counts from the start time set in PrepareJob, not from the last activity. With the clock
  // at 10000 the limit is 9400: a job started at 9399 is ended, one started at 9400 stays. The
  // handles are gathered first and the jobs ended afterwards; synchronous runs are not in jobs_
  // and are not touched.
  const std::time_t limit = std::time(nullptr) - kIdleJobSeconds;
  for (plat::ThreadId id :
       jobs_.HandlesWhere([limit](CJ2K_TransThread* job) { return job->GetStartTime() < limit; }))
    KillThread(id);
}

int CJ2K_Engine::J2K_SetWord(plat::HWND window, int wordRecord, int endingRecord,
                             int newWordRecord, int newEndingRecord) {
  if (!CanTranslate() || window == 0 || wordRecord == 0 || newWordRecord == 0) return 0;
  std::lock_guard<std::mutex> lock(choicesMutex_);
  // The choice being replaced goes, and the new one is added at the end, where it wins because
  // choices are applied oldest first. Changing record 10 to 12 and then 12 to 15, with the endings
  // matching too, leaves one entry for 15. Ending records may be 0, word records may not.
  std::erase_if(choices_, [&](const j2k::WordChoice& c) {
    return c.window == window && c.wordRecord == wordRecord && c.endingRecord == endingRecord;
  });
  choices_.push_back({window, newWordRecord, newEndingRecord});
  return 1;
}

std::vector<j2k::WordChoice> CJ2K_Engine::WordChoicesOf(plat::HWND window) const {
  // Returns a copy, so that a job can use its choices without holding choicesMutex_. Window 0 has
  // no choices, as J2K_SetWord refuses it.
  std::vector<j2k::WordChoice> out;
  if (window == 0) return out;
  std::lock_guard<std::mutex> lock(choicesMutex_);
  for (const j2k::WordChoice& c : choices_)
    if (c.window == window) out.push_back(c);
  return out;
}

// The dictionary services take the engine lock: a running job looks words up meanwhile.
int CJ2K_Engine::J2K_ReloadUserDict() {
  if (dictionary_ == nullptr) return 0;
  auto lock = LockEngine();
  return dictionary_->ReloadUserDict() ? 1 : 0;
}

void CJ2K_Engine::J2K_SetUserPriorDict(const std::string& codes) {
  if (dictionary_ == nullptr) return;
  auto lock = LockEngine();
  dictionary_->SetUserPriorDict(codes);
}

std::string CJ2K_Engine::J2K_GetUserPriorDict() {
  if (dictionary_ == nullptr) return std::string();
  auto lock = LockEngine();
  return dictionary_->GetUserPriorDict();
}

namespace {
const j2k::CUserRecord* AsUserRecord(const J2K_UserRecord* record) {
  // The caller's record is read in place as the dictionary's type. The assertion compares sizes
  // only, so a change to the fields of one struct must be made in the other too.
  static_assert(sizeof(J2K_UserRecord) == sizeof(j2k::CUserRecord));
  return reinterpret_cast<const j2k::CUserRecord*>(record);
}
}  // namespace

int CJ2K_Engine::J2K_InsertUserDict(const J2K_UserRecord* record) {
  // A missing dictionary or record returns 0 without recording a failure; only a refusal by the
  // dictionary is recorded. Modify and delete follow the same pattern.
  if (dictionary_ == nullptr || record == nullptr) return 0;
  auto lock = LockEngine();
  const int stored = dictionary_->InsertUserDict(0, AsUserRecord(record));
  if (!stored) tav::RecordFailure("the user record was not stored");
  return stored;
}

int CJ2K_Engine::J2K_ModifyUserDict(const J2K_UserRecord* record) {
  if (dictionary_ == nullptr || record == nullptr) return 0;
  auto lock = LockEngine();
  const int stored = dictionary_->ModifyUserDict(0, AsUserRecord(record));
  if (!stored) tav::RecordFailure("the user record was not stored");
  return stored;
}

int CJ2K_Engine::J2K_DeleteUserDict(const char* source) {
  if (dictionary_ == nullptr || source == nullptr) return 0;
  auto lock = LockEngine();
  const int deleted = dictionary_->DeleteUserDict(0, source);
  if (!deleted) tav::RecordFailure("the user record was not deleted");
  return deleted;
}

const J2K_UserDictList* CJ2K_Engine::J2K_GetUsrDictList() {
  if (dictionary_ == nullptr) return nullptr;
  std::vector<J2K_UserRecord> records;
  {
    // The records are copied out under the lock, since an insert or delete on another thread could
    // change the list during the walk. Without a user list, records stays empty.
    auto lock = LockEngine();
    const j2k::CUserWordList* list = dictionary_->user_list();
    for (int i = 0; list != nullptr && i < list->size(); ++i) {
      J2K_UserRecord rec;
      // Copies sizeof rec bytes, which is the whole dictionary record by the size check in
      // AsUserRecord.
      std::memcpy(&rec, &list->at(i), sizeof rec);
      records.push_back(rec);
    }
  }
  return userLists_.Keep(std::move(records));
}

int CJ2K_Engine::J2K_GetWordDicType(const std::string& word, const std::string& translation) {
  // Here -1 stands for no dictionary, since the other results come from the dictionary itself.
  if (dictionary_ == nullptr) return -1;
  auto lock = LockEngine();
  return dictionary_->GetWordDicType(word, translation);
}

void CJ2K_Engine::J2K_GenSrc() {
  if (!ready_ || dictionary_ == nullptr) return;
  auto lock = LockEngine();
  dictionary_->GenSrc();
}

void CJ2K_Engine::J2K_GenDic() {
  if (!ready_ || dictionary_ == nullptr) return;
  auto lock = LockEngine();
  dictionary_->GenDic();
}

void CJ2K_Engine::J2K_SetHanjaToHangul(int value) {
  if (!CanTranslate()) return;
  auto lock = LockEngine();
  // The pipeline translator reads this field afresh each time it needs its script options, nonzero
  // meaning on, so translators that already exist follow the change.
  resources_->HanjaToHangul = value;
}

void CJ2K_Engine::J2K_SetDeleteJapan(int value) {
  if (!CanTranslate()) return;
  auto lock = LockEngine();
  resources_->DeleteJapan = value;
}

int CJ2K_Engine::Read_File(const std::string& path, std::string* text) {
  std::string bytes;
  // An empty file counts as a failure, and *text is left untouched on either failure.
  if (!plat::ReadWholeFile(path, &bytes) || bytes.empty()) return 0;
  *text = std::move(bytes);
  return 1;
}

int CJ2K_Engine::Write_File(const std::string& text, const std::string& path) {
  return plat::WriteFileAtomic(path, text) ? 1 : 0;
}

// The leading :: picks the free function; without it the member would call itself without end.
int CJ2K_Engine::ChangeCharSet(std::string& text, int flag) { return ::ChangeCharSet(text, flag); }

int CJ2K_Engine::Code_Detect(const char* bytes, std::size_t length) {
  if (bytes == nullptr) return 0;
  return DetectJapaneseTextCode(reinterpret_cast<const unsigned char*>(bytes), length);
}

void CJ2K_Engine::Code_DetectHTMLFile(const char* source, const char* target, int flag,
                                      int* result) {
  // Set first, so that each early return leaves 0 in the caller's result.
  if (result != nullptr) *result = 0;
  if (source == nullptr) return;
  std::string text;
  if (!Read_File(source, &text)) return;
  int code = Code_Detect(text.data(), text.size());
  // Only codes 1 to 5 lead to a rewrite and an output file; for other codes the target is not
  // written. With code 3, a nonzero ChangeCharSet reports 7 and a zero one leaves 3, and the text
  // is written to the target in both cases. A null target skips only the writing.
  if (code >= 1 && code <= 5) {
    if (ChangeCharSet(text, flag) != 0) code = 7;
    if (target != nullptr) Write_File(text, target);
  }
  if (result != nullptr) *result = code;
}
