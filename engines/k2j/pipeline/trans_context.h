// TTransContext: the context of one translation: the text's chunks, the sentence being
// translated (which the driver and the stages are handed), the result and the position map,
// and the caller's settings.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/analysis/tokenizer.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/pipeline/output_stage.h"
#include "engines/k2j/include/k2j_export.h"
#include "platform/threads.h"
#include "platform/window_types.h"

class CRule;
namespace k2j {
class StorageRecycler;
class WordFormMemo;
}

// The per-translation context: the chunks of the text, the sentence, the result and the
// position map, the caller's window.
class TTransContext {
 public:
  TTransContext();
  ~TTransContext();
  TTransContext(const TTransContext&) = delete;
  TTransContext& operator=(const TTransContext&) = delete;

  // The sentence being translated: its segments, the rule window over them and the state of
  // the analysis of its current word. The driver fills it a word at a time and hands it to the
  // stages of its end.
  TAnalysisContext Sentence;

  void Reset();
  // Readies a context that has translated for the next text, as a new one would be: what a
  // translation leaves behind (a stop, its caller's settings, what the driver noted of the
  // last word) is forgotten; the storage of its buffers is kept, within bounds.
  void PrepareForNextText();

  // Runs the driver under the translation lock; the result, or empty on failure.
  std::string TranslateLocked(const std::string& text);
  // The per-text driver: 1 when the text was walked, 0 when an error ended it.
  int Translate(const std::string& text);

  // Stops the translation before its next chunk; sticky, so a translation that has not
  // started yet (waiting for the lock) stops at once too.
  void StopRunning() {
    StopRequested = 1;
    Running = 0;
  }
  int IsRunning() const { return Running; }

  // The dictionaries the sentence is read with.
  void SetDicManager(CDicManager* m) { Sentence.SetDicManager(m); }
  void SetWindow(plat::HWND w) { Window = w; }
  plat::HWND GetWindow() const { return Window; }
  void SetRule(CRule* r) { Rule = r; }
  CRule* GetRule() const { return Rule; }
  void SetLock(plat::CriticalSection* lock) { Lock = lock; }
  // The engine's storage recycler, used by the translations that run under the lock.
  void SetRecycler(std::shared_ptr<k2j::StorageRecycler> r) { Recycler = std::move(r); }
  // The engine's storage for the chunks of a text, kept for the next one like the recycler.
  void SetChunkStore(std::shared_ptr<std::vector<k2j::TChunk>> s) { ChunkStore = std::move(s); }
  void SetMessagePump(int v) { MessagePump = v; }
  int GetMessagePump() const { return MessagePump; }
  void SetPositionMapOption(int v) { PosMapOption = v; }
  int GetPositionMapOption() const { return PosMapOption; }

  const std::string& GetResult() const { return Result; }
  const std::string& GetPositionMap() const { return PosMap; }
  const std::vector<k2j::TChunk>& GetChunks() const { return Chunks; }

  void SplitChunks(std::string_view text);
  // The chunks of one piece of the text (the last piece's end with the end chunk).
  void SplitPiece(std::string_view text, const k2j::TextPiece& piece, bool last);
  static const char* ChunkTokenClass(int type) { return k2j::ChunkTokenClass(type); }
  void SendNotification(std::uint32_t code, const std::string& text);
  // Tells the window, if there is one, how many chunks are done; without a window, nothing.
  // Asked before every chunk: the check is inline, the note is not.
  void SendProgress(int done, int count) {
    if (Window != 0) SendProgressNote(done, count);
  }


