// The rule stage of a sentence: the special rules, then for every word that carries rule
// information the generated sense rule of each of its senses, and the fixed choice for the
// particle 로/으로.
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "engines/common/literal.h"
#include "engines/common/stop_request.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/rule_table.h"
#include "engines/k2j/words/rule_words.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/special_rules.h"
#include "engines/k2j/words/word_cursor.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

char SecondLetter(const TWord* w) {
  const std::string& p = w->GetP();
  return p.size() > 1 ? p[1] : '\0';
}

// The tag's first two letters are a and b.
bool TagStarts(const std::string& tag, char a, char b) {
  return tag.size() >= 2 && tag[0] == a && tag[1] == b;
}

bool IsNounLike(char c) { return c == 'A' || c == 'B' || c == 'C' || c == 'H'; }

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The sense word that stands for sense `index` of `u` while its rule runs: its texts and rule
// number, integers 0, no senses; it continues into u's chain to the right but has nothing to
// its left. Rules run one at a time, so one word serves every sense in turn: it is set afresh
// each time and keeps its texts' storage, where a new word would allocate them.
TSenseWord* SenseAnchor(TSenseWord* u, int index) {
  static TSenseWord anchor;
  anchor.TSenseWord::Init();
  const TWord& sense = u->GetSense(index);
  anchor.SetS(sense.GetS());
  anchor.SetD(sense.GetD());
  anchor.SetP(sense.GetP());
  anchor.SetM(sense.GetM());
  anchor.SetG(sense.GetG());
  anchor.SetF(sense.GetF());
  anchor.SetRuleNumber(sense.GetRuleNumber());
  anchor.SetNextW(u->GetNextW());
  return &anchor;
}

// The special-rule rows' ending tags, each tag once with the rows that ask for it, so that a
// segment's ending word is matched with each tag at most once.
class EndingTags {
 public:
  EndingTags() {
    for (int row = 0; row < kSpecialRuleCount; ++row) {
      const std::string_view tag = SpecialRuleTable[row].EndingTag;
      if (tag.empty()) continue;
      withTag_ |= 1u << row;
      int g = 0;
      while (g < count_ && groups_[g].tag != tag) ++g;
      if (g == count_) {
        Group& added = groups_[count_++];
        added.tag = tag;
        if (tag.size() == 4) {
          for (std::size_t i = 0; i < 4; ++i) {
            if (tag[i] == '*') continue;
            std::memset(reinterpret_cast<char*>(&added.compared) + i, 0xFF, 1);
            std::memcpy(reinterpret_cast<char*>(&added.letters) + i, &tag[i], 1);
          }
        }
      }
      groups_[g].rows |= 1u << row;
    }
  }

  // The rows that have an ending tag, one bit each.
  unsigned RowsWithTag() const { return withTag_; }

  // The rows whose tag the ending word's tag matches (TWord::MatchTag); none without a word.
  unsigned RowsHeldBy(const TWord* ending) const {
    if (!ending) return 0;
    const std::string& p = ending->GetP();
    std::uint32_t word = 0;
    if (p.size() == 4) std::memcpy(&word, p.data(), 4);
    unsigned rows = 0;
    for (int g = 0; g < count_; ++g) {
      const Group& group = groups_[g];
      // Tag and pattern of four letters: they match where every letter but a '*' agrees.
      const bool held = p.size() == 4 && group.tag.size() == 4
                            ? ((word ^ group.letters) & group.compared) == 0
                            : TWord::MatchTag(p, group.tag);
      if (held) rows |= group.rows;
    }
    return rows;
  }

 private:
  struct Group {
    std::string_view tag;
    unsigned rows = 0;
    std::uint32_t letters = 0;   // a four-letter tag's letters, as they lie in memory
    std::uint32_t compared = 0;  // 0xFF for each of those letters that is not '*'
  };
  Group groups_[kSpecialRuleCount];
  int count_ = 0;
  unsigned withTag_ = 0;
};

