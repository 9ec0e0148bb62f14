// The 43 special rules and their matcher. Each rule reads like its table line: tests on words at
// offsets from the word under test, joined by and; clauses joined by or; actions after the tests.
#include "engines/j2k/words/special_rules.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engines/j2k/words/literal.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {
namespace {

// Literals converted once: Japanese texts to Shift_JIS, Korean texts to KS X 1001.
// Each thread keeps its own copy, so that the rules, asked for every candidate, take no lock.
const std::string& Converted(const char* utf8, bool korean) {
  thread_local std::unordered_map<const char*, std::string> cache[2];
  auto [it, inserted] = cache[korean ? 1 : 0].try_emplace(utf8);
  if (inserted) it->second = korean ? Ks(utf8) : Sjis(utf8);
  return it->second;
}

// The tests a rule makes on the word itself (offset 0), by what they read.
enum class OwnTest : unsigned char {
  kClass,
  kSemantic,
  kFeature,
  kNotFeature,
  kAnyFeature,
  kSurface,
  kNotSurface,
  kKorean,
  kEndingClass,
  kEndingSurface,
  kEndingKorean,
};

}  // namespace

// The answers of the tests on the word itself within one call of the matcher, by test and
// literal. The rules of a key mostly begin with such tests, many of them the same ("1**", "On"),
// and nothing a rule does before its first action changes the word: a step to another word
// only ever reaches a neighbour. An action forgets them all.
class WordTestMemo {
 public:
  template <typename Make>
  bool Answer(OwnTest test, const char* literal, Make make) {
    const auto key = reinterpret_cast<std::uintptr_t>(literal) ^ static_cast<std::uintptr_t>(test);
    unsigned slot = static_cast<unsigned>((key * kSpread) >> (64 - kSlotBits));
    for (unsigned probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
      std::uint64_t& known = known_[slot / 64];
      const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
      Entry& e = entries_[slot];
      if (!(known & bit)) {
        const bool answer = make();
        e = Entry{literal, test, answer};
        known |= bit;
        return answer;
      }
      if (e.literal == literal && e.test == test) return e.answer;
    }
    return make();  // every slot taken: answered, not kept
  }
  void Forget() { known_.fill(0); }

 private:
  // A literal is told by where it lies: the rules' literals are whole constant strings. A test
  // whose slot is taken goes to the next free one, so that no answer of the call is lost to
  // another (the tests of one key's rules are a few dozen).
  struct Entry {
    const char* literal;
    OwnTest test;
    bool answer;
  };
  static constexpr unsigned kSlotBits = 7;
  static constexpr unsigned kSlots = 1u << kSlotBits;
  static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;  // spreads near addresses apart
  std::array<std::uint64_t, kSlots / 64> known_{};  // the slots filled in this call
  Entry entries_[kSlots];
};

namespace {

// The tests and actions of one rule call, on the engine's cursors anchored at the word (each
// cursor when a test first uses it: most calls end at their first test). Within the matcher a
// test on the word itself is made once for all the rules it tries.
class R {
 public:
  R(SpecialRuleCursors& c, TWordNode* w) : c_(c), w_(w) {}

