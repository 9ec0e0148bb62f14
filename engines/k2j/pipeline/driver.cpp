// The per-text driver: walks the chunks of one text in steps, makes the segments of each step,
// and at every sentence end runs the rule stage, the generation and the output stage.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "engines/common/message_pump.h"
#include "engines/common/stop_request.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/hangul/hangul.h"
#include "engines/k2j/pipeline/context_senses.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/pipeline/word_memo.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

using k2j::TChunk;

namespace {

// The conversion letters of a printf placeholder for an integer or a decimal number, with
// their length modifiers (d, u, ld, zu, lld, f ...).
bool IsNumberConversion(const std::string& letters) {
  static const char* const kConversions[] = {"d",  "i",  "u",   "ld",  "li",  "lu", "lld",
                                             "lli", "llu", "zd", "zu", "hd", "hu", "f", "lf"};
  for (const char* c : kConversions)
    if (letters == c) return true;
  return false;
}

// A letters chunk that is a printf number placeholder's conversion (the d of %d): the program
// puts a number there, so the text around it reads it as one (%d개 → %d個).
bool IsNumberPlaceholder(const std::vector<TChunk>& chunks, int k) {
  if (k < 1 || k >= static_cast<int>(chunks.size())) return false;
  const TChunk& c = chunks[static_cast<std::size_t>(k)];
  return c.type == k2j::kChunkLetters && IsNumberConversion(c.text) &&
         chunks[static_cast<std::size_t>(k - 1)].text.ends_with('%');
}

// A letters chunk that is the conversion of a printf placeholder: %s, %d, %ls, and the
// numbered %1$s.
bool IsPrintfConversion(const std::vector<TChunk>& chunks, int k) {
  if (k < 1 || k >= static_cast<int>(chunks.size())) return false;
  const TChunk& c = chunks[static_cast<std::size_t>(k)];
  if (c.type != k2j::kChunkLetters || !(IsNumberConversion(c.text) || c.text == "s" ||
                                        c.text == "ls" || c.text == "x"))
    return false;
  const std::string& before = chunks[static_cast<std::size_t>(k - 1)].text;
  if (before.ends_with('%')) return true;
  return k >= 3 && before == "$" && chunks[static_cast<std::size_t>(k - 2)].type == k2j::kChunkDigits &&
         chunks[static_cast<std::size_t>(k - 3)].text.ends_with('%');
}

// Chunk k, one of the text, ends a placeholder the program fills at run time: a printf
// conversion, or a brace field ({0}, {name}).
bool EndsPlaceholderAt(const std::vector<TChunk>& chunks, int k) {
  if (k < 2) return IsPrintfConversion(chunks, k);
  if (IsPrintfConversion(chunks, k)) return true;
  const TChunk& c = chunks[static_cast<std::size_t>(k)];
  const TChunk& field = chunks[static_cast<std::size_t>(k - 1)];
  return c.text.ends_with('}') && c.text.size() == 1 &&
         (field.type == k2j::kChunkDigits || field.type == k2j::kChunkLetters) &&
         chunks[static_cast<std::size_t>(k - 2)].text.ends_with('{');
}

// EndsPlaceholderAt for any k. Asked around every Korean word: only a letters chunk (a
// conversion) or a lone closing brace ends a placeholder, which the chunk's type and text
// tell at once.
inline bool EndsPlaceholder(const std::vector<TChunk>& chunks, int k) {
  if (k < 0 || k >= static_cast<int>(chunks.size())) return false;
  const TChunk& last = chunks[static_cast<std::size_t>(k)];
  if (last.type != k2j::kChunkLetters && !(last.text.size() == 1 && last.text[0] == '}'))
    return false;
  return EndsPlaceholderAt(chunks, k);
}

}  // namespace


struct TTransContext::Walk {
  int i = 0;
  int count = 0;
  // The Korean run text from runPos on: the words of a run of Hangul chunks that only blanks
  // separate. It is collected once, when the run's first word comes; consumed words only move
  // runPos, so a long run costs one pass.
  std::string runText;
  std::size_t runPos = 0;
  bool RunEmpty() const { return runPos >= runText.size(); }
  std::string_view RunHead(std::size_t n) const {
    return RunEmpty() ? std::string_view() : std::string_view(runText).substr(runPos, n);
  }
  // Words are consumed in their order; should one ever not be next, the run is collected
  // again from the following word.
  void Consume(const std::string& t) {
    if (runText.compare(runPos, t.size(), t) == 0)
      runPos += t.size();
    else
      ClearRun();
  }
  void ClearRun() {
    runText.clear();
    runPos = 0;
  }
  int wordsLeft = 0;
  int runAfter = 0;  // index just after the current run of Korean words
  int stepLast = 0;
  int srcPos = 0;  // byte position of the current chunk within its sentence
  TSegment* before = nullptr;  // the last segment before the current Korean word
  int numberWord = -1;  // the chunk of the last Korean word read as a number (삼 of 삼 일)
  bool drop = false;
  bool sentenceEnd = false;
  // The word memo for the current Korean word, up to date with the dictionaries: found once for
  // the word (when memoKnown), null when readings are not remembered.
  mutable k2j::WordFormMemo* memo = nullptr;
  mutable bool memoKnown = false;
};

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

