// The choice among the readings the analysis left for a Korean word: which reading heads its
// chain and which sense its noun takes, first by the word alone, then by its neighbours in
// the sentence.
#include "engines/k2j/analysis/reading_choice.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/analysis/xxx_mark.h"
#include "engines/k2j/analysis/reading_fits.h"
#include "engines/common/stop_request.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j::reading {

bool HasPrefix(const std::string& s, const char* prefix) {
  return std::string_view(s).starts_with(prefix);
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

// A reading that continues with an object particle (을/를).
bool EndsWithObjectParticle(const TSegment* s) {
  return s != nullptr && s->JosaWord != nullptr && HasPrefix(s->JosaWord->GetP(), "KJ2");
}

// The segment before `s`, past the blanks between words.
TSegment* PreviousWord(TSegment* s) {
  TSegment* prev = s->PrevSegment();
  while (prev != nullptr && prev->BlankMark == -1) prev = prev->PrevSegment();
  return prev;
}

// The segment after `s`, past the blanks between words.
TSegment* NextWord(TSegment* s) {
  TSegment* next = s->NextSegment();
  while (next != nullptr && next->BlankMark == -1) next = next->NextSegment();
  return next;
}

}  // namespace k2j::reading

using namespace k2j::reading;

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
  if (s->SenseWord->GetP().compare(0, 4, "KA12") == 0 && k2j::EndsWith(s->SenseWord->GetS(), plural))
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

// A conjunction read alone (그리고 そして, 하지만 でも, 그래서 それで): no particle, no predicate.
bool IsConjunctionReading(const TSegment* s) {
  return s->SenseWord != nullptr && s->PredicateWord == nullptr && s->JosaWord == nullptr &&
         HasPrefix(s->SenseWord->GetP(), "KA30");
}

// Whether nothing, or only a blank, or the mark that ended the sentence before it (with a blank
// after it or not) stands before the segment in its line. The memo key of a word's reading
// tells these apart (SegmentFacts in the driver).
bool BeginsSentence(const TSegment* s) {
  const TSegment* before = s->Prev;
  if (before != nullptr && before->BlankMark == -1) before = before->Prev;
  if (before == nullptr) return true;
  if (before->Kind != kSegmentWord || before->FirstWord == nullptr) return false;
  const std::string& g = before->FirstWord->GetG();  // the tag of . ? ! (MarkTag)
  return g == "KAJ2" || g == "KAJ3" || g == "KAJ4";
}

// A pronoun with a contracted particle (난 私は, 넌 君は, 날 私を).
bool IsContractedPronoun(const TSegment* s) {
  return s->SenseWord != nullptr && s->PredicateWord == nullptr && s->JosaWord != nullptr &&
         HasPrefix(s->SenseWord->GetP(), "KA11") && s->Text.size() == 2;
}

// The same predicate stem with its final ㄹ taken off.
std::string WithoutFinalL(const std::string& stem) {
  std::string out = stem;
  k2j::SetJamo(out, static_cast<int>(out.size()) - 2, " ", 3, 0);
  return out;
}

// A predicate reading that is a bare stem with the connective 아/어 run into it (내 from 내다,
// 새 from 새다): no ending syllable of its own.
bool IsBareConnective(const TSegment* s) {
  return s->PredicateWord != nullptr && s->JosaWord == nullptr && s->Text.size() == 2 &&
         s->PredicateWord->GetS() == s->Text;
}

// A reading of an adjective (a predicate tagged KF with no noun of its own) and one of a verb
// (KD): after an object, which no adjective takes, the verb of the same spelling is meant (계획을
// 짰어요 計画を立てました, not 짜다 salty; 돈을 셌어요 数えました, not 세다 strong).
bool IsAdjectiveReading(const TSegment* s) {
  return s->PredicateWord != nullptr && s->SenseWord == nullptr &&
         HasPrefix(s->PredicateWord->GetP(), "KF");
}
bool IsVerbReading(const TSegment* s) {
  return s->PredicateWord != nullptr && s->SenseWord == nullptr &&
         HasPrefix(s->PredicateWord->GetP(), "KD");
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
  // Asked of every noun: a class of another length is told without a comparison of bytes.
  auto hasClass = [](const TSegment* x, std::string_view g) {
    return x != nullptr && x->SenseWord != nullptr && std::string_view(x->SenseWord->GetG()) == g;
  };
  if (hasClass(s, "KACa")) s = s->PrevSegment();
  return hasClass(s, "KACb");
}

