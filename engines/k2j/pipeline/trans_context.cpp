// The translation context: life cycle, the locked entry and notifications.
#include <cstdio>
#include <mutex>

#include "engines/k2j/analysis/particle_pairs.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/pipeline/notification.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/words/recycled_storage.h"
#include "engines/k2j/words/rule_phase.h"

TTransContext::TTransContext() = default;

TTransContext::~TTransContext() = default;

void TTransContext::Reset() {
  Sentence.FirstSegment = Sentence.LastSegment = nullptr;
  Sentence.SegmentsAppended = 0;
  Sentence.WalksFetchAhead = false;
  Sentence.CurrentReading = 0;
  Sentence.AnchorPosition = 0;
  Sentence.Readings.clear();
  Chunks.clear();
  Result.clear();
  Writer.BeginText();
}

void TTransContext::PrepareForNextText() {
  StopRequested = 0;
  Running = 0;
  InTranslate = 0;
  MessagePump = 0;
  Lock = nullptr;
  Recycler.reset();
  ChunkStore.reset();
  Rule = nullptr;
  Window = 0;
  PosMapOption = 0;
  Sentence.JoinFlag = 0;
  Reset();
  // The buffers of a long text are not kept for the short ones that usually follow.
  constexpr std::size_t kKeptBytes = 1 << 16;
  for (std::string* s : {&Result, &PosMap}) {
    s->clear();
    if (s->capacity() > kKeptBytes) std::string().swap(*s);
  }
  Writer.Trim(kKeptBytes);
  Reader.PrepareForNextText(kKeptBytes);
  if (Chunks.capacity() > 0) decltype(Chunks)().swap(Chunks);
}

std::string TTransContext::TranslateLocked(const std::string& text) {
  std::unique_lock<plat::CriticalSection> guard;
  if (Lock != nullptr) guard = std::unique_lock<plat::CriticalSection>(*Lock);
  // The recycler is the engine's: only translations holding its lock may use it.
  k2j::StorageRecycler::Scope storage(Lock != nullptr ? Recycler.get() : nullptr);
  int ok = Translate(text);
  if (Lock != nullptr && ChunkStore != nullptr) {
    // The chunks' storage goes back to the engine, no larger than this text needed.
    const std::size_t used = Chunks.size();
    Chunks.clear();
    if (Chunks.capacity() > 4 * used + 1024) Chunks.shrink_to_fit();
    ChunkStore->swap(Chunks);
  }
  // The result leaves the context: a kept context starts the next text with none.
  return ok ? std::move(Result) : std::string();
}

void TTransContext::SendNotification(std::uint32_t code, const std::string& text) {
  if (Window == 0) return;
  k2j::SendNotification(Window, code, text);
}

void TTransContext::SendProgressNote(int done, int count) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%d", done, count);
  SendNotification(k2j::TRN_PROGRESS, buf);
}

void TTransContext::SplitChunks(std::string_view text) {
  std::vector<k2j::TChunk> storage;
  if (Chunks.capacity() > 0)
    storage = std::move(Chunks);  // the last piece's
  else if (Lock != nullptr && ChunkStore != nullptr)
    storage = std::move(*ChunkStore);
  Chunks = k2j::SplitChunks(text, std::move(storage));
  // A particle pair is written with parentheses, and a chunk holds "(" only where the text
  // does: the chunks of a text without one (nearly every text) are not walked for a pair.
  if (text.find('(') != std::string_view::npos) k2j::FoldParticlePairs(Chunks);
}

void TTransContext::SplitPiece(std::string_view text, const k2j::TextPiece& piece, bool last) {
  SplitChunks(text.substr(piece.begin, piece.end - piece.begin));
  if (last) return;
  // The text goes on in the next piece: no end chunk here, but a sentence end where the piece
  // cuts a line.
  Chunks.pop_back();
  if (piece.cut) Chunks.push_back({k2j::kChunkSentenceEnd, std::string(), 0});
}
