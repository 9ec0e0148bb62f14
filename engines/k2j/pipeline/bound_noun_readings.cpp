// The readings of the bound noun 것 before the copula, chosen from the sentence around it, and
// of 것 the thing to be used.
#include "engines/k2j/pipeline/bound_noun_readings.h"

#include <string>

#include "engines/common/literal.h"
#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/pipeline/segment_output.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

using k2j::Listed;

// The segments with a word before `m` in its clause, nearest first: the walk ends at the
// predicate of the clause before, or after 16 segments.
class ClauseWalk {
 public:
  explicit ClauseWalk(TSegment* m) : at_(m) {}
  TSegment* Next() {
    while (at_ != nullptr) {
      at_ = at_->PrevSegment();
      if (at_ == nullptr || seen_++ >= 16 || at_->PredicateWord != nullptr) break;
      if (at_->SenseWord != nullptr) return at_;
    }
    at_ = nullptr;
    return nullptr;
  }

 private:
  TSegment* at_;
  int seen_ = 0;
};

// A time said as a topic (내일은) is no subject: its word bears the mark of time.
bool IsTime(const TSegment& s) { return s.SenseWord->GetM().find("UMe") != std::string::npos; }

enum class ThingSaid { kExplanation, kThing, kFact };

// What -ㄴ/-는 것이다 after `m` says, from the topic of its sentence: a thing pointed at or named
// with 이/그/저 (이것은 제가 만든 것입니다 これは私が作ったものです) is that thing; a person or
// no topic is an explanation (그는 학교에 가는 것입니다 彼は学校に行くのです); another noun is
// what the topic amounts to when the clause has words of its own (제 꿈은 의사가 되는 것입니다
// 私の夢は医者になることです), else it is explained (그 방은 조용한 것입니다 その部屋は静かなの
// です). A noun after 이/그/저 is a thing only before a verb. The look back passes the words of
// the clause itself (제가, 의사가) and stops at the clause before.
ThingSaid ThingOfTheTopic(TSegment* m, bool afterVerb) {
  struct TopicTexts {
    std::string pointedThings = k2j::Ks(" 이것 그것 저것 이거 그거 저거 ");
    std::string pointing = k2j::Ks(" 이 그 저 ");
    std::string topicParticles = k2j::Ks(" 은 는 ");
    std::string subjectParticles = k2j::Ks(" 이 가 ");
    // Read whole with their particle (저는 私は, 이건 これは).
    std::string personTopics = k2j::Ks(" 저는 나는 그는 ");
    std::string pointedTopics = k2j::Ks(" 이건 그건 저건 ");
  };
  static const TopicTexts t;
  static const std::string phrase = "KP01";
  bool clauseWords = false;
  ClauseWalk walk(m);
  while (TSegment* s = walk.Next()) {
    const std::string& word = s->SenseWord->GetS();
    if (s->JosaWord == nullptr) {
      if (Listed(t.personTopics, word)) return ThingSaid::kExplanation;
      if (Listed(t.pointedTopics, word)) return ThingSaid::kThing;
      clauseWords = clauseWords || s->SenseWord->GetP() == phrase;
      continue;
    }
    const std::string& particle = s->JosaWord->GetS();
    // A thing pointed at as the subject is the thing too (이것이 제가 만든 것입니다).
    if (Listed(t.subjectParticles, particle) && Listed(t.pointedThings, word))
      return ThingSaid::kThing;
    if (!Listed(t.topicParticles, particle) || IsTime(*s)) {
      clauseWords = true;
      continue;
    }
    if (Listed(t.pointedThings, word)) return ThingSaid::kThing;
    if (s->SenseWord->GetM().find("VHn") != std::string::npos) return ThingSaid::kExplanation;
    const TSegment* before = s->PrevSegment();
    if (afterVerb && before != nullptr && before->SenseWord != nullptr &&
        before->JosaWord == nullptr && before->PredicateWord == nullptr &&
        Listed(t.pointing, before->SenseWord->GetS()))
      return ThingSaid::kThing;
    return clauseWords ? ThingSaid::kFact : ThingSaid::kExplanation;
  }
  return ThingSaid::kExplanation;
}

}  // namespace

