// The per-text driver: walks the chunks of one text in steps, makes the segments of each step
// (a Korean word through the word reader), and at every sentence end hands the sentence to the
// stages in turn: the fits to neighbours, the rule stage, the context senses, the particle fits,
// the modality merge and the output stage.
#include <algorithm>
#include <memory>

#include "engines/common/message_pump.h"
#include "engines/common/stop_request.h"
#include "engines/k2j/analysis/context_senses.h"
#include "engines/k2j/analysis/reading_choice.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/pipeline/korean_word_reader.h"
#include "engines/k2j/pipeline/modality_merge.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/pipeline/placeholders.h"
#include "engines/k2j/pipeline/rule_stage_bridge.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/sense_word.h"

using k2j::TChunk;




namespace {

bool IsSentenceEnd(int type) {
  return type == k2j::kChunkSentenceEnd || type == k2j::kChunkLineBreak ||
         type == k2j::kChunkEnd;
}

bool IsChunkSegmentType(int type) {
  switch (type) {
    case 0: case 1: case 2: case 4: case 12: case 13: case 14: case 15: case 16: case 18:
    case 20: case 21:
      return true;
    default:
      return false;
  }
}

// The tag of a mark chunk that follows a Korean word (or of the mark's own segment).
std::string_view MarkTag(const std::string& text, int type) {
  if (text.empty()) return type == k2j::kChunkClosing ? "KAJ6" : "KAJ7";
  // Nearly every mark is one ASCII byte, which its first byte tells; only a double-byte one
  // is compared with the wide closing parenthesis.
  switch (text[0]) {
    case ',': return "KAJ1";
    case '.': return "KAJ2";
    case '?': return "KAJ3";
    case '!': return "KAJ4";
    case ')': return "KAJ5";
    case '"': case '\'': case ']': case '}': case '>': case '%': case '\0': return "KAJ6";
    default: break;
  }
  // The wide parenthesis's texts are made, and their guards asked, only past the ASCII marks.
  static const std::string wideClose = k2j::Sjis("）");
  static const std::string wideCloseKs = k2j::Ks("）");
  if (static_cast<unsigned char>(text[0]) >= 0x80 &&
      (text.compare(0, wideClose.size(), wideClose) == 0 ||
       text.compare(0, wideCloseKs.size(), wideCloseKs) == 0))
    return "KAJ5";
  return type == k2j::kChunkClosing ? "KAJ6" : "KAJ7";
}

}  // namespace