  bool Class(int at, std::string_view l) {
    return Own(at, OwnTest::kClass, l, [&] { return Cur(kCursorClass, at).EqualClass(l) != 0; });
  }
  bool Semantic(int at, std::string_view l) {
    return Own(at, OwnTest::kSemantic, l, [&] { return Cur(kCursorSemantic, at).EqualSemantic(l) != 0; });
  }
  bool Feature(int at, std::string_view l) {
    return Own(at, OwnTest::kFeature, l, [&] { return Cur(kCursorFeature, at).EqualFeature(l) != 0; });
  }
  bool NotFeature(int at, std::string_view l) {
    return Own(at, OwnTest::kNotFeature, l, [&] { return Cur(kCursorFeature, at).NotEqualFeature(l) != 0; });
  }
  bool AnyFeature(int at, std::string_view l) {
    return Own(at, OwnTest::kAnyFeature, l, [&] { return Cur(kCursorFeature, at).AnyFeature(l) != 0; });
  }
  bool Surface(int at, std::initializer_list<const char*> any) {
    for (const char* l : any) {
      if (Own(at, OwnTest::kSurface, l, [&] {
            return Cur(kCursorSurface, at).EqualSurface(Converted(l, false)) != 0;
          })) {
        return true;
      }
    }
    return false;
  }
  bool NotSurface(int at, const char* l) {
    return Own(at, OwnTest::kNotSurface, l,
               [&] { return Cur(kCursorSurface, at).NotEqualSurface(Converted(l, false)) != 0; });
  }
  bool Korean(int at, const char* l) {
    return Own(at, OwnTest::kKorean, l, [&] { return Cur(kCursorKorean, at).EqualKorean(Converted(l, true)) != 0; });
  }
  bool EndingClass(int at, std::initializer_list<std::string_view> any) {
    for (std::string_view l : any) {
      if (Own(at, OwnTest::kEndingClass, l,
              [&] { return Cur(kCursorEndingClass, at).EqualEndingClass(l) != 0; })) {
        return true;
      }
    }
    return false;
  }
  bool EndingSurface(int at, const char* l) {
    return Own(at, OwnTest::kEndingSurface, l,
               [&] { return Cur(kCursorEndingSurface, at).EqualEndingSurface(Converted(l, false)) != 0; });
  }
  bool EndingKorean(int at, const char* l) {
    return Own(at, OwnTest::kEndingKorean, l,
               [&] { return Cur(kCursorEndingKorean, at).EqualEndingKorean(Converted(l, true)) != 0; });
  }
  // The word's codes lie under a code of the word at that offset.
  bool AgreesWith(int at) {
    return Cur(kCursorSemantic, 0).EqualSemanticWith(Cur(kCursorSemanticPartner, at));
  }
  bool SetKorean(int at, const char* l) {
    Changed();
    return Cur(kCursorKorean, at).SetKorean(Converted(l, true));
  }
  bool SetEndingKorean(int at, const char* l) {
    Changed();
    return Cur(kCursorEndingKorean, at).SetEndingKorean(Converted(l, true));
  }
  // The auxiliary verb takes over the ending of the verb before it.
  bool TakeOverEnding() {
    const bool done = SetKorean(0, "") &&
                      Cur(kCursorEndingKorean, 0).CopyEndingKoreanWith(Cur(kCursorEndingKoreanPartner, -1));
    Changed();
    return done;
  }