bool EndsWithSyllable(const std::string& s, const std::string& syl) {
  return s.size() >= syl.size() && s.compare(s.size() - syl.size(), syl.size(), syl) == 0;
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
    CDicManager::Hold dictionary(Window == 0 ? DicManager : nullptr);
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
        if (!IsChunkSegmentType(type) && type != k2j::kChunkBlank) Text = chunk.text;
        JoinFlag = 0;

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
          ChunkSegment(chunk, IsNumberPlaceholder(Chunks, w.i));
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
          KoreanWord(w);
        } else if (type == k2j::kChunkSkip) {
          // nothing
        } else {
          PlainSegment(chunk);
        }

        RunEnd = w.runAfter - 1;
        // The chunk's number is written only for a window to tell.
        if (GetWindow() != 0) SendNotification(k2j::TRN_TOKEN_DONE, std::to_string(before + w.stepLast));
        // Nearly every step is one chunk: its length is read at once, and a longer step's rest
        // added after it.
        const TChunk* const step = Chunks.data();
        const int stepEnd = std::min(w.stepLast + 1, static_cast<int>(Chunks.size()));
        int len = first < stepEnd ? step[first].sourceLength : 0;
        for (int k = first + 1; k < stepEnd; ++k) len += step[k].sourceLength;
        if (LastSegment != nullptr && !w.drop) {
          LastSegment->SourceStart = w.srcPos;
          LastSegment->SourceLength = len;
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
    ClearSegments();
    Running = 0;
    SendProgress(0, 0);
    SetSentencePositionTag(std::string_view());
    return 1;
  } catch (...) {
    Running = 0;
    ClearSegments();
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
  auto* seg = NewSegment();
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
    SetSegmentText(seg, chunk.text);
  else
    SetSegmentText(seg, std::move(converted));
}

void TTransContext::PlainSegment(const TChunk& chunk) {
  auto* seg = NewSegment();
  seg->Kind = kSegmentPlain;
  // A byte that begins no character shows as the geta mark "〓".
  const bool stray = chunk.type == k2j::kChunkOtherDouble && chunk.text.size() == 1;
  SetSegmentText(seg, stray ? std::string("\x81\xAC") : k2j::ChunkToSjis(chunk.text));
}

void TTransContext::SentenceEnd(Walk& w) {
  const TChunk& chunk = Chunks[static_cast<std::size_t>(w.i)];
  w.sentenceEnd = true;
  if (!chunk.text.empty()) {
    auto* seg = NewSegment();
    seg->Kind = kSegmentPlain;
    seg->Text = chunk.text;
    seg->SourceStart = w.srcPos;
    seg->SourceLength = chunk.sourceLength;
  }
  // A stop during the stages leaves the sentence out.
  if (FirstSegment != nullptr && !StopRequested) {
    FitReadingsToNeighbours();
    ApplyRulesStage(FirstSegment);
    if (!StopRequested) k2j::reading::FitContextSenses(FirstSegment);
    TSegment* const firstMerge = StopRequested ? nullptr : FitParticlesAfterRules();
    if (!StopRequested && firstMerge != nullptr) MergeModalityPhrases(firstMerge);
    if (!StopRequested) OutputSentence();
  }
  // The position map goes only to a window: without one nobody receives it.
  if (!StopRequested && Window != 0) AppendPositionMap();
  ClearSegments();
  RulePhase = 0;
}

namespace {

// A word before "." or "?" that may be a predicate as well as a noun: any word of two
// syllables or more, and a single syllable without a final consonant, the shape of every
// contracted stem + 아/어 of casual speech (해, 와, 가, 봐, 줘). A single syllable with a final
// consonant there is a noun (책, 돈, 꿈), not an adnominal or nominal form.
bool MayEndAsPredicate(const std::string& word) {
  if (word.size() >= 4) return true;
  return word.size() == 2 && k2j::IsHangulSyllable(word) &&
         k2j::GetJamoCode(word, 0, 3) == k2j::kFinalFill;
}

}  // namespace

int TTransContext::ChunkTypeAt(int k) const {
  return k >= 0 && k < static_cast<int>(Chunks.size()) ? Chunks[static_cast<std::size_t>(k)].type
                                                       : -1;
}

int TTransContext::KoreanWord(Walk& w) {
  w.before = LastSegment;
  w.memoKnown = false;
  NoteNumberBefore(w);
  NextChunkType = -1;
  if (TakeUnitAfterDigits(w, Text)) {
    if (Text.empty()) {
      --w.wordsLeft;
      return 1;
    }
    // The rest of the word (원, 개, 이) is read after the number its units ended.
    w.before = LastSegment;
    FollowsNumber = 1;
  }
  const std::string word = Text;
  if (TakeNumberWord(w, word) || TakePhrase(w, word) || TakeJoinedWords(w, word)) return 1;

  w.Consume(word);
  --w.wordsLeft;
  int nextNonBlank = w.i + 1;
  while (nextNonBlank < w.count && ChunkTypeAt(nextNonBlank) == k2j::kChunkBlank) ++nextNonBlank;
  NextChunkType = nextNonBlank < w.count ? ChunkTypeAt(nextNonBlank) : -1;
  if (ReadNounAfterSymbol(w, word)) return 1;
  ReadWordRemembered(w, word, w.before);
  return 1;
}

