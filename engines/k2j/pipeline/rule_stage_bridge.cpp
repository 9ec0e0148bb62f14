// The rule stage of a sentence end: the special rules, then the sense rules, then the
// readings no rule may leave.
#include "engines/k2j/pipeline/rule_stage_bridge.h"

#include <string>
#include <string_view>

#include "engines/common/literal.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/pipeline/bound_noun_readings.h"
#include "engines/k2j/pipeline/segment_output.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

// A determiner stands before a noun and takes no particle: a word read as one with a particle
// after it (새가 날아가요, where no rule found a noun after 새 新しい) is read as its first sense
// of another kind (鳥).
void NoParticleAfterADeterminer(TSegment* s) {
  TSenseWord* w = s->SenseWord;
  if (s->JosaWord == nullptr || w == nullptr || s->PredicateWord != nullptr ||
      !w->GetP().starts_with("KA50"))
    return;
  for (int i = 0; i < w->GetSenseCount(); ++i)
    if (!w->GetSense(i).GetP().starts_with("KA50")) {
      w->SetAll(w->GetSense(i));
      break;
    }
}

using k2j::Listed;

// The ending of a predicate's reading that ends in the casual 아/어 with no particle after it,
// or null.
TEomiWord* CasualEnding(TSegment* s) {
  TEomiWord* e = s->EndingWord;
  if (e == nullptr || s->PredicateWord == nullptr || s->JosaWord != nullptr ||
      !e->GetS().empty() || e->GetFormCode() != 6)
    return nullptr;
  return e;
}

// The casual 지 asked (내일 오지? 明日来るよね？, 맛있지? おいしいよね？, 학생이지? 学生だよね？)
// seeks the listener's agreement: よね, where the 지 before 않다 or 못하다 takes the negative
// stem. Only the reading chosen for the word is changed.
void AgreementAsked(TSegment* s) {
  static const std::string ji = k2j::Ks("지"), negativeStem = "i", sure = k2j::Sjis("aよね"),
                           sureNoun = k2j::Sjis("lだよね");
  TEomiWord* e = s->EndingWord;
  if (e == nullptr || s->PredicateWord == nullptr || e->GetS() != ji ||
      e->GetD() != negativeStem || s->JosaWord != nullptr || !k2j::MarkAfter(*s, "?", false))
    return;
  const TWord* last = s->PredicateWord->LastOfKNRun();
  e->SetD(last != nullptr && last->GetDEndingClass() == 2 ? sureNoun : sure);
}

// 좋다 said casually (좋아, 좋아?) is いい, as speech has it (일찍 자는 게 좋아 早く寝るのがいい); the
// polite and the written forms keep 良い.
void GoodSaidCasually(TSegment* s) {
  static const std::string good = k2j::Sjis("良い"), ii = k2j::Sjis("いい");
  if (CasualEnding(s) == nullptr || s->PredicateWord->GetD() != good ||
      !k2j::MarkAfter(*s, "?.!", true))
    return;
  s->PredicateWord->SetD(ii);
}

