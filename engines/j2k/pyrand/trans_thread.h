// A translation job: the source text split into tokens and walked by one of two drivers, the
// sentence driver (each sentence's Korean reported as it is finished) and the document driver
// (the whole translation collected, progress reported token by token). An asynchronous job
// is run by the engine's job list on one of its workers; a synchronous one on the caller's
// stack and thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "engines/j2k/pipeline/sentence_translator.h"
#include "platform/threads.h"

class CJ2K_Engine;

class CJ2K_TransThread {
 public:
  // The start message's wParam: which driver runs.
  static constexpr plat::WPARAM kDocumentDriver = 0;
  static constexpr plat::WPARAM kSentenceDriver = 1;

  explicit CJ2K_TransThread(std::unique_ptr<j2k::SentenceTranslator> translator);
  ~CJ2K_TransThread();
  CJ2K_TransThread(const CJ2K_TransThread&) = delete;
  CJ2K_TransThread& operator=(const CJ2K_TransThread&) = delete;

  // The start handler: takes the lock when the job has one, runs the driver and catches
  // whatever it throws. Called directly by a synchronous run.
  void OnTranslate(plat::WPARAM driver);
  // An asynchronous job's run (with the driver set before) and its last notification
  // (TRN_END), for the job list.
  void SetDriver(plat::WPARAM driver) { driver_ = driver; }
  // Readies a job that has ended for another text, as a new job would start: nothing of the
  // last run is left but the storage its texts and lists grew. The text and what the engine
  // sets on a new job are set again after it.
  void Renew();
  void Run() { OnTranslate(driver_); }
  void End();
  void RunSentences();
  void RunDocument();

  // Stops the job (any thread): sets the stopped flag, sending nothing. True only for the
  // call that set it.
  bool Break();
  // What the window hears of a stop: TRN_STOPPED with the handle. Sent by the stopping thread
  // once it has let go of every lock; the job may have ended meanwhile.
  static void SendStopNotes(plat::HWND window, plat::ThreadId handle);
  bool IsStopped() const { return stopped_.load() != 0; }

  void Notify(std::uint32_t code, const std::string& text);
  void NotifyProgress(int a, int b);

  // Joining a run of Japanese text across markers, from token k (public for the tests).
  bool CanJoinAcrossMarkers(int k) const;
  void JoinAcrossMarkers(int k);

  void SetEngine(CJ2K_Engine* e) { engine_ = e; }
  void SetWindow(plat::HWND w) { text_.window = w; }
  plat::HWND GetWindow() const { return text_.window; }
  void SetSource(std::string s) { source_ = std::move(s); }
  const std::string& GetSource() const { return source_; }
  void SetLock(plat::CriticalSection* lock) { lock_ = lock; }
  void SetKeepResult(int v) { keepResult_ = v; }
  void SetPositionMapOption(int v) { text_.positionMapOption = v; }
  void SetWordChoices(std::vector<j2k::WordChoice> choices) { text_.choices = std::move(choices); }
  void SetStartTime(std::time_t t) { startTime_ = t; }
  std::time_t GetStartTime() const { return startTime_; }
  // The job's handle, given by the job list; 0 for a job on the caller's stack.
  void SetHandle(plat::ThreadId h) { handle_ = h; }
  plat::ThreadId GetHandle() const { return handle_; }
  // The collected Korean (document driver) and the position map.
  const std::string& GetResult() const { return result_; }
  // The collected Korean handed over whole, for a job that has ended.
  std::string TakeResult() { return std::move(result_); }
  const std::string& GetPositionMap() const { return posMap_; }
  const j2k::JobText& Text() const { return text_; }

 private:
  void RunTokens(bool document);
  // Tokenises the source and rebuilds it from the tokens; TRN_SOURCE.
  void SplitSource(bool document);
  void MoveCutsToWordEnds();
  void JoinRuns(int i);
  void HandleToken(int& i, bool document);
  void HandleJapaneseRun(int& i);
  void ConvertSymbol(int i);
  bool MinusAfterWords(int i) const;
  bool NumberOrPlaceholderAfterParticle(int i) const;
  // Ends the sentence of the tokens first..last; `cut` when the next one goes on with it, set
  // apart by a blank.
  void EndSentence(int first, int last, bool document, bool cut = false);
  bool RunGoesOn(int i) const;
  bool FollowsSentenceEnd(int first) const;
  // Whether the sentence of the tokens from `first` on is to be cut after token i, where it
  // does not end (LongSentenceBytes).
  bool CutsLongSentence(int first, int i) const;
  bool TakeAsWord(int i) const;

  std::unique_ptr<j2k::SentenceTranslator> translator_;
  j2k::JobText text_;
  std::atomic<int> stopped_{0};
  plat::CriticalSection* lock_ = nullptr;
  int keepResult_ = 0;
  std::string result_;
  std::string posMap_;
  int outputLength_ = 0;
  // The last sentence ended was cut short of its end: the next goes on with it.
  bool afterCut_ = false;
  CJ2K_Engine* engine_ = nullptr;
  std::string source_;
  std::time_t startTime_ = 0;
  bool pumpMessages_ = false;
  plat::WPARAM driver_ = kDocumentDriver;
  plat::ThreadId handle_ = 0;
};
