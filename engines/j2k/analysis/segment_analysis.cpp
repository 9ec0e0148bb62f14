// Segment analysis: the segment loop, placing the rest of a segment depth-first, placing one
// word with its retries, and the construction of word nodes by word class.
#include "engines/j2k/analysis/segment_analysis.h"

#include <algorithm>

#include "engines/j2k/analysis/ending_lookup.h"
#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/verb_inflection.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/words/literal.h"

namespace j2k {
namespace {

// A Latin run taken as one word is cut at this length.
constexpr std::size_t kLatinRunLimit = 1023;
// Retries of one analysis step before every word made is kept as it is.
constexpr int kRetryLimit = 3;

char At(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }
unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(At(s, i)); }
char ClassDigit(const CRecData& r) { return At(r.class_code, 1); }

bool IsAsciiAlnum(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool StartsWith(const std::string& text, std::size_t at, const std::string& prefix) {
  return at <= text.size() && text.compare(at, prefix.size(), prefix) == 0;
}

// Bytes of the character at position: two for a lead byte with a byte after it.
std::size_t CharBytes(const std::string& text, std::size_t at) {
  return Byte(text, at) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

bool IsHonorificPrefix(const std::string& text, std::size_t at) {
  static const std::string kPrefixes[] = {Sjis("お"), Sjis("ご"), Sjis("御")};
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&](const std::string& p) { return StartsWith(text, at, p); });
}

// A small kana or the long-vowel mark belongs to the sound before it: no word is cut off
// before one (むにゃ is not む + に + ゃ, ゆっくり not ゆ + っくり).
bool JoinsTheSoundBefore(const std::string& text, std::size_t at) {
  static const std::string kSmall = Sjis("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮー");
  for (std::size_t i = 0; i + 1 < kSmall.size(); i += 2)
    if (text.compare(at, 2, kSmall, i, 2) == 0) return true;
  return false;
}

// Drops the hits of words that do not inflect and would end right before a small kana or the
// long-vowel mark (a verb's stem goes on with its inflection: 待って).
void DropHitsEndingBeforeASmallKana(CRecList& hits, const std::string& text, std::size_t at) {
  CRecList* link = &hits;
  while (*link) {
    const char digit = ClassDigit(**link);
    if (digit != '4' && digit != '5' && digit != '7' && digit != '8' &&
        JoinsTheSoundBefore(text, at + (*link)->surface.size()))
      *link = std::move((*link)->next);
    else
      link = &(*link)->next;
  }
}

bool IsKanjiOrKatakana(const std::string& text, std::size_t at) {
  return Byte(text, at) >= 0x80 && JapaneseCharKind(text.c_str() + at, kKindKanji | kKindKatakana) != kCharNone;
}

// The numerals of the noun tests, searched byte-wise.
const std::string& NumeralList() {
  static const std::string k = Sjis("兆億万万千百十九八七六六五四三二一○");
  return k;
}
bool InNumeralList(std::string_view two) { return two.size() == 2 && NumeralList().find(two) != std::string::npos; }

// Deletes the hits at the head of the list that match the group of the hit given by length,
// class digit and (when nonzero) fourth class character.
void DropGroup(CRecList& hits, std::size_t length, char digit, char fourth) {
  while (hits && hits->surface.size() == length && ClassDigit(*hits) == digit &&
         (fourth == '\0' || At(hits->class_code, 3) == fourth)) {
    hits = std::move(hits->next);
  }
}

void DropEmptySurfaces(CRecList& hits) {
  while (hits && hits->surface.empty()) hits = std::move(hits->next);
}

// Hands the hits left over in the node's candidate set back and deletes the node.
CRecList Discard(TWordNode* node) {
  CRecList rest = node->Candidates() ? node->Candidates()->TakeRemainingHits() : nullptr;
  delete node;
  return rest;
}

void AddFeaturesToAll(TWordNode& node, const char* features) {
  TCandidateSet* set = node.Candidates();
  if (!set) return;
  for (int i = 0; i < set->Count(); ++i) {
    if (node.Enabled(i)) set->AddFeatures(i, features);
  }
}

// The feature of a verb read through its passive, causative or potential stem.
void MarkVoice(TWordNode& node) {
  switch (node.GetEndingValue()) {
    case kVoicePassive: AddFeaturesToAll(node, "Pi"); break;
    case kVoiceCausative: AddFeaturesToAll(node, "Sa"); break;
    case kVoicePotential: AddFeaturesToAll(node, "Ka"); break;
    default: break;
  }
}

// Korean script of words without entry when the job gives none: nothing is rewritten.
class NoKoreanScript : public KoreanScriptSource {
 public:
  void KatakanaToHangul(std::string&) override {}
  std::string HanjaReading(std::string_view) override { return ""; }
  std::string InterjectionReading(std::string_view) override { return ""; }
};

}  // namespace