namespace {

// What the reading of the next word reads of a segment before it (and the readings below
// it): a verb, an object particle, a symbol chunk read as a noun.
char SegmentFacts(const TSegment* s) {
  if (s == nullptr) return '0';
  int facts = 1;
  for (const TSegment* d = s; d != nullptr; d = d->Down) {
    if (d->PredicateWord != nullptr && d->PredicateWord->GetPredicateKind() == 1) facts |= 2;
    if (d->JosaWord != nullptr && d->JosaWord->IsObjectCase()) facts |= 4;
  }
  if (s->Kind == kSegmentWord && s->FirstWord != nullptr) {
    const std::string& g = s->FirstWord->GetG();
    if (g.starts_with("KAC") && !g.starts_with("KACn")) facts |= 8;
    // A mark that ends a sentence: the word after it begins one (a conjunction there).
    if (g == "KAJ2" || g == "KAJ3" || g == "KAJ4") facts |= 16;
  }
  return static_cast<char>('0' + facts);
}

// Where a memo key holds the facts of the segments before the word (SegmentFacts of the one
// before and of the one past a blank), counted from the end of the word.
constexpr std::size_t kNeighbourFactsAt = 8;
// What stands there instead in the key of a reading that did not look at those segments.
constexpr char kAnyNeighbour = '*';
// What stands there instead in the key of a reading that only asked whether a symbol read as a
// noun stands there: whether one does (the fact 8 of SegmentFacts), from kNoSymbol.
constexpr char kNoSymbol = 'a';

// The segment that the readings of a word after `before` see before them, past a blank.
const TSegment* SeenPast(const TSegment* before) {
  return before != nullptr && before->BlankMark == -1 ? before->Prev : before;
}

// Whether a symbol read as a noun stands at `s` (the fact 8 of SegmentFacts), from kNoSymbol.
char SymbolFact(const TSegment* s) {
  bool symbol = false;
  if (s != nullptr && s->Kind == kSegmentWord && s->FirstWord != nullptr) {
    const std::string& g = s->FirstWord->GetG();
    symbol = g.starts_with("KAC") && !g.starts_with("KACn");
  }
  return static_cast<char>(kNoSymbol + (symbol ? 1 : 0));
}

// The keys of one reading by what it looks at before its word. Most readings look at the
// segments before the word only to ask whether a symbol read as a noun stands there, or not at
// all: they are kept under a key that holds that answer, or none, in place of the segments'
// facts, and so serve the word after any segments alike. The analysis reads a word the same
// wherever what it looked at is the same, so the keys never give different readings. The whole
// facts of the segments are worked out only for a key that holds them.
class NeighbourKeys {
 public:
  // `key` holds at `at` the symbol facts of `before` and of the segment seen past it.
  NeighbourKeys(std::string& key, std::size_t at, const TSegment* before)
      : key_(key), at_(at), before_(before), symbols_{key[at], key[at + 1]} {}

  // The reading kept under one of the keys, or null; `key` is then the full one.
  const k2j::WordFormMemo::Reading* Find(k2j::WordFormMemo& memo) {
    Set(symbols_[0], symbols_[1]);
    const k2j::WordFormMemo::Reading* kept = memo.Find(key_);
    if (kept == nullptr) {
      Set(kAnyNeighbour, kAnyNeighbour);
      kept = memo.Find(key_);
    }
    if (kept == nullptr) {
      SetFacts();
      kept = memo.Find(key_);
    }
    return kept;
  }
  // Makes `key` the one for a reading that made the looks (TAnalysisContext::NeighbourLooks).
  void For(int looks) {
    if (looks == 0)
      Set(kAnyNeighbour, kAnyNeighbour);
    else if (looks == TAnalysisContext::kLooksForSymbol)
      Set(symbols_[0], symbols_[1]);
    else
      SetFacts();
  }

 private:
  void Set(char before, char seen) {
    key_[at_] = before;
    key_[at_ + 1] = seen;
  }
  void SetFacts() {
    if (!factsKnown_) {
      const TSegment* seen = SeenPast(before_);
      facts_[0] = SegmentFacts(before_);
      facts_[1] = seen == before_ ? facts_[0] : SegmentFacts(seen);
      factsKnown_ = true;
    }
    Set(facts_[0], facts_[1]);
  }
  std::string& key_;
  std::size_t at_;
  const TSegment* before_;
  char symbols_[2];
  char facts_[2] = {0, 0};
  bool factsKnown_ = false;
};

// Writes the bytes of `v` at `at` and returns the end: a memo key holds numbers at fixed
// widths, which tells keys apart as well as decimals would, without writing digits.
char* AppendNumber(char* at, int v) {
  std::memcpy(at, &v, sizeof v);
  return at + sizeof v;
}

// The readings of a segment, to see that an analysis left them as they were.
std::vector<const TSegment*> ReadingsOf(const TSegment* s) {
  std::vector<const TSegment*> chain;
  for (; s != nullptr; s = s->Down) chain.push_back(s);
  return chain;
}

}  // namespace