// Made when the library loads: the table is a constant, in place before any code runs.
const EndingTags kEndingTags;

}  // namespace

int TSentence::ApplySenseRule(int left, int /*right*/, TWord* anchor, int& result, int rule) {
  return ApplyRule(left, anchor, result, [](TSentence* context, int number) {
    InitRuleWindowCursor(0, context);
    return DispatchSenseRule(number);
  }, rule);
}

int TSentence::ApplySpecialRule(int left, int /*right*/, TWord* anchor, int& result, int row) {
  return ApplyRule(left, anchor, result, [](TSentence* context, int number) {
    // Every test of a special rule moves its cursor before it reads it, so one set serves every
    // call once its context and anchor are set (rules run one at a time, as WordCursors).
    static SpecialRuleCursors cursors;
    cursors.Init(0, context);
    return DispatchSpecialRule(cursors, number);
  }, row);
}

void TSentence::ApplyRules() {
  const std::atomic<int>* const stop = tav::LentStopFlag();
  // Only a rule that holds can change the chain of segments (a committed reading's alternative
  // becomes the head): until one does, the segment after this one is the one found before.
  RulePhase = 1;
  for (TSegment *s = FirstSegment, *after = nullptr; s && !tav::StopRequested(stop); s = after) {
    if (s->Kind == kSegmentPlain) {
      after = s->NextSegment();
      continue;
    }
    TSegment* prev = s->PrevSegment();
    TSegment* next = s->NextSegment();
    int held = s->RunSpecialRules(prev, next);
    for (TSegment* alt = s->Down; !held && alt; alt = alt->Down) {
      held = alt->RunSpecialRules(prev, next);
    }
    after = held ? s->NextSegment() : next;
  }

  RulePhase = 2;
  for (TSegment *s = FirstSegment, *after = nullptr; s && !tav::StopRequested(stop); s = after) {
    if (s->Kind == kSegmentPlain) {
      after = s->NextSegment();
      continue;
    }
    TSegment* prev = s->PrevSegment();
    TSegment* next = s->NextSegment();
    int held = s->RunSenseRules(prev, next);
    for (TSegment* alt = s->Down; !held && alt;) {
      TSegment* below = alt->Down;
      held |= alt->RunSenseRules(prev, next);
      alt = below;
    }
    after = held ? s->NextSegment() : next;
  }
}

namespace {

// True when every reading of a window built around `anchor` has it as window word 0: the
// window takes the anchor itself (not an ending, not a predicate that only continues the one
// before it).
bool AnchorIsWindowWordZero(const TWord& anchor) {
  const std::string& p = anchor.GetP();
  if (p.size() > 1 && p[1] == 'N') return false;
  auto predicate = [](const TWord* w) {
    return w && (TagStarts(w->GetP(), 'K', 'D') || TagStarts(w->GetP(), 'K', 'F'));
  };
  if (!predicate(&anchor) || !predicate(anchor.GetPrevW())) return true;
  const std::string& d = anchor.GetD();
  return !d.empty() && ((d[0] >= 'a' && d[0] <= 'z') || (d[0] >= 'A' && d[0] <= 'Z'));
}

}  // namespace