namespace {

// Whether an inflected form of a verb of the conjugation class begins the text: a form of its
// row, or for a one-row verb (whose continuative and negative stems are empty) the ます and ない
// forms.
bool InflectionFollows(int conjClass, std::string_view after) {
  static const std::string kImpossible = "(-X8|)";
  if (conjClass < 0 || conjClass >= kConjugationClasses) return false;
  for (int c = 0; c < kVerbForms; ++c) {
    const std::string& form = VerbInflection(conjClass + kFirstClassRow, c);
    if (!form.empty() && form != kImpossible && after.substr(0, form.size()) == form) return true;
  }
  static const std::string kOneRow[] = {Sjis("ま"), Sjis("な")};
  return conjClass == kClassIchidan &&
         std::any_of(std::begin(kOneRow), std::end(kOneRow),
                     [&](const std::string& k) { return after.substr(0, k.size()) == k; });
}

// The bytes of the longest inflected form of a verb of the conjugation class that begins the
// text (0 where none does or only an empty form fits).
std::size_t LongestInflection(int conjClass, std::string_view after) {
  static const std::string kImpossible = "(-X8|)";
  if (conjClass < 0 || conjClass >= kConjugationClasses) return 0;
  std::size_t longest = 0;
  for (int c = 0; c < kVerbForms; ++c) {
    const std::string& form = VerbInflection(conjClass + kFirstClassRow, c);
    if (!form.empty() && form != kImpossible && after.substr(0, form.size()) == form)
      longest = std::max(longest, form.size());
  }
  return longest;
}

}  // namespace

void PreferVerbWithTheLongerInflection(CRecList& hits, std::string_view text) {
  std::vector<CRecList> all;
  while (hits) {
    CRecList r = std::move(hits);
    hits = std::move(r->next);
    all.push_back(std::move(r));
  }
  const auto inflection = [&](const CRecData& r) {
    const std::size_t n = r.surface.size();
    if (text.substr(0, n) != r.surface) return std::size_t{0};
    return LongestInflection(At(r.class_code, 3) - '0', text.substr(n));
  };
  // Within each spelling, its verb readings keep their places among the other records and are
  // ordered there by the inflection that follows, the longest first (出して: 出す before 出る).
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (ClassDigit(*all[i]) != '4') continue;
    std::vector<std::size_t> places;
    for (std::size_t j = i; j < all.size(); ++j)
      if (ClassDigit(*all[j]) == '4' && all[j]->surface == all[i]->surface) places.push_back(j);
    if (places.size() < 2 || places.front() != i) continue;
    std::vector<CRecList> group;
    for (std::size_t j : places) group.push_back(std::move(all[j]));
    std::stable_sort(group.begin(), group.end(),
                     [&](const CRecList& a, const CRecList& b) { return inflection(*a) > inflection(*b); });
    for (std::size_t k = 0; k < places.size(); ++k) all[places[k]] = std::move(group[k]);
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    (*it)->next = std::move(hits);
    hits = std::move(*it);
  }
}

void PreferParticle(CRecList& hits, std::string_view text) {
  static const std::string kNa = Sjis("な");
  bool marked = false;
  for (CRecData* r = hits.get(); r; r = r->next.get()) {
    const char letter = At(r->class_code, 0);
    if (letter >= 'A' && letter <= 'F') return;
    const char digit = ClassDigit(*r);
    const bool plainJ = r->features.find("Pj") != std::string::npos;
    if (digit == '4') {
      if (plainJ) return;
      // A kana verb of two characters or more whose inflection follows it is the word there
      // (時間かかります: かか + ります, never the particle か before 借ります).
      const int conjClass = At(r->class_code, 3) - '0';
      if (!text.empty() && r->surface.size() >= 4 && text.compare(0, r->surface.size(), r->surface) == 0 &&
          InflectionFollows(conjClass, text.substr(r->surface.size())))
        return;
      bool particleLater = false;
      for (const CRecData* s = r->next.get(); s && !particleLater; s = s->next.get()) {
        particleLater = s->surface == r->surface && ClassDigit(*s) == '2';
      }
      const bool oneChar = r->surface.size() == 2 && Byte(r->surface, 0) >= 0x80;
      if (!oneChar || particleLater) marked = true;
    } else if (digit == '7' || digit == '8') {
      if (plainJ) return;
      marked = true;
    }
    if (marked && r->next && ClassDigit(*r->next) == '2' && r->next->surface != kNa) {
      CRecList particle = std::move(r->next);
      particle->Last()->next = std::move(hits);
      hits = std::move(particle);
      return;
    }
  }
}