bool TTransContext::ReadingSurroundings(const Walk& w, const std::string& word, TSegment* before,
                                        std::string* key) const {
  if (LastSegment != before || JoinFlag != 0 || Text != word) return false;
  // The segment that the word's own readings see before them, past a blank.
  const TSegment* seen = SeenPast(before);
  for (const TSegment* s : {static_cast<const TSegment*>(before), seen}) {
    if (s == nullptr) continue;
    if (s->Up != nullptr || s->Text == word) return false;
    // Most words follow a word, not a blank kept as a segment: the two are one.
    if (seen == before) break;
  }
  const TChunk* after = w.i + 1 < w.count ? &Chunks[static_cast<std::size_t>(w.i + 1)] : nullptr;
  const char mark = after != nullptr && !after->text.empty() ? after->text[0] : '\0';
  // Asked for every word: the surroundings are written into a buffer, then appended to the
  // key in one piece.
  char facts[64];
  char* at = facts;
  *at++ = '\0';
  *at++ = static_cast<char>('0' + FollowsNumber);
  at = AppendNumber(at, NextChunkType);
  *at++ = ',';
  *at++ = mark == '.' || mark == '?' ? mark : '-';
  // Kept there kNeighbourFactsAt bytes after the end of the word: whether a symbol stands in the
  // segments before (NeighbourKeys puts their whole facts there when a key holds them).
  const char beforeSymbol = SymbolFact(before);
  *at++ = beforeSymbol;
  *at++ = seen == before ? beforeSymbol : SymbolFact(seen);
  at = AppendNumber(at, UntranslatedNoun);
  *at++ = ',';
  at = AppendNumber(at, LastLookup);
  *at++ = ',';
  const std::string& tag = k2j::PreferredTagPattern();
  key->reserve(key->size() + word.size() + static_cast<std::size_t>(at - facts) + tag.size());
  key->append(word);
  key->append(facts, static_cast<std::size_t>(at - facts));
  key->append(tag);
  return true;
}

k2j::WordFormMemo* TTransContext::WordMemo(const Walk& w) const {
  if (!w.memoKnown) {
    w.memo = nullptr;
    if (DicManager != nullptr && k2j::LookupCaching()) {
      w.memo = &k2j::WordFormMemo::Of(*DicManager);
      w.memo->Validate(*DicManager);
    }
    w.memoKnown = true;
  }
  return w.memo;
}

k2j::WordFormMemo* TTransContext::MemoFor(const Walk& w, const std::string& word,
                                          TSegment* before, std::string* key) const {
  k2j::WordFormMemo* const memo = WordMemo(w);
  if (memo == nullptr || !DicManager->AtRest() || !ReadingSurroundings(w, word, before, key))
    return nullptr;
  return memo;
}

bool TTransContext::JoinMayContract(k2j::WordFormMemo* memo, const std::string& joined) {
  if (memo == nullptr) return MayRestoreVowelContraction(joined);
  if (const bool* kept = memo->FindJoin(joined)) return *kept;
  const bool may = MayRestoreVowelContraction(joined);
  memo->StoreJoin(joined, may);
  return may;
}

// A join that MayRestoreVowelContraction turns away never comes here: most joins begin no stem
// at all, which the stem tables tell at once, with no memo key to build.
bool TTransContext::JoinedContraction(const Walk& w, const std::string& joined) {
  // Joins are remembered both ways: one that is no contraction as a reading of no segments, a
  // contraction with the segments it made. Where the words part matters (JoinedWordsBefore).
  std::string& key = JoinKey;
  char where[16];
  char* end = where;
  *end++ = '+';
  end = AppendNumber(end, JoinedWordsBefore);
  *end++ = '+';
  key.assign(where, end);
  const std::size_t prefix = key.size();
  k2j::WordFormMemo* const memo = MemoFor(w, joined, w.before, &key);
  if (memo == nullptr) return RestoreVowelContraction(joined) != 0;
  NeighbourKeys keys(key, prefix + joined.size() + kNeighbourFactsAt, w.before);
  if (const k2j::WordFormMemo::Reading* kept = keys.Find(*memo)) {
    if (kept->heads.empty()) return false;
    memo->Replay(*kept, *this);
    return true;
  }
  const int untranslated = UntranslatedNoun, lastLookup = LastLookup;
  const std::vector<const TSegment*> readings = ReadingsOf(w.before);
  NeighbourLooks = 0;
  const bool contraction = RestoreVowelContraction(joined) != 0;
  keys.For(NeighbourLooks);
  if (contraction) {
    KeepReading(*memo, key, w.before, readings);
    return true;
  }
  if (LastSegment == w.before && Text == joined && JoinFlag == 0 && DicManager->AtRest() &&
      UntranslatedNoun == untranslated && LastLookup == lastLookup &&
      (w.before == nullptr || w.before->Next == nullptr) && ReadingsOf(w.before) == readings)
    memo->Store(key, k2j::WordFormMemo::Reading());
  return false;
}

void TTransContext::ReadWordRemembered(const Walk& w, const std::string& word, TSegment* before) {
  std::string& key = WordKey;
  key.clear();
  k2j::WordFormMemo* const memo = MemoFor(w, word, before, &key);
  if (memo == nullptr) {
    ReadWordAlone(w, word);
    return;
  }
  NeighbourKeys keys(key, word.size() + kNeighbourFactsAt, before);
  if (const k2j::WordFormMemo::Reading* kept = keys.Find(*memo)) {
    memo->Replay(*kept, *this);
    return;
  }
  const std::vector<const TSegment*> readings = ReadingsOf(before);
  NeighbourLooks = 0;
  ReadWordAlone(w, word);
  keys.For(NeighbourLooks);
  KeepReading(*memo, key, before, readings);
}

