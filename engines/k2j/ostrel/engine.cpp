// The engine object: initialisation and its undoing, the translation entries, the job list,
// and the services that forward to the dictionary.
#include "engines/k2j/ostrel/engine.h"

#include <cstdio>
#include <cstring>

#include "engines/common/html_charset.h"
#include "engines/common/last_error.h"
#include "engines/common/sjis_to_ks.h"
#include "engines/common/text_code_detect.h"
#include "engines/k2j/dict/dic_manager.h"  // the engine owns the manager
#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/ostrel/dictionary_bridge.h"
#include "engines/k2j/ostrel/data_folder.h"
#include "engines/k2j/ostrel/trans_thread.h"
#include "engines/k2j/pipeline/notification.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/recycled_storage.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/rules/sense_rule_table.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"

namespace {
// Depth of synchronous translations running on this thread: a nested call made while the
// running one dispatches messages is refused.
thread_local int t_syncDepth = 0;

// Raises the depth for its lifetime, so that every way out of a translation lowers it again. The
// depth is per thread: a translation on another thread is not refused by it.
struct NestGuard {
  NestGuard() { ++t_syncDepth; }
  ~NestGuard() { --t_syncDepth; }
};

// Appended to the text of a synchronous translation when a stop of all reached it; a stop because
// the engine is ending adds no mark.
constexpr const char* kStopMark = "<<$STOP$>>";

// The first handle of this engine's jobs: the other engine's lie elsewhere.
constexpr plat::ThreadId kJobHandleBase = 0x40000000;
}  // namespace

// Lists a synchronous translation for the stops from its start (before it waits for the
// translation lock) to its end.
class CK2J_Engine::SyncScope {
 public:
  // The context is set before the run is listed, because StopSynchronous uses it as soon as it
  // finds the run. Testing ending_ under the same mutex leaves no gap: either the ending stop
  // finds this run in the list, or this constructor sees ending_ and stops the context itself.
  SyncScope(CK2J_Engine* engine, TTransContext* context) : engine_(engine) {
    run_.context = context;
    std::lock_guard<std::mutex> lock(engine_->syncMutex_);
    engine_->syncRuns_.push_back(&run_);
    if (engine_->ending_) context->StopRunning();
  }
  // Taking the mutex waits for a StopSynchronous in progress, so once the scope has ended no stop
  // can reach the context through this run.
  ~SyncScope() {
    std::lock_guard<std::mutex> lock(engine_->syncMutex_);
    std::erase(engine_->syncRuns_, &run_);
  }
  // syncRuns_ holds the address of run_, so a scope has to stay the one object that was listed.
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;
  // The flag goes away with the scope, so callers copy it out before the scope closes.
  bool StoppedByAll() const { return run_.stoppedByAll.load(); }

 private:
  CK2J_Engine* engine_;
  SyncRun run_;
};

// Loads no dictionary and starts no dictionary worker; K2J_Initialize does both. The two shared
// stores made here are handed to the context of each job by PrepareJob.
CK2J_Engine::CK2J_Engine()
    : jobs_(&CK2J_TransThread::SendBreakNotes, kJobHandleBase, plat::kPriorityLowest),
      recycler_(std::make_shared<k2j::StorageRecycler>()),
      chunkStore_(std::make_shared<std::vector<k2j::TChunk>>()) {
  // The rule runtime runs the generated sense rules from here on.
  SetSenseRuleTable(SenseRuleTable, SenseRuleWindow);
}

// The jobs hold plain pointers to the manager and the rule object, so they must have ended before
// UndoInitialisation frees these.
CK2J_Engine::~CK2J_Engine() {
  DeleteAllThread();
  UndoInitialisation();
}