int TSegment::RunSpecialRules(TSegment* prev, TSegment* next) {
  if (!Owner) return 0;
  // The ending word is no sense word: a test of its tag changes nothing, and the rules change no
  // tag, so the rows whose ending tag it has are found once for the segment, at the first need.
  unsigned endingRows = 0;
  bool endingKnown = false;
  auto rowsEndingAllows = [&]() __attribute__((always_inline)) {
    if (!endingKnown) {
      endingRows = kEndingTags.RowsHeldBy(EndingWord);
      endingKnown = true;
    }
    return ~kEndingTags.RowsWithTag() | endingRows;
  };
  auto endingHolds = [&](int row) __attribute__((always_inline)) {
    return ((rowsEndingAllows() >> row) & 1u) != 0;
  };
  auto tryRow = [&](TWord* anchor, int row) {
    const SpecialRuleRow& r = SpecialRuleTable[row];
    int left = r.Left;
    Owner->BuildRuleWindow(anchor, this, prev, next, left, r.Right, r.Third);
    int result = 0;
    return Owner->ApplySpecialRule(left, r.Right, anchor, result, row);
  };
  // A sense word, or a word not at window place 0: the anchor tests in the rows' order, as they
  // leave a sense word.
  // The rows from the last with an anchor test on, found once: past it a row is decided by its
  // ending tag alone, which is the segment's.
  static const int firstRowWithoutTests = [] {
    int row = kSpecialRuleCount;
    while (row > 0 && SpecialRuleTable[row - 1].AnchorTest == nullptr) --row;
    return row;
  }();
  auto rowsInOrder = [&](TWord* anchor, bool anchorFirst, AnchorFacts& facts) {
    const int first = anchorFirst ? FirstRowThatMayHold(facts) : 0;
    if (anchorFirst && first >= firstRowWithoutTests) {
      // No anchor test is left to make, so no test of the anchor's is marked either.
      constexpr unsigned kAllRows = (1u << kSpecialRuleCount) - 1;
      for (unsigned rows = rowsEndingAllows() & kAllRows & ~((1u << first) - 1); rows != 0;
           rows &= rows - 1) {
        if (tryRow(anchor, std::countr_zero(rows))) return 1;
        facts.Forget();
      }
      return 0;
    }
    for (int row = first; row < kSpecialRuleCount; ++row) {
      const SpecialRuleRow& r = SpecialRuleTable[row];
      if (anchorFirst && r.AnchorTest && !r.AnchorTest(facts)) continue;
      // Window word 0 is the anchor, so its ending word is this segment's.
      if (anchorFirst && !r.EndingTag.empty()) {
        const bool held = endingHolds(row);
        if (EndingWord == anchor) facts.Tested();
        if (!held) continue;
      }
      if (tryRow(anchor, row)) return 1;
      facts.Forget();
    }
    return 0;
  };
  // An ending word's anchor is the word before it, most often the word just tried: the rows
  // found for an anchor whose tests change nothing are kept for it.
  TWord* found = nullptr;
  unsigned foundRows = 0;
  for (TWord* w = FirstWord; w; w = w->GetNextW()) {
    TWord* anchor = TagStarts(w->GetP(), 'K', 'N') ? w->GetPrevW() : w;
    if (!anchor) continue;
    if (anchor != found) {
      const bool anchorFirst = AnchorIsWindowWordZero(*anchor);
      AnchorFacts facts(*anchor);
      if (!anchorFirst || typeid(*anchor) == typeid(TSenseWord)) {
        if (rowsInOrder(anchor, anchorFirst, facts)) return 1;
        continue;
      }
      // The anchor's tests change nothing, and a rule that fails leaves its tag and texts as
      // they were: the rows it passes are found at once.
      found = anchor;
      foundRows = 0;
      for (unsigned rows = RowsAnchorPasses(facts) & rowsEndingAllows(); rows != 0;
           rows &= rows - 1) {
        const int row = std::countr_zero(rows);
        const SpecialRuleRow& r = SpecialRuleTable[row];
        if (r.EndingText && !r.EndingText(*EndingWord)) continue;  // held: there is one
        foundRows |= 1u << row;
      }
    }
    for (unsigned rows = foundRows; rows != 0; rows &= rows - 1) {
      if (tryRow(anchor, std::countr_zero(rows))) return 1;
    }
  }
  return 0;
}

