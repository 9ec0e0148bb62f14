// The reading of a text's Korean words into the sentence, a driver step at a time.
#include "engines/k2j/pipeline/korean_word_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/analysis/predicate_words.h"
#include "engines/k2j/analysis/reading_choice.h"
#include "engines/k2j/analysis/stem_analysis.h"
#include "engines/k2j/analysis/word_analysis.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/hangul/hangul.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/pipeline/placeholders.h"
#include "engines/k2j/pipeline/word_memo.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

using k2j::TChunk;

namespace {

bool EndsWithSyllable(const std::string& s, const std::string& syl) {
  return s.size() >= syl.size() && s.compare(s.size() - syl.size(), syl.size(), syl) == 0;
}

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

int k2j::KoreanWordReader::ChunkTypeAt(int k) const {
  return k >= 0 && k < static_cast<int>(chunks_.size()) ? chunks_[static_cast<std::size_t>(k)].type
                                                       : -1;
}

int k2j::KoreanWordReader::ReadWord(ChunkWalk& w) {
  w.before = analysis_.Sentence.LastSegment;
  w.memoKnown = false;
  NoteNumberBefore(w);
  analysis_.NextChunkType = -1;
  if (TakeUnitAfterDigits(w, analysis_.WordText)) {
    if (analysis_.WordText.empty()) {
      --w.wordsLeft;
      return 1;
    }
    // The rest of the word (원, 개, 이) is read after the number its units ended.
    w.before = analysis_.Sentence.LastSegment;
    analysis_.FollowsNumber = 1;
  }
  const std::string word = analysis_.WordText;
  if (TakeNumberWord(w, word) || TakePhrase(w, word) || TakeJoinedWords(w, word)) return 1;

  w.Consume(word);
  --w.wordsLeft;
  int nextNonBlank = w.i + 1;
  while (nextNonBlank < w.count && ChunkTypeAt(nextNonBlank) == k2j::kChunkBlank) ++nextNonBlank;
  analysis_.NextChunkType = nextNonBlank < w.count ? ChunkTypeAt(nextNonBlank) : -1;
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

bool k2j::KoreanWordReader::ReadingSurroundings(const ChunkWalk& w, const std::string& word, TSegment* before,
                                        std::string* key) const {
  if (analysis_.Sentence.LastSegment != before || analysis_.Sentence.JoinFlag != 0 ||
      analysis_.WordText != word)
    return false;
  // The segment that the word's own readings see before them, past a blank.
  const TSegment* seen = SeenPast(before);
  for (const TSegment* s : {static_cast<const TSegment*>(before), seen}) {
    if (s == nullptr) continue;
    if (s->Up != nullptr || s->Text == word) return false;
    // Most words follow a word, not a blank kept as a segment: the two are one.
    if (seen == before) break;
  }
  const TChunk* after = w.i + 1 < w.count ? &chunks_[static_cast<std::size_t>(w.i + 1)] : nullptr;
  const char mark = after != nullptr && !after->text.empty() ? after->text[0] : '\0';
  // Asked for every word: the surroundings are written into a buffer, then appended to the
  // key in one piece.
  char facts[64];
  char* at = facts;
  *at++ = '\0';
  *at++ = static_cast<char>('0' + analysis_.FollowsNumber);
  at = AppendNumber(at, analysis_.NextChunkType);
  *at++ = ',';
  *at++ = mark == '.' || mark == '?' ? mark : '-';
  // Kept there kNeighbourFactsAt bytes after the end of the word: whether a symbol stands in the
  // segments before (NeighbourKeys puts their whole facts there when a key holds them).
  const char beforeSymbol = SymbolFact(before);
  *at++ = beforeSymbol;
  *at++ = seen == before ? beforeSymbol : SymbolFact(seen);
  at = AppendNumber(at, analysis_.UntranslatedNoun);
  *at++ = ',';
  at = AppendNumber(at, analysis_.LastLookup);
  *at++ = ',';
  const std::string& tag = k2j::PreferredTagPattern();
  key->reserve(key->size() + word.size() + static_cast<std::size_t>(at - facts) + tag.size());
  key->append(word);
  key->append(facts, static_cast<std::size_t>(at - facts));
  key->append(tag);
  return true;
}

k2j::WordFormMemo* k2j::KoreanWordReader::WordMemo(const ChunkWalk& w) const {
  if (!w.memoKnown) {
    w.memo = nullptr;
    if (analysis_.DicManager != nullptr && k2j::LookupCaching()) {
      w.memo = &k2j::WordFormMemo::Of(*analysis_.DicManager);
      w.memo->Validate(*analysis_.DicManager);
    }
    w.memoKnown = true;
  }
  return w.memo;
}

k2j::WordFormMemo* k2j::KoreanWordReader::MemoFor(const ChunkWalk& w, const std::string& word,
                                          TSegment* before, std::string* key) const {
  k2j::WordFormMemo* const memo = WordMemo(w);
  if (memo == nullptr || !analysis_.DicManager->AtRest() ||
      !ReadingSurroundings(w, word, before, key))
    return nullptr;
  return memo;
}

bool k2j::KoreanWordReader::JoinMayContract(k2j::WordFormMemo* memo, const std::string& joined) {
  if (memo == nullptr) return k2j::MayRestoreVowelContraction(analysis_, joined);
  if (const bool* kept = memo->FindJoin(joined)) return *kept;
  const bool may = k2j::MayRestoreVowelContraction(analysis_, joined);
  memo->StoreJoin(joined, may);
  return may;
}

// A join that MayRestoreVowelContraction turns away never comes here: most joins begin no stem
// at all, which the stem tables tell at once, with no memo key to build.
bool k2j::KoreanWordReader::JoinedContraction(const ChunkWalk& w, const std::string& joined) {
  // Joins are remembered both ways: one that is no contraction as a reading of no segments, a
  // contraction with the segments it made. Where the words part matters
  // (analysis_.JoinedWordsBefore).
  std::string& key = joinKey_;
  char where[16];
  char* end = where;
  *end++ = '+';
  end = AppendNumber(end, analysis_.JoinedWordsBefore);
  *end++ = '+';
  key.assign(where, end);
  const std::size_t prefix = key.size();
  k2j::WordFormMemo* const memo = MemoFor(w, joined, w.before, &key);
  if (memo == nullptr) return k2j::RestoreVowelContraction(analysis_, joined) != 0;
  NeighbourKeys keys(key, prefix + joined.size() + kNeighbourFactsAt, w.before);
  if (const k2j::WordFormMemo::Reading* kept = keys.Find(*memo)) {
    if (kept->heads.empty()) return false;
    memo->Replay(*kept, analysis_);
    return true;
  }
  const int untranslated = analysis_.UntranslatedNoun, lastLookup = analysis_.LastLookup;
  const std::vector<const TSegment*> readings = ReadingsOf(w.before);
  analysis_.NeighbourLooks = 0;
  const bool contraction = k2j::RestoreVowelContraction(analysis_, joined) != 0;
  keys.For(analysis_.NeighbourLooks);
  if (contraction) {
    KeepReading(*memo, key, w.before, readings);
    return true;
  }
  if (analysis_.Sentence.LastSegment == w.before && analysis_.WordText == joined &&
      analysis_.Sentence.JoinFlag == 0 && analysis_.DicManager->AtRest() && analysis_.UntranslatedNoun == untranslated &&
      analysis_.LastLookup == lastLookup && (w.before == nullptr || w.before->Next == nullptr) &&
      ReadingsOf(w.before) == readings)
    memo->Store(key, k2j::WordFormMemo::Reading());
  return false;
}

void k2j::KoreanWordReader::ReadWordRemembered(const ChunkWalk& w, const std::string& word, TSegment* before) {
  std::string& key = wordKey_;
  key.clear();
  k2j::WordFormMemo* const memo = MemoFor(w, word, before, &key);
  if (memo == nullptr) {
    ReadWordAlone(w, word);
    return;
  }
  NeighbourKeys keys(key, word.size() + kNeighbourFactsAt, before);
  if (const k2j::WordFormMemo::Reading* kept = keys.Find(*memo)) {
    memo->Replay(*kept, analysis_);
    return;
  }
  const std::vector<const TSegment*> readings = ReadingsOf(before);
  analysis_.NeighbourLooks = 0;
  ReadWordAlone(w, word);
  keys.For(analysis_.NeighbourLooks);
  KeepReading(*memo, key, before, readings);
}

void k2j::KoreanWordReader::KeepReading(k2j::WordFormMemo& memo, std::string_view key, TSegment* before,
                                const std::vector<const TSegment*>& readings) {
  if (!analysis_.DicManager->AtRest() || analysis_.Sentence.LastSegment == before) return;
  if (before != nullptr && before->Next == nullptr) return;
  // The readings of `before` are those it had before the word was read (walked in place).
  const TSegment* s = before;
  for (const TSegment* r : readings) {
    if (s != r) return;
    s = s->Down;
  }
  if (s != nullptr) return;
  k2j::WordFormMemo::Reading reading;
  if (k2j::WordFormMemo::Capture(analysis_, before, &reading)) memo.Store(key, std::move(reading));
}

// Digits, or a placeholder that a program fills, with a number before a counter (%d개 → %d個,
// %s 개 → %s個, {0}개 → {0}個).
void k2j::KoreanWordReader::NoteNumberBefore(const ChunkWalk& w) {
  // Most words follow a blank after another word: a Hangul or blank chunk, or none, is never
  // a number, and its type alone tells so.
  auto number = [&](int k) {
    const int t = ChunkTypeAt(k);
    if (t == k2j::kChunkHangul || t == k2j::kChunkBlank || t < 0) return false;
    return t == k2j::kChunkDigits || t == k2j::kChunkWideDigits || EndsPlaceholder(chunks_, k);
  };
  const int b = ChunkTypeAt(w.i - 1);
  const bool afterNumberWord =
      w.numberWord >= 0 && (w.numberWord == w.i - 1 || (b == k2j::kChunkBlank && w.numberWord == w.i - 2));
  analysis_.FollowsNumber =
      (number(w.i - 1) || (b == k2j::kChunkBlank && number(w.i - 2)) || afterNumberWord) ? 1 : 0;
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

void k2j::KoreanWordReader::AddNumberSegment(const std::string& kanji) {
  auto* seg = analysis_.Sentence.NewSegment();
  std::unique_ptr<TSenseWord> number(new TSenseWord);  // every member has its initializer
  number->SetS(kanji);
  number->SetD(kanji);
  number->SetP("KA10");
  number->SetG(k2j::ChunkTokenClass(k2j::kChunkDigits));
  seg->Kind = kSegmentWord;
  seg->SetSingleWord(std::move(number));
  analysis_.Sentence.SetSegmentText(seg, kanji);
}

bool k2j::KoreanWordReader::TakeNumberWord(ChunkWalk& w, const std::string& word) {
  // Most words begin with no numeral syllable: they are told apart by their first two bytes,
  // once the chunks after them leave room for a counter.
  if (word.size() < 2 || word.size() > 16 || word.size() % 2 != 0 || w.wordsLeft < 2 ||
      ChunkTypeAt(w.i + 1) != k2j::kChunkBlank || ChunkTypeAt(w.i + 2) != k2j::kChunkHangul ||
      FindNumeralSyllable(CodeAt(word, 0)) == nullptr)
    return false;
  const std::string kanji = SinoKoreanNumberKanji(word);
  if (kanji.empty() || !IsCounterWord(chunks_[static_cast<std::size_t>(w.i + 2)].text)) return false;
  w.Consume(word);
  --w.wordsLeft;
  // The number stands as digits would (25 일 → 25日): the counter after it reads as one.
  AddNumberSegment(kanji);
  w.numberWord = w.i;
  return true;
}

bool k2j::KoreanWordReader::TakeUnitAfterDigits(ChunkWalk& w, const std::string& word) {
  // Digits, or a placeholder of a whole number (%d, %ld, {0}): a string (%s) may be a name.
  const int t = ChunkTypeAt(w.i - 1);
  const bool afterNumber =
      t == k2j::kChunkDigits || t == k2j::kChunkWideDigits ||
      (EndsPlaceholder(chunks_, w.i - 1) && !chunks_[static_cast<std::size_t>(w.i - 1)].text.ends_with('s'));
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
  analysis_.WordText = rest;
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

bool k2j::KoreanWordReader::TakePhrase(ChunkWalk& w, const std::string& word) {
  const int i = w.i;
  if (AsksForAVerb(analysis_.Sentence.LastSegment)) return false;
  const std::size_t reach = analysis_.FollowsNumber ? std::min<std::size_t>(word.size(), 32) : 32;
  std::string match;
  const int h = k2j::LookupEojeol(analysis_, w.RunHead(reach), &match, i,
                                  analysis_.FollowsNumber ? 1 : w.wordsLeft);
  if (h <= 0) return false;
  int k = i;
  bool stays = true;
  int last = i - 1;
  while (!match.empty() && k < w.count) {
    const TChunk& c = chunks_[static_cast<std::size_t>(k)];
    if (c.type == k2j::kChunkBlank) {
      ++k;
      continue;
    }
    if (match.compare(0, c.text.size(), c.text) == 0) {
      match.erase(0, c.text.size());
      last = k;
      ++k;
      if (match.empty() && h == 1) k2j::AddJosaReading(analysis_, std::string());
      continue;
    }
    if (c.text.compare(0, match.size(), match) == 0) {
      last = k;
      if (h == 1) stays = k2j::AddJosaReading(analysis_, c.text.substr(match.size())) != 0;
      match.clear();
    }
    break;
  }
  if (last >= i && stays) {
    for (int m = i; m <= last; ++m)
      if (ChunkTypeAt(m) == k2j::kChunkHangul) {
        w.Consume(chunks_[static_cast<std::size_t>(m)].text);
        --w.wordsLeft;
      }
    w.stepLast = last;
    return true;
  }
  analysis_.WordText = word;
  return false;
}

// Joined forms of three or two words of the run.
bool k2j::KoreanWordReader::TakeJoinedWords(ChunkWalk& w, const std::string& word) {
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
  if (word.size() >= 4 && chunks_[static_cast<std::size_t>(lastChunk[1])].text.size() >= 2) {
    const std::string_view start = std::string_view(word).substr(0, 4);
    const auto mayBegin = [&] { return k2j::MayBeginVowelContraction(analysis_, start); };
    const bool may = memo != nullptr ? memo->JoinMayBegin(start, mayBegin) : mayBegin();
    if (!may) return false;
  }
  std::string& joined = joinText_;
  joined.assign(word);
  std::size_t endOf[kMostWords] = {word.size(), 0, 0};  // where each word ends in the join
  for (int n = 1; n < got; ++n) {
    joined += chunks_[static_cast<std::size_t>(lastChunk[n])].text;
    endOf[n] = joined.size();
  }
  for (int n : {3, 2}) {
    if (got < n) continue;
    joined.resize(endOf[n - 1]);
    const int last = lastChunk[n - 1];
    const std::size_t before = endOf[n - 2];  // the bytes of the words before the last one
    if (joined.size() >= 34 || !JoinMayContract(memo, joined)) continue;
    analysis_.WordText = joined;
    // A bound noun written apart after an adnominal (데, 지, 바) is a word of its own, where
    // the same syllables written together end a connective (-는데, -는지): the join must
    // not make the blank fall inside an ending there.
    static const std::string boundNouns[] = {k2j::Ks("데"), k2j::Ks("지"), k2j::Ks("바")};
    const std::string_view lastFirst =
        std::string_view(chunks_[static_cast<std::size_t>(last)].text).substr(0, 2);
    const bool boundNoun =
        std::find(std::begin(boundNouns), std::end(boundNouns), lastFirst) != std::end(boundNouns);
    analysis_.JoinedWordsBefore = boundNoun ? static_cast<int>(before) : 0;
    const bool contraction = JoinedContraction(w, joined);
    analysis_.JoinedWordsBefore = 0;
    if (contraction) {
      w.Consume(joined);
      w.wordsLeft -= n;
      w.stepLast = last;
      return true;
    }
    analysis_.WordText = word;
  }
  return false;
}

// A noun with its particle right after a word of other letters or a mark, or a particle written
// apart after a Latin word or a placeholder ($HOME 이 설정되지 → $HOMEが設定され).
bool k2j::KoreanWordReader::ReadNounAfterSymbol(const ChunkWalk& w, const std::string& word) {
  const int i = w.i;
  if (i <= 0) return false;
  const TChunk& b = chunks_[static_cast<std::size_t>(i - 1)];
  // Most words follow a blank: the chunk's type tells first.
  if (b.type == k2j::kChunkDigits || b.type == k2j::kChunkLetters || b.type == k2j::kChunkMark ||
      b.type == k2j::kChunkHanja || b.type == k2j::kChunkClosing) {
    const char lastByte = b.text.empty() ? '\0' : b.text.back();
    const bool endsWithMark = lastByte != '\0' && std::strchr(".!?, ", lastByte) != nullptr;
    if (!endsWithMark && k2j::AnalyzeNounJosa(analysis_, word, 1)) return true;
  }
  if (b.type == k2j::kChunkBlank && i >= 2 &&
      (ChunkTypeAt(i - 2) == k2j::kChunkLetters || EndsPlaceholder(chunks_, i - 2))) {
    if (k2j::AnalyzeNounJosa(analysis_, word, 1)) return true;
  }
  return false;
}

void k2j::KoreanWordReader::ReadWordAlone(const ChunkWalk& w, const std::string& word) {
  // The look-ups of the word share its dictionary walk while it is read
  // (analysis_.WordExactLengths).
  struct KeepExactLengths {
    explicit KeepExactLengths(TAnalysisContext::ExactLengthsOfWord& kept)
        : kept_(kept), was_(kept.on) {
      kept_.on = true;
      kept_.known = false;
    }
    ~KeepExactLengths() {
      kept_.on = was_;
      kept_.known = false;
    }
    TAnalysisContext::ExactLengthsOfWord& kept_;
    bool was_;
  } keep(analysis_.WordExactLengths);
  const int i = w.i;
  const int nt = analysis_.NextChunkType;
  const bool moreText = nt == k2j::kChunkDigits || nt == k2j::kChunkLetters ||
                        (nt >= k2j::kChunkHangul && nt <= k2j::kChunkLettersAlt) ||
                        nt == k2j::kChunkUnit || nt == k2j::kChunkJamo;
  int r = 0;
  bool skipTo9 = false;
  if (moreText) {
    r = k2j::LookupChunkSegments(analysis_, word) |
        k2j::LookupChunkSenses(analysis_, word, nullptr, 0);
    int s = k2j::LookupSenses(analysis_, word, nullptr, 1);
    r |= s;
    static const std::string in = k2j::Ks("인");
    static const std::string il = k2j::Ks("일");
    if (s && (EndsWithSyllable(word, in) || EndsWithSyllable(word, il))) {
      skipTo9 = true;
    } else {
      r |= k2j::SplitContraction(analysis_, word) | k2j::AnalyzeNounJosa(analysis_, word, 0);
    }
  } else {
    const TChunk* after = i + 1 < w.count ? &chunks_[static_cast<std::size_t>(i + 1)] : nullptr;
    bool e = after != nullptr && !after->text.empty() &&
             (after->text[0] == '.' || after->text[0] == '?') && MayEndAsPredicate(word);
    if (e) {
      r = k2j::LookupSenses(analysis_, word, nullptr, 1) | k2j::SplitContraction(analysis_, word);
    } else {
      if (k2j::LookupSenses(analysis_, word, nullptr, 1)) {
        // A counter ending the text after its number (파일 3개 ファイル3個).
        if (analysis_.FollowsNumber && analysis_.Sentence.LastSegment != nullptr)
          k2j::reading::ChooseAmongReadings(analysis_, analysis_.Sentence.LastSegment);
        return;
      }
      r = k2j::SplitContraction(analysis_, word);
    }
    r |= k2j::LookupChunkSegments(analysis_, word) | k2j::AnalyzeNounJosa(analysis_, word, 0) |
         k2j::LookupChunkSenses(analysis_, word, nullptr, 0);
  }
  if (!skipTo9) r |= k2j::LookupSenses(analysis_, word, nullptr, 2);
  AfterKoreanReadings(r);
}

void k2j::KoreanWordReader::AfterKoreanReadings(int r) {
  if (r != 0) {
    TSegment* last = analysis_.Sentence.LastSegment;
    if (last == nullptr) return;
    k2j::reading::ChooseAmongReadings(analysis_, last);
    return;
  }
  // No analysis recognised the word: it is carried through untranslated.
  auto* seg = analysis_.Sentence.NewSegment();
  std::unique_ptr<TSenseWord> word(new TSenseWord);  // every member has its initializer
  word->SetS(analysis_.WordText);
  word->SetD(analysis_.WordText);
  word->SetP("KA10");
  seg->SetSingleWord(std::move(word));
  seg->Output = analysis_.WordText;
  seg->Kind = kSegmentWord;
  analysis_.Sentence.SetSegmentText(seg, analysis_.WordText);
}