// Serves both the destructor and a K2J_Initialize that failed half way, so each part may or may
// not exist yet. After DeleteAllThread the worker's id is already 0 and the first block is
// skipped.
void CK2J_Engine::UndoInitialisation() {
  if (dicControl_ != nullptr || dicControlId_ != 0) {
    plat::ThreadId id = dicControlId_;
    // By id only: the worker deletes itself as soon as it has the quit message.
    if (id != 0) plat::PostThreadMessage(id, plat::WM_QUIT, 0, 0);
    dicControl_ = nullptr;
    dicControlId_ = 0;
    // The worker was given the addresses of the queue, the manager and the locks, so it must be
    // gone before the lines below clear and free them.
    if (id != 0) plat::WaitForThreadExit(id);
  }
  queue_.Clear();
  rule_.reset();
  k2j::UnloadDicManager(manager_.get());
  manager_.reset();
  initialised_ = 0;
}

// Builds the manager, then the worker, then the rule object. A step that fails undoes the earlier
// ones through UndoInitialisation, which leaves the engine ready for another attempt, for example
// after the data folder has been corrected.
int CK2J_Engine::K2J_Initialize() {
  if (manager_ != nullptr || rule_ != nullptr) {
    initialised_ = 0;
    return 0;
  }
  initialised_ = 1;
  manager_ = k2j::LoadDicManager();
  if (manager_ == nullptr) {
    UndoInitialisation();
    return 0;
  }
  // The manager gets the same lock that the worker receives and that the dictionary services below
  // take.
  k2j::SetDicLock(manager_.get(), &dicLock_);
  auto control = std::make_unique<CDicControl>(&queue_, manager_.get(), &dicLock_, &transLock_);
  control->set_auto_delete(true);
  // Started suspended, so that the pointer and the id are stored before the worker runs. Until
  // release() the unique_ptr still owns the object, which is why a failed start can simply reset
  // it.
  if (!control->CreateThread(/*suspended=*/true, plat::kPriorityLowest)) {
    control.reset();
    tav::RecordFailure("the dictionary thread did not start");
    UndoInitialisation();
    return 0;
  }
  // The worker owns itself from here: it deletes itself when it has the quit message.
  dicControl_ = control.release();
  dicControlId_ = dicControl_->thread_id();
  dicControl_->ResumeThread();
  // SetCheckTopic merely stores its flag; the flag reaches the rule object here, so it has to be
  // set before initialising.
  auto rule = std::make_unique<CRule>(checkTopic_, CGetFileNames::GetK2jDataDir());
  if (!rule->IsReady()) {
    tav::RecordFailure("the rule file in " + CGetFileNames::GetK2jDataDir() + " did not load");
    UndoInitialisation();
    return 0;
  }
  rule_ = std::move(rule);
  return initialised_;
}

// A null folder keeps the data folder as it is set now. The folder is set through a static
// function and so does not belong to this engine; it stays set even when the initialisation then
// fails.
int CK2J_Engine::K2J_InitializeEx(const char* folder) {
  // An empty text names no folder (it would make the file-system root the data folder).
  if (folder != nullptr && folder[0] == '\0') {
    tav::RecordFailure("the data folder name is empty");
    return 0;
  }
  if (folder != nullptr) CGetFileNames::SetDataFolder(folder);
  return K2J_Initialize();
}

// Ends the threads but leaves the manager and the rule object loaded; the destructor frees them.
// Returns 0 when the engine was not initialised.
int CK2J_Engine::K2J_Terminate() {
  if (!initialised_) return 0;
  DeleteAllThread();
  return 1;
}

// Every job, asynchronous or on the caller's thread, runs under the translation lock (the
// analysis and the rules share process-wide state, so no two translations may overlap) and
// takes its segments, words and chunks from the engine's storage.
void PrepareJob(CK2J_Engine& engine, CK2J_TransThread& job, plat::HWND window, std::string text,
                bool onCallersThread) {
  job.SetStartTime(std::time(nullptr));
  // The manager and the rule object are lent as plain pointers: the engine keeps owning them and
  // must outlive the job.
  job.SetDicManager(engine.manager_.get());
  job.SetRule(engine.rule_.get());
  job.SetSource(std::move(text));
  job.SetEngine(&engine);
  job.SetWindow(window);
  TTransContext* context = job.GetContext();
  context->SetLock(&engine.transLock_);
  context->SetRecycler(engine.recycler_);
  context->SetChunkStore(engine.chunkStore_);
  // A translation on the caller's thread keeps the caller's windows answering.
  if (onCallersThread) context->SetMessagePump(1);
}

