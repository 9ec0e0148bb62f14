// The special rules the rule stage runs over every word.
#include "engines/k2j/words/special_rules.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/literal.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/word.h"

namespace {

using Test = int (WordCursor::*)(std::string_view) const;
using Texts = std::vector<std::string>;

Texts Korean(std::initializer_list<const char*> utf8) {
  Texts out;
  for (const char* s : utf8) out.push_back(k2j::Ks(s));
  return out;
}

Texts Japanese(std::initializer_list<const char*> utf8) {
  Texts out;
  for (const char* s : utf8) out.push_back(k2j::Sjis(s));
  return out;
}

// The literals of the rules, converted once.
struct Literals {
  Texts raGo = Korean({"라고", "이라고"});
  std::string ha = k2j::Ks("하");
  Texts nounEnds = Korean({"R대", "R해", "R차", "R파", "데", "때", "괘", "배", "R사", "R아", "R주"});
  Texts gaWa = Korean({"가", "와"});
  std::string ji = k2j::Ks("지");
  Texts haDoeIt = Korean({"R하", "R되", "R있"});
  Texts suruForms = Japanese({"Rされる", "Rする", "Rなる", "Rある", "Rできる"});
  Texts eulReul = Korean({"을", "를"});
  Texts understand3 = Korean({"이해하", "알", "R안되"});
  Texts understand2 = Korean({"이해하", "알"});
  Texts reallyAgain = Korean({"정말", "또"});
  // A verb named by 기 (낫기를 바라) is what the last verb is about, not a first act of a request.
  Texts namedActs = Korean({"기", "기를", "기가", "기는", "기도"});
  std::string rDa = k2j::Sjis("Rだ");
  Texts bigHate = Korean({"크", "싫"});
  Texts emptyOrYa = {std::string(), k2j::Ks("야")};
  Texts earlyGoOrDa = Japanese({"早く行く", "Rだ"});
  std::string rGa = k2j::Ks("R가");
  std::string rHa = k2j::Ks("R하");
  Texts dieEtc = Korean({"죽", "추", "이르", "느끼"});
  Texts toIu = Japanese({"という", "と言う", "R言う"});
  std::string gRi = k2j::Sjis("gり");
  std::string lNano = k2j::Sjis("lなの");
  Texts kaj2346 = {"KAJ2", "KAJ3", "KAJ4", "KAJ6"};
  Texts kaj234 = {"KAJ2", "KAJ3", "KAJ4"};
  Texts kaj23 = {"KAJ2", "KAJ3"};
};

const Literals& L() {
  static const Literals literals;
  return literals;
}

const std::string kEmpty;

// The cursor of one field moved to window word n (X[n]).
WordCursor At(SpecialRuleCursors& c, int cursor, int n) {
  return n >= 0 ? c[cursor].MoveRight(n) : c[cursor].MoveLeft(-n);
}

// The cursor of one ending-word field moved to the ending word of window word n (E.X[n]).
WordCursor Gov(SpecialRuleCursors& c, int cursor, int n) {
  return n >= 0 ? c[cursor].GovernorRight(n) : c[cursor].GovernorLeft(-n);
}

// Alternatives: tried in order, the first true one holds.
bool AnyOf(const WordCursor& w, Test test, const Texts& texts) {
  for (const std::string& t : texts) {
    if ((w.*test)(t)) return true;
  }
  return false;
}

// A negated list: every not-equal test is evaluated and all must hold.
bool NoneOf(const WordCursor& w, Test notEqual, const Texts& texts) {
  bool all = true;
  for (const std::string& t : texts) {
    if (!(w.*notEqual)(t)) all = false;
  }
  return all;
}

int SetEndingD(SpecialRuleCursors& c, const std::string& value) {
  return Gov(c, kCursorEndingD, 0).SetD(value);
}

// E.S[n] empty; E.P[n] = tag.
bool EndingIs(SpecialRuleCursors& c, int n, const char* tag) {
  return Gov(c, kCursorEndingS, n).EqualS(kEmpty) && Gov(c, kCursorEndingP, n).EqualP(tag);
}

}  // namespace

