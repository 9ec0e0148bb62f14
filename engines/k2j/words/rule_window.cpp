// The rule window: its readings, how they are built over the neighbour segments, and how a
// reading on which a rule held is committed.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/word.h"

namespace {

// `prefix` is two letters.
bool TagStarts(const TWord* w, const char* prefix) {
  if (!w) return false;
  const std::string& p = w->GetP();
  return p.size() >= 2 && p[0] == prefix[0] && p[1] == prefix[1];
}

bool IsPredicateTag(const TWord* w) { return TagStarts(w, "KD") || TagStarts(w, "KF"); }

char SecondLetter(const TWord* w) {
  const std::string& p = w->GetP();
  return p.size() > 1 ? p[1] : '\0';
}

void ResetStreak(TSegment* s) {
  if (s && s->SenseWord) s->SenseWord->SetTotPoint(0);
}

// A segment not of Hangul whose sense is a numeral or symbol chunk.
[[gnu::noinline]] bool IsNumeralOrSymbol(TSegment* s) {
  if (TSentence::StartsWithHangul(s->Text)) return false;
  const std::string g = s->GetSenseG();
  return g.compare(0, 3, "KAJ") == 0 || g.compare(0, 4, "KACa") == 0 ||
         g.compare(0, 4, "KACb") == 0;
}

// With third -1 the window passes over a neighbour that is a numeral or symbol chunk. Asked of
// every neighbour a window reaches; most windows have another third.
inline bool PassedOver(TSegment* s, int third) { return third == -1 && IsNumeralOrSymbol(s); }

// Appends `from` to `to`. Window pieces are a word or two, so a loop of appends into storage
// kept from earlier windows costs less than a general range insert.
void AppendWords(std::vector<TWord*>& to, const std::vector<TWord*>& from) {
  for (TWord* w : from) to.push_back(w);
}

// Walks leftwards from `start` (the segment's last word when null) as CollectLeft does, and
// appends the words it counts in the order found, the nearest first.
int CollectLeftward(TSegment* s, std::vector<TWord*>& words, TWord* start, int count) {
  int counted = 0;
  for (TWord* w = start ? start : s->LastWord; w; w = w->GetPrevW()) {
    w->SetParent(s);
    if (!TagStarts(w, "KN") && !(IsPredicateTag(w) && IsPredicateTag(w->GetPrevW()))) {
      words.push_back(w);
      ++counted;
    }
    if (counted >= count) break;
  }
  return counted;
}

// A reading holds the anchor and up to three words on either side, and a few more where an
// ending anchor looks past its own segment: storage this large is seldom grown.
constexpr std::size_t kReadingCapacity = 16;

// Whether `a` holds what SetMarksAndD would copy from `b`. Most rules fail without a mark or a
// text changed, and then the anchor needs no restoring.
bool SameMarksAndD(const TWord& a, const TWord& b) {
  return a.GetW() == b.GetW() && a.GetPoint() == b.GetPoint() &&
         a.GetTotPoint() == b.GetTotPoint() && a.GetJuckYuck() == b.GetJuckYuck() &&
         a.GetMULTY() == b.GetMULTY() && a.GetID() == b.GetID() &&
         a.GetD().size() == b.GetD().size() &&
         std::memcmp(a.GetD().data(), b.GetD().data(), a.GetD().size()) == 0;
}

}  // namespace