plat::ThreadId CK2J_Engine::K2J_TranslateMM(plat::HWND window, const std::string& text,
                                            bool keepResult) {
  // A refused call returns 0 without recording a failure; a failure is recorded below only when
  // the job itself does not start.
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr || text.empty()) return 0;
  auto job = std::make_unique<CK2J_TransThread>();
  PrepareJob(*this, *job, window, text, /*onCallersThread=*/false);
  if (keepResult) job->SetKeepResult(1);
  // The job list owns the job from here on, so the caller has nothing but the handle with which to
  // stop or kill it.
  const plat::ThreadId id = jobs_.Start(std::move(job));
  if (id == 0) tav::RecordFailure("the translation job did not start");
  return id;
}

// Runs one job to its end on the caller's thread and returns its text. An empty string also stands
// for a refused call: a nested one, an engine that is not ready, or an empty text.
std::string CK2J_Engine::K2J_TranslateMM_NoThread(plat::HWND window, std::string text,
                                                  int posMapOption) {
  if (t_syncDepth > 0) return std::string();
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr || text.empty())
    return std::string();
  NestGuard nest;
  CK2J_TransThread job(TakeSpareContext());
  PrepareJob(*this, job, window, std::move(text), /*onCallersThread=*/true);
  job.GetContext()->SetPositionMapOption(posMapOption);
  bool stoppedByAll = false;
  {
    // The inner block ends the listing before the context is put away below; otherwise a stop
    // could still reach a context that is already kept for another translation.
    SyncScope run(this, job.GetContext());
    job.OnTranslate();
    {
      // The analysis fields are shared by all translations of this engine, so they are reset under
      // the translation lock.
      std::lock_guard<plat::CriticalSection> lock(transLock_);
      ResetAnalysis();
    }
    stoppedByAll = run.StoppedByAll();
  }
  KeepSpareContext(job.TakeContext());
  std::string result = job.TakeResult();
  // A translation that had produced "abc" when all were stopped returns "abc<<$STOP$>>".
  if (stoppedByAll) result += kStopMark;
  return result;
}

// The plain counterpart of K2J_TranslateMM_NoThread: it has no window and no position map option,
// and it leaves the analysis report untouched. Refusals, stops and the stop mark work the same
// way.
std::string CK2J_Engine::ZUVK2J_Translate(std::string text) {
  if (t_syncDepth > 0) return std::string();
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr || text.empty())
    return std::string();
  NestGuard nest;
  CK2J_TransThread job(TakeSpareContext());
  PrepareJob(*this, job, /*window=*/0, std::move(text), /*onCallersThread=*/true);
  bool stoppedByAll = false;
  {
    SyncScope run(this, job.GetContext());
    job.TranslatePlain();
    stoppedByAll = run.StoppedByAll();
  }
  KeepSpareContext(job.TakeContext());
  std::string result = job.TakeResult();
  if (stoppedByAll) result += kStopMark;
  return result;
}

std::unique_ptr<TTransContext> CK2J_Engine::TakeSpareContext() {
  // Taking the context empties the slot, so a second translation running at the same time finds
  // none and makes its own. A reused context must be prepared first, since it has already served
  // another text.
  std::unique_ptr<TTransContext> context = spareContext_.Take();
  if (context == nullptr) return std::make_unique<TTransContext>();
  context->PrepareForNextText();
  return context;
}

// An engine that is ending keeps nothing.
void CK2J_Engine::KeepSpareContext(std::unique_ptr<TTransContext> context) {
  spareContext_.Keep(std::move(context));
}