TWord* SpecialRuleCursors::Init(int offset, TSentence* context) {
  TWord* w = context ? context->GetWindowWord(offset) : nullptr;
#pragma GCC unroll 22
  for (WordCursor& c : Cursors) {
    c.Container = context;
    c.Anchor = w;
  }
  return w;
}

int SpecialRule01(SpecialRuleCursors& c) {
  const Literals& l = L();
  return At(c, kCursorP, 0).EqualP("KA30") && At(c, kCursorM, 0).EqualM("QPN") &&
         AnyOf(At(c, kCursorS, 1), &WordCursor::EqualS, l.raGo) &&
         At(c, kCursorP, 1).EqualP("KJ**") && At(c, kCursorS, 2).EqualS(l.ha) &&
         At(c, kCursorP, 2).EqualP("KD**");
}

int SpecialRule02(SpecialRuleCursors& c) {
  const Literals& l = L();
  return AnyOf(At(c, kCursorS, 0), &WordCursor::EqualS, l.nounEnds) &&
         At(c, kCursorP, 0).EqualP("KA**") &&
         AnyOf(At(c, kCursorS, 1), &WordCursor::EqualS, l.gaWa) &&
         At(c, kCursorP, 1).EqualP("KJ**");
}

int SpecialRule42(SpecialRuleCursors& c) {
  const Literals& l = L();
  return At(c, kCursorP, 0).EqualP("KD**") && Gov(c, kCursorEndingP, 0).EqualP("KN18") &&
         At(c, kCursorS, 1).EqualS(l.ji) && At(c, kCursorP, 1).EqualP("KA**") &&
         SetEndingD(c, "h");
}

int SpecialRule43(SpecialRuleCursors& c) {
  const Literals& l = L();
  return AnyOf(At(c, kCursorS, 0), &WordCursor::EqualS, l.haDoeIt) &&
         AnyOf(At(c, kCursorD, 0), &WordCursor::EqualD, l.suruForms) &&
         At(c, kCursorP, 0).EqualP("KD**") && EndingIs(c, 0, "KN1B") &&
         At(c, kCursorG, -1).NotEqualG("KACo") && SetEndingD(c, "a");
}

int SpecialRule411(SpecialRuleCursors& c) {
  const Literals& l = L();
  return At(c, kCursorP, 0).EqualP("KD2*") &&
         AnyOf(At(c, kCursorS, -1), &WordCursor::EqualS, l.eulReul) &&
         At(c, kCursorP, -2).EqualP("KA**") && At(c, kCursorG, -2).NotEqualG("KACa");
}

int SpecialRule90(SpecialRuleCursors& c) {
  const Literals& l = L();
  if (NoneOf(At(c, kCursorS, 0), &WordCursor::NotEqualS, l.understand3) &&
      At(c, kCursorD, 0).NotEqualD(l.rDa) && At(c, kCursorP, 0).EqualP("KD**") &&
      EndingIs(c, 0, "KN16") && NoneOf(At(c, kCursorS, -1), &WordCursor::NotEqualS, l.reallyAgain) &&
      (At(c, kCursorP, -1).EqualP("KC**") || At(c, kCursorP, -1).EqualP("KF**")) &&
      At(c, kCursorG, 1).EqualG("KAJ2") && SetEndingD(c, "h")) {
    return 1;
  }
  return NoneOf(At(c, kCursorS, 0), &WordCursor::NotEqualS, l.understand2) &&
         At(c, kCursorD, 0).NotEqualD(l.rDa) && At(c, kCursorP, 0).EqualP("KD**") &&
         EndingIs(c, 0, "KN16") && At(c, kCursorP, -1).EqualP("KD**") &&
         NoneOf(Gov(c, kCursorEndingS, -1), &WordCursor::NotEqualS, l.namedActs) &&
         NoneOf(At(c, kCursorS, -2), &WordCursor::NotEqualS, l.reallyAgain) &&
         At(c, kCursorP, -2).EqualP("KC**") && At(c, kCursorG, 1).EqualG("KAJ2") &&
         SetEndingD(c, "h");
}