void TTransContext::KeepReading(k2j::WordFormMemo& memo, std::string_view key, TSegment* before,
                                const std::vector<const TSegment*>& readings) {
  if (!DicManager->AtRest() || LastSegment == before) return;
  if (before != nullptr && before->Next == nullptr) return;
  // The readings of `before` are those it had before the word was read (walked in place).
  const TSegment* s = before;
  for (const TSegment* r : readings) {
    if (s != r) return;
    s = s->Down;
  }
  if (s != nullptr) return;
  k2j::WordFormMemo::Reading reading;
  if (k2j::WordFormMemo::Capture(*this, before, &reading)) memo.Store(key, std::move(reading));
}

// Digits, or a placeholder that a program fills, with a number before a counter (%d개 → %d個,
// %s 개 → %s個, {0}개 → {0}個).
void TTransContext::NoteNumberBefore(const Walk& w) {
  // Most words follow a blank after another word: a Hangul or blank chunk, or none, is never
  // a number, and its type alone tells so.
  auto number = [&](int k) {
    const int t = ChunkTypeAt(k);
    if (t == k2j::kChunkHangul || t == k2j::kChunkBlank || t < 0) return false;
    return t == k2j::kChunkDigits || t == k2j::kChunkWideDigits || EndsPlaceholder(Chunks, k);
  };
  const int b = ChunkTypeAt(w.i - 1);
  const bool afterNumberWord =
      w.numberWord >= 0 && (w.numberWord == w.i - 1 || (b == k2j::kChunkBlank && w.numberWord == w.i - 2));
  FollowsNumber = (number(w.i - 1) || (b == k2j::kChunkBlank && number(w.i - 2)) || afterNumberWord) ? 1 : 0;
}

namespace {

// A Sino-Korean number written in Hangul (삼, 이십오, 만오천) in kanji (三, 二十五, 一万五千), or
// an empty text when `word` is not one. Two digits never stand side by side in such a number,
// which keeps out the words made of the same syllables (이사, 사이, 오이); a single 이 is the
// demonstrative far more often than the number, and 만일 is "if".
// The two bytes of a KS X 1001 character at `at` as one number.
std::uint16_t CodeAt(const std::string& text, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(text[at]) << 8 |
                                    static_cast<unsigned char>(text[at + 1]));
}

struct NumeralSyllable {
  std::uint16_t code;  // the syllable in KS X 1001
  std::string sjis;    // its kanji
  bool digit;          // 일 to 구, where 십 백 천 만 are units
};

// The syllables of Sino-Korean numbers, and for every Hangul syllable of KS X 1001 (rows 0xB0
// to 0xC8, cells 0xA1 to 0xFE) the place of its entry, or -1: one probe tells a numeral.
struct NumeralSyllableTable {
  static constexpr unsigned kFirstLead = 0xB0, kLastLead = 0xC8, kFirstTrail = 0xA1,
                            kLastTrail = 0xFE, kRow = kLastTrail - kFirstTrail + 1;
  std::vector<NumeralSyllable> syllables;
  std::array<std::int8_t, (kLastLead - kFirstLead + 1) * kRow> place;
  // The place of `code` in the table, or -1 for a code outside the Hangul rows.
  static int Slot(std::uint16_t code) {
    const unsigned lead = code >> 8, trail = code & 0xFF;
    if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail)
      return -1;
    return static_cast<int>((lead - kFirstLead) * kRow + (trail - kFirstTrail));
  }
};

const NumeralSyllableTable& NumeralSyllables() {
  static const NumeralSyllableTable table = [] {
    NumeralSyllableTable t;
    std::vector<NumeralSyllable>& v = t.syllables;
    const char* const pairs[][2] = {{"일", "一"}, {"이", "二"}, {"삼", "三"}, {"사", "四"}, {"오", "五"},
                                    {"육", "六"}, {"칠", "七"}, {"팔", "八"}, {"구", "九"}, {"십", "十"},
                                    {"백", "百"}, {"천", "千"}, {"만", "万"}};
    for (std::size_t k = 0; k < std::size(pairs); ++k)
      v.push_back({CodeAt(k2j::Ks(pairs[k][0]), 0), k2j::Sjis(pairs[k][1]), k < 9});
    t.place.fill(-1);
    for (std::size_t k = 0; k < v.size(); ++k)
      if (const int slot = NumeralSyllableTable::Slot(v[k].code); slot >= 0)
        t.place[static_cast<std::size_t>(slot)] = static_cast<std::int8_t>(k);
    return t;
  }();
  return table;
}

const NumeralSyllable* FindNumeralSyllable(std::uint16_t code) {
  const int slot = NumeralSyllableTable::Slot(code);
  if (slot < 0) return nullptr;
  const NumeralSyllableTable& t = NumeralSyllables();
  const int k = t.place[static_cast<std::size_t>(slot)];
  return k < 0 ? nullptr : &t.syllables[static_cast<std::size_t>(k)];
}

