// The per-text driver: walks the chunks of one text in steps, makes the segments of each step,
// and at every sentence end runs the rule stage, the generation and the output stage.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engines/common/message_pump.h"
#include "engines/common/stop_request.h"
#include "engines/k2j/hangul/hangul.h"
#include "engines/k2j/analysis/xxx_mark.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/literal.h"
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

// Chunk k ends a placeholder the program fills at run time: a printf conversion, or a
// brace field ({0}, {name}).
bool EndsPlaceholder(const std::vector<TChunk>& chunks, int k) {
  if (k < 2 || k >= static_cast<int>(chunks.size())) return IsPrintfConversion(chunks, k);
  if (IsPrintfConversion(chunks, k)) return true;
  const TChunk& c = chunks[static_cast<std::size_t>(k)];
  const TChunk& field = chunks[static_cast<std::size_t>(k - 1)];
  return c.text.ends_with('}') && c.text.size() == 1 &&
         (field.type == k2j::kChunkDigits || field.type == k2j::kChunkLetters) &&
         chunks[static_cast<std::size_t>(k - 2)].text.ends_with('{');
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
  std::string RunHead(std::size_t n) const { return RunEmpty() ? std::string() : runText.substr(runPos, n); }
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
  bool drop = false;
  bool sentenceEnd = false;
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
std::string MarkTag(const std::string& text, int type) {
  static const std::string wideClose = k2j::Sjis("）");
  static const std::string wideCloseKs = k2j::Ks("）");
  if (text.empty()) return type == k2j::kChunkClosing ? "KAJ6" : "KAJ7";
  char c = text[0];
  if (c == ',') return "KAJ1";
  if (c == '.') return "KAJ2";
  if (c == '?') return "KAJ3";
  if (c == '!') return "KAJ4";
  if (c == ')' || text.compare(0, wideClose.size(), wideClose) == 0 ||
      text.compare(0, wideCloseKs.size(), wideCloseKs) == 0)
    return "KAJ5";
  if (std::strchr("\"']})>%", c) != nullptr) return "KAJ6";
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
    SplitChunks(text);
    Walk w;
    w.count = static_cast<int>(Chunks.size());
    SendNotification(k2j::TRN_TOKENS, std::to_string(w.count));
    RulePhase = 0;
    // A stop that came before Running was set still counts.
    while (w.i < w.count && !StopRequested) {
      if (MessagePump) tav::PumpOneMessage();
      if (!Running) break;
      SendProgress(w.i + 1, w.count);
      const TChunk& chunk = Chunks[static_cast<std::size_t>(w.i)];
      const int type = chunk.type;
      Text = chunk.text;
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

      std::string tag;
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
      SendNotification(k2j::TRN_TOKEN_DONE, std::to_string(w.stepLast));
      int len = 0;
      for (int k = first; k <= w.stepLast && k < static_cast<int>(Chunks.size()); ++k)
        len += Chunks[static_cast<std::size_t>(k)].sourceLength;
      if (LastSegment != nullptr && !w.drop) {
        LastSegment->SourceStart = w.srcPos;
        LastSegment->SourceLength = len;
      }
      w.srcPos = w.sentenceEnd ? 0 : w.srcPos + len;
      w.i = w.stepLast + 1;
      // The phrase step may have added a chunk.
      w.count = static_cast<int>(Chunks.size());
    }
    SendNotification(k2j::TRN_POSMAP, PosMap);
    PosMap.clear();
    ClearSegments();
    Running = 0;
    SendProgress(0, 0);
    SetSentencePositionTag(std::string());
    return 1;
  } catch (...) {
    Running = 0;
    ClearSegments();
    return 0;
  }
}