int SpecialRule91(SpecialRuleCursors& c) {
  const Literals& l = L();
  // A predicate in だ with the casual 아/어 (or the copula's 야): asked, なの (静かなの？); said,
  // the plain だ (좋아해 好きだ, 학생이야 学生だ, 싫어 嫌だ).
  if (At(c, kCursorD, 0).EqualD(l.rDa) &&
      AnyOf(Gov(c, kCursorEndingS, 0), &WordCursor::EqualS, l.emptyOrYa) &&
      Gov(c, kCursorEndingP, 0).EqualP("KN*6") && At(c, kCursorG, 1).NotEqualG("KAJ3") &&
      AnyOf(At(c, kCursorG, 1), &WordCursor::EqualG, l.kaj2346) && SetEndingD(c, "a")) {
    return 1;
  }
  if (NoneOf(At(c, kCursorS, 0), &WordCursor::NotEqualS, l.bigHate) &&
      At(c, kCursorD, 0).EqualD(l.rDa) &&
      AnyOf(Gov(c, kCursorEndingS, 0), &WordCursor::EqualS, l.emptyOrYa) &&
      Gov(c, kCursorEndingP, 0).EqualP("KN*6") &&
      AnyOf(At(c, kCursorG, 1), &WordCursor::EqualG, l.kaj2346) &&
      SetEndingD(c, l.lNano)) {
    return 1;
  }
  return At(c, kCursorD, 0).NotEqualD(l.rDa) && At(c, kCursorP, 0).EqualP("KF**") &&
         EndingIs(c, 0, "KN*6") &&
         AnyOf(At(c, kCursorG, 1), &WordCursor::EqualG, l.kaj234) &&
         SetEndingD(c, "a");
}

int SpecialRule92(SpecialRuleCursors& c) {
  const Literals& l = L();
  return NoneOf(At(c, kCursorD, 0), &WordCursor::NotEqualD, l.earlyGoOrDa) &&
         At(c, kCursorP, 0).EqualP("KD**") && EndingIs(c, 0, "KN16") &&
         AnyOf(At(c, kCursorG, 1), &WordCursor::EqualG, l.kaj23) && SetEndingD(c, "a");
}

int SpecialRule93(SpecialRuleCursors& c) {
  const Literals& l = L();
  if (At(c, kCursorS, 0).EqualS(l.rGa) && At(c, kCursorP, 0).EqualP("KD**") &&
      EndingIs(c, 0, "KN16") && At(c, kCursorS, -1).EqualS(l.rGa) &&
      At(c, kCursorP, -1).EqualP("KD**") && EndingIs(c, -1, "KN16") &&
      At(c, kCursorS, 1).EqualS(l.rHa) && At(c, kCursorP, 1).EqualP("KD**") &&
      SetEndingD(c, l.gRi)) {
    return 1;
  }
  return At(c, kCursorS, 0).EqualS(l.rGa) && At(c, kCursorP, 0).EqualP("KD**") &&
         EndingIs(c, 0, "KN16") && At(c, kCursorS, 1).EqualS(l.rGa) &&
         At(c, kCursorP, 1).EqualP("KD**") && EndingIs(c, 1, "KN16") &&
         At(c, kCursorS, 2).EqualS(l.rHa) && At(c, kCursorP, 2).EqualP("KD**") &&
         SetEndingD(c, l.gRi);
}

int SpecialRule94(SpecialRuleCursors& c) {
  const Literals& l = L();
  return NoneOf(At(c, kCursorS, 0), &WordCursor::NotEqualS, l.dieEtc) &&
         EndingIs(c, 0, "KN1B") && At(c, kCursorG, -1).NotEqualG("KACo") &&
         At(c, kCursorG, 1).EqualG("KAJ2") && SetEndingD(c, "a");
}

int SpecialRule95(SpecialRuleCursors& c) {
  const Literals& l = L();
  return Gov(c, kCursorEndingP, 0).EqualP("KN1K") &&
         AnyOf(At(c, kCursorD, 1), &WordCursor::EqualD, l.toIu) && SetEndingD(c, "a");
}