 private:
  // Steps of the driver.
  struct Walk;
  // A segment of its own for a chunk; `number` reads it as digits (a %d placeholder).
  void ChunkSegment(const k2j::TChunk& chunk, bool number = false);
  void PlainSegment(const k2j::TChunk& chunk);
  int KoreanWord(Walk& w);
  // The steps of a Korean word: whether a number stands before it; a phrase of the run that
  // begins with it, or a contraction of it with the next words (true when one took the words);
  // a noun with its particle after a symbol (true when it was read so); the readings of the
  // word on its own.
  void NoteNumberBefore(const Walk& w);
  bool TakePhrase(Walk& w, const std::string& word);
  // A Sino-Korean number written in Hangul before a counter (삼 일), read as digits would be.
  bool TakeNumberWord(Walk& w, const std::string& word);
  // The units 십 백 천 만 억 that begin a word right after digits (100만, 3억원): read as part
  // of the number; what follows them (a counter, a particle) is left in Text and read after
  // a number. False when the word begins with no unit there.
  bool TakeUnitAfterDigits(Walk& w, const std::string& word);
  // A segment for a number read from Hangul (its kanji), standing as digits would.
  void AddNumberSegment(const std::string& kanji);
  bool TakeJoinedWords(Walk& w, const std::string& word);
  bool ReadNounAfterSymbol(const Walk& w, const std::string& word);
  void ReadWordAlone(const Walk& w, const std::string& word);
  // ReadWordAlone, or the readings it made of the same word form in the same surroundings,
  // remembered; `before` is the last segment before the word.
  void ReadWordRemembered(const Walk& w, const std::string& word, TSegment* before);
  // RestoreVowelContraction of words joined, or the memory of what it made of them (nothing,
  // or the segments of a contraction).
  bool JoinedContraction(const Walk& w, const std::string& joined);
  // MayRestoreVowelContraction of words joined, remembered in `memo` (when not null, up to
  // date with the dictionaries) by the join's text.
  bool JoinMayContract(k2j::WordFormMemo* memo, const std::string& joined);
  // Keeps in `memo` under `key` the segments a reading made after `before`, unless the reading
  // changed the segments before it (`readings`: `before` and the readings below it, as they
  // were), made none, or a dictionary was being changed meanwhile.
  void KeepReading(k2j::WordFormMemo& memo, std::string_view key, TSegment* before,
                   const std::vector<const TSegment*>& readings);
  // The word and what its reading depends on besides the word and the dictionaries, appended
  // to `key`; false when the surroundings are such that its reading is not remembered.
  bool ReadingSurroundings(const Walk& w, const std::string& word, TSegment* before,
                           std::string* key) const;
  // The memo, up to date with the dictionaries, with the word's key appended to `key`; null when
  // readings are not remembered now (caches off, a dictionary being changed) or not here.
  k2j::WordFormMemo* MemoFor(const Walk& w, const std::string& word, TSegment* before,
                             std::string* key) const;
  // The memo, up to date with the dictionaries, for the word being read (found once for it);
  // null when readings are not remembered (no dictionaries, caches off).
  k2j::WordFormMemo* WordMemo(const Walk& w) const;
  // The type of chunk k, or -1 outside the text.
  int ChunkTypeAt(int k) const;
  void SentenceEnd(Walk& w);
  void AfterKoreanReadings(int r);

  // SendProgress with a window.
  void SendProgressNote(int done, int count);

  int MessagePump = 0;
  plat::CriticalSection* Lock = nullptr;
  std::shared_ptr<k2j::StorageRecycler> Recycler;
  std::shared_ptr<std::vector<k2j::TChunk>> ChunkStore;
  std::atomic<int> Running{0};
  std::atomic<int> StopRequested{0};
  std::vector<k2j::TChunk> Chunks;
  CRule* Rule = nullptr;
  plat::HWND Window = 0;
  std::string Result;
  std::string PosMap;
  int PosMapOption = 0;
  // The output stage's storage, kept from one sentence to the next.
  k2j::OutputStage Writer;
  // Set while Translate runs: a nested call on the same context is refused.
  int InTranslate = 0;
  // The memo keys of the word being read and of words joined to it, kept for their storage.
  std::string WordKey;
  std::string JoinKey;
  // The text of the words joined to the word being read, kept for its storage.
  std::string JoinText;
};

// Sets the sentence-position tag (read by the dictionary's preferred look-up) before each
// chunk step. Nearly always it is already what it is set to (no tag), so only a change is
// written.
inline void SetSentencePositionTag(std::string_view tag) {
  std::string& current = k2j::PreferredTagPattern();
  if (current != tag) current.assign(tag);
}