// The casual 아/어 of a verb ending a statement asks the listener to act where the sentence
// sets the scene for the act: after a clause of condition or reason (시간이 있으면 전화해 時間が
// あれば電話して, 추우니까 창문을 닫아 寒いから窓を閉めて) or at a place pointed at (여기에 이름을
// 써 ここに名前を書いて). A subject in the verb's own clause (나는 고기를 먹어) makes it a
// statement, and so does a verb of being (여기 있어 ここにある) or 되 (하면 안 돼).
void RequestSetByTheScene(TSegment* v) {
  struct SceneTexts {
    std::string subjects = k2j::Ks(" 이 가 은 는 께서 ");
    std::string places = k2j::Ks(" 여기 거기 저기 여기서 거기서 저기서 ");
    // The speaker as a subject, which the analysis may read as a verb (나는 as 나다 + 는).
    std::string speakers = k2j::Ks(" 나는 난 내가 저는 전 제가 우리는 우리가 ");
    std::string reasons = k2j::Ks(" 면 으면 니까 으니까 ");
    // Verbs of being, and 되 of what is allowed (찍으면 안 돼 撮ってはいけない).
    std::string being = k2j::Ks(" 있 없 계시 되 안되 ");
  };
  static const SceneTexts t;
  TEomiWord* e = CasualEnding(v);
  if (e == nullptr || e->GetD() != "a" || !v->PredicateWord->GetP().starts_with("KD") ||
      Listed(t.being, v->PredicateWord->GetS()) || !k2j::MarkAfter(*v, ".!", true))
    return;
  bool scene = false, subject = false;
  for (TSegment* b = v->PrevSegment(); b != nullptr; b = b->PrevSegment()) {
    if (Listed(t.speakers, b->GetText())) {
      subject = true;
      continue;
    }
    if (b->PredicateWord != nullptr) {
      scene = scene || (b->EndingWord != nullptr && Listed(t.reasons, b->EndingWord->GetS()));
      break;
    }
    if (b->JosaWord != nullptr && Listed(t.subjects, b->JosaWord->GetS())) subject = true;
    if (b->SenseWord != nullptr && Listed(t.places, b->SenseWord->GetS())) scene = true;
  }
  if (scene && !subject) e->SetD("h");
}

// 주다 ending a statement casually (줘) asks for the thing: ちょうだい where it is given to the
// speaker or to nobody named (나한테 줘 私にちょうだい, 물 좀 줘 水をちょっとちょうだい), あげて where
// someone else is to have it (친구한테 줘 友達にあげて). With a subject of its own (동생이 나한테
// 줘) it tells what someone does and is left as it is.
void GiveSaidCasually(TSegment* v) {
  struct GiveTexts {
    std::string give = k2j::Ks("주");
    std::string recipients = k2j::Ks(" 한테 에게 께 ");
    std::string speaker = k2j::Ks(" 나 저 내 제 우리 ");
    std::string subjects = k2j::Ks(" 이 가 은 는 께서 ");
    std::string please = k2j::Sjis("ちょうだい");
  };
  static const GiveTexts t;
  TEomiWord* e = CasualEnding(v);
  if (e == nullptr || v->PredicateWord->GetS() != t.give || !k2j::MarkAfter(*v, ".!", true))
    return;
  bool subject = false, toSomeoneElse = false;
  for (TSegment* b = v->PrevSegment(); b != nullptr && b->PredicateWord == nullptr;
       b = b->PrevSegment()) {
    if (b->JosaWord == nullptr) continue;
    if (Listed(t.subjects, b->JosaWord->GetS())) subject = true;
    if (Listed(t.recipients, b->JosaWord->GetS()) &&
        (b->SenseWord == nullptr || !Listed(t.speaker, b->SenseWord->GetS())))
      toSomeoneElse = true;
  }
  if (subject) return;
  if (toSomeoneElse) {
    e->SetD("h");
  } else {
    v->PredicateWord->SetD(t.please);
    e->SetD("a");
  }
}

}  // namespace

void k2j::RuleStage::Run() {
  if (sentence_.FirstSegment == nullptr) return;
  sentence_.ApplyRules();
  // The readings no rule may leave, segment by segment in one walk: each looks at its segment
  // and the Korean of those around it, which none of them changes.
  for (TSegment *s = sentence_.FirstSegment, *before = nullptr; s != nullptr; s = s->NextSegment()) {
    if (s->BlankMark == -1) continue;
    NoParticleAfterADeterminer(s);
    k2j::ReadThingToUse(s, before);
    k2j::ReadSayingAfterQuotation(s, before);
    AgreementAsked(s);
    GoodSaidCasually(s);
    RequestSetByTheScene(s);
    GiveSaidCasually(s);
    before = s;
  }
}