void PreferVerbBeforeItsInflection(CRecList& hits, std::string_view after) {
  static const std::string kPolite[] = {Sjis("ます"), Sjis("ませ"), Sjis("まし")};
  if (!hits || ClassDigit(*hits) != '1') return;
  const std::string surface = hits->surface;
  const bool polite = std::any_of(std::begin(kPolite), std::end(kPolite),
                                  [&](const std::string& p) { return after.substr(0, p.size()) == p; });
  // A verb of the noun's spelling before its inflection, or a shorter verb whose continuative
  // the noun is, before a polite ending no noun takes (続きました: 続 + きました).
  const auto fits = [&](const CRecData& r) {
    if (ClassDigit(r) != '4') return false;
    const int conjClass = At(r.class_code, 3) - '0';
    if (r.surface == surface) return InflectionFollows(conjClass, after);
    if (!polite || conjClass < 0 || conjClass >= kConjugationClasses || r.surface.size() >= surface.size() ||
        surface.compare(0, r.surface.size(), r.surface) != 0)
      return false;
    return surface.substr(r.surface.size()) == VerbInflection(conjClass + kFirstClassRow, kFormContinuative);
  };
  bool verbFits = false;
  for (const CRecData* r = hits.get(); r && !verbFits; r = r->next.get()) verbFits = fits(*r);
  if (!verbFits) return;
  // The verb records that fit move to the front, each group in its order.
  CRecList verbs, others;
  CRecData* verbsTail = nullptr;
  CRecData* othersTail = nullptr;
  while (hits) {
    CRecList r = std::move(hits);
    hits = std::move(r->next);
    const bool verb = fits(*r);
    CRecList& head = verb ? verbs : others;
    CRecData*& tail = verb ? verbsTail : othersTail;
    CRecData* raw = r.get();
    if (tail) tail->next = std::move(r); else head = std::move(r);
    tail = raw;
  }
  verbsTail->next = std::move(others);
  hits = std::move(verbs);
}

// After a number its counter goes first, the longest of them (二番目 번째 before the noun 番,
// 八時間 시간 before the noun 時間, 二年前 년 전 before 年 해).
void PreferCounter(CRecList& hits) {
  CRecData* best = nullptr;
  for (CRecData* r = hits.get(); r; r = r->next.get())
    if (r->features.find("Ct") != std::string::npos && (!best || r->surface.size() > best->surface.size()))
      best = r;
  if (!best || best == hits.get()) return;
  for (CRecData* r = hits.get(); r->next; r = r->next.get()) {
    if (r->next.get() != best) continue;
    CRecList counter = std::move(r->next);
    r->next = std::move(counter->next);
    counter->next = std::move(hits);
    hits = std::move(counter);
    return;
  }
}

SegmentAnalyzer::SegmentAnalyzer(SegmentEnvironment environment) : env_(std::move(environment)) {}

int SegmentAnalyzer::Add(TSentence& sentence, TWordNode* node, int flag) {
  placed_ += node->GetLength();
  return sentence.AddWord(node, flag);
}

std::string SegmentAnalyzer::AnalyzeSegment(int tokenIndex, const std::string& segment, TSentence& sentence) {
  segment_ = std::make_shared<const std::string>(segment);
  std::string result;
  std::size_t q = 0;
  while (q < Segment().size() && Segment()[q] != '\0') {
    covered_ = 0;
    placed_ = 0;
    retries_ = 0;
    int r = AnalyzeAt(q, tokenIndex, sentence, nullptr);
    if (r == 0 || (covered_ <= 0 && placed_ <= 0)) {
      // No placing of the whole rest fits: the rest is placed again with words without entry
      // taken as words of their own, so the known words before one are kept whole and no
      // character is left out.
      covered_ = 0;
      placed_ = 0;
      retries_ = 0;
      lenient_ = true;
      r = AnalyzeAt(q, tokenIndex, sentence, nullptr);
      lenient_ = false;
    }
    result = std::to_string(r);
    // A step moves on by the bytes it placed, also when its words replaced longer ones already
    // in the sentence; a step that placed nothing falls back at q, which always advances, so
    // the loop can neither stall nor go backwards.
    const int advance = covered_ > 0 ? covered_ : placed_;
    if (r != 0 && advance > 0) {
      q = std::min(Segment().size(), q + static_cast<std::size_t>(advance));
      continue;
    }
    q = FallBack(q, tokenIndex, sentence);
  }
  return result;
}

// The fall-back of the segment loop at q: a number (or a longer dictionary word over it), a
// single character, or a Latin run. Answers the next position, always past q.
std::size_t SegmentAnalyzer::FallBack(std::size_t q, int tokenIndex, TSentence& sentence) {
  const std::size_t one = CharBytes(Segment(), q);
  const NumberMatch number = RecognizeNumber(Segment(), q);
  if (number.length > 0) {
    CRecList hits = LookUp(q);
    while (hits && hits->surface.size() <= number.length) hits = std::move(hits->next);
    if (hits) {
      covered_ = 0;
      placed_ = 0;
      TryWord(q, tokenIndex, std::move(hits), sentence, nullptr);
      // The rest of the segment after what that placed is analysed on.
      const int advance = covered_ > 0 ? covered_ : placed_;
      if (advance > 0) return std::min(Segment().size(), q + static_cast<std::size_t>(advance));
    }
    covered_ = 0;
    CRecList record = MakeNumberRecord(env_.lookup, std::string_view(Segment()).substr(q, number.length), number.kind);
    if (TWordNode* node = MakeWordNode(Segment(), static_cast<int>(q), tokenIndex, std::move(record), sentence)) {
      covered_ += Add(sentence, node, 1);
    }
    return std::min(Segment().size(), q + std::max(one, static_cast<std::size_t>(std::max(covered_, 0))));
  }
  if (Byte(Segment(), q) >= 0x80) {
    AddSingleWord(Segment().substr(q, one), tokenIndex, q, sentence, IsHonorificPrefix(Segment(), q) ? 1 : 0);
    return q + one;
  }
  const std::size_t run = IsAsciiLetter(Byte(Segment(), q)) ? LatinRun(q, false) : 1;
  AddSingleWord(Segment().substr(q, run), tokenIndex, q, sentence, 0);
  return q + run;
}