namespace {

// Whether `text` ends in the two bytes of `syllable`, compared in place.
bool EndsWithSyllable(const std::string& text, std::string_view syllable) {
  const std::size_t n = text.size();
  return n >= 2 && text[n - 1] == syllable[1] && text[n - 2] == syllable[0];
}

}  // namespace

// The patterns letter by letter as TWord::MatchTag reads them: a letter before a '*' is
// compared only where the tag has one, and "KA30", without a '*', must be the whole tag.
// "Rだ" holds where D ends in だ.
void AnchorFacts::Find() {
  static const std::string_view da = std::string_view(L().rDa).substr(1);  // one syllable
  possible_ = 0;
  for (const TWord& r : anchor_.TestedReadings()) {
    const std::string& p = r.GetP();
    const std::size_t n = p.size();
    if (n < 1 || p[0] == 'K') {
      if (n < 2 || p[1] == 'D') possible_ |= n < 3 || p[2] == '2' ? kVerb | kVerbClass2 : kVerb;
      if (n < 2 || p[1] == 'F') possible_ |= kAdjective;
      if (n == 4 && p[1] == 'A' && p[2] == '3' && p[3] == '0') possible_ |= kTagKA30;
    }
    if (EndsWithSyllable(r.GetD(), da)) possible_ |= kEndsInDa;
  }
  known_ = true;
}

void AnchorFacts::Failed() {
  if (failedLeft_) return;
  anchor_.AfterFailedTest();
  failedLeft_ = true;
}

void AnchorFacts::Forget() {
  known_ = false;
  failedLeft_ = false;
}

namespace {

// The anchor tests: the conditions each rule (every branch of it) puts on window word 0.
WordCursor On(const TWord& anchor) {
  WordCursor c;
  c.Current = const_cast<TWord*>(&anchor);
  return c;
}

// A D or P test of the anchor through its facts (`q` names the test's pattern).
bool Holds(AnchorFacts& f, AnchorFacts::Question q, bool (*test)(TWord&)) {
  if (!f.May(q)) {
    f.Failed();
    return false;
  }
  f.Tested();
  return test(f.Anchor());
}

bool Anchor01(AnchorFacts& f) {
  return Holds(f, AnchorFacts::kTagKA30, [](TWord& w) { return On(w).EqualP("KA30") != 0; });
}
// The last syllables (two bytes) of a list of one-syllable endings ("R" and a syllable, or a
// syllable), to turn most words away at once: a Hangul syllable of the two-byte code is one bit
// of a small table, any other two bytes one number of a list (in practice empty).
struct LastSyllables {
  static constexpr unsigned kLeadFirst = 0xB0, kLeads = 0xC8 - 0xB0 + 1;
  static constexpr unsigned kTrailFirst = 0xA1, kTrails = 0xFE - 0xA1 + 1;
  static constexpr unsigned kHangul = kLeads * kTrails;
  std::uint64_t hangul[(kHangul + 63) / 64] = {};
  std::vector<unsigned> others;
  // The syllable's place in the table, or kHangul for two bytes that are no Hangul syllable.
  static unsigned Place(unsigned char lead, unsigned char trail) {
    const unsigned l = lead - kLeadFirst, t = trail - kTrailFirst;
    return l < kLeads && t < kTrails ? l * kTrails + t : kHangul;
  }
};
unsigned SyllableCode(std::string_view twoBytes) {
  return static_cast<unsigned char>(twoBytes[0]) << 8 | static_cast<unsigned char>(twoBytes[1]);
}
LastSyllables LastSyllablesOf(const Texts& endings) {
  LastSyllables out;
  for (const std::string& e : endings) {
    if (e.size() < 2) continue;
    const std::string_view last = std::string_view(e).substr(e.size() - 2);
    const unsigned place = LastSyllables::Place(last[0], last[1]);
    if (place < LastSyllables::kHangul) {
      out.hangul[place / 64] |= std::uint64_t{1} << (place % 64);
    } else {
      out.others.push_back(SyllableCode(last));
    }
  }
  return out;
}
// Whether S ends in the last syllable of one of the endings: a word that does not matches none
// of them (the common case, decided without the pattern tests).
bool MayEndIn(const std::string& s, const LastSyllables& endings) {
  const std::size_t n = s.size();
  if (n < 2) return false;
  const unsigned place = LastSyllables::Place(s[n - 2], s[n - 1]);
  if (place < LastSyllables::kHangul) return (endings.hangul[place / 64] >> (place % 64)) & 1;
  const unsigned last = SyllableCode(std::string_view(s).substr(n - 2));
  for (const unsigned e : endings.others) {
    if (e == last) return true;
  }
  return false;
}
bool Anchor02(AnchorFacts& f) {
  static const LastSyllables ends = LastSyllablesOf(L().nounEnds);
  return MayEndIn(f.Anchor().GetS(), ends) &&
         AnyOf(On(f.Anchor()), &WordCursor::EqualS, L().nounEnds);
}
bool IsVerb(TWord& w) { return On(w).EqualP("KD**") != 0; }
bool AnchorVerb(AnchorFacts& f) { return Holds(f, AnchorFacts::kVerb, IsVerb); }
bool Anchor43(AnchorFacts& f) {
  static const LastSyllables ends = LastSyllablesOf(L().haDoeIt);
  return MayEndIn(f.Anchor().GetS(), ends) &&
         AnyOf(On(f.Anchor()), &WordCursor::EqualS, L().haDoeIt);
}
bool Anchor411(AnchorFacts& f) {
  return Holds(f, AnchorFacts::kVerbClass2, [](TWord& w) { return On(w).EqualP("KD2*") != 0; });
}
bool Anchor91(AnchorFacts& f) {
  return Holds(f, AnchorFacts::kEndsInDa, [](TWord& w) { return On(w).EqualD(L().rDa) != 0; }) ||
         Holds(f, AnchorFacts::kAdjective, [](TWord& w) { return On(w).EqualP("KF**") != 0; });
}
bool Anchor93(AnchorFacts& f) {
  return On(f.Anchor()).EqualS(L().rGa) && Holds(f, AnchorFacts::kVerb, IsVerb);
}

// What EndingIs asks of the ending's S; rule 91's first branch also takes 야.
bool EndingWithoutText(const TWord& ending) { return ending.EqualS(kEmpty) != 0; }
bool EndingWithoutTextOrYa(const TWord& ending) {
  return AnyOf(On(ending), &WordCursor::EqualS, L().emptyOrYa);
}

}  // namespace