// Works on the runs listed at this moment, holding the mutex so that none of them can leave the
// list while its context is in use.
void CK2J_Engine::StopSynchronous(bool markAll, bool ending) {
  std::lock_guard<std::mutex> lock(syncMutex_);
  // Once set, ending_ stays set: a later stop without `ending` does not clear it.
  ending_ = ending_ || ending;
  if (ending) spareContext_.Close();
  for (SyncRun* run : syncRuns_) {
    // The mark goes in before the stop. The translating thread reads it without the mutex, and
    // could otherwise finish because of the stop and still find no mark.
    if (markAll) run->stoppedByAll = true;
    run->context->StopRunning();
  }
}

int CK2J_Engine::K2J_StopTranslation(plat::ThreadId id) {
  if (!initialised_) return 0;
  // Id 0 covers both kinds, the listed synchronous runs and the jobs, and returns 1 even if
  // nothing was running. Other ids go to the job list alone, because a synchronous translation has
  // no handle.
  if (id == 0) {
    StopSynchronous(/*markAll=*/true);
    jobs_.ForEach([](CK2J_TransThread* job) { job->GetContext()->StopRunning(); });
    return 1;
  }
  return jobs_.Stop(id);
}

void CK2J_Engine::StopTranslations() {
  // Besides stopping the listed runs, this closes the spare slot and makes runs listed later stop
  // at once.
  StopSynchronous(/*markAll=*/false, /*ending=*/true);
  jobs_.StopAll();
}

int CK2J_Engine::KillThread(plat::ThreadId id) { return jobs_.Kill(id); }

// The quit message is posted before the jobs are killed, so the worker can wind down meanwhile.
// The fields are cleared at once and the wait uses the copied id; a second call, as from the
// destructor after K2J_Terminate, then posts nothing to the worker.
void CK2J_Engine::DeleteAllThread() {
  const plat::ThreadId dicControl = dicControlId_;
  if (dicControl_ != nullptr) {
    plat::PostThreadMessage(dicControlId_, plat::WM_QUIT, 0, 0);
    dicControl_ = nullptr;
    dicControlId_ = 0;
  }
  jobs_.KillAllAndWait();
  if (dicControl != 0) plat::WaitForThreadExit(dicControl);
}

// The caller must hold the translation lock. A line number of -1 means that there is none.
void CK2J_Engine::ResetAnalysis() {
  analCnt_ = 0;
  analText_.clear();
  wordText_.clear();
  matchLineNo_ = -1;
}

// Returns null for an index outside the list. The pointer leads into analText_, so it does not
// outlast the next ResetAnalysis.
const char* CK2J_Engine::GetAnalText(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= analText_.size()) return nullptr;
  return analText_[static_cast<std::size_t>(index)].c_str();
}

const char* CK2J_Engine::GetWordText(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= wordText_.size()) return nullptr;
  return wordText_[static_cast<std::size_t>(index)].c_str();
}

std::string CK2J_Engine::Get_Subj1() const { return std::string(); }
std::string CK2J_Engine::Get_Subj2() const { return std::string(); }
std::string CK2J_Engine::Get_Subj3() const { return std::string(); }
std::string CK2J_Engine::Get_Qs() const { return std::string(); }
std::string CK2J_Engine::Get_Qs2() const { return std::string(); }
std::string CK2J_Engine::Get_Susul() const { return std::string(); }
std::string CK2J_Engine::Get_KSubj() const { return std::string(); }
std::string CK2J_Engine::Get_Susul2() const { return std::string(); }
std::string CK2J_Engine::Get_KSusul() const { return std::string(); }