std::size_t SegmentAnalyzer::LatinRun(std::size_t position, bool withPunctuation) const {
  std::size_t end = position;
  while (end < Segment().size() && end - position < kLatinRunLimit) {
    const unsigned char b = Byte(Segment(), end);
    if (!(IsAsciiAlnum(b) || (withPunctuation && (b == ',' || b == '.')))) break;
    ++end;
  }
  return std::max<std::size_t>(end - position, 1);
}

// A run of hiragana or katakana without entry: up to the next character of another script or
// where a dictionary word begins, at least one character; a kanji or a symbol is a run of its
// own.
std::size_t SegmentAnalyzer::UnknownRun(std::size_t position) const {
  const auto kindAt = [&](std::size_t at) {
    return Byte(Segment(), at) >= 0x80 && at + 1 < Segment().size()
               ? JapaneseCharKind(Segment().c_str() + at, kKindHiragana | kKindKatakana | kKindMarks)
               : kCharNone;
  };
  const int kind = kindAt(position);
  std::size_t end = position + CharBytes(Segment(), position);
  if (kind != kCharHiragana && kind != kCharKatakana) return end - position;
  const auto sameScript = [&](std::size_t at) {
    const int k = kindAt(at);
    return k == kind || (kind == kCharKatakana && Segment().compare(at, 2, "\x81\x5B") == 0);
  };
  const auto joined = [&](std::size_t at) { return JoinsTheSoundBefore(Segment(), at); };
  while (end < Segment().size() && sameScript(end) &&
         (!LookUp(end) || joined(end) || joined(end + CharBytes(Segment(), end))))
    end += CharBytes(Segment(), end);
  return end - position;
}

CRecList SegmentAnalyzer::LookUp(std::size_t position) const {
  if (!env_.lookup || position >= Segment().size()) return nullptr;
  // No dictionary word is longer than a source field, so the look-up needs no more text.
  return env_.lookup(std::string_view(Segment()).substr(position, trie_record_jis::kMaxSourceField));
}

int SegmentAnalyzer::AnalyzeAt(std::size_t position, int tokenIndex, TSentence& sentence, TWordNode* previous) {
  if (position >= Segment().size() || Segment()[position] == '\0') return 1;
  CRecList hits = LookUp(position);
  DropHitsEndingBeforeASmallKana(hits, Segment(), position);
  if (hits && NumberWithCounterIsLonger(position, *hits)) {
    const NumberMatch number = RecognizeNumber(Segment(), position);
    hits = MakeNumberRecord(env_.lookup, std::string_view(Segment()).substr(position, number.length), number.kind);
  }
  if (hits) PreferVerbWithTheLongerInflection(hits, std::string_view(Segment()).substr(position));
  PreferLongerKanaWord(hits, position);
  if (hits) PreferVerbBeforeItsInflection(hits, std::string_view(Segment()).substr(position + hits->surface.size()));
  if (!hits) {
    const NumberMatch number = RecognizeNumber(Segment(), position);
    if (number.length > 0) {
      // Nothing of the dictionary begins here, so the number's own look-up is skipped.
      hits = MakeNumberRecord(nullptr, std::string_view(Segment()).substr(position, number.length), number.kind);
    }
  }
  if (!hits) {
    std::size_t length = 0;
    int flag = 0;
    const unsigned char b = Byte(Segment(), position);
    if (IsHonorificPrefix(Segment(), position)) {
      length = 2;
      flag = 1;
    } else if (IsKanjiOrKatakana(Segment(), position)) {
      length = UnknownRun(position);
    } else if (IsAsciiAlnum(b)) {
      length = LatinRun(position, true);
    } else if (b < 0x80) {
      length = 1;
    } else if (lenient_) {
      length = UnknownRun(position);
    } else {
      return 0;  // a hiragana or symbol without entry
    }
    hits = MakeSingleRecData(tokenIndex, position, length, flag);
  }
  return TryWord(position, tokenIndex, std::move(hits), sentence, previous);
}