constexpr SpecialRuleRow SpecialRuleTable[kSpecialRuleCount] = {
    {"01", SpecialRule01, 1, 0, 2, 0, Anchor01, {}},
    {"02", SpecialRule02, 1, 0, 1, 0, Anchor02, {}},
    {"42", SpecialRule42, 1, 0, 1, 0, AnchorVerb, "KN18"},
    {"43", SpecialRule43, 1, 1, 0, 0, Anchor43, "KN1B", EndingWithoutText},
    {"411", SpecialRule411, 1, 2, 0, 1, Anchor411, {}},
    {"90", SpecialRule90, 1, 2, 1, 1, AnchorVerb, "KN16", EndingWithoutText},
    {"91", SpecialRule91, 1, 0, 1, 1, Anchor91, "KN*6", EndingWithoutTextOrYa},
    {"92", SpecialRule92, 1, 0, 1, 1, AnchorVerb, "KN16", EndingWithoutText},
    {"93", SpecialRule93, 1, 1, 2, 0, Anchor93, "KN16", EndingWithoutText},
    {"94", SpecialRule94, 1, 1, 1, 1, nullptr, "KN1B", EndingWithoutText},
    {"95", SpecialRule95, 1, 0, 1, 0, nullptr, "KN1K"},
};

// Rows 01 to 93 test the anchor's S, and its D and P through the facts; rows 94 and 95 make
// no anchor test. Most words are no verb or adjective and end in no rule's syllable: every
// test of rows 01 to 93 fails on them, the first (row 01's tag test) leaving the word as they
// all do.
int FirstRowThatMayHold(AnchorFacts& anchor) {
  constexpr int kFirstRowWithoutTest = 9;
  static_assert(SpecialRuleTable[kFirstRowWithoutTest].AnchorTest == nullptr &&
                SpecialRuleTable[kFirstRowWithoutTest - 1].AnchorTest == Anchor93 &&
                SpecialRuleTable[1].AnchorTest == Anchor02 &&
                SpecialRuleTable[3].AnchorTest == Anchor43);
  // The tests of S alone (Anchor93's S test needs the verb tag as well), made as one: a word
  // whose last syllable ends none of their texts passes neither. One that may pass is left to
  // the tests in order, which tell; reading S changes nothing, so it may be read first.
  static const LastSyllables sEnds = [] {
    Texts both = L().nounEnds;
    both.insert(both.end(), L().haDoeIt.begin(), L().haDoeIt.end());
    return LastSyllablesOf(both);
  }();
  if (MayEndIn(anchor.Anchor().GetS(), sEnds) || anchor.MayAny()) return 0;
  anchor.Failed();
  return kFirstRowWithoutTest;
}