std::string CK2J_Engine::GetVerbUmiValue() const { return std::string(); }
// Forwards to the verb value, as the next one does, so the three answers cannot differ.
std::string CK2J_Engine::GetIkeiyoUmiValue() const { return GetVerbUmiValue(); }
std::string CK2J_Engine::GetDakeiyoUmiValue() const { return GetVerbUmiValue(); }
void CK2J_Engine::GetValCheckerRules(plat::HWND) {}
void CK2J_Engine::FindValCheckerRule(plat::HWND, const std::string&) {}
void CK2J_Engine::SaveValCheckerRule(plat::HWND, const std::uint8_t*) {}
void CK2J_Engine::DeleteValCheckerRule(plat::HWND, const std::string&) {}
void CK2J_Engine::PackValCheckerRule(plat::HWND) {}
void CK2J_Engine::DeleteRecData(plat::HWND, const std::uint8_t*) {}
void CK2J_Engine::K2J_SetDeleteJapan(int) {}
void CK2J_Engine::K2J_SetHanjaToHangul(int) {}

void CK2J_Engine::K2J_ReloadUserDict() {
  if (manager_ == nullptr) return;
  // The worker edits the same dictionary under this lock. manager_ is tested before the lock is
  // taken: the lock protects the dictionary's contents, not the loading and unloading of the
  // manager.
  std::lock_guard<plat::CriticalSection> lock(dicLock_);
  k2j::ReloadUserDict(manager_.get());
}

void CK2J_Engine::K2J_SetUserPriorDict(const std::string& list) {
  if (manager_ == nullptr) return;
  std::lock_guard<plat::CriticalSection> lock(dicLock_);
  k2j::SetPriorDict(manager_.get(), list);
}

std::string CK2J_Engine::K2J_GetUserPriorDict() {
  if (manager_ == nullptr) return std::string();
  std::lock_guard<plat::CriticalSection> lock(dicLock_);
  // The returned string is built before the lock is released.
  return k2j::GetPriorDict(manager_.get());
}

int CK2J_Engine::K2J_InsertUserDict(const K2J_UserRecord* record) {
  if (manager_ == nullptr || record == nullptr) return 0;
  std::lock_guard<plat::CriticalSection> lock(dicLock_);
  // Inserting and modifying share this call, so inserting a source that is already present
  // replaces its record.
  const int stored = k2j::ModifyUserDict(manager_.get(), *record);
  if (!stored) tav::RecordFailure("the user record was not stored");
  return stored;
}

int CK2J_Engine::K2J_DeleteUserDict(const char* source) {
  if (manager_ == nullptr || source == nullptr) return 0;
  std::lock_guard<plat::CriticalSection> lock(dicLock_);
  const int deleted = k2j::DeleteUserDict(manager_.get(), source);
  if (!deleted) tav::RecordFailure("the user record was not deleted");
  return deleted;
}

int CK2J_Engine::K2J_ModifyUserDict(const K2J_UserRecord* record) {
  return K2J_InsertUserDict(record);
}

const K2J_UserDictList* CK2J_Engine::K2J_GetUsrDictList() {
  if (manager_ == nullptr) return nullptr;
  std::vector<K2J_UserRecord> records;
  {
    // The lock covers the reading alone; building the list for the caller needs the records but no
    // longer the dictionary.
    std::lock_guard<plat::CriticalSection> lock(dicLock_);
    records = k2j::UserDictRecords(manager_.get());
  }
  // userLists_ owns the list that is returned, so the caller must not free it.
  return userLists_.Keep(std::move(records));
}

int CK2J_Engine::K2J_GetWordDicType(const std::string& word, const std::string& translation) {
  // -1 says that no dictionary is loaded.
  if (manager_ == nullptr) return -1;
  std::lock_guard<plat::CriticalSection> lock(dicLock_);
  return k2j::GetWordDicType(manager_.get(), word, translation);
}

void CK2J_Engine::K2J_GenSrc() {
  if (!initialised_ || manager_ == nullptr) return;
  {
    std::lock_guard<plat::CriticalSection> lock(dicLock_);
    k2j::GenerateSource(manager_.get());
  }
  // Shown after the inner block has released the lock; otherwise the dictionary would stay locked
  // until the user closed the box.
  plat::MessageBox(0, "finish generate japan source.", "", plat::MB_OK);
}