bool k2j::IsGuessOfTheFuture(TSegment* m) {
  struct GuessTexts {
    std::string guessAdverbs = k2j::Ks(" 아마 아마도 분명 분명히 틀림없이 어쩌면 ");
    std::string speaker = k2j::Ks(" 저 나 제 내 우리 저희 ");
    std::string subjectParticles = k2j::Ks(" 이 가 께서 ");
    std::string topicParticles = k2j::Ks(" 은 는 ");
    // Pronouns read whole with their particle (저는 私は, 그는 彼は): the subject as one word.
    std::string speakerSubjects = k2j::Ks(" 저는 저도 제가 나는 나도 내가 ");
    std::string otherSubjects = k2j::Ks(" 그는 그도 ");
  };
  static const GuessTexts t;
  ClauseWalk walk(m);
  while (TSegment* s = walk.Next()) {
    const std::string& word = s->SenseWord->GetS();
    if (s->JosaWord == nullptr) {
      if (Listed(t.guessAdverbs, word) || Listed(t.otherSubjects, word)) return true;
      if (Listed(t.speakerSubjects, word)) return false;
      continue;
    }
    const std::string& particle = s->JosaWord->GetS();
    const bool subject = Listed(t.subjectParticles, particle);
    const bool topic = Listed(t.topicParticles, particle) && !IsTime(*s);
    if (!subject && !topic) continue;
    return !Listed(t.speaker, word);
  }
  return false;
}

std::string k2j::ThingOrExplanation(const std::string& d, const std::string& second, TSegment* m,
                                    bool afterVerb) {
  static const std::string thing = k2j::Ks("것이"), thingSaid = k2j::Ks("거이"),
                           explanation = k2j::Sjis("のだ"),
                           readings[] = {explanation, k2j::Sjis("ものだ"), k2j::Sjis("ことだ")};
  if ((second != thing && second != thingSaid) || !k2j::EndsWith(d, explanation)) return d;
  return d.substr(0, d.size() - explanation.size()) +
         readings[static_cast<int>(ThingOfTheTopic(m, afterVerb))];
}

std::string k2j::GuessInTheStyleOf(const std::string& d, const TSegment* f) {
  static const std::string guess = k2j::Sjis("でしょう"), plainGuess = k2j::Sjis("だろう");
  static const std::string polite[] = {k2j::Sjis("です"), k2j::Sjis("ます"), k2j::Sjis("でしょ")};
  if (!k2j::EndsWith(d, guess) || f == nullptr || f->EndingWord == nullptr) return d;
  const std::string& ending = f->EndingWord->GetD();
  for (const std::string& p : polite)
    if (ending.find(p) != std::string::npos) return d;
  return d.substr(0, d.size() - guess.size()) + plainGuess;
}

void k2j::ReadThingToUse(TSegment* s, TSegment* before) {
  struct UseTexts {
    std::string things = k2j::Ks(" 것 거 게 ");
    std::string uses = k2j::Ks(" 먹 마시 드시 읽 입 신 쓰 타 덮 ");
    std::string thing = k2j::Sjis("もの");
  };
  static const UseTexts t;
  const TSegment* verb = before;
  // 것, 거 and 게 are one syllable: two bytes.
  if (s->SenseWord == nullptr || s->PredicateWord != nullptr || verb == nullptr ||
      s->SenseWord->GetS().size() != 2 || !Listed(t.things, s->SenseWord->GetS()))
    return;
  if (verb->PredicateWord == nullptr || verb->EndingWord == nullptr ||
      verb->EndingWord->GetFormCode() != k2j::kFormProspective ||
      !Listed(t.uses, verb->PredicateWord->GetS()))
    return;
  s->SenseWord->SetD(t.thing);
}

void k2j::ReadSayingAfterQuotation(TSegment* s, TSegment* before) {
  struct SayTexts {
    std::string quotes = k2j::Ks(" 고 라고 이라고 ");
    std::string ha = k2j::Ks("하");
    std::string suru = k2j::Sjis("する"), to = k2j::Sjis("と"), say = k2j::Sjis("言う"),
                reported = k2j::Sjis("言っている");
  };
  static const SayTexts t;
  const TSegment* quote = before;
  if (quote == nullptr || s->PredicateWord == nullptr || s->PredicateWord->GetS() != t.ha ||
      s->PredicateWord->GetD() != t.suru)
    return;
  const TEomiWord* e = quote->EndingWord;
  const bool named = quote->JosaWord != nullptr && Listed(t.quotes, quote->JosaWord->GetS());
  const bool clause = !named && quote->JosaWord == nullptr && quote->PredicateWord != nullptr &&
                      e != nullptr &&
                      e->GetFormCode() != k2j::kFormFinal && e->GetD().ends_with(t.to);
  if (!named && !clause) return;
  const bool ends = k2j::MarkAfter(*s, ".?!", true);
  const bool past = s->EndingWord != nullptr && s->EndingWord->IsPast();
  s->PredicateWord->SetD(clause && ends && !past ? t.reported : t.say);
}