// A particle and a longer kana word both begin at position (と and ともだち, か and かか, は
// and はこ): the kana word is tried first unless a word placed right after the particle reaches
// past it (これはこの本: は + この, not はこ + の). A verb reaches as far as the inflection
// that follows its stem; one without its inflection there does not compete.
void SegmentAnalyzer::PreferLongerKanaWord(CRecList& hits, std::size_t position) const {
  if (!hits || ClassDigit(*hits) != '2') return;
  const std::string_view text = std::string_view(Segment()).substr(position);
  const auto allHiragana = [](const std::string& w) {
    for (std::size_t i = 0; i < w.size(); i += 2)
      if (Byte(w, i) < 0x80 || i + 1 >= w.size() || JapaneseCharKind(w.c_str() + i, kKindHiragana) != kCharHiragana)
        return false;
    return !w.empty();
  };
  std::size_t particleReach = 0;
  CRecData* word = nullptr;
  std::size_t wordReach = 0;
  for (CRecData* r = hits.get(); r; r = r->next.get()) {
    const char digit = ClassDigit(*r);
    if (digit == '2') {
      std::size_t next = 0;
      const CRecList after = LookUp(position + r->surface.size());
      for (const CRecData* a = after.get(); a; a = a->next.get()) next = std::max(next, a->surface.size());
      particleReach = std::max(particleReach, r->surface.size() + next);
      continue;
    }
    if (word || !allHiragana(r->surface) || r->surface.size() < 4 || text.substr(0, r->surface.size()) != r->surface)
      continue;
    if (digit == '1' || digit == '3') {
      word = r, wordReach = r->surface.size();
    } else if (digit == '4') {
      const std::size_t inflection = LongestInflection(At(r->class_code, 3) - '0', text.substr(r->surface.size()));
      if (inflection > 0) word = r, wordReach = r->surface.size() + inflection;
    }
  }
  if (!word || wordReach < particleReach) return;
  for (CRecData* r = hits.get(); r->next; r = r->next.get()) {
    if (r->next.get() != word) continue;
    CRecList moved = std::move(r->next);
    r->next = std::move(moved->next);
    moved->next = std::move(hits);
    hits = std::move(moved);
    return;
  }
}

// Whether a kanji number with the counter after it reaches past every dictionary word found
// at position: 一時間 is 一 + 時間 (한 시간), not the word 一時 (임시) and 間; 十分 stays the word.
bool SegmentAnalyzer::NumberWithCounterIsLonger(std::size_t position, const CRecData& hits) const {
  if (Byte(Segment(), position) < 0x80) return false;
  const NumberMatch number = RecognizeNumber(Segment(), position);
  if (number.length == 0) return false;
  std::size_t longest = 0;
  for (const CRecData* r = &hits; r; r = r->next.get()) longest = std::max(longest, r->surface.size());
  if (number.length >= longest) return false;
  std::size_t counter = 0;
  const CRecList after = LookUp(position + number.length);
  for (const CRecData* r = after.get(); r; r = r->next.get())
    if (r->features.find("Ct") != std::string::npos) counter = std::max(counter, r->surface.size());
  return counter > 0 && number.length + counter > longest;
}

int SegmentAnalyzer::TryWord(std::size_t position, int tokenIndex, CRecList hits, TSentence& sentence,
                             TWordNode* previous) {
  static const std::string kCloseCorner = Ks("」");
  if (previous && At(previous->GetClassCode(0), 0) == '1') {
    const std::string korean = previous->GetKorean(0);
    if (korean != kCloseCorner && korean != ")") PreferParticle(hits, std::string_view(Segment()).substr(position));
  }
  if (previous) {
    const std::string& features = previous->GetFeatures(0);
    if (features.find("Nj") != std::string::npos || features.find("Nd") != std::string::npos)
      PreferCounter(hits);
  }
  TWordNode* node = MakeWordNode(Segment(), static_cast<int>(position), tokenIndex, std::move(hits), sentence);
  if (node && node->GetLength() <= 0) {  // a word must cover something, or the search would not move
    delete node;
    node = nullptr;
  }
  if (!node) return PlaceWithoutNode(position, tokenIndex, sentence);
  const std::size_t after = position + static_cast<std::size_t>(node->GetLength());
  if (AnalyzeAt(after, tokenIndex, sentence, node) != 0) {
    covered_ += Add(sentence, node, 0);
    return 1;
  }
  return KeepNode(node, tokenIndex, position, sentence);
}