std::string SinoKoreanNumberKanji(const std::string& word) {
  static const std::string two = k2j::Ks("이"), ifWord = k2j::Ks("만일"), tenThousand = k2j::Ks("만"),
                           one = k2j::Sjis("一");
  if (word.empty() || word.size() % 2 != 0 || word.size() > 16 || word == two || word == ifWord)
    return std::string();
  std::string kanji;
  bool lastDigit = false, unit = false;
  for (std::size_t at = 0; at < word.size(); at += 2) {
    const NumeralSyllable* s = FindNumeralSyllable(CodeAt(word, at));
    if (s == nullptr || (s->digit && lastDigit)) return std::string();
    lastDigit = s->digit;
    unit = unit || !s->digit;
    kanji += s->sjis;
  }
  // A number of several syllables holds a unit (십, 백, 천, 만): 이삼 is no number.
  if (word.size() > 2 && !unit) return std::string();
  // Japanese counts ten thousands from one: 만 원 is 一万ウォン.
  if (word.compare(0, 2, tenThousand) == 0) kanji.insert(0, one);
  return kanji;
}

// Whether `word` is a counter that takes a Sino-Korean number (일, 월, 년, 분, 층, 번 ...),
// alone or with a particle or the copula after it.
bool IsCounterWord(const std::string& word) {
  static const std::vector<std::string> counters = [] {
    std::vector<std::string> v;
    for (const char* c : {"주일", "주간", "개월", "학년", "시간", "달러", "킬로", "미터", "퍼센트", "인분",
                          "일", "월", "년", "주", "분", "초", "층", "번", "회", "원", "세", "엔",
                          "박", "등", "명"})
      v.push_back(k2j::Ks(c));
    return v;
  }();
  static const std::vector<std::string> after = [] {
    std::vector<std::string> v;
    for (const char* c : {"", "에", "은", "는", "이", "을", "를", "도", "만", "부터", "까지", "동안", "간",
                          "째", "이에요", "이었어요", "입니다", "이었습니다", "이다", "에는", "의", "쯤",
                          "정도", "이나", "씩", "마다", "만에", "후", "전", "뒤", "이상", "이하", "이내",
                          "에서", "으로", "로", "과", "와", "하고", "밖에", "이고", "이면"})
      v.push_back(k2j::Ks(c));
    return v;
  }();
  for (const std::string& c : counters) {
    if (!word.starts_with(c)) continue;
    const std::string_view rest = std::string_view(word).substr(c.size());
    if (std::find(after.begin(), after.end(), rest) != after.end()) return true;
  }
  return false;
}

}  // namespace

void TTransContext::AddNumberSegment(const std::string& kanji) {
  auto* seg = NewSegment();
  std::unique_ptr<TSenseWord> number(new TSenseWord);  // every member has its initializer
  number->SetS(kanji);
  number->SetD(kanji);
  number->SetP("KA10");
  number->SetG(k2j::ChunkTokenClass(k2j::kChunkDigits));
  seg->Kind = kSegmentWord;
  seg->SetSingleWord(std::move(number));
  SetSegmentText(seg, kanji);
}

bool TTransContext::TakeNumberWord(Walk& w, const std::string& word) {
  // Most words begin with no numeral syllable: they are told apart by their first two bytes,
  // once the chunks after them leave room for a counter.
  if (word.size() < 2 || word.size() > 16 || word.size() % 2 != 0 || w.wordsLeft < 2 ||
      ChunkTypeAt(w.i + 1) != k2j::kChunkBlank || ChunkTypeAt(w.i + 2) != k2j::kChunkHangul ||
      FindNumeralSyllable(CodeAt(word, 0)) == nullptr)
    return false;
  const std::string kanji = SinoKoreanNumberKanji(word);
  if (kanji.empty() || !IsCounterWord(Chunks[static_cast<std::size_t>(w.i + 2)].text)) return false;
  w.Consume(word);
  --w.wordsLeft;
  // The number stands as digits would (25 일 → 25日): the counter after it reads as one.
  AddNumberSegment(kanji);
  w.numberWord = w.i;
  return true;
}

bool TTransContext::TakeUnitAfterDigits(Walk& w, const std::string& word) {
  // Digits, or a placeholder of a whole number (%d, %ld, {0}): a string (%s) may be a name.
  const int t = ChunkTypeAt(w.i - 1);
  const bool afterNumber =
      t == k2j::kChunkDigits || t == k2j::kChunkWideDigits ||
      (EndsPlaceholder(Chunks, w.i - 1) && !Chunks[static_cast<std::size_t>(w.i - 1)].text.ends_with('s'));
  if (!afterNumber) return false;
  struct Unit {
    std::string korean, kanji;
  };
  static const Unit units[] = {{k2j::Ks("십"), k2j::Sjis("十")}, {k2j::Ks("백"), k2j::Sjis("百")},
                               {k2j::Ks("천"), k2j::Sjis("千")}, {k2j::Ks("만"), k2j::Sjis("万")},
                               {k2j::Ks("억"), k2j::Sjis("億")}};
  std::string kanji;
  std::size_t at = 0;
  for (bool found = true; found && at + 1 < word.size();) {
    found = false;
    for (const Unit& u : units)
      if (word.compare(at, 2, u.korean) == 0) {
        kanji += u.kanji;
        at += 2;
        found = true;
        break;
      }
  }
  if (at == 0) return false;
  const std::string rest = word.substr(at);
  // A word that only begins like a unit (백화점, 만큼, 천천히) is no number: the rest is empty
  // or a word of its own after the number.
  if (!rest.empty() && k2j::IsHangulSyllable(rest) && at == 2 &&
      (rest.starts_with(k2j::Ks("큼")) || rest.starts_with(k2j::Ks("화점")) ||
       rest.starts_with(k2j::Ks("천히"))))
    return false;
  w.Consume(word.substr(0, at));
  AddNumberSegment(kanji);
  w.numberWord = w.i;
  Text = rest;
  return true;
}