int TTransContext::Translate(const std::string& text) {
  if (InTranslate) return 0;  // a nested call (from a dispatched message) is refused
  InTranslate = 1;
  struct Leave {
    int& flag;
    ~Leave() { flag = 0; }
  } leave{InTranslate};

  Running = StopRequested ? 0 : 1;
  // The walks over the whole text or a whole sentence read the flag too: a stop ends them.
  tav::StopFlagScope stopScope(StopRequested);
  Reset();
  PosMap.clear();
  k2j::ResetChunkConverter();
  try {
    // A long text is walked a piece at a time (CutIntoPieces): the chunks held are a piece's.
    const std::vector<k2j::TextPiece> pieces = k2j::CutIntoPieces(text);
    // The chunks of the whole text, written only for a window to tell: a text of several
    // pieces has each split once more to count them.
    int total = 0;
    if (pieces.size() == 1) {
      SplitPiece(text, pieces[0], true);
      total = static_cast<int>(Chunks.size());
    } else if (Window != 0) {
      for (std::size_t p = 0; p < pieces.size() && !StopRequested; ++p) {
        SplitPiece(text, pieces[p], p + 1 == pieces.size());
        total += static_cast<int>(Chunks.size());
      }
    }
    if (Window != 0) SendNotification(k2j::TRN_TOKENS, std::to_string(total));
    RulePhase = 0;
    // A sentence's look-ups take the dictionary lock once, from its first chunk to its end,
    // not one by one; a reload of the user dictionary waits for the sentence. Not where the
    // translation sends notes to a window: the window's thread may itself be waiting for the
    // lock. (Messages pumped here are handled on this thread, which may take the lock again.)
    CDicManager::Hold dictionary(Window == 0 ? Reader.GetDicManager() : nullptr);
    // The chunks before the next look at the caller's messages. A synchronous call pumps them
    // so that the caller's windows stay answering; a look costs about as much as a short chunk,
    // so without a window to tell of each chunk (who then pumps at every one) the queue is
    // looked at before the first chunk, after each sentence end (the long steps), every
    // kChunksPerLook chunks, and at every chunk while it keeps finding messages, so that those
    // waiting are taken one a chunk as before.
    constexpr int kChunksPerLook = 16;
    int chunksToLook = 0;
    // The chunks of the pieces walked before, and the chunks the walk added to the text.
    int before = 0;
    int added = 0;
    for (std::size_t p = 0; p < pieces.size() && !StopRequested && Running; ++p) {
      if (pieces.size() > 1) SplitPiece(text, pieces[p], p + 1 == pieces.size());
      const int split = static_cast<int>(Chunks.size());
      Walk w;
      w.count = split;
      // A stop that came before Running was set still counts.
      while (w.i < w.count && !StopRequested) {
        if (MessagePump && --chunksToLook < 0)
          chunksToLook = tav::PumpOneMessage() || Window != 0 ? 0 : kChunksPerLook - 1;
        if (!Running) break;
        SendProgress(before + w.i + 1, total + added + w.count - split);
        dictionary.Take();
        const TChunk& chunk = Chunks[static_cast<std::size_t>(w.i)];
        const int type = chunk.type;
        // Only the reading of a Korean word and the stages at a sentence end read the chunk's
        // text there; the segment of any other chunk is made from the chunk itself.
        if (!IsChunkSegmentType(type) && type != k2j::kChunkBlank)
          Reader.Analysis().WordText = chunk.text;
        Sentence.JoinFlag = 0;

        if (type == k2j::kChunkHangul && w.RunEmpty()) {
          w.ClearRun();
          w.wordsLeft = 0;
          int j = w.i;
          for (; j < w.count; ++j) {
            const TChunk& c = Chunks[static_cast<std::size_t>(j)];
            if (c.type == k2j::kChunkHangul) {
              w.runText += c.text;
              ++w.wordsLeft;
            } else if (c.type != k2j::kChunkBlank) {
              break;
            }
          }
          w.runAfter = j;
        } else if (type != k2j::kChunkHangul && type != k2j::kChunkBlank) {
          w.ClearRun();
        }

        std::string_view tag;
        if (w.i + 1 < w.count && type == k2j::kChunkHangul) {
          const TChunk& next = Chunks[static_cast<std::size_t>(w.i + 1)];
          if (next.type == k2j::kChunkMark || next.type == k2j::kChunkClosing)
            tag = MarkTag(next.text, next.type);
        }
        SetSentencePositionTag(tag);

        const int first = w.i;
        w.stepLast = w.i;
        w.drop = false;
        w.sentenceEnd = false;
        if (IsChunkSegmentType(type)) {
          ChunkSegment(chunk, k2j::IsNumberPlaceholder(Chunks, w.i));
        } else if (IsSentenceEnd(type)) {
          SentenceEnd(w);
        } else if (type == k2j::kChunkBlank) {
          // A blank is dropped where it only separates Korean words; one that ends a line or
          // the text stays (messages are joined at run time), and one that carries the "&#CS"
          // marker always stands as a segment.
          int before = w.i > 0 ? Chunks[static_cast<std::size_t>(w.i - 1)].type : -1;
          int after = w.i + 1 < w.count ? Chunks[static_cast<std::size_t>(w.i + 1)].type : -1;
          bool endsLine = after == k2j::kChunkLineBreak || after == k2j::kChunkEnd;
          // The blank the splitter puts where it cut a long run stands for no source byte: the
          // run goes on after it, so it is never a blank of the text.
          const bool cut = chunk.sourceLength == 0 && chunk.text == " ";
          bool keep = !cut && (chunk.text.find("&#CS") != std::string::npos || endsLine ||
                               !(before == k2j::kChunkHangul && after == k2j::kChunkHangul));
          if (keep)
            ChunkSegment(chunk);
          else
            w.drop = true;
        } else if (type == k2j::kChunkHangul) {
          Reader.ReadWord(w);
        } else if (type == k2j::kChunkSkip) {
          // nothing
        } else {
          PlainSegment(chunk);
        }

        Reader.Analysis().RunEnd = w.runAfter - 1;
        // The chunk's number is written only for a window to tell.
        if (GetWindow() != 0) SendNotification(k2j::TRN_TOKEN_DONE, std::to_string(before + w.stepLast));
        // Nearly every step is one chunk: its length is read at once, and a longer step's rest
        // added after it.
        const TChunk* const step = Chunks.data();
        const int stepEnd = std::min(w.stepLast + 1, static_cast<int>(Chunks.size()));
        int len = first < stepEnd ? step[first].sourceLength : 0;
        for (int k = first + 1; k < stepEnd; ++k) len += step[k].sourceLength;
        if (Sentence.LastSegment != nullptr && !w.drop) {
          Sentence.LastSegment->SourceStart = w.srcPos;
          Sentence.LastSegment->SourceLength = len;
        }
        w.srcPos = w.sentenceEnd ? 0 : w.srcPos + len;
        if (w.sentenceEnd) {
          dictionary.Release();
          chunksToLook = 0;
        }
        w.i = w.stepLast + 1;
        // The phrase step may have added a chunk.
        w.count = static_cast<int>(Chunks.size());
      }
      before += w.count;
      added += w.count - split;
    }
    SendNotification(k2j::TRN_POSMAP, PosMap);
    PosMap.clear();
    Sentence.ClearSegments();
    Running = 0;
    SendProgress(0, 0);
    SetSentencePositionTag(std::string_view());
    return 1;
  } catch (...) {
    Running = 0;
    Sentence.ClearSegments();
    return 0;
  }
}