// The rest after the node could not be placed: decides on the node alone.
int SegmentAnalyzer::KeepNode(TWordNode* node, int tokenIndex, std::size_t position, TSentence& sentence) {
  static const std::string kOpeners[] = {Sjis("、"), Sjis("（"), Sjis("）"), Sjis("「"),
                                         Sjis("」"), Sjis("『"), Sjis("』")};
  const std::string s = node->GetSurface();
  const char k = At(node->GetClassCode(0), 0);
  const bool kanjiOrKatakana = IsKanjiOrKatakana(s, 0) && k != '4' && k != '7' && k != '8';
  const bool punctuation =
      std::any_of(std::begin(kOpeners), std::end(kOpeners), [&](const std::string& p) { return StartsWith(s, 0, p); });
  const bool stays = k == '6' || kanjiOrKatakana || IsAsciiAlnum(Byte(s, 0)) || punctuation || retries_ >= kRetryLimit;
  if (!stays) {
    CRecList rest = node->Candidates() ? node->Candidates()->TakeRemainingHits() : nullptr;
    if (rest) {
      ++retries_;
      DropEmptySurfaces(rest);
      const int r = TryWord(position, tokenIndex, std::move(rest), sentence, node);
      delete node;
      return r;
    }
    if (node->GetFeatures(0).find("Nm") == std::string::npos) {
      ++retries_;
      delete node;
      return 0;
    }
  }
  covered_ += Add(sentence, node, 0);
  return 1;
}

// No hit made a word at position: single characters and Latin runs as words of their own.
int SegmentAnalyzer::PlaceWithoutNode(std::size_t position, int tokenIndex, TSentence& sentence) {
  if (position >= Segment().size()) return 0;
  const unsigned char b = Byte(Segment(), position);
  std::size_t length = 0;
  int flag = 0;
  if (IsHonorificPrefix(Segment(), position)) {
    length = 2;
    flag = 1;
  } else if (IsKanjiOrKatakana(Segment(), position)) {
    length = 2;
  } else if (IsAsciiAlnum(b)) {
    length = LatinRun(position, true);
  } else if (retries_ < kRetryLimit && !lenient_) {
    return 0;
  } else if (lenient_ && PlaceRefusedWord(position, tokenIndex, sentence)) {
    return 1;
  } else {
    // An unknown kana run keeps its small kana: ゆっ, never ゆ with a lone っ after it.
    length = lenient_ ? UnknownRun(position) : CharBytes(Segment(), position);
  }
  AddSingleWord(Segment().substr(position, length), tokenIndex, position, sentence, flag);
  return 1;
}

// Where nothing else fits, a noun or adverb of the dictionary that only a validity rule
// refused at position is still placed as that word, not spelt out kana by kana (ゆっくりです
// 천천히입니다, not 윳크리입니다).
bool SegmentAnalyzer::PlaceRefusedWord(std::size_t position, int tokenIndex, TSentence& sentence) {
  CRecList hits = LookUp(position);
  DropHitsEndingBeforeASmallKana(hits, Segment(), position);
  while (hits && ((ClassDigit(*hits) != '1' && ClassDigit(*hits) != '3') || hits->surface.size() < 4 ||
                  hits->class_code.size() != 4))
    hits = std::move(hits->next);
  if (!hits) return false;
  auto info = std::make_unique<TWordInfo>();
  SetNextToken(*info, tokenIndex);
  TWordNode* node = NewNode(std::move(info), std::move(hits), ' ', Segment(), static_cast<int>(position), tokenIndex);
  if (node->GetLength() <= 0) {
    delete node;
    return false;
  }
  covered_ += Add(sentence, node, 0);
  return true;
}

// The last resort of a place: the text as a word without entry. It is placed even where a
// validity rule refuses it, so that no character of the source is left out.
void SegmentAnalyzer::AddSingleWord(const std::string& text, int tokenIndex, std::size_t offset, TSentence& sentence,
                                    int flag) {
  const auto made = [&] {
    return text.size() == 2 ? MakeSingleRecData(tokenIndex, offset, 2, flag) : MakeRecData(tokenIndex, text, flag);
  };
  CRecList record = made();
  if (!record) return;
  TWordNode* node = MakeWordNode(Segment(), static_cast<int>(offset), tokenIndex, std::move(record), sentence);
  if (node == nullptr) {
    auto info = std::make_unique<TWordInfo>();
    SetNextToken(*info, tokenIndex);
    node = NewNode(std::move(info), made(), ' ', Segment(), static_cast<int>(offset), tokenIndex);
  }
  covered_ += Add(sentence, node, 1);
}

void SegmentAnalyzer::AnalyzeWholeToken(int tokenIndex, TSentence& sentence) {
  if (!env_.tokens || tokenIndex < 0 || static_cast<std::size_t>(tokenIndex) >= env_.tokens->size()) return;
  const std::string text = (*env_.tokens)[static_cast<std::size_t>(tokenIndex)].text;
  CRecList record = MakeRecData(tokenIndex, text, 0);
  if (TWordNode* node = MakeWordNode(text, 0, tokenIndex, std::move(record), sentence)) {
    covered_ += Add(sentence, node, 1);
  }
}

CRecList SegmentAnalyzer::MakeSingleRecData(int tokenIndex, std::size_t position, std::size_t length,
                                            int flag) {
  static const std::string kIterationMark = "\x81\x58";  // 々
  if (length == 2 && position >= 2 && Segment().compare(position, 2, kIterationMark) == 0 &&
      IsKanjiOrKatakana(Segment(), position - 2)) {
    // The iteration mark reads as the kanji before it.
    CRecList hits = MakeRecData(tokenIndex, Segment().substr(position - 2, 2), flag);
    if (hits) hits->surface = kIterationMark;
    return hits;
  }
  return MakeRecData(tokenIndex, Segment().substr(position, length), flag);
}

