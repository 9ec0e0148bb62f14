// Segment analysis: the segment loop, placing the rest of a segment depth-first, placing one
// word with its retries, and the fall-backs where no reading makes a word.
#include "engines/j2k/analysis/segment_analysis.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engines/common/literal.h"
#include "engines/common/per_thread.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/reading_order.h"
#include "engines/j2k/analysis/segment_text.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {
namespace {

using namespace segment_text;

// A Latin run taken as one word is cut at this length.
constexpr std::size_t kLatinRunLimit = 1023;
// Retries of one analysis step before every word made is kept as it is.
constexpr int kRetryLimit = 3;
// Segment texts kept to be written over: a sentence's words hold the texts of its segments
// until its end, and most sentences have fewer.
constexpr std::size_t kKeptSegmentTexts = 16;

bool IsAsciiAlnum(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// The bytes of the adjective inflection that begins the text after a stem (高い, 高く, 高かった,
// 高ければ, 高さ, 高そう, 高すぎる), 0 where none does.
std::size_t AdjectiveInflection(std::string_view after) {
  static const std::string kForms[] = {Sjis("かっ"), Sjis("けれ"), Sjis("かろ"), Sjis("そう"), Sjis("すぎ"),
                                       Sjis("い"),   Sjis("く"),   Sjis("さ")};
  for (const std::string& f : kForms)
    if (after.substr(0, f.size()) == f) return f.size();
  return 0;
}

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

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
[[gnu::always_inline]] inline bool JoinsTheSoundBefore(const std::string& text, std::size_t at) {
  // Every character of the list is two bytes with a lead byte of kFirstLead..kLastLead; the test
  // runs at every position of a kana run and after every hit, so it is one look-up in a table of
  // those lead bytes' characters.
  constexpr unsigned kFirstLead = 0x81, kLastLead = 0x83;
  static const std::bitset<(kLastLead - kFirstLead + 1) * 256> kSmall = [] {
    const std::string small = Sjis("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮー");
    std::bitset<(kLastLead - kFirstLead + 1) * 256> codes;
    for (std::size_t i = 0; i + 1 < small.size(); i += 2) codes.set((Byte(small, i) - kFirstLead) * 256 + Byte(small, i + 1));
    return codes;
  }();
  if (at > text.size() || text.size() - at < 2) return false;
  const unsigned lead = Byte(text, at);
  return lead >= kFirstLead && lead <= kLastLead && kSmall[(lead - kFirstLead) * 256 + Byte(text, at + 1)];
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

// A command's label of several words ("Lb" in its features: ファイルを開く 파일 열기, 元に戻す 실행
// 취소, 全員に返信 전체 답장) names the command where the text is that label: after it come only
// its access key or a note in brackets, the dots of a command that opens a dialog, a colon, a
// closing bracket or quote, a blank, the end of the line, or the next label of a list
// (ファイルを開く(&O)..., 「元に戻す」, 元に戻す/やり直し). `end` is where the label ends in the
// segment.
bool OnlyLabelMarksFollow(const std::string& segment, std::size_t end, const std::vector<TToken>* tokens,
                          int tokenIndex) {
  const auto startsWithOneOf = [](const std::string& text, std::size_t at, const auto& marks) {
    return std::any_of(std::begin(marks), std::end(marks), [&](const std::string& m) { return StartsWith(text, at, m); });
  };
  // The brackets, quotes and commas the tokenizer keeps inside a run of Japanese.
  static const std::string kInRun[] = {"(", ")", Sjis("（"), Sjis("）"), Sjis("」"), Sjis("』"), Sjis("、")};
  if (end < segment.size()) return startsWithOneOf(segment, end, kInRun);
  if (tokens == nullptr || tokenIndex < 0 || static_cast<std::size_t>(tokenIndex) + 1 >= tokens->size()) return true;
  const TToken& next = (*tokens)[static_cast<std::size_t>(tokenIndex) + 1];
  switch (next.type) {
    case kTokenEnd:
    case kTokenLineBreak:
    case kTokenBlank:
    case kTokenWideBlank:
    case kTokenMarkup:
    case kTokenAsciiClosing:
      return true;
    case kTokenAsciiStop:
      return next.text.starts_with("..");  // a single stop ends a sentence
    default:
      break;
  }
  static const std::string kAfterRun[] = {":", "/", "|", Sjis("："), Sjis("／"), Sjis("…"), Sjis("‥"),
                                          Sjis("】"), Sjis("］"), Sjis("〕"), Sjis("〉"), Sjis("》")};
  return startsWithOneOf(next.text, 0, kAfterRun);
}

// Whether a label ends in a verb's dictionary form (開く, 戻す): its last character is a kana of
// the u-row.
bool LabelEndsInAVerb(const std::string& label) {
  static const std::string kVerbEnds = Sjis("うくぐすつぬぶむる");
  if (label.size() < 2) return false;
  const std::string last = label.substr(label.size() - 2);
  for (std::size_t i = 0; i + 1 < kVerbEnds.size(); i += 2)
    if (kVerbEnds.compare(i, 2, last) == 0) return true;
  return false;
}

void DropEmptySurfaces(CRecList& hits) {
  while (hits && hits->surface.empty()) hits = std::move(hits->next);
}

}  // namespace

SegmentAnalyzer::SegmentAnalyzer(SegmentEnvironment environment) : env_(std::move(environment)) {}

void SegmentAnalyzer::SetJob(const std::vector<TToken>* tokens, const KoreanScriptOptions& scriptOptions) {
  env_.tokens = tokens;
  env_.scriptOptions = scriptOptions;
}

int SegmentAnalyzer::Add(TSentence& sentence, TWordNode* node, int flag) {
  placed_ += node->GetLength();
  // Once a word is placed, only the compound merges at the sentence end read its other hits,
  // and only an inflecting word's: a plain word's are freed now, while they are still warm,
  // instead of being kept to the sentence end.
  if (!node->Yougo() && node->Candidates()) node->Candidates()->DropRemainingHits();
  return sentence.AddWord(node, flag);
}

std::shared_ptr<const std::string> SegmentAnalyzer::SegmentText(const std::string& segment) {
  if (&segment == segment_.get()) return segment_;
  segment_.reset();
  for (const std::shared_ptr<std::string>& kept : segmentTexts_) {
    if (kept.use_count() == 1) {  // only this list holds it: no word reads it any more
      kept->assign(segment);
      return kept;
    }
  }
  auto text = std::make_shared<std::string>(segment);
  if (segmentTexts_.size() < kKeptSegmentTexts) segmentTexts_.push_back(text);
  return text;
}

std::string SegmentAnalyzer::AnalyzeSegment(int tokenIndex, const std::string& segment, TSentence& sentence) {
  segment_ = SegmentText(segment);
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

// With punctuation, a run takes commas and dots, and the marks of a program's token between its
// letters and digits (Ctrl+C, Wi-Fi, user_name, a/b, user@host), with the pluses it ends in (C++).
std::size_t SegmentAnalyzer::LatinRun(std::size_t position, bool withPunctuation) const {
  const auto inToken = [](unsigned char b) {
    return b == '+' || b == '-' || b == '_' || b == '/' || b == '\\' || b == ':' || b == '@' || b == '#' ||
           b == '$' || b == '%' || b == '&' || b == '=' || b == '~' || b == '*';
  };
  const std::size_t size = Segment().size();
  std::size_t end = position;
  while (end < size && end - position < kLatinRunLimit) {
    const unsigned char b = Byte(Segment(), end);
    if (IsAsciiAlnum(b) || (withPunctuation && (b == ',' || b == '.'))) {
      ++end;
      continue;
    }
    if (!withPunctuation || !inToken(b)) break;
    std::size_t marks = end;
    while (marks < size && inToken(Byte(Segment(), marks))) ++marks;
    const bool inside = marks < size && IsAsciiAlnum(Byte(Segment(), marks));
    const bool pluses = std::all_of(Segment().begin() + static_cast<std::ptrdiff_t>(end),
                                    Segment().begin() + static_cast<std::ptrdiff_t>(marks),
                                    [](char c) { return c == '+'; });
    if (!inside && !pluses) break;
    end = std::min(marks, position + kLatinRunLimit);
  }
  return std::max<std::size_t>(end - position, 1);
}

// A run of hiragana or katakana without entry: up to the next character of another script or
// where a dictionary word begins, at least one character. A kanji without entry takes the
// kanji after it that begin neither a word of two characters or more nor a number (閾値 is one
// word, 역치; 閾 + 設定 stops before 設定); a symbol is a run of its own.
std::size_t SegmentAnalyzer::UnknownRun(std::size_t position) const {
  const auto kindAt = [&](std::size_t at) {
    return Byte(Segment(), at) >= 0x80 && at + 1 < Segment().size()
               ? JapaneseCharKind(Segment().c_str() + at, kKindHiragana | kKindKatakana | kKindMarks)
               : kCharNone;
  };
  const auto kanjiAt = [&](std::size_t at) {
    return Byte(Segment(), at) >= 0x80 && at + 1 < Segment().size() &&
           JapaneseCharKind(Segment().c_str() + at, kKindKanji) == kCharKanji;
  };
  const int kind = kindAt(position);
  std::size_t end = position + CharBytes(Segment(), position);
  if (kanjiAt(position)) {
    const auto beginsALongerWord = [&](std::size_t at) { return LongestAt(at) > 2; };
    while (end < Segment().size() && (kanjiAt(end) || Segment().compare(end, 2, "\x81\x58") == 0) &&
           !beginsALongerWord(end) && RecognizeNumber(Segment(), end).length == 0)
      end += 2;
    return end - position;
  }
  if (kind != kCharHiragana && kind != kCharKatakana) return end - position;
  const auto sameScript = [&](std::size_t at) {
    const int k = kindAt(at);
    return k == kind || (kind == kCharKatakana && Segment().compare(at, 2, "\x81\x5B") == 0);
  };
  const auto joined = [&](std::size_t at) { return JoinsTheSoundBefore(Segment(), at); };
  while (end < Segment().size() && sameScript(end) &&
         (LongestAt(end) < 0 || joined(end) || joined(end + CharBytes(Segment(), end))))
    end += CharBytes(Segment(), end);
  return end - position;
}

std::size_t SegmentAnalyzer::PieceEnd(std::string_view text, std::size_t limit) const {
  if (!HasDictionary() || limit >= text.size()) return limit;
  const auto charBytes = [&](std::size_t i) -> std::size_t {
    return Byte(text, i) >= 0x80 && i + 1 < text.size() ? 2 : 1;
  };
  std::size_t at = 0;
  std::size_t start = 0;
  std::size_t before = 0;  // where the word before start begins
  bool afterStem = false;  // start follows an inflecting word's stem
  bool stem = false;
  while (at < limit) {
    before = start;
    start = at;
    afterStem = stem;
    std::size_t longest = 0;
    std::size_t longestStem = 0;
    const CRecList hits = Hits(text.substr(at, trie_record_jis::kMaxSourceField));
    for (const CRecData* r = hits.get(); r; r = r->next.get()) {
      // An inflecting word's entry is its stem: where the word ends is not known here, so no
      // cut is made right after it.
      const char digit = ClassDigit(*r);
      std::size_t& l = digit == '4' || digit == '5' || digit == '7' || digit == '8' ? longestStem : longest;
      l = std::max(l, r->surface.size());
    }
    stem = longestStem > longest;
    at += std::max({longest, longestStem, charBytes(at)});
  }
  if (at == limit || start == 0 || afterStem) return limit;
  std::size_t last = before;  // the last character before start
  for (std::size_t i = before; i < start; i += charBytes(i)) last = i;
  if (Byte(text, last) < 0x80 || Byte(text, start) < 0x80 ||
      JoinsTheSoundBefore(std::string(text.substr(start, 2)), 0))
    return limit;
  return start;
}

CRecList SegmentAnalyzer::Hits(std::string_view text) const {
  if (env_.dictionary == nullptr) return env_.lookup(text);
  CRecList hits;
  env_.dictionary->GetWordInfo(text, &hits, kFilterAll);
  return hits;
}

CRecList SegmentAnalyzer::LookUp(std::size_t position) const {
  if (!HasDictionary() || position >= Segment().size()) return nullptr;
  // No dictionary word is longer than a source field, so the look-up needs no more text.
  return Hits(std::string_view(Segment()).substr(position, trie_record_jis::kMaxSourceField));
}

int SegmentAnalyzer::LongestAt(std::size_t position) const {
  if (!HasDictionary() || position >= Segment().size()) return -1;
  const std::string_view text = std::string_view(Segment()).substr(position, trie_record_jis::kMaxSourceField);
  if (env_.dictionary != nullptr) return env_.dictionary->LongestWordInfo(text);
  if (env_.longest) return env_.longest(text);
  int longest = -1;
  const CRecList hits = LookUp(position);
  for (const CRecData* r = hits.get(); r; r = r->next.get()) longest = std::max(longest, static_cast<int>(r->surface.size()));
  return longest;
}

int SegmentAnalyzer::AnalyzeAt(std::size_t position, int tokenIndex, TSentence& sentence, TWordNode* previous) {
  if (position >= Segment().size() || Segment()[position] == '\0') return 1;
  const unsigned char first = Byte(Segment(), position), second = Byte(Segment(), position + 1);
  if ((first == '-' && (IsAsciiAlnum(second) || second == '-')) || (first == '.' && IsAsciiLetter(second))) {
    // A program's option (-f, --help) or a name that begins with its dot (.NET) is one word,
    // whatever the dictionary has for its hyphen or dot.
    return TryWord(position, tokenIndex, MakeSingleRecData(tokenIndex, position, LatinRun(position, true), 0), sentence,
                   previous);
  }
  CRecList hits = LookUp(position);
  DropHitsEndingBeforeASmallKana(hits, Segment(), position);
  DropLabelsInsideSentences(hits, position, tokenIndex);
  if (hits && NumberWithCounterIsLonger(position, *hits)) {
    const NumberMatch number = RecognizeNumber(Segment(), position);
    hits = MakeNumberRecord(env_.lookup, std::string_view(Segment()).substr(position, number.length), number.kind);
  }
  if (hits) PreferVerbWithTheLongerInflection(hits, std::string_view(Segment()).substr(position));
  if (hits) PreferLongerKanaWord(hits, position, previous);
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

// A particle and a kana word of other kind both begin at position (と and ともだち, か and
// かか, は and はこ, から and the adjective から): the longer kana word with the word after it
// and the particle with the word after it are compared by how far they reach; the one that
// reaches further goes first, on a tie the kana word, unless the particle follows a noun and
// the word has no inflection after it (これはこの: は + この, not はこ + の). A verb or an
// adjective reaches as far as the inflection that follows its stem; a verb without its
// inflection there does not compete. A word moves with the other readings of its spelling and
// kind.
void SegmentAnalyzer::PreferLongerKanaWord(CRecList& hits, std::size_t position, const TWordNode* previous) const {
  const std::string_view text = std::string_view(Segment()).substr(position);
  const auto allHiragana = [](const std::string& w) {
    for (std::size_t i = 0; i < w.size(); i += 2)
      if (Byte(w, i) < 0x80 || i + 1 >= w.size() || JapaneseCharKind(w.c_str() + i, kKindHiragana) != kCharHiragana)
        return false;
    return !w.empty();
  };
  bool particle = false;
  std::size_t shortestParticle = 0;
  for (const CRecData* r = hits.get(); r; r = r->next.get()) {
    if (ClassDigit(*r) != '2') continue;
    particle = true;
    if (shortestParticle == 0 || r->surface.size() < shortestParticle) shortestParticle = r->surface.size();
  }
  if (!particle) return;
  const CRecData* word = nullptr;
  std::size_t wordReach = 0;
  for (const CRecData* r = hits.get(); r && !word; r = r->next.get()) {
    const char digit = ClassDigit(*r);
    if (digit == '2' || digit == '5' || digit == '6' || !allHiragana(r->surface) || r->surface.size() < 4 ||
        r->surface.size() < shortestParticle || text.substr(0, r->surface.size()) != r->surface)
      continue;
    const std::string_view after = text.substr(r->surface.size());
    if (digit == '4') {
      const std::size_t inflection = LongestInflection(At(r->class_code, 3) - '0', after);
      if (inflection > 0) word = r, wordReach = r->surface.size() + inflection;
    } else if (digit == '7') {
      const std::size_t inflection = AdjectiveInflection(after);
      word = r, wordReach = r->surface.size() + inflection;
    } else {
      word = r, wordReach = r->surface.size();
    }
  }
  if (!word) return;
  // How far the particles reach is looked up only now that a word competes with them.
  const auto longest = [&](std::size_t at) { return static_cast<std::size_t>(std::max(LongestAt(at), 0)); };
  std::size_t particleReach = 0;
  for (const CRecData* r = hits.get(); r; r = r->next.get()) {
    if (ClassDigit(*r) == '2')
      particleReach = std::max(particleReach, r->surface.size() + longest(position + r->surface.size()));
  }
  if (particleReach == 0) return;
  // A predicate with its inflection competes also with a particle of its own length (からい).
  const bool inflected = wordReach > word->surface.size();
  wordReach += longest(position + wordReach);
  // On a tie a particle after a noun goes first before a word without inflection (これはこの:
  // は + この), but not な, which follows adjectival nouns.
  static const std::string kNa = Sjis("な");
  const bool particleAfterNoun = !inflected && previous && At(previous->GetClassCode(0), 0) == '1' &&
                                 !(shortestParticle == kNa.size() && StartsWith(Segment(), position, kNa));
  const bool wordFirst = (word->surface.size() > shortestParticle || inflected) &&
                         (wordReach > particleReach || (wordReach == particleReach && !particleAfterNoun));
  // The group that goes first moves to the place of the first record of the other group; the
  // records of each group keep their order, and the records before both stay where they are.
  const auto inWord = [&](const CRecData& r) {
    return r.surface == word->surface && ClassDigit(r) == ClassDigit(*word);
  };
  const auto moved = [&](const CRecData& r) { return wordFirst ? inWord(r) : ClassDigit(r) == '2'; };
  const auto other = [&](const CRecData& r) { return wordFirst ? ClassDigit(r) == '2' : inWord(r); };
  // A working list kept from one place to the next.
  std::vector<CRecList>& all = tav::PerThread<std::vector<CRecList>, struct KanaWordListTag>();
  all.clear();
  while (hits) {
    CRecList r = std::move(hits);
    hits = std::move(r->next);
    all.push_back(std::move(r));
  }
  std::size_t at = 0;
  while (at < all.size() && !other(*all[at]) && !moved(*all[at])) ++at;
  if (at < all.size() && other(*all[at])) {
    std::stable_partition(all.begin() + static_cast<std::ptrdiff_t>(at), all.end(),
                          [&](const CRecList& r) { return moved(*r); });
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    (*it)->next = std::move(hits);
    hits = std::move(*it);
  }
  all.clear();
}

// Inside a sentence a label's words are read one by one, as the phrase they are. A label that
// ends in a verb is a verb phrase before anything else (ファイルを開くことができません 파일을 열 수
// 없습니다, 元に戻す操作 되돌리는 작업). One that ends in a noun or a particle stays the command's
// name before a noun or a particle (全員に返信ボタン, 次へボタン, 全員に返信を選ぶ) and gives way only
// where a predicate goes on from it: a form of する or できる (全員に返信しました 전원에게
// 답장했습니다) or a verb written in kanji (次へ進む 다음으로 나아간다).
void SegmentAnalyzer::DropLabelsInsideSentences(CRecList& hits, std::size_t position, int tokenIndex) const {
  static const std::string kPredicates[] = {Sjis("し"), Sjis("す"), Sjis("さ"), Sjis("せ"), Sjis("でき"), Sjis("出来")};
  const auto predicateFollows = [&](std::size_t end) {
    if (std::any_of(std::begin(kPredicates), std::end(kPredicates),
                    [&](const std::string& p) { return StartsWith(Segment(), end, p); }))
      return true;
    if (!IsKanjiOrKatakana(Segment(), end)) return false;
    const CRecList after = LookUp(end);
    for (const CRecData* r = after.get(); r; r = r->next.get())
      if (ClassDigit(*r) == '4') return true;
    return false;
  };
  CRecList* link = &hits;
  while (*link) {
    const CRecData& r = **link;
    const std::size_t end = position + r.surface.size();
    const bool drop = r.features.find("Lb") != std::string::npos &&
                      !OnlyLabelMarksFollow(Segment(), end, env_.tokens, tokenIndex) &&
                      (LabelEndsInAVerb(r.surface) || predicateFollows(end));
    if (drop)
      *link = std::move((*link)->next);
    else
      link = &(*link)->next;
  }
}

namespace {

// Words after which an amount of time is meant: 十分かかる (10분 걸리다), 十分後, 十分待つ.
bool DurationFollows(std::string_view rest) {
  static const std::string kDuration[] = {Sjis("かか"), Sjis("掛か"), Sjis("後"),   Sjis("前"),   Sjis("間"),
                                          Sjis("待"),   Sjis("ほど"), Sjis("くらい"), Sjis("ぐらい"), Sjis("遅れ"),
                                          Sjis("以内"), Sjis("おき"), Sjis("ごと")};
  return std::any_of(std::begin(kDuration), std::end(kDuration),
                     [&](const std::string& w) { return rest.substr(0, w.size()) == w; });
}

}  // namespace

// Whether a kanji number with the counter after it reaches past every dictionary word found
// at position: 一時間 is 一 + 時間 (한 시간), not the word 一時 (임시) and 間; 十分 stays the word
// unless a word of duration follows it (十分かかる 10분 걸리다).
bool SegmentAnalyzer::NumberWithCounterIsLonger(std::size_t position, const CRecData& hits) const {
  if (Byte(Segment(), position) < 0x80) return false;
  std::size_t longest = 0;
  for (const CRecData* r = &hits; r; r = r->next.get()) longest = std::max(longest, r->surface.size());
  // A kanji number is at least one character: it reaches past no word of one character or less,
  // and is not looked for then.
  if (longest <= 2) return false;
  const NumberMatch number = RecognizeNumber(Segment(), position);
  if (number.length == 0 || number.length >= longest) return false;
  std::size_t counter = 0;
  const CRecList after = LookUp(position + number.length);
  for (const CRecData* r = after.get(); r; r = r->next.get())
    if (r->features.find("Ct") != std::string::npos) counter = std::max(counter, r->surface.size());
  if (counter == 0) return false;
  if (number.length + counter == longest)
    return DurationFollows(std::string_view(Segment()).substr(position + longest));
  return number.length + counter > longest;
}

int SegmentAnalyzer::TryWord(std::size_t position, int tokenIndex, CRecList hits, TSentence& sentence,
                             TWordNode* previous) {
  static const std::string kCloseCorner = Ks("」");
  if (previous && At(previous->GetClassCode(0), 0) == '1') {
    const std::string& korean = previous->GetKorean(0);
    if (korean != kCloseCorner && korean != ")") PreferParticle(hits, std::string_view(Segment()).substr(position));
  }
  static const std::string kNo = Sjis("の");
  if (previous && previous->GetSurface() == kNo && At(previous->GetClassCode(0), 0) == '2') PreferNounAfterNo(hits);
  if (previous) {
    const std::string& features = previous->GetFeatures(0);
    if (features.find("Nj") != std::string::npos || features.find("Nd") != std::string::npos)
      PreferCounter(hits);
    else if (features.find("Ct") != std::string::npos)
      PreferKanaSuffix(hits);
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

// The rest after the node could not be placed: decides on the node alone. A kana word tries
// the other readings of its place, a few in all; when they are used up the whole step fails, and
// the segment loop places the rest again with words without entry as words of their own, so
// that the words read first stay whole.
int SegmentAnalyzer::KeepNode(TWordNode* node, int tokenIndex, std::size_t position, TSentence& sentence) {
  static const std::string kOpeners[] = {Sjis("、"), Sjis("（"), Sjis("）"), Sjis("「"),
                                         Sjis("」"), Sjis("『"), Sjis("』")};
  const std::string& s = node->GetSurface();
  const char k = At(node->GetClassCode(0), 0);
  const bool kanjiOrKatakana = IsKanjiOrKatakana(s, 0) && k != '4' && k != '7' && k != '8';
  const bool punctuation =
      std::any_of(std::begin(kOpeners), std::end(kOpeners), [&](const std::string& p) { return StartsWith(s, 0, p); });
  const bool stays = k == '6' || kanjiOrKatakana || IsAsciiAlnum(Byte(s, 0)) || punctuation;
  if (!stays && retries_ >= kRetryLimit && !lenient_) {
    delete node;
    return 0;
  }
  if (!stays && retries_ < kRetryLimit) {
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
  } else if (!lenient_) {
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
  DropLabelsInsideSentences(hits, position, tokenIndex);
  while (hits && ((ClassDigit(*hits) != '1' && ClassDigit(*hits) != '3') || hits->surface.size() < 4 ||
                  hits->class_code.size() != 4))
    hits = std::move(hits->next);
  if (!hits) return false;
  TWordNode* node = NewPlainNode(std::move(hits), Segment(), static_cast<int>(position), tokenIndex);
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
  if (node == nullptr) node = NewPlainNode(made(), Segment(), static_cast<int>(offset), tokenIndex);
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

}  // namespace j2k