void TTransContext::ChunkSegment(const TChunk& chunk, bool number) {
  std::string sjis = k2j::ChunkToSjis(chunk.text);
  auto* seg = NewSegment();
  auto word = std::make_unique<TSenseWord>();
  word->SetS(sjis);
  word->SetD(sjis);
  word->SetP("KA10");
  if (chunk.type == k2j::kChunkMark || chunk.type == k2j::kChunkClosing)
    word->SetG(MarkTag(sjis, chunk.type));
  else
    word->SetG(number ? k2j::ChunkTokenClass(k2j::kChunkDigits) : k2j::ChunkTokenClass(chunk.type));
  seg->Output = sjis;
  if (chunk.type == k2j::kChunkBlank) {
    seg->BlankMark = -1;
    seg->Kind = kSegmentPlain;
  } else if (chunk.type == k2j::kChunkOtherByte) {
    seg->Kind = kSegmentPlain;
  } else {
    seg->Kind = kSegmentWord;
  }
  seg->SetSingleWord(std::move(word));
  SetSegmentText(seg, sjis);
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
    seg->Output = chunk.text;
    seg->SourceStart = w.srcPos;
    seg->SourceLength = chunk.sourceLength;
  }
  // A stop during the stages leaves the sentence out.
  if (FirstSegment != nullptr && !StopRequested) {
    FitReadingsToNeighbours();
    ApplyRulesStage(FirstSegment);
    if (!StopRequested) MergeModalityPhrases(FirstSegment);
    if (!StopRequested) OutputSentence();
  }
  if (!StopRequested) AppendPositionMap();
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

int TTransContext::KoreanWord(Walk& w) {
  const int i = w.i;
  auto chunkType = [&](int k) {
    return k >= 0 && k < static_cast<int>(Chunks.size()) ? Chunks[static_cast<std::size_t>(k)].type
                                                         : -1;
  };
  int nextNonBlank = i + 1;
  while (nextNonBlank < w.count && chunkType(nextNonBlank) == k2j::kChunkBlank) ++nextNonBlank;
  {
    // Digits, or a placeholder that a program fills, with a number before a counter
    // (%d개 → %d個, %s 개 → %s個, {0}개 → {0}個).
    auto number = [&](int k) {
      const int t = chunkType(k);
      return t == k2j::kChunkDigits || t == k2j::kChunkWideDigits || EndsPlaceholder(Chunks, k);
    };
    const int b = chunkType(i - 1);
    FollowsNumber = (number(i - 1) || (b == k2j::kChunkBlank && number(i - 2))) ? 1 : 0;
  }
  NextChunkType = -1;
  const std::string word = Text;

  // Phrase look-up over the rest of the run. A counter written after its number ends there:
  // it begins no phrase with the next word (3일 전 is 3日前, not 3 + 일전 一戦).
  {
    TWord scratch;
    const std::size_t reach = FollowsNumber ? std::min<std::size_t>(word.size(), 32) : 32;
    int h = LookupEojeol(w.RunHead(reach), &scratch, i, FollowsNumber ? 1 : w.wordsLeft);
    if (h > 0) {
      std::string match = scratch.GetS();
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
          if (chunkType(m) == k2j::kChunkHangul) {
            w.Consume(Chunks[static_cast<std::size_t>(m)].text);
            --w.wordsLeft;
          }
        w.stepLast = last;
        return 1;
      }
      Text = word;
    }
  }

  // Joined forms of three or two words of the run.
  for (int n : {3, 2}) {
    if (w.wordsLeft < n) continue;
    std::string joined = word;
    int k = i + 1;
    int got = 1;
    int last = i;
    while (got < n && k < w.runAfter) {
      if (chunkType(k) == k2j::kChunkHangul) {
        joined += Chunks[static_cast<std::size_t>(k)].text;
        ++got;
        last = k;
      }
      ++k;
    }
    if (got < n) continue;
    Text = joined;
    if (joined.size() < 34 && RestoreVowelContraction(joined)) {
      w.Consume(joined);
      w.wordsLeft -= n;
      w.stepLast = last;
      return 1;
    }
    Text = word;
  }

  w.Consume(word);
  --w.wordsLeft;
  NextChunkType = nextNonBlank < w.count ? chunkType(nextNonBlank) : -1;

  int r = 0;
  if (i > 0) {
    const TChunk& b = Chunks[static_cast<std::size_t>(i - 1)];
    char lastByte = b.text.empty() ? '\0' : b.text.back();
    bool endsWithMark = lastByte != '\0' && std::strchr(".!?, ", lastByte) != nullptr;
    if (!endsWithMark && (b.type == 1 || b.type == 2 || b.type == 4 || b.type == 12 ||
                          b.type == 18)) {
      if (AnalyzeNounJosa(word, 1)) return 1;
    }
    // A particle written apart after a Latin word or a placeholder still belongs to it
    // ($HOME 이 설정되지 → $HOMEが設定され).
    if (b.type == k2j::kChunkBlank && i >= 2 &&
        (chunkType(i - 2) == k2j::kChunkLetters || EndsPlaceholder(Chunks, i - 2))) {
      if (AnalyzeNounJosa(word, 1)) return 1;
    }
  }
  const int nt = NextChunkType;
  const bool moreText = nt == 1 || nt == 2 || (nt >= 11 && nt <= 16) || nt == 20 || nt == 21;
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
        return 1;
      }
      r = SplitContraction(word);
    }
    r |= LookupChunkSegments(word) | AnalyzeNounJosa(word, 0) |
         LookupChunkSenses(word, nullptr, 0);
  }
  if (!skipTo9) r |= LookupSenses(word, nullptr, 2);
  AfterKoreanReadings(r);
  return 1;
}