// Phrase look-up over the rest of the run. A counter written after its number ends there: it
// begins no phrase with the next word (3일 전 is 3日前, not 3 + 일전 一戦).
namespace {

// Whether the segment before a word asks for a verb of its own after it (-ㄹ지도 and the bound
// noun 줄 take 모르다 or 알다: 올지도 몰라요, 할 줄 몰라요): a set phrase there (몰라요 分かりません)
// would hide that verb from the pattern that reads them together.
bool AsksForAVerb(const TSegment* before) {
  static const std::string jido = k2j::Ks("지도"), jul = k2j::Ks("줄");
  if (before != nullptr && before->BlankMark == -1) before = before->Prev;
  if (before == nullptr) return false;
  const std::string& text = before->GetText();
  return text == jul || (text.size() > jido.size() && text.ends_with(jido));
}

}  // namespace

bool TTransContext::TakePhrase(Walk& w, const std::string& word) {
  const int i = w.i;
  if (AsksForAVerb(LastSegment)) return false;
  const std::size_t reach = FollowsNumber ? std::min<std::size_t>(word.size(), 32) : 32;
  std::string match;
  const int h = LookupEojeol(w.RunHead(reach), &match, i, FollowsNumber ? 1 : w.wordsLeft);
  if (h <= 0) return false;
  int k = i;
  bool stays = true;
  int last = i - 1;
  while (!match.empty() && k < w.count) {
    const TChunk& c = Chunks[static_cast<std::size_t>(k)];
    if (c.type == k2j::kChunkBlank) {
      ++k;
      continue;
    }
    if (match.compare(0, c.text.size(), c.text) == 0) {
      match.erase(0, c.text.size());
      last = k;
      ++k;
      if (match.empty() && h == 1) AddJosaReading(std::string());
      continue;
    }
    if (c.text.compare(0, match.size(), match) == 0) {
      last = k;
      if (h == 1) stays = AddJosaReading(c.text.substr(match.size())) != 0;
      match.clear();
    }
    break;
  }
  if (last >= i && stays) {
    for (int m = i; m <= last; ++m)
      if (ChunkTypeAt(m) == k2j::kChunkHangul) {
        w.Consume(Chunks[static_cast<std::size_t>(m)].text);
        --w.wordsLeft;
      }
    w.stepLast = last;
    return true;
  }
  Text = word;
  return false;
}

// Joined forms of three or two words of the run.
bool TTransContext::TakeJoinedWords(Walk& w, const std::string& word) {
  if (w.wordsLeft < 2) return false;
  // The join of two words begins the join of three: the words are collected once, and the
  // shorter join is the longer one cut back.
  constexpr int kMostWords = 3;
  int lastChunk[kMostWords] = {w.i, -1, -1};  // the chunk of each word
  int got = 1;
  const int wanted = std::min(w.wordsLeft, kMostWords);
  for (int k = w.i + 1; got < wanted && k < w.runAfter; ++k) {
    if (ChunkTypeAt(k) != k2j::kChunkHangul) continue;
    lastChunk[got] = k;
    ++got;
  }
  if (got < 2) return false;
  // The answers of the stem tables are remembered while the dictionaries stay as they are.
  k2j::WordFormMemo* const memo = WordMemo(w);
  // A join of three syllables or more is told by its first two whether it may contract at all:
  // a word of two syllables or more that begins no stem joins with nothing.
  if (word.size() >= 4 && Chunks[static_cast<std::size_t>(lastChunk[1])].text.size() >= 2) {
    const std::string_view start = std::string_view(word).substr(0, 4);
    const bool may = memo != nullptr
                         ? memo->JoinMayBegin(start, [&] { return MayBeginVowelContraction(start); })
                         : MayBeginVowelContraction(start);
    if (!may) return false;
  }
  std::string& joined = JoinText;
  joined.assign(word);
  std::size_t endOf[kMostWords] = {word.size(), 0, 0};  // where each word ends in the join
  for (int n = 1; n < got; ++n) {
    joined += Chunks[static_cast<std::size_t>(lastChunk[n])].text;
    endOf[n] = joined.size();
  }
  for (int n : {3, 2}) {
    if (got < n) continue;
    joined.resize(endOf[n - 1]);
    const int last = lastChunk[n - 1];
    const std::size_t before = endOf[n - 2];  // the bytes of the words before the last one
    if (joined.size() >= 34 || !JoinMayContract(memo, joined)) continue;
    Text = joined;
    // A bound noun written apart after an adnominal (데, 지, 바) is a word of its own, where
    // the same syllables written together end a connective (-는데, -는지): the join must
    // not make the blank fall inside an ending there.
    static const std::string boundNouns[] = {k2j::Ks("데"), k2j::Ks("지"), k2j::Ks("바")};
    const std::string_view lastFirst =
        std::string_view(Chunks[static_cast<std::size_t>(last)].text).substr(0, 2);
    const bool boundNoun =
        std::find(std::begin(boundNouns), std::end(boundNouns), lastFirst) != std::end(boundNouns);
    JoinedWordsBefore = boundNoun ? static_cast<int>(before) : 0;
    const bool contraction = JoinedContraction(w, joined);
    JoinedWordsBefore = 0;
    if (contraction) {
      w.Consume(joined);
      w.wordsLeft -= n;
      w.stepLast = last;
      return true;
    }
    Text = word;
  }
  return false;
}