unsigned RowsAnchorPasses(AnchorFacts& anchor) {
  static_assert(SpecialRuleTable[0].AnchorTest == Anchor01 &&
                SpecialRuleTable[1].AnchorTest == Anchor02 &&
                SpecialRuleTable[2].AnchorTest == AnchorVerb &&
                SpecialRuleTable[3].AnchorTest == Anchor43 &&
                SpecialRuleTable[4].AnchorTest == Anchor411 &&
                SpecialRuleTable[5].AnchorTest == AnchorVerb &&
                SpecialRuleTable[6].AnchorTest == Anchor91 &&
                SpecialRuleTable[7].AnchorTest == AnchorVerb &&
                SpecialRuleTable[8].AnchorTest == Anchor93 &&
                SpecialRuleTable[9].AnchorTest == nullptr &&
                SpecialRuleTable[10].AnchorTest == nullptr && kSpecialRuleCount == 11);
  // Texts that are all an "R" and one syllable: a word matches one of them exactly where its
  // last syllable is one of theirs.
  struct SyllableEnds {
    explicit SyllableEnds(const Texts& texts) : ends(LastSyllablesOf(texts)) {
      for (const std::string& t : texts) exact = exact && t.size() == 3 && t[0] == 'R';
    }
    LastSyllables ends;
    bool exact = true;
  };
  struct Ends {
    SyllableEnds haDoeIt{L().haDoeIt};
    SyllableEnds ga{Texts{L().rGa}};
    // The last syllables of every S text of rows 02, 43 and 93 together: most words end in
    // none of them, and then fail those three rows' S tests after one look.
    LastSyllables any = [] {
      Texts all = L().nounEnds;
      all.insert(all.end(), L().haDoeIt.begin(), L().haDoeIt.end());
      all.push_back(L().rGa);
      return LastSyllablesOf(all);
    }();
  };
  static const Ends ends;
  const std::string& s = anchor.Anchor().GetS();
  // With one reading, what may hold on it holds.
  const bool verb = anchor.May(AnchorFacts::kVerb);
  const bool mayEnd = MayEndIn(s, ends.any);
  unsigned rows = 1u << 9 | 1u << 10;
  auto pass = [&rows](int row, bool passes) {
    if (passes) rows |= 1u << row;
  };
  pass(0, anchor.May(AnchorFacts::kTagKA30));
  pass(1, mayEnd && Anchor02(anchor));
  pass(2, verb);
  pass(3, mayEnd && (ends.haDoeIt.exact ? MayEndIn(s, ends.haDoeIt.ends) : Anchor43(anchor)));
  pass(4, anchor.May(AnchorFacts::kVerbClass2));
  pass(5, verb);
  pass(6, anchor.May(AnchorFacts::kEndsInDa) || anchor.May(AnchorFacts::kAdjective));
  pass(7, verb);
  pass(8, verb && mayEnd && (ends.ga.exact ? MayEndIn(s, ends.ga.ends)
                                  : On(anchor.Anchor()).EqualS(L().rGa) != 0));
  return rows;
}

int DispatchSpecialRule(SpecialRuleCursors& cursors, int row) {
  if (row < 0 || row >= kSpecialRuleCount) return 0;
  return SpecialRuleTable[row].Rule(cursors);
}