CRecList SegmentAnalyzer::MakeRecData(int tokenIndex, const std::string& text, int flag) {
  static NoKoreanScript noScript;
  RecordContext context;
  if (env_.tokens) {
    const auto& tokens = *env_.tokens;
    const auto i = static_cast<std::size_t>(tokenIndex);
    if (tokenIndex > 0 && i - 1 < tokens.size()) context.previousToken = tokens[i - 1].text;
    if (tokenIndex >= 0 && i + 1 < tokens.size()) context.nextToken = tokens[i + 1].text;
  }
  return ::MakeRecData(text, flag == 1, context, env_.scriptOptions, env_.script ? *env_.script : noScript);
}

void SegmentAnalyzer::SetNextToken(TWordInfo& info, int tokenIndex) const {
  if (env_.tokens) SetFollowingToken(info, *env_.tokens, tokenIndex);
}

TWordNode* SegmentAnalyzer::NewNode(std::unique_ptr<TWordInfo> info, CRecList hits, char g, const std::string& text,
                                    int offset, int tokenIndex) {
  auto* node = new TWordNode(env_.resources);
  node->SetInfo(std::move(info));
  node->SetCandidates(std::make_unique<TCandidateSet>(std::move(hits), g));
  if (&text == segment_.get()) {
    node->SetSource(segment_, offset, tokenIndex);  // the words of a segment share its text
  } else {
    node->SetSource(text, offset, tokenIndex);
  }
  return node;
}

TWordNode* SegmentAnalyzer::MakeWordNode(const std::string& text, int offset, int tokenIndex, CRecList hits,
                                         TSentence& sentence) {
  while (hits) {
    const char digit = ClassDigit(*hits);
    if (hits->surface.empty() || hits->class_code.size() != 4 || digit == '5') {
      hits = std::move(hits->next);
      continue;
    }
    TWordNode* node = nullptr;
    switch (digit) {
      case '4':
        node = MakeVerbNode(text, offset, tokenIndex, hits);
        break;
      case '6': {
        auto info = std::make_unique<TWordInfo>();
        SetNextToken(*info, tokenIndex);
        return NewNode(std::move(info), std::move(hits), ' ', text, offset, tokenIndex);
      }
      case '7':
      case '8':
        node = MakeAdjectiveNode(text, offset, tokenIndex, hits, digit);
        break;
      default:
        node = MakePlainNode(text, offset, tokenIndex, hits, sentence, digit);
        break;
    }
    if (node) return node;
  }
  return nullptr;
}

TWordNode* SegmentAnalyzer::MakeVerbNode(const std::string& text, int offset, int tokenIndex, CRecList& hits) {
  static const std::string kShi = Sjis("し"), kNi = Sjis("に");
  InflectionAnalysis* inflection = env_.inflection;
  while (hits && ClassDigit(*hits) == '4') {
    if (!inflection) {
      DropGroup(hits, hits->surface.size(), '4', '\0');
      continue;
    }
    const std::size_t length = hits->surface.size();
    const char fourth = At(hits->class_code, 3);
    std::unique_ptr<TYougoWord> verb = inflection->NewVerb(fourth - '0');
    SetNextToken(*verb, tokenIndex);
    if (!inflection->AnalyzeVerbForm(*verb, text, offset, hits) || !hits) {
      DropGroup(hits, length, '4', fourth);
      continue;
    }
    const int form = verb->form;
    const char g = form >= 0 && form <= 17 ? static_cast<char>('0' + form) : ' ';
    TWordNode* node = NewNode(std::move(verb), std::move(hits), g, text, offset, tokenIndex);
    bool kept = inflection->AnalyzeVerbEndings(*node, node->Candidates()->RemainingHits()) && node->GetLength() > 0;
    if (kept && node->GetSurface() == kShi && node->GetKorean(0) == "&HT@" && node->GetEndingSurface() == kNi) {
      kept = StartsWith(text, static_cast<std::size_t>(offset + node->GetLength()), kNi);
    }
    if (!kept) {
      hits = Discard(node);
      continue;
    }
    MarkVoice(*node);
    return node;
  }
  // No verb reading fits: the whole conjugated forms of する, くる and 来る.
  if (!inflection) return nullptr;
  TWordNode* node = inflection->AnalyzeIrregularVerb(text, offset, tokenIndex);
  if (node && node->Candidates()) {
    node->Candidates()->SetRemainingHits(std::move(hits));
    MarkVoice(*node);
  } else if (node) {
    delete node;
    node = nullptr;
  }
  return node;
}