namespace {

// A reading that is nothing but a particle: no noun, no predicate.
bool IsParticleOnly(const TSegment* s) {
  return s->SenseWord == nullptr && s->PredicateWord == nullptr && s->JosaWord != nullptr;
}

// A noun reading whose word the dictionary marks as the preferred entry ("XXX" among its
// semantic codes), unless it is a numeral made plural. An adverb (tag KC..) is preferred only on its own: 참 with 을 is 참다 + ㄹ
// (참을 수 없다), never the adverb with a particle. Nor is a noun with the polite 요 alone: a
// vowel stem with 아요 or 어요 is spelled the same (개요 is 개다 + 어요 beside 개 + 요).
bool IsPreferredNoun(const TSegment* s) {
  if (s->SenseWord == nullptr || GetXXXMark(s->SenseWord->GetM()) == 0) return false;
  // A numeral with the plural 들 is no word: 만들 is 만들다, not 万 + 들.
  static const std::string plural = k2j::Ks("들");
  if (s->SenseWord->GetP().compare(0, 4, "KA12") == 0 && EndsWithSyllable(s->SenseWord->GetS(), plural))
    return false;
  if (s->JosaWord == nullptr) return true;
  static const std::string yo = k2j::Ks("요");
  return s->SenseWord->GetP().compare(0, 2, "KC") != 0 && s->JosaWord->GetS() != yo;
}

// A predicate reading whose stem, as written, is the noun's word with more after it: 말하 + 고
// beside 말 + 하고, 잘하 + 고 beside 잘 + 하고. The noun is then only the start of the predicate.
bool StemExtendsNoun(const TSegment* predicate, const TSegment* noun) {
  if (predicate->PredicateWord == nullptr || noun->SenseWord == nullptr) return false;
  const std::string& stem = predicate->PredicateWord->GetS();
  const std::string& word = noun->SenseWord->GetS();
  return stem.size() > word.size() && stem.compare(0, word.size(), word) == 0 &&
         predicate->Text.compare(0, stem.size(), stem) == 0;
}

// The reading of a noun with the particle 하고 (친구하고, with a friend) when it stands below the
// same noun made a predicate with 하다 (친구 + 하 + 고); that reading comes first, for the
// analysis splits a noun off before 하 only where the dictionary knows no verb of that noun.
TSegment* HagoBeforeNounVerb(TSegment* head) {
  static const std::string ha = k2j::Ks("하"), hago = k2j::Ks("하고");
  auto nounWithHago = [&](const TSegment* x) {
    return x->JosaWord != nullptr && x->SenseWord != nullptr && x->PredicateWord == nullptr &&
           x->JosaWord->GetS() == hago;
  };
  TSegment* s = head;
  while (s != nullptr && !nounWithHago(s)) s = s->Down;
  if (s == nullptr) return nullptr;
  for (TSegment* a = s->Up; a != nullptr; a = a->Up)
    if (a->PredicateWord != nullptr && a->PredicateWord->GetS() == ha &&
        a->SenseWord != nullptr && a->SenseWord->GetS() == s->SenseWord->GetS())
      return s;
  return nullptr;
}

// Deletes the readings of the chain under `head` that `drop` selects; the new head.
template <typename Drop>
TSegment* DropReadings(TSegment* head, Drop drop) {
  TSegment* s = head;
  while (s != nullptr) {
    TSegment* next = s->Down;
    if (drop(s)) {
      TSegment* above = s->Up;
      delete s;
      if (above == nullptr) head = next;
    }
    s = next;
  }
  return head;
}

}  // namespace