// Whether the sense word of a reading begins with a Hangul syllable: a noun's reading, which
// the Japanese of a predicate or particle reading never is.
int SegmentStartsWithHangul(const TSegment* s) {
  if (s == nullptr || s->SenseWord == nullptr) return 0;
  return TSentence::StartsWithHangul(s->SenseWord->GetS());
}

}  // namespace

// The readings of one word, as the analysis left them under `last` (the context's last
// segment). In order:
// - after a number, a noun reading that has a counter sense is taken with that sense
//   (3개 三個, 10분 十分);
// - a one-syllable pronoun with a contracted particle (난 私は) comes first;
// - the first word of a sentence that spells a conjunction is that conjunction (그리고 そして);
// - a reading that is nothing but a particle never outranks a noun (it is dropped beside one);
// - a noun the dictionary marks as preferred stays first, with the predicate readings as
//   alternatives, unless a predicate's stem is that noun with more after it or the noun is
//   only a compound made up by the analysis (만들 read 万 + 들 beside 만들다);
// - otherwise predicate and particle readings push the noun readings out, except a
//   determiner, which stays below for the sentence's neighbours to decide
//   (NeighbourFit::BeforeRules);
// - among predicate readings, a stem read as written comes before one that lost its ㄹ.
void k2j::reading::ChooseAmongReadings(TAnalysisContext& context, TSegment* last) {
  if (last->Down == nullptr) {
    if (context.FollowsNumber) {
      const int counter = SenseWithTag(last, "KA13");
      if (counter >= 0) ChooseSense(last, counter);
    }
    return;
  }
  if (context.FollowsNumber) {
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
  // The first word of a sentence that spells a conjunction is the conjunction: the predicate
  // forms it also spells (그리다 + 고, 하다 + 지만, 그렇다 + 어서) hardly ever begin one. What
  // stands before the word decides, so the reading is remembered by it.
  TSegment* conjunction = nullptr;
  for (TSegment* s = last; s != nullptr && conjunction == nullptr; s = s->Down)
    if (IsConjunctionReading(s)) conjunction = s;
  if (conjunction != nullptr) {
    context.NeighbourLooks |= TAnalysisContext::kLooksAtMore;
    if (BeginsSentence(last)) {
      if (conjunction->Up != nullptr) conjunction->AdoptAsHead();
      return;
    }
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

namespace {

// Whether a word's S begins with a Hangul syllable (TSentence::StartsWithHangul), asked of
// every segment of the walk below without a call.
bool SenseBeginsWithHangul(const TSenseWord* w) {
  const std::string& t = w->GetS();
  if (t.size() < 2) return false;
  const auto lead = static_cast<unsigned char>(t[0]), trail = static_cast<unsigned char>(t[1]);
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

// The segment before `s` (s->PrevSegment()) in a walk by NextSegment that came to `s` from
// `passed` (null at the walk's start): that is `passed` itself unless it is a blank, which
// PrevSegment steps over.
TSegment* SegmentBefore(TSegment* s, TSegment* passed) {
  return passed != nullptr && passed->BlankMark != -1 ? passed : s->PrevSegment();
}

// A segment no fit below can change: one reading, a noun with no senses to choose among (a
// number, a Latin word, a symbol), no predicate and no particle; and its text is no Korean word
// a fit reads by its spelling.
bool HasNothingToFit(const TSegment* s) {
  const TSenseWord* w = s->SenseWord;
  return s->Down == nullptr && s->PredicateWord == nullptr && s->JosaWord == nullptr &&
         w != nullptr && w->GetSenseCount() == 0 && !SenseBeginsWithHangul(w);
}

// What the fits below first ask of a reading, asked once for it: most fit one word or two
// (걸다, 늦다, 에서) and pass every other reading at their first question.
enum ReadingFact : unsigned {
  kPredicate = 1u << 0,       // a predicate reading
  kStemHang = 1u << 1,        // its stem is 걸
  kStemLate = 1u << 2,        // 늦
  kStemBecome = 1u << 3,      // 되
  kStemStart = 1u << 4,       // 시작하
  kStemBe = 1u << 5,          // 있, 없
  kStemHold = 1u << 6,        // 들 (들다, and 듣다 before a vowel)
  kNounParty = 1u << 7,       // a noun reading (no predicate) of 자
  kNounAgain = 1u << 8,       // 다시
  kNounNext = 1u << 9,        // 다음, 이전, 현재
  kParticleAt = 1u << 10,     // its particle is 에서
  kNounAlone = 1u << 11,      // a noun reading without a predicate
  kAdjective = 1u << 12,      // an adjective's reading with others below it
  kNounNumber = 1u << 13,     // 번
  kNounCount = 1u << 14,      // 수
  kStemGive = 1u << 15,       // 주
  kStemFind = 1u << 16,       // 찾
  kNounCity = 1u << 17,       // 시 (a noun)
};

// FactsOf, made within the walk for the reading it first asks (every reading of the sentence).
[[gnu::always_inline]] inline unsigned FactsInPlace(const TSegment* s) {
  struct Words {
    std::uint64_t hang = PackedWord(k2j::Ks("걸")), late = PackedWord(k2j::Ks("늦")),
                  hold = PackedWord(k2j::Ks("들")), give = PackedWord(k2j::Ks("주")),
                  find = PackedWord(k2j::Ks("찾")),
                  become = PackedWord(k2j::Ks("되")), be = PackedWord(k2j::Ks("있")),
                  notBe = PackedWord(k2j::Ks("없")),
                  party = PackedWord(k2j::Ks("자")), again = PackedWord(k2j::Ks("다시")),
                  next = PackedWord(k2j::Ks("다음")), previous = PackedWord(k2j::Ks("이전")),
                  current = PackedWord(k2j::Ks("현재")), at = PackedWord(k2j::Ks("에서"));
    std::string start = k2j::Ks("시작하");
    std::uint64_t number = PackedWord(k2j::Ks("번")), count = PackedWord(k2j::Ks("수")),
                  city = PackedWord(k2j::Ks("시"));
  };
  static const Words w;
  unsigned facts = 0;
  if (const TYongunWord* p = s->PredicateWord) {
    facts |= kPredicate;
    if (s->Down != nullptr && p->GetP().starts_with("KF")) facts |= kAdjective;
    const std::string& stem = p->GetS();
    if (const std::uint64_t word = PackedWord(stem); word != 0) {
      if (word == w.hang) facts |= kStemHang;
      else if (word == w.late) facts |= kStemLate;
      else if (word == w.hold) facts |= kStemHold;
      else if (word == w.give) facts |= kStemGive;
      else if (word == w.find) facts |= kStemFind;
      else if (word == w.become) facts |= kStemBecome;
      else if (word == w.be || word == w.notBe) facts |= kStemBe;
    } else if (stem == w.start) {
      facts |= kStemStart;
    }
  } else if (s->SenseWord != nullptr) {
    facts |= kNounAlone;
    const std::uint64_t word = PackedWord(s->SenseWord->GetS());
    if (word == 0) {
    } else if (word == w.party) {
      facts |= kNounParty;
    } else if (word == w.again) {
      facts |= kNounAgain;
    } else if (word == w.next || word == w.previous || word == w.current) {
      facts |= kNounNext;
    } else if (word == w.number) {
      facts |= kNounNumber;
    } else if (word == w.count) {
      facts |= kNounCount;
    } else if (word == w.city) {
      facts |= kNounCity;
    }
  }
  if (s->JosaWord != nullptr && PackedWord(s->JosaWord->GetS()) == w.at) facts |= kParticleAt;
  return facts;
}

unsigned FactsOf(const TSegment* s) { return FactsInPlace(s); }

}  // namespace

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
void k2j::reading::NeighbourFit::BeforeRules() {
  CDicManager* const dictionary = dictionary_;
  const std::atomic<int>* const stop = tav::LentStopFlag();
  ParticlesBefore before;
  // The walk keeps the segments on either side in hand: a fit replaces only the reading it is
  // asked of, in its place in the chain, so they stay as they were.
  TSegment* passed = nullptr;
  // A reading with neither a predicate nor a particle (most nouns, the blanks) changes nothing
  // the walk notes, so it is not handed over to be noted, but for the few that name a person
  // (저는, 아무도), told by their length first.
  const auto pass = [&before](const TSegment* s) {
    if (s->PredicateWord != nullptr || s->JosaWord != nullptr ||
        (s->SenseWord != nullptr && (s->Text.size() == 4 || s->Text.size() == 6)))
      before.Pass(s);
  };
  for (TSegment *s = sentence_.FirstSegment, *next; s != nullptr && !tav::StopRequested(stop);
       pass(s), passed = s, s = next) {
    next = s->NextSegment();
    if (s->Kind == kSegmentPlain || HasNothingToFit(s)) continue;
    TSegment* prev = SegmentBefore(s, passed);
    const bool nounFollows = next != nullptr && next->SenseWord != nullptr &&
                             next->PredicateWord == nullptr &&
                             SenseBeginsWithHangul(next->SenseWord);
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
    else if (objectBefore && IsAdjectiveReading(s)) adopt(IsVerbReading);
    const bool counterFollows = next != nullptr && next->SenseWord != nullptr &&
                                HasPrefix(next->SenseWord->GetP(), "KA13");
    if (counterFollows && s->SenseWord != nullptr && s->JosaWord == nullptr &&
        !HasPrefix(s->SenseWord->GetP(), "KA12")) {
      const int numeral = SenseWithTag(s, "KA12");
      if (numeral >= 0) ChooseSense(s, numeral);
    }
    // After a numeral a noun that is also a counter counts (두 배 二倍, not お腹).
    if (prev != nullptr && prev->SenseWord != nullptr && prev->JosaWord == nullptr &&
        prev->PredicateWord == nullptr && HasPrefix(prev->SenseWord->GetP(), "KA12") &&
        s->SenseWord != nullptr && s->PredicateWord == nullptr &&
        !HasPrefix(s->SenseWord->GetP(), "KA13")) {
      const int counter = SenseWithTag(s, "KA13");
      if (counter >= 0) ChooseSense(s, counter);
    }
    // Each fit is asked only of the readings it may change, by what they first ask; a reading
    // put in the head's place is asked anew.
    unsigned facts = FactsInPlace(s);
    const auto prefer = [&](auto fit) {
      const TSegment* head = s;
      fit();
      if (s != head) facts = FactsOf(s);
    };
    if (facts & kStemHang) prefer([&] { PreferIntransitiveWithoutObject(s, prev); });
    if ((facts & kPredicate) && s->Down != nullptr)
      prefer([&] { PreferLostLBeforePlace(s, prev, NextWord(s)); });
    if (facts & kStemLate) prefer([&] { PreferVerbOfBeingLate(s, prev); });
    if (facts & kStemHold) prefer([&] { PreferHearingOfASound(s, prev); });
    if (facts & kAdjective) prefer([&] { PreferVerbBeforeAFavour(s); });
    if (facts & kStemBecome) FitPassiveOfNounVerb(s, dictionary);
    if (facts & kNounParty) FitOrdinalParty(s);
    if (facts & kNounAgain) FitAgainToTime(s);
    if (facts & kNounNumber) FitNumberBeforeNoun(s, next);
    if (facts & kNounCount) FitCountOfNoun(s, prev);
    if ((facts & kNounCity) || ((facts & kNounAlone) && s->SenseWord->GetCompound() != 0))
      FitCityOfAPlace(s, prev);
    if (facts & kParticleAt) {
      KeepPlaceOfAction(s);
      FitDistanceFrom(s);
    }
    if (facts & kStemStart) FitIntransitiveToSubject(s, before);
    if (facts & kStemBe) FitBeingOfTheLiving(s, before);
    if (facts & kStemGive) FitGivingToTheSpeaker(s, prev);
    if (facts & kStemFind) FitFindingWhatWasLost(s, prev);
    if (before.honorificSubject && (facts & kPredicate)) FitHonorificStatement(s, before);
    if (facts & kPredicate) FitEatingRequest(s, before);
    // Only a verb takes a set phrase: the walk back to its noun is for verbs alone.
    if (facts & kPredicate) FitPhraseIdiom(s, NounPastAdverbs(s));
    if (facts & kNounNext) FitNextBeforeNoun(s, NextWord(s));
    if ((facts & kNounAlone) && prev != nullptr && prev->PredicateWord != nullptr)
      FitAfterAnAction(s, prev);
    if ((facts & kNounAlone) && prev != nullptr && prev->JosaWord != nullptr)
      FitRightAfterASubject(s, prev);
    if ((facts & kPredicate) && EndsWithObjectParticle(prev)) FitVerbToProgramObject(s, prev);
    if (prev != nullptr && prev->JosaWord != nullptr) {
      FitResultParticle(s, prev);
      if (facts & (kPredicate | kNounAlone)) FitSourceAndGoal(s, prev);
    }
    // The word before, past the blanks, from the segment before in hand (PreviousWord).
    const auto wordBefore = [prev] {
      TSegment* w = prev;
      while (w != nullptr && w->BlankMark == -1) w = w->PrevSegment();
      return w;
    };
    if ((facts & kNounAlone) && IsLatinWord(wordBefore()) && !IsKatakanaSjis(s->SenseWord->GetD())) {
      const int loanword = LoanwordSense(s);
      if (loanword >= 0) ChooseSense(s, loanword);
    }
  }
}

// The particles a noun's Japanese needs from the words around it, once the sense rules have
// chosen every word's Japanese (they would write a noun's chosen sense over an earlier fit):
// - a day before a thing that happens in it, a person before a thing of theirs: の (내일 회의
//   明日の会議, 친구 생일 友達の誕生日);
// - 근처 after a noun or before one: の近く, 近くの (회사 근처 식당 会社の近くの食堂);
// - a person before 거 or 것: の and もの (누구 거야? 誰のものなの？, 제 것입니다 私のものです);
// - a noun without its particle before 좀 and a verb: を, or が before 있다 (물 좀 주세요 水をちょっと
//   ください);
// - 이/가 before a question word that ends the sentence: は (취미가 뭐예요? 趣味は何ですか？).
TSegment* k2j::reading::NeighbourFit::AfterRules() {
  const std::atomic<int>* const stop = tav::LentStopFlag();
  // No fit changes a segment's kind or ending, nor the segments of the chain.
  TSegment* firstMerge = nullptr;
  TSegment* passed = nullptr;
  for (TSegment *s = sentence_.FirstSegment, *next; s != nullptr && !tav::StopRequested(stop);
       passed = s, s = next) {
    next = s->NextSegment();
    if (firstMerge == nullptr && IsPredicateWithEnding(s)) firstMerge = s;
    if (s->Kind == kSegmentPlain || s->SenseWord == nullptr) continue;
    TSegment* prev = SegmentBefore(s, passed);
    // A question word said as the predicate carries the copula (뭐예요).
    if (prev != nullptr && prev->JosaWord != nullptr) FitTopicOfAQuestion(s, prev);
    if (s->PredicateWord != nullptr) continue;
    if (s->JosaWord != nullptr) FitObjectOfMeeting(s);
    FitNearby(s, prev, next);
    FitOwnerOfTheThing(s, NextWord(s));
    if (s->JosaWord == nullptr && next != nullptr && next->SenseWord != nullptr &&
        next->PredicateWord == nullptr && SenseBeginsWithHangul(next->SenseWord)) {
      FitTimeBeforeEvent(s, next);
      FitOwnerBeforeNoun(s, next);
      FitParticleBeforeALittle(s, next);
    }
  }
  return firstMerge;
}