void TTransContext::ChunkSegment(const TChunk& chunk, bool number) {
  // Most of these chunks are ASCII (blanks, digits, Latin words, marks), which the conversion
  // to Shift_JIS leaves as they are (it changes only a double-byte character, or an ASCII mark
  // after a kana, and a chunk holds no NUL): their text is read in place, not copied first.
  bool ascii = true;
  for (const char c : chunk.text)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') {
      ascii = false;
      break;
    }
  std::string converted;
  if (!ascii) converted = k2j::ChunkToSjis(chunk.text);
  const std::string& sjis = ascii ? chunk.text : converted;
  auto* seg = Sentence.NewSegment();
  // Plain new: every member has its initializer, and make_unique's value-initialization would
  // first zero the whole word.
  std::unique_ptr<TSenseWord> word(new TSenseWord);
  word->SetS(sjis);
  word->SetD(sjis);
  word->SetP("KA10");
  if (chunk.type == k2j::kChunkMark || chunk.type == k2j::kChunkClosing)
    word->SetG(std::string(MarkTag(sjis, chunk.type)));
  else
    word->SetG(number ? k2j::ChunkTokenClass(k2j::kChunkDigits) : k2j::ChunkTokenClass(chunk.type));
  if (chunk.type == k2j::kChunkBlank) {
    seg->BlankMark = -1;
    seg->Kind = kSegmentPlain;
  } else if (chunk.type == k2j::kChunkOtherByte) {
    seg->Kind = kSegmentPlain;
  } else {
    seg->Kind = kSegmentWord;
  }
  // The segment is new and has no words yet: the word is its whole chain.
  TSenseWord* const w = word.release();
  seg->FirstWord = seg->LastWord = w;
  seg->SenseWord = w;
  w->SetParent(seg);
  if (ascii)
    Sentence.SetSegmentText(seg, chunk.text);
  else
    Sentence.SetSegmentText(seg, std::move(converted));
}

void TTransContext::PlainSegment(const TChunk& chunk) {
  auto* seg = Sentence.NewSegment();
  seg->Kind = kSegmentPlain;
  // A byte that begins no character shows as the geta mark "〓".
  const bool stray = chunk.type == k2j::kChunkOtherDouble && chunk.text.size() == 1;
  Sentence.SetSegmentText(seg, stray ? std::string("\x81\xAC") : k2j::ChunkToSjis(chunk.text));
}

void TTransContext::SentenceEnd(Walk& w) {
  const TChunk& chunk = Chunks[static_cast<std::size_t>(w.i)];
  w.sentenceEnd = true;
  if (!chunk.text.empty()) {
    auto* seg = Sentence.NewSegment();
    seg->Kind = kSegmentPlain;
    seg->Text = chunk.text;
    seg->SourceStart = w.srcPos;
    seg->SourceLength = chunk.sourceLength;
  }
  // A stop during the stages leaves the sentence out.
  if (Sentence.FirstSegment != nullptr && !StopRequested) {
    k2j::reading::NeighbourFit fit(Sentence, Reader.GetDicManager());
    fit.BeforeRules();
    k2j::RuleStage(Sentence).Run();
    if (!StopRequested) k2j::reading::FitContextSenses(Sentence.FirstSegment);
    // The merge walks on from the first segment it may begin at, and a sentence without one is
    // not walked again.
    TSegment* const firstMerge = StopRequested ? nullptr : fit.AfterRules();
    if (!StopRequested && firstMerge != nullptr)
      k2j::ModalityMerge(Reader.Analysis()).Run(firstMerge);
    // A synchronous translation tells no window of its sentences: its caller has the result.
    if (!StopRequested)
      Writer.WriteSentence(Sentence, Reader.GetDicManager(), PosMapOption != 0, Result,
                           MessagePump ? 0 : Window);
  }
  // The position map goes only to a window: without one nobody receives it.
  if (!StopRequested && Window != 0) Writer.AppendPositionMap(Sentence, PosMapOption != 0, PosMap);
  Sentence.ClearSegments();
  RulePhase = 0;
}