void CK2J_Engine::K2J_GenDic() {
  if (!initialised_ || manager_ == nullptr) return;
  {
    std::lock_guard<plat::CriticalSection> lock(dicLock_);
    k2j::GenerateDictionary(manager_.get());
  }
  plat::MessageBox(0, "finish generate dictionary.", "", plat::MB_OK);
}

int CK2J_Engine::Read_File(const std::string& path, std::string* text) {
  std::string bytes;
  // An empty file counts as a failure, and *text keeps its old value whenever 0 is returned.
  if (!plat::ReadWholeFile(path, &bytes) || bytes.empty()) return 0;
  *text = std::move(bytes);
  return 1;
}

int CK2J_Engine::Write_File(const std::string& text, const std::string& path) {
  // Binary mode keeps the line breaks byte for byte; an existing file is replaced.
  std::FILE* f = plat::OpenFile(path, "wb");
  if (f == nullptr) return 0;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return 1;
}

int CK2J_Engine::Code_Detect(const unsigned char* bytes, std::size_t length) {
  return bytes == nullptr ? 0 : DetectTextCode(bytes, length);
}

std::string CK2J_Engine::SJIS2KS(const std::string& text) { return SjisToKsText(text); }

// The leading :: picks the free function; without it the member would call itself without end.
int CK2J_Engine::ChangeCharSet(std::string& text, int flag) { return ::ChangeCharSet(text, flag); }

// When the source is null, unreadable or empty, *result is not written, so the caller should give
// it a value beforehand. Both `target` and `result` may be null.
void CK2J_Engine::Code_DetectHTMLFile(const char* source, const char* target, int flag,
                                      int* result) {
  if (source == nullptr) return;
  std::string text;
  if (!Read_File(source, &text)) return;
  const int code = k2j::DetectHtmlCodeOf(text, flag);
  if (result != nullptr) *result = code;
  if (target != nullptr) Write_File(text, target);
}

namespace {
// The part of speech of a CRecInfoEx record (5 bytes at offset 103).
std::string RecordPos(const std::uint8_t* record) {
  // The field may fill its 5 bytes without a final zero, so the scan is bounded. "KD10" gives 4
  // characters; a completely filled field gives 5, which the save methods do not accept.
  const char* p = reinterpret_cast<const char*>(record + 103);
  std::size_t n = 0;
  while (n < 5 && p[n] != '\0') ++n;
  return std::string(p, n);
}
// Exactly four characters starting with KD or KF: "KD10" and "KF10" pass, while "KA10" and "KD1"
// do not.
bool IsPredicatePos(const std::string& pos) {
  return pos.size() == 4 && (pos.compare(0, 2, "KD") == 0 || pos.compare(0, 2, "KF") == 0);
}
void AnswerText(plat::HWND window, std::uint32_t code, const std::string& text) {
  k2j::SendNotification(window, code, text);
}
}  // namespace

namespace {
// Sends the records, then the end text; the records were read under the locks, the sends go
// out after them.
void SendRecords(plat::HWND window, std::uint32_t code, const std::vector<CRecInfoEx>& records,
                 const char* end) {
  // With two records the window gets three messages, and with none it still gets the end text, so
  // it can wait for REC_END. A handler that calls back into the engine does not run into locks
  // held by this request.
  for (const CRecInfoEx& rec : records)
    k2j::SendNotification(window, code, &rec, static_cast<std::uint32_t>(sizeof rec));
  AnswerText(window, k2j::REC_END, end);
}
}  // namespace