int TSegment::RunSenseRules(TSegment* prev, TSegment* next) {
  if (!Owner) return 0;
  int held = 0;
  for (TWord* u = FirstWord; u; u = u->GetNextW()) {
    if (!u->IsT()) continue;
    // The word as a sense word, looked up only for the nouns that need it.
    TSenseWord* senseWord = nullptr;
    bool looked = false;
    auto asSenseWord = [&] {
      if (!looked) senseWord = dynamic_cast<TSenseWord*>(u);
      looked = true;
      return senseWord;
    };
    int p = 0;
    do {
      u->GetT(p);
      const char kind = SecondLetter(u);
      if ((kind == 'A' || kind == 'B') && asSenseWord() && senseWord->GetCompound() != 0) continue;
      TSenseWord* copy = nullptr;
      TWord* anchor = u;
      if (p >= 1 && IsNounLike(kind) && asSenseWord() && p - 1 < senseWord->GetSenseCount()) {
        copy = SenseAnchor(senseWord, p - 1);
        anchor = copy;
      }
      const int rule = anchor->GetRuleNumber();
      const SenseRuleWindowRec& window = GetSenseRuleWindow(rule);
      int left = window.left;
      Owner->BuildRuleWindow(anchor, this, prev, next, left, window.right, window.third);
      int result = 0;
      if (Owner->ApplySenseRule(left, window.right, anchor, result, rule)) {
        if (kind != 'D' && kind != 'F' && kind != 'N' && kind != 'J') u->SetAll(*anchor);
        u->SetJuckYuck(1);
        held = 1;
      }
      // The copy is set anew for the next sense: drop the window that holds it, so nothing
      // reaches it in between.
      if (copy) Owner->ClearReadings();
    } while (p >= 0 && held == 0);
    if (SecondLetter(u) == 'J') ResolveParticleRo(u, prev, next);
  }
  return held;
}

int TSegment::ResolveParticleRo(TWord* u, TSegment* /*prev*/, TSegment* next) {
  struct RuleStageTexts {
    std::string ro = k2j::Ks("로");
    std::string euro = k2j::Ks("으로");
    std::string motion = k2j::Ks(" 가시 오시 향하 ");
    std::string ga = k2j::Ks("가");
    std::string o = k2j::Ks("오");
    std::string verbs = k2j::Ks(
        " 떨어지 나서 이끌 삼 인하 몰아넣 보내 이어지 변하 이동하 이사하 바뀌 바꾸 변경하 "
        "전과하 갈 변화하 되 하 이전하 한거 떠나 가 ");
    std::string nouns = k2j::Ks("이전 이동 전과 변경 변화 이사 초빙 여행 출국 입국 출장");
    std::string ni = k2j::Sjis("に");
  };
  static const RuleStageTexts t;

  if (!u || (u->GetS() != t.ro && u->GetS() != t.euro) || !next) return 0;

  // Up to two passes from the next segment; a second pass only through a kind-3 segment.
  auto search = [&](auto matches) {
    TSegment* s = next;
    for (int pass = 0; pass < 2 && s; ++pass) {
      for (TSegment* x = s; x; x = x->Down) {
        if (matches(x)) {
          u->SetD(t.ni);
          return true;
        }
      }
      if (s->Kind != kSegmentClassC) break;
      s = s->NextSegment();
    }
    return false;
  };
  auto listed = [](const std::string& list, const std::string& word) {
    return list.find(" " + word + " ") != std::string::npos;
  };

  TWord* before = u->GetPrevW();
  if (before) {
    const std::string m = before->GetM();
    bool place = false;
    for (const char* code : {"VPl", "UDr", "QCT", "QNN"}) {
      if (m.find(code) != std::string::npos) place = true;
    }
    if (place && search([&](TSegment* x) {
          if (!x->PredicateWord) return false;
          const std::string s = x->PredicateWord->GetS();
          return listed(t.motion, s) || EndsWith(s, t.ga) || EndsWith(s, t.o);
        })) {
      return 1;
    }
  }
  if (search([&](TSegment* x) {
        if (x->PredicateWord && listed(t.verbs, x->PredicateWord->GetS())) return true;
        const std::string head = x->Text.substr(0, 4);
        return !head.empty() && t.nouns.find(head) != std::string::npos;
      })) {
    return 1;
  }
  return 0;
}
