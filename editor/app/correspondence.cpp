// The correspondence display over the position maps of the translation run.
#include "editor/app/correspondence.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/document/messages.h"
#include "editor/document/sentence_store.h"
#include "platform/codepage.h"

namespace tav::app {
namespace {

// A record "ssss,llll^tttt,mmmm#" has four digit groups of four and four separators, so its '#' is
// at index 19 from its start.
constexpr int kRecordLength = 20;
// Entry 0 of a span table holds the two counts, and every merged word then takes one source and
// one target entry, hence 1 + 2n entries for n words.
constexpr int kMaxMerged = (win::kSpanEntries - 1) / 2;

// The four-digit number at `at`, read as the usual decimal conversion reads it.
int Number(const std::string& map, std::size_t at) {
  // The zeroed fifth byte ends the string for atoi, also when the map runs out before four
  // characters. Text without leading digits gives 0.
  char digits[5] = {};
  for (int i = 0; i < 4 && at + i < map.size(); ++i) digits[i] = map[at + i];
  return std::atoi(digits);
}

struct Pair {
  const char* ascii;
  const char* wide;  // Shift_JIS
};
constexpr Pair kPunctuation[] = {
    {".", "\x81\x42"}, {"?", "\x81\x48"}, {"!", "\x81\x49"}, {",", "\x81\x41"}};

// True only when both sides have a first span of positive length. A gap result from FindWordInMap
// has an empty target span, so Join rejects it here.
bool HasSpans(const win::SpanTable& t) {
  return t.Count(0) > 0 && t.Count(1) > 0 && t.Span(0, 0)[1] > 0 && t.Span(1, 0)[1] > 0;
}

// One past the last position: a span {4, 4} ends at 8.
int End(const std::array<std::int16_t, 2>& span) { return span[0] + span[1]; }

// Spans are 16-bit. A plain cast could wrap a large position round to a negative one, so the value
// is held at the limit instead.
std::int16_t Clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

// Works backwards from each '#', since the text between records varies in length while a record
// does not. The result is in map order, and each record starts at or after the end of the one
// before it; AlternativesOf depends on that when it subtracts positions.
std::vector<MapRecord> ParseMap(const std::string& map) {
  std::vector<MapRecord> out;
  for (std::size_t hash = map.find('#'); hash != std::string::npos; hash = map.find('#', hash + 1)) {
    // A '#' this near the start cannot end a record, and the unsigned subtraction below would
    // wrap.
    if (hash < kRecordLength - 1) continue;
    const std::size_t at = hash - (kRecordLength - 1);
    // A record begins the map or follows the '^' that ends what stands before it.
    if (!out.empty() && at < out.back().at + kRecordLength) continue;
    MapRecord r;
    r.at = at;
    // The fields stand at fixed offsets 0, 5, 10 and 15: "0004,0004^0005,0004#" reads as source
    // 4+4 and target 5+4.
    r.sourceStart = Number(map, at);
    r.sourceLength = Number(map, at + 5);
    r.targetStart = Number(map, at + 10);
    r.targetLength = Number(map, at + 15);
    out.push_back(r);
  }
  return out;
}

// The inverse of ParseMap. "%04d" sets only a minimum width, so numbers must not exceed 9999 for
// the text to keep the 20 characters ParseMap counts on.
std::string FormatRecord(int sourceStart, int sourceLength, int targetStart, int targetLength) {
  char record[64];
  std::snprintf(record, sizeof record, "%04d,%04d^%04d,%04d#", sourceStart, sourceLength,
                targetStart, targetLength);
  return record;
}

std::string AlternativesOf(const std::string& map, const std::vector<MapRecord>& records,
                           std::size_t index) {
  if (index >= records.size()) return {};
  // Just after this record's '#'.
  const std::size_t from = records[index].at + kRecordLength;
  if (index + 1 == records.size()) return from < map.size() ? map.substr(from) : std::string();
  // With "#Ab^aB^^0003,..." the text before the next record ends in two '^' and one is cut,
  // leaving "Ab^aB^". With "#Ab^aB^0003,..." it ends in one, which belongs to "aB" and stays.
  std::size_t to = records[index + 1].at;
  // The '^' that ends the record's part; the Japanese-to-Korean engine writes none, so only a
  // second '^' (or a lone one) is that mark, never the one ending the last translation.
  if ((to == from + 1 && map[from] == '^') || (to >= from + 2 && map[to - 1] == '^' && map[to - 2] == '^'))
    --to;
  return to > from ? map.substr(from, to - from) : std::string();
}

// Shows the table layout: entry 0 the two counts, then the source spans, then the target spans.
win::SpanTable SingleSpans(int sourceStart, int sourceLength, int targetStart, int targetLength) {
  win::SpanTable t;
  t.e[0] = {1, 1};
  t.e[1] = {Clamp16(sourceStart), Clamp16(sourceLength)};
  t.e[2] = {Clamp16(targetStart), Clamp16(targetLength)};
  return t;
}

// Words past kMaxMerged are dropped. Because a count of 1 leaves `out` alone, callers can pass a
// list of one word and keep what they had.
void MergeSpans(win::SpanTable* out, const win::SpanTable* const* tables, int count) {
  if (count <= 1) return;
  count = std::min(count, kMaxMerged);
  // Built aside and copied at the end, so `out` may itself be one of the listed tables.
  win::SpanTable merged;
  merged.e[0] = {static_cast<std::int16_t>(count), static_cast<std::int16_t>(count)};
  for (int i = 0; i < count; ++i) {
    const win::SpanTable& t = *tables[i];
    // With a count of 2 the sources go to entries 1 and 2 and the targets to 3 and 4. A table
    // lacking a side adds {0, 0}, so source i and target i still belong to the same word.
    merged.e[1 + i] = t.Count(0) > 0 ? t.Span(0, 0) : std::array<std::int16_t, 2>{0, 0};
    merged.e[1 + count + i] = t.Count(1) > 0 ? t.Span(1, 0) : std::array<std::int16_t, 2>{0, 0};
  }
  *out = merged;
}

// On a blank `spans` is left untouched, so callers pass a zeroed table. A return of 1 does not
// mean a word was found: the spans may be a gap, or have zero length or zero counts, and callers
// must test for that.
int FindWordInMap(const std::string& map, bool targetSide, const std::string& text, int offset,
                  win::SpanTable* spans, std::string* alternatives) {
  if (alternatives) alternatives->clear();
  // An offset outside the text, such as one past its end, skips this test and goes on to the
  // records.
  if (offset >= 0 && offset < static_cast<int>(text.size()) &&
      (text[offset] == ' ' || text[offset] == '\t'))
    return 0;
  const std::vector<MapRecord> records = ParseMap(map);
  const MapRecord none;
  const MapRecord* before = nullptr;
  const MapRecord* after = nullptr;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const MapRecord& r = records[i];
    const int start = r.Start(targetSide), length = r.Length(targetSide);
    // The first covering record in map order wins when several cover the same place. A record of
    // length 0 covers nothing.
    if (start <= offset && start + length - 1 >= offset) {
      if (spans) *spans = SingleSpans(r.sourceStart, r.sourceLength, r.targetStart, r.targetLength);
      if (alternatives) *alternatives = AlternativesOf(map, records, i);
      return 1;
    }
    // `before` ends as the last record in map order that starts below the offset, `after` as the
    // first that starts above it. On the target side these need not be the nearest words when the
    // translation changes the word order.
    if (start < offset) before = &r;
    else if (start > offset && !after) after = &r;
  }
  // No word covers the offset: the gap between the words around it, in the source text.
  const MapRecord& a = before ? *before : none;
  const MapRecord& b = after ? *after : none;
  // The gap is measured in the source even for a target offset. For source words 0+2 and 3+2,
  // target offset 2 gives start 0 + 2 = 2 and length 3 - 2 = 1.
  const int gapStart = a.sourceStart + a.sourceLength;
  // Without a later word b.sourceStart is 0, so behind a word 3+2 the length is 0 - 5 = -5 and the
  // spans come out all zero. An empty map gives length 0, hence counts of 1 with empty spans.
  const int gapLength = b.sourceStart - gapStart;
  // The other text has nothing at these numbers: its span is empty.
  if (spans) *spans = gapLength < 0 ? win::SpanTable{} : SingleSpans(gapStart, gapLength, gapStart, 0);
  return 1;
}

// Compares the whole text, so callers cut out just the one or two bytes of the mark first.
bool IsPunctuation(const std::string& text) {
  for (const Pair& p : kPunctuation)
    if (text == p.ascii || text == p.wide) return true;
  return false;
}

// --- The display ---

std::string CorrespondenceDisplay::Text(int sentence, int kind) {
  return editor_.Store().DisplayedText(sentence, kind, doc::kBySentence);
}

void CorrespondenceDisplay::Status(unsigned number) { doc::ShowStatusById(editor_.DocHost(), number); }

// Uses find, so asking about a sentence adds no empty entry; Show decides by whether an entry
// exists.
std::string CorrespondenceDisplay::MapText(int direction, int sentence) {
  auto& maps = editor_.Store().GetPositionMap(direction == kCorrKoreanJapanese ? 1 : 0);
  const auto it = maps.find(sentence);
  return it == maps.end() ? std::string() : it->second;
}

// Korean is the source side of the Korean-Japanese map and the target side of the Japanese-Korean
// one. One Korean offset can therefore be looked up in both maps, and the three-way join rests on
// this.
int CorrespondenceDisplay::FindWord(int direction, int kind, int sentence, int offset,
                                    win::SpanTable* spans, std::string* alternatives) {
  // Which side of the map a text is on.
  const bool targetSide = direction == kCorrKoreanJapanese ? kind == doc::kKindBack
                                                           : kind != doc::kKindJapanese;
  return FindWordInMap(MapText(direction, sentence), targetSide, Text(sentence, kind), offset,
                       spans, alternatives);
}

// Chooses the direction from the mode, the texts present and the maps, then runs one pass, or two
// for a three-way display. The second pass starts from the Korean word the first one left in
// `shared`.
void CorrespondenceDisplay::Show() {
  doc::CSentenceStore& store = editor_.Store();
  const win::TextPos caret = editor_.GetCaretPos();
  if (caret.kind != doc::kKindJapanese && caret.kind != doc::kKindKorean && caret.kind != doc::kKindBack)
    return;
  const int s = caret.sentence;
  if (s < 1 || s > store.GetSentenceCount()) return;
  const int status = store.GetFlags(s, doc::kBySentence) & 0xF00;
  if (status == 0) return;
  const int mode = editor_.DocHost().TranslationMode();
  // Outside the Japanese-Korean-Japanese mode the mode's own number serves as the direction.
  int direction = mode;
  const int c0 = store.GetCharCount(s, doc::kKindJapanese, 1, false);
  const int c1 = store.GetCharCount(s, doc::kKindKorean, 1, false);
  const int c12 = store.GetCharCount(s, doc::kKindBack, 1, false);
  if (mode == doc::kModeJapaneseKoreanJapanese) {
    if (c0 > 0 && c1 > 0 && c12 > 0) direction = kCorrThreeWay;
    else if (c0 < 1 && c1 > 0 && c12 > 0) direction = kCorrKoreanJapanese;
    else if (c0 > 0 && c1 > 0 && c12 < 1) direction = kCorrJapaneseKorean;
    else direction = kCorrThreeWay;
    // Without a Japanese-Korean map only the Korean-Japanese words can be shown, whatever the
    // counts said. This comes before the out-of-date test, which then applies only to a display
    // that is still three-way.
    if (!store.GetPositionMap(0).count(s)) direction = kCorrKoreanJapanese;
    if (direction == kCorrThreeWay && (store.GetFlags(s, doc::kBySentence) & doc::kFlagBackOutOfDate))
      direction = kCorrJapaneseKorean;
  }
  // Set before the passes, so it changes even if a pass ends early. Pass may later narrow it to
  // the direction of the first pass.
  direction_ = direction;
  // This only adds a message; the display still goes on. The three-way mode needs the Korean text
  // and at least one of the other two.
  const bool missing = mode == doc::kModeJapaneseKoreanJapanese ? (c1 < 1 || (c0 < 1 && c12 < 1))
                       : mode == doc::kModeJapaneseToKorean     ? (c0 < 1 || c1 < 1)
                                                                : (c1 < 1 || c12 < 1);
  if (missing) Status(40214);
  Status(direction == kCorrThreeWay ? 40380 : direction == kCorrKoreanJapanese ? 40377 : 40217);
  // Zero counts mean "nothing found". The second pass runs even when the first returned early, and
  // it tells that from these counts.
  win::SpanTable shared{}, other{};
  if (direction != kCorrThreeWay) {
    Pass(&shared, nullptr, status, direction, false, false, caret);
    return;
  }
  // The first pass must use a map that contains the caret's text: the back translation is only in
  // the Korean-Japanese one, Japanese only in the other. Korean is in both and starts with
  // Japanese-Korean.
  const int first = caret.kind == doc::kKindBack ? kCorrKoreanJapanese : kCorrJapaneseKorean;
  firstPassDirection_ = first;
  Pass(&shared, nullptr, status, first, false, true, caret);
  Pass(&shared, &other, status, first == kCorrKoreanJapanese ? kCorrJapaneseKorean : kCorrKoreanJapanese,
       true, true, caret);
}

// Looks up one word in one map. A single-direction pass shows its result at once, the first of two
// only stores it, and the second joins both results and shows them.
void CorrespondenceDisplay::Pass(win::SpanTable* shared, win::SpanTable* other, int status,
                                 int direction, bool second, bool threeWay, const win::TextPos& caret) {
  doc::CSentenceStore& store = editor_.Store();
  const int s = caret.sentence;
  if (status != 0x100) Status(40210);
  // Only the first pass checks the texts and moves the highlight, and a sentence already
  // highlighted skips both.
  if (!second && editor_.GetHighlight() != s) {
    // The texts of the pass must be there to be marked.
    const int a = direction == kCorrJapaneseKorean ? doc::kKindJapanese : doc::kKindKorean;
    const int b = direction == kCorrJapaneseKorean ? doc::kKindKorean : doc::kKindBack;
    if (!store.GetText(s, a, doc::kBySentence) || !store.GetText(s, b, doc::kBySentence)) {
      editor_.DocHost().Beep();
      Status(40328);
      return;
    }
    editor_.SetHighlight(s);
  }
  // Where to look: the caret, or in the second pass the Korean word the first found.
  int kind = caret.kind;
  int offset = caret.offset;
  if (second) {
    kind = doc::kKindKorean;
    // The Korean span is on the target side of a Japanese-Korean result and on the source side of
    // a Korean-Japanese one. If `shared` has no target span but the caret is in the Korean text,
    // the caret's own offset is used.
    if (direction == kCorrKoreanJapanese) {
      if (shared->Count(1) > 0) offset = shared->Span(1, 0)[0];
      else if (caret.kind != doc::kKindKorean) offset = -1;
    } else {
      offset = shared->Count(0) > 0 ? shared->Span(0, 0)[0] : -1;
    }
    if (offset < 0) {
      // Nothing Korean to join through: the first pass's words are shown alone.
      direction_ = firstPassDirection_;
      editor_.SetCorrespondence(s, *shared, caret.kind, nullptr, -1, 0);
      Status(firstPassDirection_ == kCorrKoreanJapanese ? 40379 : 40219);
      return;
    }
  }
  win::SpanTable found{};
  const int looked = FindWord(direction, kind, s, offset, &found, nullptr);
  // This is the usual result for a period after the last record, where there is no later word to
  // bound a gap.
  if (direction == kCorrJapaneseKorean && (found.Count(0) == 0 || found.Span(0, 0)[1] == 0)) {
    // Punctuation the engine gave no record: it belongs after the word before it.
    const std::string text = Text(s, kind);
    const bool inText = offset >= 0 && offset < static_cast<int>(text.size());
    // A full-width mark is accepted anywhere in the text, an ASCII one only as the very last byte.
    const bool wide = inText && offset + 2 <= static_cast<int>(text.size()) &&
                      IsPunctuation(text.substr(offset, 2));
    const bool ascii = inText && offset + 1 == static_cast<int>(text.size()) &&
                       IsPunctuation(text.substr(offset, 1));
    if (wide || ascii) {
      win::SpanTable before{};
      if (offset > 0) FindWord(direction, kind, s, offset - 1, &before, nullptr);
      // If the word before is 8+4 > 9+6, the mark starts at 12 in the source and at 15 in the
      // target. With no word before it, both starts are 0.
      const int sourceStart = before.Count(0) > 0 ? End(before.Span(0, 0)) : 0;
      const int targetStart = before.Count(1) > 0 ? End(before.Span(1, 0)) : 0;
      const std::string japanese = kind == doc::kKindKorean ? Text(s, doc::kKindJapanese) : text;
      // The length is taken from the Japanese text, so a caret in the Korean text needs the
      // computed source position, not its own offset. A Shift_JIS lead byte there makes the mark
      // two bytes long.
      const int at = kind == doc::kKindKorean ? sourceStart : offset;
      const bool lead = at >= 0 && at < static_cast<int>(japanese.size()) &&
                        plat::IsLeadByte(plat::kCpShiftJis, static_cast<unsigned char>(japanese[at]));
      const int sourceLength = lead ? 2 : 1;
      found = SingleSpans(sourceStart, sourceLength, targetStart, 1);
      // The map is edited in the store, so the next lookup is covered by the new record and does
      // not come here to append another.
      auto& maps = store.GetPositionMap(0);
      if (auto it = maps.find(s); it != maps.end()) {
        std::string& map = it->second;
        // The '^' separates the new record from the old text. AlternativesOf removes it again, so
        // the word before keeps its list of other translations.
        if (!map.empty()) map += '^';
        map += FormatRecord(sourceStart, sourceLength, targetStart, 1);
      }
    }
  }
  // FindWord gives 0 only for a blank.
  if (looked == 0) {
    // The marks of an earlier display would stand for this word.
    if (editor_.GetSelectionState() & win::kSelCorrespondence) editor_.ClearSelection(true);
    doc::ShowStatus(editor_.DocHost(), "%s", plat::Utf8ToSjis("対訳情報が取得できません").c_str());
    return;
  }
  if (threeWay && !second) {
    // The span is remembered only when the display started in the back translation; other displays
    // leave the fields as they were.
    if (direction == kCorrKoreanJapanese && caret.kind == doc::kKindBack) {
      backStart_ = found.Count(1) > 0 ? found.Span(1, 0)[0] : 0;
      backLength_ = found.Count(1) > 0 ? found.Span(1, 0)[1] : 0;
    }
    *shared = found;
    return;
  }
  if (!threeWay) {
    *shared = found;
    editor_.SetCorrespondence(s, found, caret.kind, nullptr, -1, 0);
    Status(direction == kCorrKoreanJapanese ? 40379 : 40219);
    return;
  }
  *other = found;
  // Whichever pass ran first, `k` becomes the Korean-Japanese result and `j` the Japanese-Korean
  // one. Both are copies that Join may widen.
  win::SpanTable k = direction == kCorrKoreanJapanese ? *other : *shared;
  win::SpanTable j = direction == kCorrKoreanJapanese ? *shared : *other;
  Join(s, &k, &j);
  editor_.SetCorrespondence(s, j, caret.kind, &k, backStart_, backLength_);
  Status(40382);
}

// Compares the length of the Korean text each word covers and adds neighbouring words to the side
// that covers less. When a needed neighbour has no usable spans, the tables stay as they are.
void CorrespondenceDisplay::Join(int sentence, win::SpanTable* k, win::SpanTable* j) {
  const int kLength = k->Count(0) > 0 ? k->Span(0, 0)[1] : 0;
  const int jLength = j->Count(1) > 0 ? j->Span(1, 0)[1] : 0;
  const std::string korean = Text(sentence, doc::kKindKorean);
  // Equal lengths count as the same Korean stretch, so there is nothing to add.
  if (kLength == jLength || korean.empty()) return;
  const int kStart = k->Count(0) > 0 ? k->Span(0, 0)[0] : 0;
  const int jStart = j->Count(1) > 0 ? j->Span(1, 0)[0] : 0;
  const int kEnd = kStart + kLength, jEnd = jStart + jLength;
  if (kLength > jLength) {
    // One Korean-Japanese word over several Japanese-Korean words.
    win::SpanTable word{};
    win::SpanTable pair[2];
    // `j` covers the front of `k`, so the missing word begins at jEnd. For `k` 0+2 and `j` 0+1 the
    // word at 1 is added behind `j`.
    if (jEnd < kEnd) {
      if (FindWord(kCorrJapaneseKorean, doc::kKindKorean, sentence, jEnd, &word, nullptr) == 0 ||
          !HasSpans(word))
        return;
      pair[0] = *j, pair[1] = word;
    } else {
      // Here `j` reaches the end of `k` but is shorter, so it starts later and the missing word is
      // the one at kStart. It goes first to keep the Korean order.
      if (FindWord(kCorrJapaneseKorean, doc::kKindKorean, sentence, kStart, &word, nullptr) == 0 ||
          !HasSpans(word))
        return;
      pair[0] = word, pair[1] = *j;
    }
    const int pairStart = pair[0].Count(1) > 0 ? pair[0].Span(1, 0)[0] : kStart;
    // The added word may begin before `k`, which leaves Korean text without a Korean-Japanese
    // word; the one at that place is put in front of `k`.
    if (pairStart < kStart) {
      win::SpanTable before{};
      if (FindWord(kCorrKoreanJapanese, doc::kKindKorean, sentence, pairStart, &before, nullptr) &&
          HasSpans(before)) {
        const win::SpanTable kept = *k;
        const win::SpanTable* list[] = {&before, &kept};
        MergeSpans(k, list, 2);
      }
    }
    const win::SpanTable* list[] = {&pair[0], &pair[1]};
    MergeSpans(j, list, 2);
    return;
  }
  // One Japanese-Korean word over several Korean-Japanese words.
  std::vector<win::SpanTable> gathered;
  // Adds the word at a position once. Positions outside the text, blanks and gaps add nothing, so
  // the loop below can probe freely.
  auto take = [&](int at) {
    if (at < 0 || at >= static_cast<int>(korean.size())) return;
    win::SpanTable word{};
    if (FindWord(kCorrKoreanJapanese, doc::kKindKorean, sentence, at, &word, nullptr) == 0 || !HasSpans(word))
      return;
    for (const win::SpanTable& g : gathered)
      if (g.Span(0, 0) == word.Span(0, 0)) return;
    gathered.push_back(word);
  };
  // Probes only where a word can begin: the start, after a blank and around parentheses. In "x y
  // (z)" with `j` 0+7 this finds the words at 0, 2 and 5.
  for (int i = jStart; i < jEnd && i < static_cast<int>(korean.size());) {
    const unsigned char c = static_cast<unsigned char>(korean[i]);
    if (i == jStart) take(i);
    if (c == ' ' || c == '\t') take(i + 1);
    if (c == '(') take(i), take(i + 1);
    if (c == ')') take(i);
    // A two-byte Korean character is stepped over whole, so its second byte is never compared with
    // a blank or a parenthesis.
    i += plat::IsLeadByte(plat::kCpKorean, c) && i + 1 < static_cast<int>(korean.size()) ? 2 : 1;
  }
  if (gathered.empty()) return;
  // The last word may run past `j`: with `j` 0+4 and a word 3+3 it ends at 6, so the
  // Japanese-Korean word at 4 is added to `j`.
  if (End(gathered.back().Span(0, 0)) > jEnd) {
    win::SpanTable word{};
    if (FindWord(kCorrJapaneseKorean, doc::kKindKorean, sentence, jEnd, &word, nullptr) && HasSpans(word)) {
      const win::SpanTable kept = *j;
      const win::SpanTable* list[] = {&kept, &word};
      MergeSpans(j, list, 2);
    }
  }
  // Done before the pointers are taken, since they point into `gathered` and it must not change
  // afterwards.
  if (gathered.size() > static_cast<std::size_t>(kMaxMerged)) gathered.resize(kMaxMerged);
  std::vector<const win::SpanTable*> list;
  for (const win::SpanTable& g : gathered) list.push_back(&g);
  // With a single gathered word MergeSpans changes nothing, and `k` stays as the passes found it.
  MergeSpans(k, list.data(), static_cast<int>(list.size()));
}

}  // namespace tav::app