// The editor's worker changes the caches under the translation lock and the dictionary
// under the dictionary lock: both are held while the records are read.
void CK2J_Engine::GetRecData(plat::HWND window, const std::string& word) {
  // An engine that is not ready sends nothing, not even the end text.
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr) return;
  std::vector<CRecInfoEx> records;
  {
    // Code that needs both locks must take them in this order, the translation lock first; the
    // opposite order on another thread could deadlock.
    std::lock_guard<plat::CriticalSection> trans(transLock_);
    std::lock_guard<plat::CriticalSection> dic(dicLock_);
    records = k2j::EditorRecords(manager_.get(), word);
  }
  SendRecords(window, k2j::REC_DATA, records, "GET_END");
}

void CK2J_Engine::GetRecDataSub(plat::HWND window, const std::string& key) {
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr) return;
  std::vector<CRecInfoEx> records;
  int kind = 0;
  int value = 0;
  // The key is two numbers joined by '^': "3^4" gives kind 3 and value 4. A key of another form,
  // such as "no key", reads no records, and the window gets GETSUB_END alone.
  if (key.find('^') != std::string::npos && std::sscanf(key.c_str(), "%d^%d", &kind, &value) == 2) {
    std::lock_guard<plat::CriticalSection> trans(transLock_);
    records = k2j::ModalityRecords(manager_.get(), kind, value);
  }
  SendRecords(window, k2j::RECSUB_DATA, records, "GETSUB_END");
}

void CK2J_Engine::SaveRecData(plat::HWND window, const std::uint8_t* record) {
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr || record == nullptr) return;
  const std::string pos = RecordPos(record);
  // A record whose part of speech is not four characters long is dropped here, with nothing queued
  // and no answer sent.
  if (pos.size() != 4) return;
  CDCUnit unit;
  // Each queued edit has its own type: 2 here, 4 in SaveRecDataSub and 3 in DeleteRecDataSub.
  unit.type = 2;
  unit.window = window;
  // The caller's buffer must hold kRecordSize bytes. They are copied, so it may be reused as soon
  // as this returns, although the worker handles the unit later.
  std::memcpy(unit.record, record, CDCUnit::kRecordSize);
  // Clears 17 bytes from the flag on, so nothing of the caller's data is left there, then sets the
  // flag: "KD10" gives '1' and "KA10" gives '0'.
  std::memset(unit.record + CDCUnit::kFlagOffset, 0, 17);
  unit.record[CDCUnit::kFlagOffset] = IsPredicatePos(pos) ? '1' : '0';
  queue_.Push(unit);
}

void CK2J_Engine::SaveRecDataSub(plat::HWND window, const std::uint8_t* record) {
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr || record == nullptr) return;
  // This refusal is answered directly, without the worker: first the reason, then the usual end
  // text, so an editor waiting for REC_END does not hang.
  if (!IsPredicatePos(RecordPos(record))) {
    AnswerText(window, k2j::REC_INVALID, k2j::Ks("품사는 동사나 형용사이어야 합니다."));
    AnswerText(window, k2j::REC_END, "SAVE_END");
    return;
  }
  CDCUnit unit;
  unit.type = 4;
  unit.window = window;
  std::memcpy(unit.record, record, CDCUnit::kRecordSize);
  queue_.Push(unit);
}

void CK2J_Engine::DeleteRecDataSub(plat::HWND window, const std::string& key, int number) {
  if (!initialised_ || manager_ == nullptr || rule_ == nullptr) return;
  CDCUnit unit;
  unit.type = 3;
  unit.window = window;
  // A delete carries no full record, just two texts in the record's own fields: key "3^4" with
  // number 7 is stored as "3^4" and "7". Each size is the distance to the next field, so a key
  // that is too long is cut and still ends in a zero instead of running into the number.
  std::snprintf(reinterpret_cast<char*>(unit.record + CDCUnit::kSourceOffset),
                CDCUnit::kNumberOffset - CDCUnit::kSourceOffset, "%s", key.c_str());
  std::snprintf(reinterpret_cast<char*>(unit.record + CDCUnit::kNumberOffset),
                CDCUnit::kFlagOffset - CDCUnit::kNumberOffset, "%d", number);
  queue_.Push(unit);
}