// A noun with its particle right after a word of other letters or a mark, or a particle written
// apart after a Latin word or a placeholder ($HOME 이 설정되지 → $HOMEが設定され).
bool TTransContext::ReadNounAfterSymbol(const Walk& w, const std::string& word) {
  const int i = w.i;
  if (i <= 0) return false;
  const TChunk& b = Chunks[static_cast<std::size_t>(i - 1)];
  // Most words follow a blank: the chunk's type tells first.
  if (b.type == k2j::kChunkDigits || b.type == k2j::kChunkLetters || b.type == k2j::kChunkMark ||
      b.type == k2j::kChunkHanja || b.type == k2j::kChunkClosing) {
    const char lastByte = b.text.empty() ? '\0' : b.text.back();
    const bool endsWithMark = lastByte != '\0' && std::strchr(".!?, ", lastByte) != nullptr;
    if (!endsWithMark && AnalyzeNounJosa(word, 1)) return true;
  }
  if (b.type == k2j::kChunkBlank && i >= 2 &&
      (ChunkTypeAt(i - 2) == k2j::kChunkLetters || EndsPlaceholder(Chunks, i - 2))) {
    if (AnalyzeNounJosa(word, 1)) return true;
  }
  return false;
}

void TTransContext::ReadWordAlone(const Walk& w, const std::string& word) {
  // The look-ups of the word share its dictionary walk while it is read (WordExactLengths).
  struct KeepExactLengths {
    explicit KeepExactLengths(ExactLengthsOfWord& kept) : kept_(kept), was_(kept.on) {
      kept_.on = true;
      kept_.known = false;
    }
    ~KeepExactLengths() {
      kept_.on = was_;
      kept_.known = false;
    }
    ExactLengthsOfWord& kept_;
    bool was_;
  } keep(WordExactLengths);
  const int i = w.i;
  const int nt = NextChunkType;
  const bool moreText = nt == k2j::kChunkDigits || nt == k2j::kChunkLetters ||
                        (nt >= k2j::kChunkHangul && nt <= k2j::kChunkLettersAlt) ||
                        nt == k2j::kChunkUnit || nt == k2j::kChunkJamo;
  int r = 0;
  bool skipTo9 = false;
  if (moreText) {
    r = LookupChunkSegments(word) | LookupChunkSenses(word, nullptr, 0);
    int s = LookupSenses(word, nullptr, 1);
    r |= s;
    static const std::string in = k2j::Ks("인");
    static const std::string il = k2j::Ks("일");
    if (s && (EndsWithSyllable(word, in) || EndsWithSyllable(word, il))) {
      skipTo9 = true;
    } else {
      r |= SplitContraction(word) | AnalyzeNounJosa(word, 0);
    }
  } else {
    const TChunk* after = i + 1 < w.count ? &Chunks[static_cast<std::size_t>(i + 1)] : nullptr;
    bool e = after != nullptr && !after->text.empty() &&
             (after->text[0] == '.' || after->text[0] == '?') && MayEndAsPredicate(word);
    if (e) {
      r = LookupSenses(word, nullptr, 1) | SplitContraction(word);
    } else {
      if (LookupSenses(word, nullptr, 1)) {
        // A counter ending the text after its number (파일 3개 ファイル3個).
        if (FollowsNumber && LastSegment != nullptr) ChooseAmongReadings(LastSegment);
        return;
      }
      r = SplitContraction(word);
    }
    r |= LookupChunkSegments(word) | AnalyzeNounJosa(word, 0) |
         LookupChunkSenses(word, nullptr, 0);
  }
  if (!skipTo9) r |= LookupSenses(word, nullptr, 2);
  AfterKoreanReadings(r);
}

void TTransContext::AfterKoreanReadings(int r) {
  if (r != 0) {
    TSegment* last = LastSegment;
    if (last == nullptr) return;
    ChooseAmongReadings(last);
    return;
  }
  // No analysis recognised the word: it is carried through untranslated.
  auto* seg = NewSegment();
  std::unique_ptr<TSenseWord> word(new TSenseWord);  // every member has its initializer
  word->SetS(Text);
  word->SetD(Text);
  word->SetP("KA10");
  seg->SetSingleWord(std::move(word));
  seg->Output = Text;
  seg->Kind = kSegmentWord;
  SetSegmentText(seg, Text);
}