TWordNode* SegmentAnalyzer::MakeAdjectiveNode(const std::string& text, int offset, int tokenIndex, CRecList& hits,
                                              char classDigit) {
  static const std::string kExcess[] = {Sjis("過ぎ"), Sjis("すぎ"), Sjis("さ過ぎ"), Sjis("さすぎ")};
  if (!env_.inflection) {
    DropGroup(hits, hits->surface.size(), classDigit, '\0');
    return nullptr;
  }
  const std::size_t after = static_cast<std::size_t>(offset) + hits->surface.size();
  const bool excess =
      std::any_of(std::begin(kExcess), std::end(kExcess), [&](const std::string& e) { return StartsWith(text, after, e); });
  std::unique_ptr<TYougoWord> word = env_.inflection->NewAdjective(classDigit);
  word->form = excess ? (classDigit == '7' ? kAdjectiveExcess : kAdjectivalNounExcess) : kAdjectivePlain;
  SetNextToken(*word, tokenIndex);
  TWordNode* node = NewNode(std::move(word), std::move(hits), ' ', text, offset, tokenIndex);
  if (env_.inflection->AnalyzeAdjectiveEndings(*node, classDigit) && node->GetLength() > 0) return node;
  hits = Discard(node);
  return nullptr;
}

TWordNode* SegmentAnalyzer::MakePlainNode(const std::string& text, int offset, int tokenIndex, CRecList& hits,
                                          TSentence& sentence, char classDigit) {
  if (!CheckNounReading(text, offset, *hits, tokenIndex, sentence.GetTail())) {
    DropGroup(hits, hits->surface.size(), classDigit, '\0');
    return nullptr;
  }
  auto info = std::make_unique<TWordInfo>();
  SetNextToken(*info, tokenIndex);
  TWordNode* node = NewNode(std::move(info), std::move(hits), ' ', text, offset, tokenIndex);
  if (CheckPlainWord(*node)) return node;
  hits = Discard(node);
  return nullptr;
}

int SegmentAnalyzer::CheckNounReading(const std::string& text, int offset, const CRecData& head, int tokenIndex,
                                      const TWordNode* lastNode) const {
  const std::string& s = head.surface;
  if (offset < 0 || text.size() < static_cast<std::size_t>(offset) + s.size()) return 0;
  const char digit = ClassDigit(head);
  if (digit == '0' || digit == '2' || digit == '3' || digit == '9') return 1;
  if (digit != '1') return 0;
  const auto at = static_cast<std::size_t>(offset);
  const std::string_view left = std::string_view(text).substr(0, at);
  const std::string_view right = std::string_view(text).substr(at + s.size());
  const bool lastCovers = lastNode && lastNode->TokenIndex() == tokenIndex && lastNode->End() >= offset;

  bool abUnits = s.size() < 6;
  for (std::size_t i = 0; abUnits && i < s.size();) {
    const unsigned char b = Byte(s, i);
    if (b == ' ' || b == '-') {
      ++i;
    } else if (b == 0xAB && i + 1 < s.size()) {
      i += 2;
    } else {
      abUnits = false;
    }
  }
  if (abUnits && ((left.size() >= 2 && Byte(left, left.size() - 2) == 0xAB) || Byte(right, 0) == 0xAB)) {
    return lastCovers ? 1 : 0;
  }
  if (s.size() == 2 && Byte(s, 0) >= 0xCA && Byte(s, 0) <= 0xFD) {
    constexpr std::string_view kSquare = "\xA1\xE0", kCircle = "\xA1\xDB";
    const std::string_view l2 = left.size() >= 2 ? left.substr(left.size() - 2) : left;
    const std::string_view r2 = right.substr(0, 2);
    if (l2 == kSquare || r2 == kSquare) return 0;
    auto highUnit = [](std::string_view u) { return u.size() == 2 && Byte(u, 0) >= 0xCA && Byte(u, 0) <= 0xFD; };
    if (!highUnit(l2) && !highUnit(r2) && l2 != kCircle) return 1;
    if (lastCovers) return 1;
    return InNumeralList(l2) ? 1 : 0;
  }
  return 1;
}

int SegmentAnalyzer::CheckPlainWord(const TWordNode& node) const {
  if (node.GetCandidateCount() == 0) return 0;
  const std::string surface = node.GetSurface();
  const std::string& text = node.SourceText();
  const auto end = static_cast<std::size_t>(node.Start()) + surface.size();
  const std::string_view right = end <= text.size() ? std::string_view(text).substr(end) : std::string_view();
  const char k = At(node.GetClassCode(0), 0);
  if (env_.inflection && !env_.inflection->CheckValidity(right, surface, k, 'X')) return 0;
  if (k == '1' && surface.size() == 4 && Byte(surface, 0) >= 0x80 && Byte(surface, 2) >= 0x80 &&
      InNumeralList(surface.substr(0, 2)) && node.Start() >= 2 &&
      InNumeralList(std::string_view(text).substr(static_cast<std::size_t>(node.Start()) - 2, 2))) {
    return 0;
  }
  return 1;
}

}  // namespace j2k
