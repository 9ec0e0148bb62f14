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

#include "engines/k2j/analysis/tokenizer.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/pipeline/korean_word_reader.h"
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

  // The sentence being translated: its segments and the rule window over them. The driver
  // fills it a word at a time and hands it to the stages of its end.
  TSentence Sentence;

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
  void SetDicManager(CDicManager* m) { Reader.SetDicManager(m); }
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
  using Walk = k2j::ChunkWalk;
  // A segment of its own for a chunk; `number` reads it as digits (a %d placeholder).
  void ChunkSegment(const k2j::TChunk& chunk, bool number = false);
  void PlainSegment(const k2j::TChunk& chunk);
  void SentenceEnd(Walk& w);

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
  // The reading of the Korean words of the chunks into the sentence, with the state of the
  // word being read.
  k2j::KoreanWordReader Reader{Sentence, Chunks};
};

// Sets the sentence-position tag (read by the dictionary's preferred look-up) before each
// chunk step. Nearly always it is already what it is set to (no tag), so only a change is
// written.
inline void SetSentencePositionTag(std::string_view tag) {
  std::string& current = k2j::PreferredTagPattern();
  if (current != tag) current.assign(tag);
}