 private:
  WordCursor Cur(int role, int at) {
    WordCursor& cursor = c_[role];
    cursor.Anchor = w_;
    return at >= 0 ? cursor.MoveRight(at) : cursor.MoveLeft(-at);
  }
  template <typename Make>
  bool Own(int at, OwnTest test, const char* l, Make make) {
    return at == 0 && c_.ownTests ? c_.ownTests->Answer(test, l, make) : make();
  }
  template <typename Make>
  bool Own(int at, OwnTest test, std::string_view l, Make make) {
    return Own(at, test, l.data(), make);
  }
  void Changed() {
    if (c_.ownTests) c_.ownTests->Forget();
  }
  SpecialRuleCursors& c_;
  TWordNode* w_;
};

#define SPECIAL_RULE(name) int name(SpecialRuleCursors& c, TWordNode* w)

SPECIAL_RULE(GiBeforeGa) {
  R r(c, w);
  return r.Feature(0, "Gi") && r.Feature(2, "Ga");
}
SPECIAL_RULE(NameHonorific) {
  R r(c, w);
  return r.Class(0, "13*") && r.Semantic(0, "QPN") &&
         r.Surface(1, {"様", "氏", "君", "さん", "ちゃん", "ちゃーん"}) && r.Class(1, "1**");
}
SPECIAL_RULE(NameTitle) {
  R r(c, w);
  return r.Class(0, "13*") && r.Semantic(0, "QPN") && r.Class(1, "1**") &&
         (r.Semantic(1, "UAq") || r.Semantic(1, "UQf"));
}
SPECIAL_RULE(Z7AfterNoun) {
  R r(c, w);
  return r.Class(0, "1**") && r.AnyFeature(0, "Z7") && r.Class(-1, "1**") && r.NotFeature(-1, "Pn");
}
SPECIAL_RULE(Z6BeforeNoun) {
  R r(c, w);
  return r.Feature(0, "Z6") && r.Class(1, "1**");
}
SPECIAL_RULE(WaBeforeWb) {
  R r(c, w);
  return r.Feature(0, "Wa") && r.Class(1, "130") && r.Feature(1, "Wb");
}
SPECIAL_RULE(WbAfterWa) {
  R r(c, w);
  return (r.Feature(0, "Wb") && r.Class(-1, "130") && r.Feature(-1, "Wa")) ||
         (r.Class(0, "13*") && r.Semantic(0, "QPN") && r.Feature(0, "Wa") && r.Surface(1, {"家"}) &&
          r.Korean(1, "가"));
}
SPECIAL_RULE(MoAcrossComma) {
  R r(c, w);
  return (r.Feature(0, "Mo") && r.Korean(1, ",") && r.Feature(2, "Mo")) ||
         (r.Feature(0, "Mo") && r.Korean(-1, ",") && r.Feature(-2, "Mo"));
}
SPECIAL_RULE(CounterAfterNumber) {
  R r(c, w);
  return r.Feature(0, "Ct") && r.Feature(-1, "NjNd");
}
SPECIAL_RULE(NounParticleVerb) {
  R r(c, w);
  return r.AgreesWith(2) && r.Class(1, "2**") && r.Class(2, "4**");
}
SPECIAL_RULE(OnlyOn) {
  R r(c, w);
  const int on = r.Feature(0, "On");
  const int only = r.Feature(0, "Td");
  return on & only;
}
SPECIAL_RULE(Z7AfterNumber) {
  R r(c, w);
  return r.Class(0, "1**") && r.AnyFeature(0, "Z7") && r.AnyFeature(-1, "NdNj");
}
SPECIAL_RULE(OnEnumeration) {
  R r(c, w);
  return (r.Feature(0, "On") && r.Korean(-1, ",") && r.Feature(-2, "On") && r.Korean(-3, ",")) ||
         (r.Feature(0, "On") && r.Korean(1, ",") && r.Feature(2, "On") && r.Korean(3, ","));
}
SPECIAL_RULE(OnAcrossDot) {
  R r(c, w);
  return (r.Class(0, "1**") && r.Feature(0, "On") && r.Surface(-1, {"・"}) && r.Class(-2, "1**") &&
          r.Feature(-2, "On")) ||
         (r.Class(0, "1**") && r.Feature(0, "On") && r.Surface(1, {"・"}) && r.Class(2, "1**") &&
          r.Feature(2, "On"));
}
SPECIAL_RULE(DirectionBeforeCity) {
  R r(c, w);
  return r.Semantic(0, "UDr") && r.Class(1, "1**") && r.Semantic(1, "QCT");
}
SPECIAL_RULE(CityBeforeSuffix) {
  R r(c, w);
  return r.Class(0, "13*") && r.Semantic(0, "QCT") && r.Surface(1, {"都", "市", "県", "区", "駅"}) &&
         r.Class(1, "1**");
}
SPECIAL_RULE(OnBeforeOn) {
  R r(c, w);
  return r.Class(0, "1**") && r.Feature(0, "On") && r.Class(1, "1**") && r.Feature(1, "On");
}
SPECIAL_RULE(OnAfterOn) {
  R r(c, w);
  return r.Class(0, "1**") && r.Feature(0, "On") && r.Class(-1, "1**") && r.Feature(-1, "On");
}
SPECIAL_RULE(OnAfterMk) {
  R r(c, w);
  return r.NotSurface(0, "私") && r.Feature(0, "On") && r.Korean(-1, "L*") && r.Feature(-1, "Mk");
}
SPECIAL_RULE(NamesAroundParticle) {
  R r(c, w);
  return (r.Class(0, "13*") && r.AgreesWith(2) && r.Class(1, "600") && r.Class(2, "13*")) ||
         (r.Class(0, "13*") && r.AgreesWith(-2) && r.Class(-1, "600") && r.Class(-2, "13*"));
}
SPECIAL_RULE(PleaseAfterNoun) {
  R r(c, w);
  return r.Korean(0, "해 주세요") && r.Class(-1, "1**");
}
SPECIAL_RULE(Z0AfterComma) {
  R r(c, w);
  return r.Feature(0, "Z0") && r.Korean(-1, ",");
}
SPECIAL_RULE(ZnBeforeEnding590) {
  R r(c, w);
  return r.Feature(0, "Zn") && r.EndingClass(1, {"590"});
}
SPECIAL_RULE(Suru) {
  R r(c, w);
  if ((r.Surface(0, {"する"}) && r.Class(-1, "4**") && r.EndingClass(-1, {"5:0", "58*"}) &&
       r.Surface(-2, {"お"})) ||
      (r.Surface(0, {"する"}) && r.EndingClass(-1, {"5:0"})) ||
      (r.Surface(0, {"もら"}) && r.EndingSurface(0, "ことが") && r.Class(-1, "4**") &&
       r.EndingClass(-1, {"57*"}))) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Itasu) {
  R r(c, w);
  if ((r.Surface(0, {"いた", "致"}) && r.Class(-1, "4**") && r.EndingClass(-1, {"58*"}) &&
       r.Surface(-2, {"お"})) ||
      (r.Surface(0, {"あ"}) && r.Class(-1, "8**") && r.EndingSurface(-1, "で"))) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Ageru) {
  R r(c, w);
  if (r.Surface(0, {"あが", "上が", "あげ", "上げ"}) && r.Class(-1, "4**") && r.EndingClass(-1, {"58*5:0"})) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Iru) {
  R r(c, w);
  if (r.Surface(0, {"い", "お", "おり"}) && r.Class(-1, "4**") && r.Feature(-1, "Xj") &&
      r.EndingClass(-1, {"57*"})) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Komu) {
  R r(c, w);
  if (r.Surface(0, {"込"}) && r.Class(-1, "4**") && r.EndingClass(-1, {"5:058*"})) return r.TakeOverEnding();
  return 0;
}
SPECIAL_RULE(Kudasaru) {
  R r(c, w);
  if (r.Surface(0, {"くださ"}) && r.Korean(-1, "R&CJ@")) return r.TakeOverEnding();
  return 0;
}
SPECIAL_RULE(OmouAfterTai) {
  R r(c, w);
  if (r.Surface(0, {"思", "思ってい"}) && r.Surface(-1, {"Rた"}) && r.Class(-1, "7**") &&
      r.EndingSurface(-1, "いと") && r.Class(1, "1**")) {
    return r.SetKorean(0, "") && r.SetEndingKorean(0, "") && r.SetEndingKorean(-1, "4");
  }
  return 0;
}
SPECIAL_RULE(Omou) {
  R r(c, w);
  if ((r.Surface(0, {"思", "思ってい", "思ってお"}) && r.Surface(-1, {"Rた"}) && r.Class(-1, "7**") &&
       r.EndingSurface(-1, "いと") && r.Class(-2, "4**")) ||
      (r.Surface(0, {"思", "思ってい", "思ってお"}) && r.Surface(-1, {"した", "してみた"}) &&
       r.Class(-1, "7**") && r.EndingSurface(-1, "いと"))) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(AgreesWithNoun) {
  R r(c, w);
  return r.AgreesWith(-1) && r.Class(-1, "1**");
}
SPECIAL_RULE(AgreesWithNounParticle) {
  R r(c, w);
  return r.AgreesWith(-2) && r.Class(-1, "2**") && r.Class(-2, "1**");
}
SPECIAL_RULE(AgreesWithNounParticleAdverb) {
  R r(c, w);
  return r.AgreesWith(-3) && r.Class(-1, "3**") && r.Class(-2, "2**") && r.Class(-3, "1**");
}
SPECIAL_RULE(SeoBeforeDs) {
  R r(c, w);
  return r.EndingKorean(0, "6") && r.EndingClass(0, {"57*"}) && r.Class(1, "4**") && r.Feature(1, "Ds");
}
SPECIAL_RULE(GoAfterFrequency) {
  R r(c, w);
  if (r.Class(0, "4**") && r.Feature(0, "Dx") && r.EndingClass(0, {"57*"}) && r.Class(-1, "1**") &&
      r.Feature(-1, "Hd") && r.Surface(-2, {"だんだん", "ますます", "しばしば", "たまに"}) &&
      r.Class(-2, "3**") && r.Class(1, "4**") && r.Feature(1, "Da")) {
    return r.SetEndingKorean(0, "1고");
  }
  return 0;
}
SPECIAL_RULE(DxBeforeVerb) {
  R r(c, w);
  return r.Feature(0, "Dx") && r.EndingKorean(0, "6") && r.EndingClass(0, {"57*"}) && r.Class(1, "4**");
}
SPECIAL_RULE(GoBeforeDa) {
  R r(c, w);
  return r.NotFeature(0, "Dx") && r.EndingKorean(0, "1고") && r.EndingClass(0, {"571"}) &&
         (r.Class(1, "4**") || r.Class(1, "7**")) && r.Feature(1, "Da");
}
SPECIAL_RULE(GaAfterGi) {
  R r(c, w);
  return r.Feature(0, "Ga") && r.Feature(-2, "Gi");
}
SPECIAL_RULE(SeoBeforeVerb) {
  R r(c, w);
  return r.EndingKorean(0, "6서") && r.EndingClass(0, {"57*"}) && r.Korean(1, "R&C6@") && r.Class(1, "4**");
}
SPECIAL_RULE(ConnectiveEnding) {
  R r(c, w);
  return r.EndingKorean(0, "6") && r.EndingClass(0, {"57*"});
}
SPECIAL_RULE(AdjectivePair) {
  R r(c, w);
  return r.Class(0, "7**") && r.EndingSurface(0, "くて") && r.EndingKorean(0, "1고") && r.Class(1, "7**") &&
         r.EndingSurface(1, "くて") && r.EndingKorean(1, "6서");
}
SPECIAL_RULE(AdjectivalNounPair) {
  R r(c, w);
  return r.Class(0, "8**") && r.EndingSurface(0, "で") && r.EndingKorean(0, "1고") && r.Class(1, "8**") &&
         r.EndingSurface(1, "で") && r.EndingKorean(1, "6서");
}

#undef SPECIAL_RULE

}  // namespace

const SpecialRuleRecord SpecialRuleTable[kSpecialRuleCount] = {
    {"01000", GiBeforeGa, kSpecialCandidate},
    {"11002", NameHonorific, kSpecialCandidate},
    {"11002", NameTitle, kSpecialCandidate},
    {"11003", Z7AfterNoun, kSpecialCandidate},
    {"11004", Z6BeforeNoun, kSpecialCandidate},
    {"11006", WaBeforeWb, kSpecialCandidate},
    {"11006", WbAfterWa, kSpecialCandidate},
    {"11007", MoAcrossComma, kSpecialCandidate},
    {"11009", CounterAfterNumber, kSpecialCandidate},
    {"11010", NounParticleVerb, kSpecialCandidate},
    {"11015", OnlyOn, kSpecialCandidate},
    {"11020", Z7AfterNumber, kSpecialCandidate},
    {"11030", OnEnumeration, kSpecialCandidate},
    {"12000", OnAcrossDot, kSpecialCandidate},
    {"13121", DirectionBeforeCity, kSpecialCandidate},
    {"13500", CityBeforeSuffix, kSpecialCandidate},
    {"14000", OnBeforeOn, kSpecialCandidate},
    {"14001", OnAfterOn, kSpecialCandidate},
    {"14100", OnAfterMk, kSpecialCandidate},
    {"14200", NamesAroundParticle, kSpecialCandidate},
    {"22101", PleaseAfterNoun, kSpecialCandidate},
    {"22201", Z0AfterComma, kSpecialCandidate},
    {"31", ZnBeforeEnding590, kSpecialCandidate},
    {"41", Suru, kSpecialCandidate},
    {"42", Itasu, kSpecialCandidate},
    {"43", Ageru, kSpecialCandidate},
    {"44", Iru, kSpecialCandidate},
    {"45", Komu, kSpecialCandidate},
    {"46", Kudasaru, kSpecialCandidate},
    {"47", OmouAfterTai, kSpecialCandidate},
    {"48", Omou, kSpecialCandidate},
    {"44990", AgreesWithNoun, kSpecialCandidate},
    {"44997", AgreesWithNounParticle, kSpecialCandidate},
    {"44998", AgreesWithNounParticleAdverb, kSpecialCandidate},
    {"45200", SeoBeforeDs, kSpecialEnding},
    {"45501", GoAfterFrequency, kSpecialEnding},
    {"45502", DxBeforeVerb, kSpecialEnding},
    {"45515", GoBeforeDa, kSpecialEnding},
    {"45516", GaAfterGi, kSpecialEnding},
    {"49980", SeoBeforeVerb, kSpecialEnding},
    {"49991", ConnectiveEnding, kSpecialEnding},
    {"71001", AdjectivePair, kSpecialCandidate},
    {"81001", AdjectivalNounPair, kSpecialCandidate},
};

int SpecialRuleNumber(const SpecialRuleRecord& record) { return std::atoi(record.code + 1); }

namespace {

// The rules a call may try, by kind, key digit and override switch, in table order: worked out
// once, since the selection pass asks for every candidate of every word.
class SpecialRuleIndex {
 public:
  SpecialRuleIndex() {
    for (const SpecialRuleRecord& rec : SpecialRuleTable) {
      const int key = rec.code[0] - '0';
      if (key < 0 || key >= kKeys || (rec.kind != kSpecialEnding && rec.kind != kSpecialCandidate)) continue;
      for (const bool override : {false, true}) {
        if (rec.kind == kSpecialCandidate) {
          const int n = SpecialRuleNumber(rec);
          const bool inPass = override ? (n > 0 && n < 1000) : (n > 1000 && n < 5000);
          if (!inPass) continue;
        }
        rules_[Slot(rec.kind, key, override)].push_back(rec.rule);
      }
    }
  }
  // Empty for a key that is no digit.
  const std::vector<SpecialRuleFn>& Rules(int kind, char key, bool override) const {
    static const std::vector<SpecialRuleFn> none;
    const int k = key - '0';
    if (k < 0 || k >= kKeys || (kind != kSpecialEnding && kind != kSpecialCandidate)) return none;
    return rules_[Slot(kind, k, override)];
  }

 private:
  static constexpr int kKeys = 10;
  static std::size_t Slot(int kind, int key, bool override) {
    return static_cast<std::size_t>((kind * kKeys + key) * 2 + (override ? 1 : 0));
  }
  std::array<std::vector<SpecialRuleFn>, 2 * kKeys * 2> rules_;
};

}  // namespace

int MatchSpecialRule(SpecialRuleCursors& cursors, TWordNode* word, int kind, char key, bool override) {
  static const SpecialRuleIndex index;
  const std::vector<SpecialRuleFn>& rules = index.Rules(kind, key, override);
  if (rules.empty()) return 0;
  WordTestMemo memo;
  struct Keep {
    SpecialRuleCursors& cursors;
    ~Keep() { cursors.ownTests = nullptr; }
  } keep{cursors};
  cursors.ownTests = &memo;
  for (const SpecialRuleFn rule : rules) {
    if (rule(cursors, word)) return 1;
  }
  return 0;
}

}  // namespace j2k