int TSentence::StartsWithHangul(const std::string& text) {
  if (text.size() < 2) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = static_cast<unsigned char>(text[1]);
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

TWord* TSentence::GetWindowGovernor(int n) {
  TWord* w = GetWindowWord(n);
  if (!w || !w->GetParent()) return nullptr;
  return w->GetParent()->EndingWord;
}

int TSegment::CollectRight(std::vector<TWord*>& words, TWord* start, int count) {
  int counted = 0;
  for (TWord* w = start ? start : FirstWord; w; w = w->GetNextW()) {
    w->SetParent(this);
    if (TagStarts(w, "KN")) {
      // an ending word never takes a window place
    } else if (IsPredicateTag(w) && IsPredicateTag(w->GetPrevW())) {
      const std::string& d = w->GetD();
      const bool letter = !d.empty() && ((d[0] >= 'a' && d[0] <= 'z') || (d[0] >= 'A' && d[0] <= 'Z'));
      if (letter) {
        words.push_back(w);
        ++counted;
      }
    } else {
      words.push_back(w);
      ++counted;
    }
    if (counted >= count) break;
  }
  return counted;
}

int TSegment::CollectLeft(std::vector<TWord*>& words, TWord* start, int count) {
  // Found walking leftwards, appended in that order, then the new part is turned round.
  const std::size_t had = words.size();
  const int counted = CollectLeftward(this, words, start, count);
  std::reverse(words.begin() + static_cast<std::ptrdiff_t>(had), words.end());
  return counted;
}

RuleWindowReading TSentence::NewReading() {
  RuleWindowReading reading;
  if (!SpareWords.empty()) {
    reading.Words = std::move(SpareWords.back());
    SpareWords.pop_back();
    reading.Words.clear();
  } else {
    reading.Words.reserve(kReadingCapacity);
  }
  return reading;
}

void TSentence::Recycle(RuleWindowReading& reading) {
  SpareWords.push_back(std::move(reading.Words));
}

void TSentence::ClearReadings() {
  for (RuleWindowReading& r : Readings) Recycle(r);
  Readings.clear();
}

int TSentence::ExtendWindowRight(TSegment* m, int remaining, int readingCount) {
  if (!m || readingCount <= 0 || remaining <= 0) return 0;
  const std::size_t k = std::min(static_cast<std::size_t>(readingCount), Readings.size());
  ResetStreak(m);
  // Most often one reading and a segment without alternatives: its words go straight in.
  if (k == 1 && !m->Down) {
    RuleWindowReading& reading = Readings[0];
    if (reading.Remaining <= 0) {
      PieceWords.clear();
      m->CollectRight(PieceWords, nullptr, remaining);  // it still takes them as its own
      return 0;
    }
    const int a = m->CollectRight(reading.Words, nullptr, remaining);
    reading.Remaining -= a;
    return a;
  }
  std::vector<TWord*>& own = PieceWords;
  own.clear();
  const int a = m->CollectRight(own, nullptr, remaining);
  int smallest = 0;
  bool extended = false;
  auto note = [&](int n) {
    extended = true;
    if (smallest == 0 || n < smallest) smallest = n;
  };
  std::vector<TWord*>& alt = AlternativeWords;
  for (TSegment* x = m->Down; x; x = x->Down) {
    alt.clear();
    const int xc = x->CollectRight(alt, nullptr, remaining);
    if (xc <= 0) continue;
    for (std::size_t i = 0; i < k; ++i) {
      if (Readings[i].Remaining <= 0) continue;
      RuleWindowReading copy = NewReading();
      copy.Remaining = Readings[i].Remaining - xc;
      copy.Words.assign(Readings[i].Words.begin(), Readings[i].Words.end());
      AppendWords(copy.Words, alt);
      Readings.push_back(std::move(copy));
      note(xc);
    }
  }
  if (a > 0) {
    for (std::size_t i = 0; i < k; ++i) {
      if (Readings[i].Remaining <= 0) continue;
      AppendWords(Readings[i].Words, own);
      Readings[i].Remaining -= a;
      note(a);
    }
  }
  return extended ? smallest : 0;
}

void TSentence::BuildRuleWindow(TWord* g, TSegment* segment, TSegment* prev, TSegment* next,
                                   int& left, int right, int third) {
  if (!segment) {
    ClearReadings();
    return;
  }
  // The window's first reading is built in the storage of the last window's first, kept in
  // place; it joins the window once a word is counted into it.
  if (Readings.empty()) {
    Readings.push_back(NewReading());
  } else {
    while (Readings.size() > 1) {
      Recycle(Readings.back());
      Readings.pop_back();
    }
    Readings[0].Words.clear();
    Readings[0].Remaining = 0;
  }
  RuleWindowReading& reading = Readings[0];
  bool counted = false;
  int L = left;
  int R = right;

  // Within the segment, to the left of the anchor (words are added only as they are counted).
  if (g && g->GetPrevW() && (L >= 1 || (L == 0 && TagStarts(g, "KN")))) {
    ResetStreak(segment);
    const int m = segment->CollectLeft(reading.Words, g->GetPrevW(), L);
    if (m > 0) {
      counted = true;
      if (SecondLetter(g) != 'N') L -= m;
    }
  }
  // Within the segment, the anchor and to its right, after the left part where there is one.
  if (g && R >= 0) {
    ResetStreak(segment);
    const int o = segment->CollectRight(reading.Words, g, R + 1);
    if (o > 0) {
      R = R - o + 1;
      reading.Remaining = R;
      counted = true;
    } else if (counted && SecondLetter(g) == 'N') {
      reading.Remaining = R;
    }
  }
  // Without a reading nothing is extended, and no neighbour is reset or walked.
  if (!counted) {
    ClearReadings();
    if (L > 0) left -= L;
    return;
  }
  // Across the preceding segments (their heads only). There is one reading yet, and whatever
  // readings the following segments add share its start: the words found are put before it
  // once, and the readings made from it take them along.
  if (L >= 1) {
    std::vector<TWord*>& before = LeftWords;
    before.clear();
    for (TSegment* o = prev; o && L >= 1; o = o->PrevSegment()) {
      if (PassedOver(o, third)) continue;
      ResetStreak(o);
      const int n = CollectLeftward(o, before, nullptr, L);
      if (n == 0 && o->Kind != kSegmentPlain) break;
      L -= n;
    }
    if (!before.empty()) {
      // Made room for at the end, the reading moved up, and the words put in turned round
      // (they were found walking leftwards): a word or two, in storage kept for windows.
      std::vector<TWord*>& words = Readings[0].Words;
      const std::size_t had = words.size();
      for (std::size_t i = 0; i < before.size(); ++i) words.push_back(nullptr);
      std::move_backward(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(had),
                         words.end());
      std::reverse_copy(before.begin(), before.end(), words.begin());
    }
  }
  // Across the following segments.
  for (TSegment* m = next; m && R > 0; m = m->NextSegment()) {
    if (PassedOver(m, third)) continue;
    const int n = ExtendWindowRight(m, R, static_cast<int>(Readings.size()));
    if (n == 0 && m->Kind != kSegmentPlain) break;
    R -= n;
  }
  for (RuleWindowReading& r : Readings) r.Remaining = L;
  if (L > 0) left -= L;
}

int TSentence::ApplyRule(int left, TWord* anchor, int& result,
                            int (*call)(TSentence*, int), int number) {
  AnchorPosition = left;
  if (!anchor) return 0;
  // The copy keeps its texts' storage from one rule to the next. A reading on which the rule
  // failed leaves the anchor as the copy holds it, so the copy is taken again only after a
  // reading that kept the rule's changes. A rule changes no text of the anchor but D, except
  // that in the special rules a test of a word whose readings are its senses may make it read
  // as another of them: only then are all its texts copied, else D and the integers.
  const bool allTexts = RulePhase == 1 && anchor->TestedReadings().data() != anchor;
  bool saved = false;
  for (std::size_t i = 0; i < Readings.size(); ++i) {
    CurrentReading = static_cast<int>(i);
    if (!saved) allTexts ? SavedAnchor.SetAll(*anchor) : SavedAnchor.SetMarksAndD(*anchor);
    saved = true;
    const int v = call(this, number);
    if (v < 1) {
      if (allTexts) {
        anchor->SetAll(SavedAnchor);
      } else if (!SameMarksAndD(*anchor, SavedAnchor)) {
        anchor->SetMarksAndD(SavedAnchor);
      }
      continue;
    }
    if (SecondLetter(anchor) != 'N') {
      CommitWindow();
      result = v + 1;
      return 1;
    }
    // An ending keeps the rule's changes and tries every reading.
    saved = false;
  }
  return 0;
}

void TSentence::CommitWindow() {
  if (CurrentReading < 0 || CurrentReading >= static_cast<int>(Readings.size())) return;
  // Copy: adopting a head changes no reading, but keep the walk independent of the window.
  const std::vector<TWord*>& reading = Readings[static_cast<std::size_t>(CurrentReading)].Words;
  CommitWords.assign(reading.begin(), reading.end());
  TSegment* previous = nullptr;
  for (TWord* w : CommitWords) {
    w->PopUpMaxValue();
    TSegment* s = w->GetParent();
    if (s && s != previous && s->Up) s->AdoptAsHead();
    previous = s;
  }
}