namespace {

bool HasPrefix(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The index of the first sense of the segment's sense word whose tag begins with `tag`, or -1.
int SenseWithTag(const TSegment* s, const char* tag) {
  if (s == nullptr || s->SenseWord == nullptr) return -1;
  const TSenseWord* w = s->SenseWord;
  for (int i = 0; i < w->GetSenseCount(); ++i)
    if (HasPrefix(w->GetSense(i).GetP(), tag)) return i;
  return -1;
}

// Makes sense `index` the current reading of the segment's sense word.
void ChooseSense(TSegment* s, int index) {
  s->SenseWord->SetAll(s->SenseWord->GetSense(index));
}

// A word standing before a noun on its own: a determiner (새 新しい, 이 この) or a pronoun
// that is its own possessive (내 私の, 네 君の).
bool IsDeterminerReading(const TSegment* s) {
  return s->SenseWord != nullptr && s->PredicateWord == nullptr && s->JosaWord == nullptr &&
         s->SenseWord->GetCompound() == 0 &&
         (HasPrefix(s->SenseWord->GetP(), "KA50") || HasPrefix(s->SenseWord->GetP(), "KA11"));
}

// A pronoun with a contracted particle (난 私は, 넌 君は, 날 私を).
bool IsContractedPronoun(const TSegment* s) {
  return s->SenseWord != nullptr && s->PredicateWord == nullptr && s->JosaWord != nullptr &&
         HasPrefix(s->SenseWord->GetP(), "KA11") && s->Text.size() == 2;
}

// A predicate reading whose stem ends in ㄹ while the word, as written, has no ㄹ there: the
// stem lost it before ㄴ, ㅂ, 시 or 오 (사셨어요 read as 살다 beside 사다).
bool DropsFinalL(const TSegment* s) {
  if (s->PredicateWord == nullptr) return false;
  const std::string& stem = s->PredicateWord->GetS();
  if (stem.size() < 2 || s->Text.compare(0, stem.size(), stem) == 0) return false;
  return k2j::IsHangulSyllable(stem.substr(stem.size() - 2)) &&
         k2j::GetJamoCode(stem, static_cast<int>(stem.size()) - 2, 3) == k2j::kFinalRieul;
}

// The same predicate stem with its final ㄹ taken off.
std::string WithoutFinalL(const std::string& stem) {
  std::string out = stem;
  k2j::SetJamo(out, static_cast<int>(out.size()) - 2, " ", 3, 0);
  return out;
}

// A reading that continues with an object particle (을/를).
bool EndsWithObjectParticle(const TSegment* s) {
  return s != nullptr && s->JosaWord != nullptr && HasPrefix(s->JosaWord->GetP(), "KJ2");
}

// A predicate reading that is a bare stem with the connective 아/어 run into it (내 from 내다,
// 새 from 새다): no ending syllable of its own.
bool IsBareConnective(const TSegment* s) {
  return s->PredicateWord != nullptr && s->JosaWord == nullptr && s->Text.size() == 2 &&
         s->PredicateWord->GetS() == s->Text;
}

// A Japanese text (Shift_JIS) written in katakana only, the long-vowel mark included.
bool IsKatakanaSjis(const std::string& d) {
  if (d.empty()) return false;
  for (std::size_t i = 0; i < d.size(); i += 2) {
    if (i + 1 >= d.size()) return false;
    const auto lead = static_cast<unsigned char>(d[i]), trail = static_cast<unsigned char>(d[i + 1]);
    const bool katakana = lead == 0x83 && trail >= 0x40 && trail <= 0x96;
    const bool longVowel = lead == 0x81 && trail == 0x5B;
    if (!katakana && !longVowel) return false;
  }
  return true;
}

// The index of the first sense of the segment's noun written in katakana (키 キー beside 背),
// or -1.
int LoanwordSense(const TSegment* s) {
  if (s->SenseWord == nullptr || s->PredicateWord != nullptr) return -1;
  const TSenseWord* w = s->SenseWord;
  for (int i = 0; i < w->GetSenseCount(); ++i)
    if (IsKatakanaSjis(w->GetSense(i).GetD())) return i;
  return -1;
}

// A word in Latin letters, digits after letters included: a name from a program, a device or
// a key (Enter, USB, Ctrl, F1).
bool IsLatinWord(TSegment* s) {
  auto hasClass = [](const TSegment* x, const char* g) {
    return x != nullptr && x->SenseWord != nullptr && x->SenseWord->GetG() == g;
  };
  if (hasClass(s, "KACa")) s = s->PrevSegment();
  return hasClass(s, "KACb");
}

// The segment before `s`, past the blanks between words.
TSegment* PreviousWord(TSegment* s) {
  TSegment* prev = s->PrevSegment();
  while (prev != nullptr && prev->BlankMark == -1) prev = prev->PrevSegment();
  return prev;
}

// A verb whose Japanese differs when its object is a thing of a program: a file or a window
// is opened with 開く and closed with 閉じる, a door with 開ける and 閉める; a program or a
// machine started again is restarted (再起動する), anything else resumed (勉強を再開する).
void FitVerbToProgramObject(TSegment* verb, const TSegment* object) {
  struct Texts {
    std::string objects = k2j::Ks(
        " 파일 폴더 창 문서 프로그램 앱 응용프로그램 링크 탭 메뉴 대화상자 프로젝트 사이트 "
        "웹사이트 페이지 브라우저 터미널 세션 연결 포트 소켓 데이터베이스 저장소 편집기 "
        "이미지 설정 목록 컴퓨터 서버 시스템 서비스 장치 기기 프린터 라우터 ");
    std::string open = k2j::Ks("열"), close = k2j::Ks("닫"), restart = k2j::Ks("다시시작하");
    std::string opens = k2j::Sjis("開く"), closes = k2j::Sjis("閉じる");
    std::string resumes = k2j::Sjis("再開する");
    std::string notFound = k2j::Ks("찾을수없"), ga = k2j::Sjis("が");
  };
  static const Texts t;
  if (verb->PredicateWord == nullptr || !EndsWithObjectParticle(object)) return;
  const std::string& stem = verb->PredicateWord->GetS();
  // What cannot be found is the subject of 見つからない (파일을 찾을 수 없다 ファイルが見つからない).
  if (stem == t.notFound) {
    object->JosaWord->SetD(t.ga);
    return;
  }
  // A particle with no noun of its own follows a placeholder or a Latin word: a name the
  // program puts in (%s을 열 수 없습니다), which is a thing of the program too.
  const std::string noun = object->SenseWord != nullptr ? object->SenseWord->GetS() : std::string();
  // A compound names the thing by its last noun (로그 파일, 설정 파일).
  bool programThing = noun.empty();
  for (std::size_t at = 1; !programThing && at < t.objects.size();) {
    const std::size_t end = t.objects.find(' ', at);
    programThing = noun.ends_with(std::string_view(t.objects).substr(at, end - at));
    at = end + 1;
  }
  if (!programThing) {
    if (stem == t.restart) verb->PredicateWord->SetD(t.resumes);
    return;
  }
  if (stem == t.open) verb->PredicateWord->SetD(t.opens);
  else if (stem == t.close) verb->PredicateWord->SetD(t.closes);
}

// 로/으로 before a verb of conversion is the result it turns into, に (일본어로 번역하다
// 日本語に翻訳する, 1.5로 업데이트하다 1.5にアップデートする); before 이동하다 a folder or
// other place of a program, or a name the program puts in (%s(으)로 이동), is where to, に,
// where a key is the means (키로 이동 キーで移動).
void FitResultParticle(TSegment* verb, TSegment* before) {
  struct Texts {
    std::string ro = k2j::Ks("로"), euro = k2j::Ks("으로");
    std::string results = k2j::Ks(
        " 번역하 업데이트하 변환하 변경하 바꾸 설정하 업그레이드하 다운그레이드하 "
        "복원하 초기화하 ");
    std::string move = k2j::Ks("이동하");
    std::string places = k2j::Ks(
        " 폴더 디렉터리 디렉토리 위치 경로 페이지 화면 휴지통 홈 처음 끝 다음 이전 맨위 맨아래 ");
    std::string ni = k2j::Sjis("に");
  };
  static const Texts t;
  if (verb->PredicateWord == nullptr || before == nullptr || before->JosaWord == nullptr) return;
  const std::string& particle = before->JosaWord->GetS();
  if (particle != t.ro && particle != t.euro) return;
  const std::string& stem = verb->PredicateWord->GetS();
  const std::string noun = before->SenseWord != nullptr ? before->SenseWord->GetS() : std::string();
  if (t.results.find(" " + stem + " ") != std::string::npos ||
      (stem == t.move && (noun.empty() || t.places.find(" " + noun + " ") != std::string::npos)))
    before->JosaWord->SetD(t.ni);
}

}  // namespace

// The readings of one word, as the analysis left them under `last` (the context's last
// segment). In order:
// - after a number, a noun reading that has a counter sense is taken with that sense
//   (3개 三個, 10분 十分);
// - a one-syllable pronoun with a contracted particle (난 私は) comes first;
// - a reading that is nothing but a particle never outranks a noun (it is dropped beside one);
// - a noun the dictionary marks as preferred stays first, with the predicate readings as
//   alternatives, unless a predicate's stem is that noun with more after it or the noun is
//   only a compound made up by the analysis (만들 read 万 + 들 beside 만들다);
// - otherwise predicate and particle readings push the noun readings out, except a
//   determiner, which stays below for the sentence's neighbours to decide
//   (FitReadingsToNeighbours);
// - among predicate readings, a stem read as written comes before one that lost its ㄹ.
void TTransContext::ChooseAmongReadings(TSegment* last) {
  if (last->Down == nullptr) {
    if (FollowsNumber) {
      const int counter = SenseWithTag(last, "KA13");
      if (counter >= 0) ChooseSense(last, counter);
    }
    return;
  }
  if (FollowsNumber) {
    // After a number a word with a counter sense is that counter and nothing else: no later
    // stage may bring back the verb it also spells (3개 is never 개다).
    for (TSegment* s = last; s != nullptr; s = s->Down) {
      const int counter = SenseWithTag(s, "KA13");
      if (counter < 0) continue;
      ChooseSense(s, counter);
      // Fixed: the sense rules of its neighbours read the counter, never the other senses
      // of its spelling (3개 있다 is 3個ある, not the dog's いる).
      s->SenseWord->SetJuckYuck(1);
      if (s->Up != nullptr) s->AdoptAsHead();
      DropReadings(s->Down, [](TSegment* x) { return x->PredicateWord != nullptr; });
      return;
    }
  }
  for (TSegment* s = last; s != nullptr; s = s->Down) {
    if (!IsContractedPronoun(s)) continue;
    if (s->Up != nullptr) s->AdoptAsHead();
    return;
  }
  if (TSegment* withHago = HagoBeforeNounVerb(last)) {
    withHago->AdoptAsHead();
    last = withHago;
  }
  bool noun = false;
  for (TSegment* s = last; s != nullptr; s = s->Down)
    if (SegmentStartsWithHangul(s)) noun = true;
  if (noun) last = DropReadings(last, [](TSegment* s) { return IsParticleOnly(s); });
  if (last == nullptr || last->Down == nullptr) return;
  bool someFails = false;
  TSegment* preferred = nullptr;
  for (TSegment* s = last; s != nullptr; s = s->Down) {
    if (!SegmentStartsWithHangul(s))
      someFails = true;
    else if (preferred == nullptr && IsPreferredNoun(s) && s->SenseWord->GetCompound() == 0)
      preferred = s;
  }
  if (!someFails) return;
  for (TSegment* s = last; preferred != nullptr && s != nullptr; s = s->Down)
    if (!SegmentStartsWithHangul(s) && StemExtendsNoun(s, preferred)) preferred = nullptr;
  if (preferred != nullptr) {
    if (preferred->Up != nullptr) preferred->AdoptAsHead();
    return;
  }
  last = DropReadings(last, [](TSegment* s) {
    return SegmentStartsWithHangul(s) != 0 && !IsDeterminerReading(s);
  });
  if (last == nullptr || !DropsFinalL(last)) return;
  for (TSegment* s = last->Down; s != nullptr; s = s->Down)
    if (s->PredicateWord != nullptr && !DropsFinalL(s) &&
        s->PredicateWord->GetS() == WithoutFinalL(last->PredicateWord->GetS())) {
      s->AdoptAsHead();
      return;
    }
}

// Readings decided by the words around them, once the sentence is read:
// - a determiner before a noun (새 차 新しい車, 내 동생 私の弟) outranks a predicate made of a
//   bare stem, and after an object particle the predicate outranks the determiner
//   (돈을 내 주세요 お金を出してください);
// - a numeral sense before a counter (이 년 二年);
// - after a word in Latin letters, a noun's loanword sense, the one written in katakana
//   (Enter 키 Enterキー, not 背);
// - 열다 and 닫다 with a program's thing as object: 開く and 閉じる (파일을 열 ファイルを開く);
//   다시 시작하다 with any other object: 再開する;
// - 로/으로 of a result before a verb of conversion: に (일본어로 번역 日本語に翻訳).
void TTransContext::FitReadingsToNeighbours() {
  for (TSegment* s = FirstSegment; s != nullptr; s = s->NextSegment()) {
    if (s->Kind == kSegmentPlain) continue;
    TSegment* prev = s->PrevSegment();
    TSegment* next = s->NextSegment();
    const bool nounFollows = next != nullptr && next->SenseWord != nullptr &&
                             next->PredicateWord == nullptr && SegmentStartsWithHangul(next);
    const bool objectBefore = EndsWithObjectParticle(prev);
    // The reading that fits takes the head's place; the one it replaces is dropped, so that
    // no later stage brings it back.
    auto adopt = [&s](bool (*fits)(const TSegment*)) {
      for (TSegment* d = s->Down; d != nullptr; d = d->Down)
        if (fits(d)) {
          TSegment* replaced = s;
          d->AdoptAsHead();
          delete replaced;
          s = d;
          return;
        }
    };
    if (nounFollows && IsBareConnective(s) && !objectBefore) adopt(IsDeterminerReading);
    else if (objectBefore && IsDeterminerReading(s)) adopt(IsBareConnective);
    const bool counterFollows = next != nullptr && next->SenseWord != nullptr &&
                                HasPrefix(next->SenseWord->GetP(), "KA13");
    if (counterFollows && s->SenseWord != nullptr && s->JosaWord == nullptr &&
        !HasPrefix(s->SenseWord->GetP(), "KA12")) {
      const int numeral = SenseWithTag(s, "KA12");
      if (numeral >= 0) ChooseSense(s, numeral);
    }
    FitVerbToProgramObject(s, prev);
    FitResultParticle(s, prev);
    if (IsLatinWord(PreviousWord(s)) && !IsKatakanaSjis(s->SenseWord ? s->SenseWord->GetD() : "")) {
      const int loanword = LoanwordSense(s);
      if (loanword >= 0) ChooseSense(s, loanword);
    }
  }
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
  auto word = std::make_unique<TSenseWord>();
  word->SetS(Text);
  word->SetD(Text);
  word->SetP("KA10");
  seg->SetSingleWord(std::move(word));
  seg->Output = Text;
  seg->Kind = kSegmentWord;
  SetSegmentText(seg, Text);
}
