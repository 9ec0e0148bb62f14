// The readings a word takes from its neighbours in the sentence: which of two verbs its
// spelling serves, which sense a particle or noun takes, and the set phrases Japanese says
// otherwise.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/analysis/reading_fits.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j::reading {

namespace {

// A noun that ends in one of the blank-separated words of `list` (a compound names its thing
// by its last noun: 로그 파일, 설정 파일).
bool EndsInListedNoun(const std::string& noun, const std::string& list) {
  for (std::size_t at = 1; at < list.size();) {
    const std::size_t end = list.find(' ', at);
    if (noun.ends_with(std::string_view(list).substr(at, end - at))) return true;
    at = end + 1;
  }
  return false;
}

// The first two bytes of each blank-separated word of `list` (a syllable of KS X 1001): a word
// the list holds begins with one of them, so a word that begins otherwise is passed without a
// search of the list.
std::vector<std::uint16_t> HeadsOf(std::string_view list) {
  std::vector<std::uint16_t> heads;
  for (std::size_t at = 1; at + 1 < list.size();) {
    const std::size_t end = std::min(list.find(' ', at), list.size());
    if (end - at >= 2) {
      const auto head = static_cast<std::uint16_t>(static_cast<unsigned char>(list[at]) << 8 |
                                                   static_cast<unsigned char>(list[at + 1]));
      if (std::find(heads.begin(), heads.end(), head) == heads.end()) heads.push_back(head);
    }
    at = end + 1;
  }
  return heads;
}

bool BeginsWithOneOf(const std::vector<std::uint16_t>& heads, std::string_view word) {
  if (word.size() < 2) return false;
  const auto head = static_cast<std::uint16_t>(static_cast<unsigned char>(word[0]) << 8 |
                                               static_cast<unsigned char>(word[1]));
  return std::find(heads.begin(), heads.end(), head) != heads.end();
}

// A predicate reading whose stem is one of the blank-separated stems of `list`.
bool HasStemIn(const TSegment* s, const std::string& list) {
  return s != nullptr && s->PredicateWord != nullptr &&
         Listed(list, s->PredicateWord->GetS());
}

// An object before a verb, right before it or past the nouns with other particles between
// them (그림을 벽에 걸다: where it hangs stands between the object and the verb).
bool ObjectBefore(TSegment* prev) {
  for (TSegment* x = prev; x != nullptr; x = PreviousWord(x)) {
    if (EndsWithObjectParticle(x)) return true;
    if (x->SenseWord == nullptr || x->JosaWord == nullptr || x->PredicateWord != nullptr)
      return false;
  }
  return false;
}

// The passive of a Japanese verb in its dictionary form (含む 含まれる, 支払う 支払われる,
// 受け付ける 受け付けられる), or empty when the text ends in none of the verb endings.
std::string PassiveOf(const std::string& verb) {
  static const std::pair<std::string, std::string> endings[] = {
      {k2j::Sjis("する"), k2j::Sjis("される")}, {k2j::Sjis("う"), k2j::Sjis("われる")},
      {k2j::Sjis("く"), k2j::Sjis("かれる")},   {k2j::Sjis("ぐ"), k2j::Sjis("がれる")},
      {k2j::Sjis("す"), k2j::Sjis("される")},   {k2j::Sjis("つ"), k2j::Sjis("たれる")},
      {k2j::Sjis("ぬ"), k2j::Sjis("なれる")},   {k2j::Sjis("ぶ"), k2j::Sjis("ばれる")},
      {k2j::Sjis("む"), k2j::Sjis("まれる")},   {k2j::Sjis("る"), k2j::Sjis("られる")},
  };
  for (const auto& [plain, passive] : endings)
    if (k2j::EndsWith(verb, plain)) return verb.substr(0, verb.size() - plain.size()) + passive;
  return std::string();
}

}  // namespace

// An intransitive verb that a transitive one spells alike in some forms: 걷다 (walk, ㄷ
// irregular) and 걸다 (hang, call) are both 걸어, 걸었다. The transitive verb needs an object
// before it, with its particle or bare (전화 걸어); without one the word walks (학교까지
// 걸어요, 걸어서 가요). With an object the sense rules decide (공원을 걷다 beside 그림을 걸다).
void PreferIntransitiveWithoutObject(TSegment*& s, TSegment* prev) {
  struct FitTexts {
    std::string transitive = k2j::Ks(" 걸 "), intransitive = k2j::Ks(" 걷 ");
  };
  static const FitTexts t;
  if (!HasStemIn(s, t.transitive) || ObjectBefore(prev)) return;
  TSegment* before = prev;
  while (before != nullptr && before->BlankMark == -1) before = before->PrevSegment();
  if (before != nullptr && before->SenseWord != nullptr && before->JosaWord == nullptr &&
      before->PredicateWord == nullptr &&
      before->SenseWord->GetM().find("UMe") == std::string::npos &&
      before->SenseWord->GetP().compare(0, 2, "KC") != 0)
    return;
  for (TSegment* d = s->Down; d != nullptr; d = d->Down)
    if (HasStemIn(d, t.intransitive)) {
      TSegment* replaced = s;
      d->AdoptAsHead();
      delete replaced;
      s = d;
      return;
    }
}

// 다시 (again) of a request or an action is もう一度 (다시 입력하세요 もう一度入力してください);
// after a time it names the next occasion, また (내일 다시 오세요 明日また来てください).
void FitAgainToTime(TSegment* s) {
  struct FitTexts {
    std::string again = k2j::Ks("다시"), after = k2j::Ks(" 후 뒤 다음 ");
    std::string next = k2j::Sjis("また");
  };
  static const FitTexts t;
  if (s->SenseWord == nullptr || s->PredicateWord != nullptr || s->SenseWord->GetS() != t.again ||
      s->SenseWord->GetP().compare(0, 2, "KC") != 0)
    return;
  const TSegment* before = PreviousWord(s);
  if (before == nullptr || before->SenseWord == nullptr || before->PredicateWord != nullptr) return;
  const TWord* w = before->SenseWord;
  if (w->GetM().find("UMe") != std::string::npos ||
      Listed(t.after, w->GetS()))
    s->SenseWord->SetD(t.next);
}

// 에서 after a place, with an object and a verb after it, is where the thing is done, で (집에서
// 책을 읽거나 家で本を読んだり); a verb of coming or going makes the place a source, から
// (집에서 책을 가져왔다 家から本を持って来た). Either way the sense rule of 에서 is settled.
void KeepPlaceOfAction(TSegment* s) {
  struct FitTexts {
    std::string at = k2j::Ks("에서"), come = k2j::Ks("오"), go = k2j::Ks("가");
    std::string from = k2j::Sjis("から");
  };
  static const FitTexts t;
  if (s->JosaWord == nullptr || s->JosaWord->GetS() != t.at || s->SenseWord == nullptr ||
      s->PredicateWord != nullptr)
    return;
  const std::string& m = s->SenseWord->GetM();
  if (m.find("VBl") == std::string::npos && m.find("VPl") == std::string::npos) return;
  TSegment* object = NextWord(s);
  if (!EndsWithObjectParticle(object) || object->PredicateWord != nullptr) return;
  TSegment* verb = NextWord(object);
  if (verb == nullptr || verb->PredicateWord == nullptr) return;
  const std::string& stem = verb->PredicateWord->GetS();
  if (k2j::EndsWith(stem, t.come) || k2j::EndsWith(stem, t.go)) s->JosaWord->SetD(t.from);
  s->JosaWord->SetT(std::string());
  s->JosaWord->SetRuleNumber(0);
}

// 에서 before 가깝다 or 멀다 is where the distance is measured from, から (역에서 가까워요
// 駅から近いです); before 내리다 (get off) the vehicle one gets off (버스에서 내렸어요
// バスから降りました), where a place stays where it happens (역에서 내리세요 駅で降りてください).
void FitDistanceFrom(TSegment* s) {
  static const std::string at = k2j::Ks("에서"), near = k2j::Ks(" 가깝 멀 "),
                           getOff = k2j::Ks("내리"),
                           vehicles = k2j::Ks(" 버스 차 택시 기차 지하철 전철 비행기 배 자동차 ");
  static const std::string from = k2j::Sjis("から");
  if (s->JosaWord == nullptr || s->JosaWord->GetS() != at || s->PredicateWord != nullptr) return;
  const TSegment* next = NextWord(s);
  if (next == nullptr || next->PredicateWord == nullptr) return;
  const std::string& stem = next->PredicateWord->GetS();
  const bool fromVehicle = stem == getOff && s->SenseWord != nullptr &&
                           Listed(vehicles, s->SenseWord->GetS());
  if (!Listed(near, stem) && !fromVehicle) return;
  s->JosaWord->SetD(from);
  s->JosaWord->SetT(std::string());
  s->JosaWord->SetRuleNumber(0);
}

// A 하 verb whose Japanese is transitive where the Korean serves both: with a subject and no
// object before it in the sentence, its intransitive partner (회의가 시작해요 会議が始まります,
// beside 일을 시작해요 仕事を始めます).
void FitIntransitiveToSubject(TSegment* verb, const ParticlesBefore& before) {
  struct FitTexts {
    std::string start = k2j::Ks("시작하");
    std::string starts = k2j::Sjis("始まる");
  };
  static const FitTexts t;
  if (verb->PredicateWord == nullptr || verb->PredicateWord->GetS() != t.start ||
      verb->SenseWord != nullptr)
    return;
  if (before.subject && !before.object) verb->PredicateWord->SetD(t.starts);
}

void ParticlesBefore::Pass(const TSegment* s) {
  // A predicate passed ends the clause the honorific subject belongs to (어머니께서 오시면
  // 전화하세요: the request is the listener's). The subject with 이/가 ends with it too (비가 와서
  // 우리는 집에 있었다: the rain is not what stayed home); a person or an animal stays the one
  // the next clause speaks of while it names none (친구가 와서 같이 집에 있었다).
  if (s->PredicateWord != nullptr) {
    honorificSubject = false;
    if (livingSubject >= 0) livingEarlier = livingSubject;
    livingSubject = -1;
  }
  // A pronoun said with its particle as one phrase (저는, 제가) or 아무도 / 누구도 (nobody, said
  // before 없다) stands for a person; so does a person with 도 where the clause names no subject
  // (친구도 집에 있어요).
  struct PersonPhrases {
    std::string topics[2] = {k2j::Ks("저는"), k2j::Ks("나는")};
    std::string subjects[4] = {k2j::Ks("제가"), k2j::Ks("내가"), k2j::Ks("저도"), k2j::Ks("나도")};
    std::string nobody[2] = {k2j::Ks("아무도"), k2j::Ks("누구도")};
    std::string also = k2j::Ks("도");
  };
  static const PersonPhrases pp;
  const TSenseWord* w = s->PredicateWord == nullptr ? s->SenseWord : nullptr;
  if (s->JosaWord == nullptr) {
    if (w == nullptr) return;
    // Each is two or three syllables, told by its text as written.
    const std::string& said = s->Text;
    if (said.size() != 4 && said.size() != 6) return;
    if (std::ranges::find(pp.topics, said) != std::end(pp.topics)) livingTopic = 1;
    else if (std::ranges::find(pp.subjects, said) != std::end(pp.subjects)) livingSubject = 1;
    else if (livingSubject < 0 && std::ranges::find(pp.nobody, said) != std::end(pp.nobody))
      livingSubject = 1;
    return;
  }
  // A thing with 도 is the subject the same way (수영장도 호텔에 있어요: the pool is there), a
  // time with it is not (오늘도 집에 있어요).
  if (w != nullptr && livingSubject < 0 && s->JosaWord->GetS() == pp.also) {
    const std::string& m = w->GetM();
    if (m.find("VHn") != std::string::npos || m.find("VAm") != std::string::npos)
      livingSubject = 1;
    else if (m.find("UMe") == std::string::npos)
      livingSubject = 0;
  }
  // The tag is read by its characters: KJ1.. a subject's particle, KJ2.. an object's, KJ11 and
  // KJ12 the subject's 이/가, KJ61 and KJ62 the topic's 은/는.
  const std::string& p = s->JosaWord->GetP();
  const bool kj = p.size() >= 3 && p[0] == 'K' && p[1] == 'J';
  object = object || (kj && p[2] == '2');
  subject = subject || (kj && p[2] == '1');
  // 께서 (KJ10) and 께서는 (KJ60): the honorific subject and topic.
  honorificSubject = honorificSubject || (kj && p.size() == 4 && p[3] == '0' && (p[2] == '1' || p[2] == '6'));
  const bool pair = kj && p.size() == 4 && (p[3] == '1' || p[3] == '2');
  const bool subjectParticle = pair && p[2] == '1', topicParticle = pair && p[2] == '6';
  if (!subjectParticle && !topicParticle) return;
  // Whether the noun names a person or an animal is asked only of a subject or a topic.
  const bool living = s->SenseWord != nullptr && s->PredicateWord == nullptr &&
                      (s->SenseWord->GetM().find("VHn") != std::string::npos ||
                       s->SenseWord->GetM().find("VAm") != std::string::npos);
  if (subjectParticle) livingSubject = living ? 1 : 0;
  // A time with the topic's particle (어제는, 오늘은) sets the scene, not who or what is there.
  const bool time = s->SenseWord != nullptr && s->SenseWord->GetM().find("UMe") != std::string::npos;
  if (topicParticle && !time) livingTopic = living ? 1 : 0;
}

// A place where people stay with 에 right before `verb`, past the adverbs between them (집에
// 있었어요, 회사에 계속 있어요).
bool AtPlaceOfStaying(TSegment* verb, const std::string& places, const std::string& at) {
  TSegment* noun = PreviousWord(verb);
  while (noun != nullptr && noun->SenseWord != nullptr && noun->JosaWord == nullptr &&
         noun->PredicateWord == nullptr && HasPrefix(noun->SenseWord->GetP(), "KC"))
    noun = PreviousWord(noun);
  return noun != nullptr && noun->SenseWord != nullptr && noun->PredicateWord == nullptr &&
         noun->JosaWord != nullptr && noun->JosaWord->GetS() == at &&
         Listed(places, noun->SenseWord->GetS());
}

// 있다 of a person or an animal is いる (어머니는 집에 있어요 母は家にいます, 고양이가 의자 위에
// 있어요 猫が椅子の上にいます), of a thing ある, and 없다 is いない and ない the same way: by
// the subject with 이/가 of the clause where there is one (저는 시간이 있어요 私は時間があります),
// else by the topic with 은/는; a clause with neither that says it of a place where people
// stay speaks of the speaker or the one talked of (비가 와서 집에 있었어요 家にいました, where
// 책상 위에 있어요 stays あります); else a living subject of the clause before decides.
void FitBeingOfTheLiving(TSegment* verb, const ParticlesBefore& before) {
  struct BeingTexts {
    std::string be = k2j::Ks("있"), notBe = k2j::Ks("없");
    std::string aru = k2j::Sjis("ある"), iru = k2j::Sjis("いる");
    std::string nai = k2j::Sjis("ない"), inai = k2j::Sjis("いない");
    std::string at = k2j::Ks("에");
    std::string places = k2j::Ks(" 집 회사 학교 사무실 방 병원 도서관 교실 기숙사 호텔 식당 "
                                 "카페 공원 공항 회의실 고향 ");
  };
  static const BeingTexts t;
  if (verb->PredicateWord == nullptr || verb->SenseWord != nullptr) return;
  const std::string& stem = verb->PredicateWord->GetS();
  const std::string& said = verb->PredicateWord->GetD();
  const std::string* living = nullptr;
  if (stem == t.be && said == t.aru) living = &t.iru;
  else if (stem == t.notBe && said == t.nai) living = &t.inai;
  if (living == nullptr) return;
  const int subject = before.livingSubject >= 0 ? before.livingSubject
                      : before.livingTopic >= 0 ? before.livingTopic
                      : AtPlaceOfStaying(verb, t.places, t.at) ? 1
                                                : before.livingEarlier;
  if (subject == 1) verb->PredicateWord->SetD(*living);
}

// -세요 after a subject or topic with the honorific 께서 tells what that person does, never
// asks the listener (어머니께서 요리를 하세요 母が料理をします, not してください): the request's
// て-form with ください becomes the polite statement. A favour given (주세요) is left to the
// request's own handling.
void FitHonorificStatement(TSegment* verb, const ParticlesBefore& before) {
  static const std::string seyo = k2j::Ks("세요"), give = k2j::Ks("주세요");
  static const std::string request = k2j::Sjis("hください"), statement = k2j::Sjis("kます");
  if (!before.honorificSubject || verb->EndingWord == nullptr || verb->PredicateWord == nullptr ||
      verb->EndingWord->GetS() != seyo || verb->EndingWord->GetD() != request ||
      verb->Text.ends_with(give))
    return;
  verb->EndingWord->SetD(statement);
}

// 드세요 (드시다, the honorific of eating and drinking, + 어요) with no subject before it and no
// question after it offers the food: 召し上がってください (커피 드세요, 어서 드세요); with a subject
// it tells what that person does (할머니가 진지를 드세요 召し上がります), and 뭐 드세요? asks.
void FitEatingRequest(TSegment* verb, const ParticlesBefore& before) {
  static const std::string eat = k2j::Ks("드시"), form = k2j::Ks("드세요");
  static const std::string request = k2j::Sjis("hください"), statement = k2j::Sjis("kます");
  if (before.subject || before.honorificSubject || verb->EndingWord == nullptr ||
      verb->PredicateWord == nullptr || verb->PredicateWord->GetS() != eat ||
      !verb->Text.ends_with(form) || verb->EndingWord->GetD() != statement)
    return;
  const TSegment* after = verb->Next;
  if (after != nullptr && after->FirstWord != nullptr && after->FirstWord->GetG() == "KAJ3")
    return;  // a question
  verb->EndingWord->SetD(request);
}

// The noun before a verb with its particle: the reading before it, past the adverbs between
// them (잠을 잘 못 자다).
TSegment* NounPastAdverbs(TSegment* verb) {
  TSegment* s = verb->PrevSegment();
  while (s != nullptr && s->SenseWord != nullptr && s->JosaWord == nullptr &&
         s->PredicateWord == nullptr && HasPrefix(s->SenseWord->GetP(), "KC"))
    s = s->PrevSegment();
  return s;
}

// Set phrases of a noun, its particle and a verb that Japanese says otherwise: 길을 잃다 (lose
// one's way) is 道に迷う; 잠을 자다 (sleep a sleep) is the verb alone, 眠る, the object unsaid;
// 감기에 걸리다 (be caught by a cold) is 風邪をひく; 키가 크다 (the height is big) is 背が高い;
// 마음에 들다 (enter the heart) is 気に入る; 목이 마르다 is のどが渇く; 휴가를 내다 is 休暇を取る;
// 커튼을 치다 is カーテンを引く; 라면을 끓이다 is ラーメンを作る; 밥을 하다 is ご飯を炊く; 살을 빼다
// (take the flesh off) is 痩せる and 살이 찌다 太る, the noun unsaid; 택시를 잡다 is タクシーを拾う;
// 카드로 계산하다 (reckon by card) is カードで払う, so 현금으로; 전원을 끄다/켜다 (the power)
// is 電源を切る/入れる; 압축을 풀다 is 圧縮を解除する, 용지가 걸리다 (of a printer) 用紙が詰まる; and the everyday sayings whose noun or verb has several senses
// (전화를 받다 電話に出る, 나이를 먹다 年を取る, 장을 보다 買い物をする, 공을 차다 ボールを蹴る).
// And a part of the day eaten, made or made ready is the meal of that time (저녁을 먹다
// 晩ご飯を食べる, 아침을 만들다 朝ご飯を作る).
void FitPhraseIdiom(TSegment* verb, const TSegment* noun) {
  static constexpr std::size_t kNoSaying = static_cast<std::size_t>(-1);  // a meal's place
  struct Idiom {
    std::string noun, particles, stem, particle, japanese;  // particles: empty for 을/를
    bool nounUnsaid = false;
    std::string nounJapanese;  // the noun said otherwise, or empty
  };
  struct Meal {
    std::string noun, japanese;
  };
  static const Idiom idioms[] = {
      {k2j::Ks("길"), std::string(), k2j::Ks("잃"), k2j::Sjis("に"), k2j::Sjis("迷う")},
      {k2j::Ks("잠"), std::string(), k2j::Ks("자"), std::string(), k2j::Sjis("眠る"), true},
      {k2j::Ks("감기"), k2j::Ks(" 에 "), k2j::Ks("걸리"), k2j::Sjis("を"), k2j::Sjis("ひく")},
      {k2j::Ks("키"), k2j::Ks(" 이 가 "), k2j::Ks("크"), k2j::Sjis("が"), k2j::Sjis("高い")},
      {k2j::Ks("마음"), k2j::Ks(" 에 "), k2j::Ks("들"), k2j::Sjis("に"), k2j::Sjis("入る"), false,
       k2j::Sjis("気")},
      {k2j::Ks("목"), k2j::Ks(" 이 가 "), k2j::Ks("마르"), k2j::Sjis("が"), k2j::Sjis("渇く")},
      {k2j::Ks("휴가"), std::string(), k2j::Ks("내"), k2j::Sjis("を"), k2j::Sjis("取る")},
      {k2j::Ks("커튼"), std::string(), k2j::Ks("치"), k2j::Sjis("を"), k2j::Sjis("引く")},
      {k2j::Ks("라면"), std::string(), k2j::Ks("끓이"), k2j::Sjis("を"), k2j::Sjis("作る")},
      {k2j::Ks("밥"), std::string(), k2j::Ks("하"), k2j::Sjis("を"), k2j::Sjis("炊く")},
      {k2j::Ks("살"), std::string(), k2j::Ks("빼"), std::string(), k2j::Sjis("痩せる"), true},
      {k2j::Ks("살"), k2j::Ks(" 이 가 "), k2j::Ks("찌"), std::string(), k2j::Sjis("太る"), true},
      {k2j::Ks("택시"), std::string(), k2j::Ks("잡"), k2j::Sjis("を"), k2j::Sjis("拾う")},
      {k2j::Ks("카드"), k2j::Ks(" 로 "), k2j::Ks("계산하"), k2j::Sjis("で"), k2j::Sjis("払う")},
      {k2j::Ks("현금"), k2j::Ks(" 으로 "), k2j::Ks("계산하"), k2j::Sjis("で"), k2j::Sjis("払う")},
      {k2j::Ks("전원"), std::string(), k2j::Ks("끄"), k2j::Sjis("を"), k2j::Sjis("切る"), false,
       k2j::Sjis("電源")},
      {k2j::Ks("전원"), std::string(), k2j::Ks("켜"), k2j::Sjis("を"), k2j::Sjis("入れる"), false,
       k2j::Sjis("電源")},
      {k2j::Ks("압축"), std::string(), k2j::Ks("풀"), k2j::Sjis("を"), k2j::Sjis("解除する")},
      {k2j::Ks("용지"), k2j::Ks(" 이 가 "), k2j::Ks("걸리"), k2j::Sjis("が"), k2j::Sjis("詰まる")},
      {k2j::Ks("종이"), k2j::Ks(" 이 가 "), k2j::Ks("걸리"), k2j::Sjis("が"), k2j::Sjis("詰まる")},
      // Everyday sayings of a noun and a verb of several senses
      {k2j::Ks("사과"), std::string(), k2j::Ks("하"), std::string(), k2j::Sjis("謝る"), true},
      {k2j::Ks("전화"), std::string(), k2j::Ks("받"), k2j::Sjis("に"), k2j::Sjis("出る")},
      {k2j::Ks("비"), std::string(), k2j::Ks("맞"), k2j::Sjis("に"), k2j::Sjis("降られる")},
      {k2j::Ks("주사"), std::string(), k2j::Ks("맞"), k2j::Sjis("を"), k2j::Sjis("打ってもらう")},
      {k2j::Ks("사랑"), k2j::Ks(" 에 "), k2j::Ks("빠지"), k2j::Sjis("に"), k2j::Sjis("落ちる"), false,
       k2j::Sjis("恋")},
      {k2j::Ks("살"), k2j::Ks(" 이 가 "), k2j::Ks("빠지"), std::string(), k2j::Sjis("痩せる"), true},
      {k2j::Ks("나이"), std::string(), k2j::Ks("먹"), k2j::Sjis("を"), k2j::Sjis("取る"), false,
       k2j::Sjis("年")},
      {k2j::Ks("나이"), k2j::Ks(" 이 가 "), k2j::Ks("들"), k2j::Sjis("を"), k2j::Sjis("取る"), false,
       k2j::Sjis("年")},
      {k2j::Ks("마음"), std::string(), k2j::Ks("먹"), std::string(), k2j::Sjis("決心する"), true},
      {k2j::Ks("화"), k2j::Ks(" 가 "), k2j::Ks("나"), k2j::Sjis("が"), k2j::Sjis("立つ"), false,
       k2j::Sjis("腹")},
      {k2j::Ks("생각"), k2j::Ks(" 이 "), k2j::Ks("나"), std::string(), k2j::Sjis("思い出す"), true},
      {k2j::Ks("맛"), std::string(), k2j::Ks("보"), std::string(), k2j::Sjis("味見する"), true},
      {k2j::Ks("점"), std::string(), k2j::Ks("보"), std::string(), k2j::Sjis("占ってもらう"), true},
      {k2j::Ks("장"), std::string(), k2j::Ks("보"), k2j::Sjis("を"), k2j::Sjis("する"), false,
       k2j::Sjis("買い物")},
      {k2j::Ks("눈"), std::string(), k2j::Ks("뜨"), k2j::Sjis("を"), k2j::Sjis("開ける"), false,
       k2j::Sjis("目")},
      {k2j::Ks("잠"), k2j::Ks(" 이 "), k2j::Ks("깨"), k2j::Sjis("が"), k2j::Sjis("覚める"), false,
       k2j::Sjis("目")},
      {k2j::Ks("냄새"), std::string(), k2j::Ks("맡"), k2j::Sjis("を"), k2j::Sjis("嗅ぐ")},
      {k2j::Ks("코"), std::string(), k2j::Ks("풀"), k2j::Sjis("を"), k2j::Sjis("かむ")},
      {k2j::Ks("폐"), std::string(), k2j::Ks("끼치"), k2j::Sjis("を"), k2j::Sjis("かける"), false,
       k2j::Sjis("迷惑")},
      {k2j::Ks("영향"), std::string(), k2j::Ks("미치"), k2j::Sjis("を"), k2j::Sjis("及ぼす")},
      {k2j::Ks("결정"), std::string(), k2j::Ks("내리"), k2j::Sjis("を"), k2j::Sjis("下す")},
      {k2j::Ks("도장"), std::string(), k2j::Ks("찍"), k2j::Sjis("を"), k2j::Sjis("押す"), false,
       k2j::Sjis("はんこ")},
      {k2j::Ks("안개"), k2j::Ks(" 가 "), k2j::Ks("끼"), k2j::Sjis("が"), k2j::Sjis("かかる"), false,
       k2j::Sjis("霧")},
      {k2j::Ks("상"), std::string(), k2j::Ks("차리"), k2j::Sjis("を"), k2j::Sjis("整える"), false,
       k2j::Sjis("食卓")},
      {k2j::Ks("돈"), k2j::Ks(" 이 "), k2j::Ks("떨어지"), k2j::Sjis("が"), k2j::Sjis("なくなる")},
      {k2j::Ks("고개"), std::string(), k2j::Ks("숙이"), k2j::Sjis("を"), k2j::Sjis("下げる"), false,
       k2j::Sjis("頭")},
      {k2j::Ks("고개"), std::string(), k2j::Ks("넘"), k2j::Sjis("を"), k2j::Sjis("越える"), false,
       k2j::Sjis("峠")},
      {k2j::Ks("커피"), std::string(), k2j::Ks("타"), k2j::Sjis("を"), k2j::Sjis("入れる")},
      {k2j::Ks("음악"), std::string(), k2j::Ks("틀"), k2j::Sjis("を"), k2j::Sjis("かける")},
      {k2j::Ks("계획"), std::string(), k2j::Ks("짜"), k2j::Sjis("を"), k2j::Sjis("立てる")},
      {k2j::Ks("계획"), std::string(), k2j::Ks("세우"), k2j::Sjis("を"), k2j::Sjis("立てる")},
      {k2j::Ks("짐"), std::string(), k2j::Ks("싸"), k2j::Sjis("を"), k2j::Sjis("まとめる")},
      {k2j::Ks("시계"), std::string(), k2j::Ks("차"), k2j::Sjis("を"), k2j::Sjis("つける")},
      {k2j::Ks("공"), std::string(), k2j::Ks("차"), k2j::Sjis("を"), k2j::Sjis("蹴る"), false,
       k2j::Sjis("ボール")},
      {k2j::Ks("공"), std::string(), k2j::Ks("던지"), k2j::Sjis("を"), k2j::Sjis("投げる"), false,
       k2j::Sjis("ボール")},
      {k2j::Ks("회의"), std::string(), k2j::Ks("열"), k2j::Sjis("を"), k2j::Sjis("開く")},
      {k2j::Ks("땅"), k2j::Ks(" 에 "), k2j::Ks("묻"), k2j::Sjis("に"), k2j::Sjis("埋める"), false,
       k2j::Sjis("地面")},
      {k2j::Ks("길"), std::string(), k2j::Ks("물"), k2j::Sjis("を"), k2j::Sjis("聞く")},
      {k2j::Ks("머리"), std::string(), k2j::Ks("기르"), k2j::Sjis("を"), k2j::Sjis("伸ばす"), false,
       k2j::Sjis("髪")},
      {k2j::Ks("사진"), std::string(), k2j::Ks("올리"), k2j::Sjis("を"), k2j::Sjis("アップする")},
      {k2j::Ks("김"), std::string(), k2j::Ks("먹"), k2j::Sjis("を"), k2j::Sjis("食べる"), false,
       k2j::Sjis("海苔")},
      {k2j::Ks("국"), std::string(), k2j::Ks("끓이"), k2j::Sjis("を"), k2j::Sjis("作る")},
      {k2j::Ks("부채"), std::string(), k2j::Ks("부치"), k2j::Sjis("で"), k2j::Sjis("あおぐ"), false,
       k2j::Sjis("扇子")},
      {k2j::Ks("잠"), k2j::Ks(" 이 "), k2j::Ks("들"), std::string(), k2j::Sjis("眠る"), true},
      {k2j::Ks("손"), std::string(), k2j::Ks("들"), k2j::Sjis("を"), k2j::Sjis("挙げる")},
      {k2j::Ks("손"), std::string(), k2j::Ks("대"), k2j::Sjis("を"), k2j::Sjis("触れる")},
      {k2j::Ks("시간"), std::string(), k2j::Ks("내"), k2j::Sjis("を"), k2j::Sjis("作る")},
      {k2j::Ks("주사"), std::string(), k2j::Ks("놓"), k2j::Sjis("を"), k2j::Sjis("する")},
      {k2j::Ks("시험"), k2j::Ks(" 에 "), k2j::Ks("붙"), k2j::Sjis("に"), k2j::Sjis("受かる")},
      {k2j::Ks("월급"), std::string(), k2j::Ks("타"), k2j::Sjis("を"), k2j::Sjis("もらう")},
      {k2j::Ks("이"), std::string(), k2j::Ks("뽑"), k2j::Sjis("を"), k2j::Sjis("抜く"), false,
       k2j::Sjis("歯")},
      {k2j::Ks("밥"), std::string(), k2j::Ks("짓"), k2j::Sjis("を"), k2j::Sjis("炊く")},
      {k2j::Ks("이름"), std::string(), k2j::Ks("짓"), k2j::Sjis("を"), k2j::Sjis("つける")},
      {k2j::Ks("날씨"), k2j::Ks(" 가 "), k2j::Ks("풀리"), k2j::Sjis("が"), k2j::Sjis("暖かくなる")},
      {k2j::Ks("말"), k2j::Ks(" 이 "), k2j::Ks("통하"), k2j::Sjis("が"), k2j::Sjis("通じる"), false,
       k2j::Sjis("話")},
      {k2j::Ks("모기"), k2j::Ks(" 가 "), k2j::Ks("물"), k2j::Sjis("に"), k2j::Sjis("刺される"), false,
       k2j::Sjis("蚊")},
      {k2j::Ks("머리"), k2j::Ks(" 가 "), k2j::Ks("빠지"), k2j::Sjis("が"), k2j::Sjis("抜ける"), false,
       k2j::Sjis("髪")},
      {k2j::Ks("문제"), k2j::Ks(" 가 "), k2j::Ks("생기"), k2j::Sjis("が"), k2j::Sjis("起きる")},
      {k2j::Ks("화"), std::string(), k2j::Ks("내"), std::string(), k2j::Sjis("怒る"), true},
      {k2j::Ks("버스"), std::string(), k2j::Ks("놓치"), k2j::Sjis("に"), k2j::Sjis("乗り遅れる")},
      {k2j::Ks("기차"), std::string(), k2j::Ks("놓치"), k2j::Sjis("に"), k2j::Sjis("乗り遅れる")},
      {k2j::Ks("짐"), std::string(), k2j::Ks("풀"), k2j::Sjis("を"), k2j::Sjis("ほどく")},
      {k2j::Ks("목"), k2j::Ks(" 이 "), k2j::Ks("쉬"), k2j::Sjis("が"), k2j::Sjis("かれる"), false,
       k2j::Sjis("声")},
      {k2j::Ks("밤"), std::string(), k2j::Ks("새"), std::string(), k2j::Sjis("徹夜する"), true},
      {k2j::Ks("가슴"), k2j::Ks(" 이 "), k2j::Ks("뛰"), k2j::Sjis("が"), k2j::Sjis("どきどきする")},
      {k2j::Ks("사전"), std::string(), k2j::Ks("찾"), k2j::Sjis("を"), k2j::Sjis("引く")},
  };
  static const Meal meals[] = {
      {k2j::Ks("아침"), k2j::Sjis("朝ご飯")},
      {k2j::Ks("점심"), k2j::Sjis("昼ご飯")},
      {k2j::Ks("저녁"), k2j::Sjis("晩ご飯")},
  };
  static const std::string eating = k2j::Ks(" 먹 만들 준비하 드시 차리 해먹 ");
  if (verb->PredicateWord == nullptr || noun == nullptr || noun->SenseWord == nullptr ||
      noun->PredicateWord != nullptr)
    return;
  const std::string& word = noun->SenseWord->GetS();
  // Most nouns are none of those above: nothing more to look at. Each of them is one or two
  // syllables, and is looked for as one number among them, sorted, with the sayings it begins.
  struct Nouns {
    std::vector<std::pair<std::uint64_t, std::size_t>> packed;  // noun, saying (or kNoSaying)
    Nouns() {
      for (std::size_t k = 0; k < std::size(idioms); ++k)
        packed.emplace_back(PackedWord(idioms[k].noun), k);
      for (const Meal& m : meals) packed.emplace_back(PackedWord(m.noun), kNoSaying);
      std::sort(packed.begin(), packed.end());
    }
  };
  static const Nouns nouns;
  const std::uint64_t packedWord = PackedWord(word);
  if (packedWord == 0) return;
  const auto [first, last] = std::equal_range(
      nouns.packed.begin(), nouns.packed.end(), std::make_pair(packedWord, std::size_t{0}),
      [](const auto& a, const auto& b) { return a.first < b.first; });
  if (first == last) return;
  const std::string& stem = verb->PredicateWord->GetS();
  if (noun->JosaWord == nullptr) {
    // A meal eaten, said without its particle (점심 먹을래요?), takes を in Japanese (昼ご飯を).
    static const std::string wo = k2j::Sjis("を");
    if (noun->Next != verb || !Listed(eating, stem)) return;
    for (const Meal& m : meals)
      if (word == m.noun) noun->SenseWord->SetD(m.japanese + wo);
    return;
  }
  const bool object = EndsWithObjectParticle(noun);
  const std::string& particle = noun->JosaWord->GetS();
  // A verb negated by 안 or 못 written before it (잠을 못 자다) keeps the negation its
  // Japanese carries after the verb.
  static const std::string an = k2j::Ks("안"), mot = k2j::Ks("못");
  static const std::string anD = k2j::Sjis("iない"), motD = k2j::Sjis("eない");
  const std::string prefix = k2j::SyllableAt(stem, 0);
  const bool negated = (prefix == an || prefix == mot) && stem.size() > 2;
  for (auto at = first; at != last; ++at) {
    if (at->second == kNoSaying) continue;
    const Idiom& i = idioms[at->second];
    const bool particleFits = i.particles.empty() ? object : Listed(i.particles, particle);
    if (word != i.noun || !particleFits ||
        (stem != i.stem && !(negated && stem.compare(2, std::string::npos, i.stem) == 0)))
      continue;
    noun->JosaWord->SetD(i.particle);
    // The particle is settled: the sense rules leave it alone.
    noun->JosaWord->SetT(std::string());
    noun->JosaWord->SetRuleNumber(0);
    if (i.nounUnsaid) noun->SenseWord->SetD(std::string());
    if (!i.nounJapanese.empty()) noun->SenseWord->SetD(i.nounJapanese);
    verb->PredicateWord->SetD(i.japanese +
                              (stem == i.stem ? std::string() : prefix == an ? anD : motD));
  }
  if (!object || !Listed(eating, stem)) return;
  for (const Meal& m : meals)
    if (word == m.noun) noun->SenseWord->SetD(m.japanese);
}

namespace {

// Whether a Korean word comes after s, past the blanks (marks and numbers end the phrase).
bool WordFollows(const TSegment* s) {
  const TSegment* w = NextWord(const_cast<TSegment*>(s));
  if (w == nullptr) return false;
  const std::string& text = w->PredicateWord != nullptr ? w->PredicateWord->GetS()
                            : w->SenseWord != nullptr   ? w->SenseWord->GetS()
                                                        : std::string();
  // KS X 1001 writes the Hangul syllables with lead bytes 0xB0 to 0xC8.
  return !text.empty() && static_cast<unsigned char>(text[0]) >= 0xB0 &&
         static_cast<unsigned char>(text[0]) <= 0xC8;
}

}  // namespace

// 다음 (the next), 이전 (the previous) and 현재 (the current) standing before a noun are 次の,
// 前の and 現在の (다음 역 次の駅, 이전 페이지 前のページ, 현재 문서 現在の文書); 현재 keeps the
// compounds Japanese makes of it (현재 위치 現在位置, 현재 시각 現在時刻).
void FitNextBeforeNoun(TSegment* s, const TSegment* next) {
  struct FitTexts {
    std::string words[3] = {k2j::Ks("다음"), k2j::Ks("이전"), k2j::Ks("현재")};
    std::string japanese[3] = {k2j::Sjis("次の"), k2j::Sjis("前の"), k2j::Sjis("現在の")};
    std::string compounds = k2j::Ks(" 위치 시각 시간 시점 ");
    std::string caseParticles = k2j::Ks(" 을 를 이 가 은 는 의 도 ");
  };
  static const FitTexts t;
  if (s->SenseWord == nullptr || s->JosaWord != nullptr || s->PredicateWord != nullptr ||
      next == nullptr || next->SenseWord == nullptr || next->PredicateWord != nullptr ||
      s->SenseWord->GetCompound() != 0)
    return;
  const std::string& word = s->SenseWord->GetS();
  for (int i = 0; i < 3; ++i) {
    if (word != t.words[i]) continue;
    // 현재 is also the adverb "now" (현재 진행 중, 현재 서울에 산다): it is the current one only
    // where its noun is a subject, object or topic, or ends the phrase (현재 문서를 닫습니다,
    // 현재 사용자).
    if (i == 2 && (Listed(t.compounds, next->SenseWord->GetS()) ||
                   (next->JosaWord != nullptr ? !Listed(t.caseParticles, next->JosaWord->GetS())
                                              : WordFollows(next))))
      return;
    s->SenseWord->SetD(t.japanese[i]);
    return;
  }
}

// A day or a week named before a thing that happens in it, the topic, object or place of the
// sentence, is that thing's time, joined with の (내일 회의는 明日の会議は, 다음 주 일정을
// 来週の日程を); before the subject of being or of a state it tells when (내일 회의가 있다
// 明日会議がある), as before any other noun (어제 책을 샀다 昨日本を買った).
void FitTimeBeforeEvent(TSegment* s, const TSegment* next) {
  struct FitTexts {
    std::string days = k2j::Ks(
        " 오늘 내일 어제 모레 그저께 다음주 이번주 지난주 다음달 이번달 지난달 올해 내년 작년 "
        "오늘아침 오늘저녁 오늘밤 내일아침 내일저녁 어제아침 어제저녁 ");
    std::string events = k2j::Ks(
        " 회의 일정 약속 수업 메뉴 계획 시험 뉴스 모임 행사 경기 예정 스케줄 발표 출장 여행 "
        "강의 회식 점심 신문 예약 업무 공연 파티 방송 날씨 ");
    std::string subject = k2j::Ks(" 이 가 ");
    std::string no = k2j::Sjis("の");
    std::vector<std::uint16_t> dayHeads = HeadsOf(days);
    std::vector<std::uint16_t> eventHeads = HeadsOf(events);
  };
  static const FitTexts t;
  // Most nouns begin with none of the days' first syllables, and most nouns after them with
  // none of the events': the lists are searched only then.
  const std::string& word = s->SenseWord->GetS();
  const std::string& after = next->SenseWord->GetS();
  if (!BeginsWithOneOf(t.dayHeads, word) || !BeginsWithOneOf(t.eventHeads, after) ||
      (next->JosaWord != nullptr && Listed(t.subject, next->JosaWord->GetS())) ||
      !Listed(t.days, word) || !Listed(t.events, after))
    return;
  const std::string& d = s->SenseWord->GetD();
  if (!d.empty() && !d.ends_with(t.no)) s->SenseWord->SetD(d + t.no);
}

// A person named before a thing of theirs owns it: の joins them in Japanese (친구 생일
// 友達の誕生日, 그 사람 전화번호 その人の電話番号), where Korean sets the two side by side.
void FitOwnerBeforeNoun(TSegment* s, const TSegment* next) {
  struct FitTexts {
    std::string owned = k2j::Ks(
        " 생일 전화번호 이름 집 선물 가방 방 사진 얼굴 가족 부모님 차 책 휴대폰 핸드폰 주소 "
        "이메일 결혼식 댁 ");
    std::string no = k2j::Sjis("の");
  };
  static const FitTexts t;
  if (s->SenseWord->GetCompound() != 0 || !s->SenseWord->GetP().starts_with("KA10") ||
      s->SenseWord->GetM().find("VHn") == std::string::npos ||
      !Listed(t.owned, next->SenseWord->GetS()))
    return;
  const std::string& d = s->SenseWord->GetD();
  if (!d.empty() && !d.ends_with(t.no)) s->SenseWord->SetD(d + t.no);
}

// A person right before 거 or 것 (the thing, with its particle or the copula) owns it: the
// person takes の and the thing is もの (이거 누구 거야? これ誰のものなの？, 제 것입니다
// 私のものです, 친구 것이에요 友達のものです), where the sense rules read 것 as こと.
void FitOwnerOfTheThing(TSegment* s, TSegment* next) {
  struct FitTexts {
    std::string things = k2j::Ks(" 거 것 "), no = k2j::Sjis("の"), thing = k2j::Sjis("もの");
  };
  static const FitTexts t;
  if (next == nullptr || s->SenseWord == nullptr || s->JosaWord != nullptr ||
      s->PredicateWord != nullptr || next->SenseWord == nullptr ||
      next->SenseWord->GetS().size() != 2 || !Listed(t.things, next->SenseWord->GetS()))
    return;
  const TSenseWord* owner = s->SenseWord;
  if (owner->GetCompound() != 0 || owner->GetM().find("VHn") == std::string::npos ||
      !(owner->GetP().starts_with("KA10") || owner->GetP().starts_with("KA11")))
    return;
  const std::string& d = owner->GetD();
  if (d.empty()) return;
  if (!d.ends_with(t.no)) s->SenseWord->SetD(d + t.no);
  next->SenseWord->SetD(t.thing);
}

// 근처 (the neighbourhood) of a noun before it is that noun's: の近く (회사 근처에 会社の近くに);
// standing bare before a noun it places that noun: 近くの (근처 편의점 近くのコンビニ).
void FitNearby(TSegment* s, const TSegment* prev, const TSegment* next) {
  struct FitTexts {
    std::string nearby = k2j::Ks("근처"), near = k2j::Sjis("近く"), no = k2j::Sjis("の");
  };
  static const FitTexts t;
  if (s->SenseWord == nullptr || s->PredicateWord != nullptr || s->SenseWord->GetS() != t.nearby ||
      s->SenseWord->GetD() != t.near)
    return;
  const bool ownerBefore = prev != nullptr && prev->SenseWord != nullptr && prev->JosaWord == nullptr &&
                           prev->PredicateWord == nullptr && prev->SenseWord->GetP().starts_with("KA1") &&
                           !k2j::HasNoHangulSyllable(prev->Text);
  std::string d = t.near;
  if (ownerBefore) d = t.no + d;
  if (s->JosaWord == nullptr && next != nullptr && next->SenseWord != nullptr &&
      next->PredicateWord == nullptr)
    d += t.no;
  s->SenseWord->SetD(d);
}

// A noun said without its particle before 좀 and a verb (물 좀 주세요, 창문 좀 열어 주세요) is
// the verb's object, を in Japanese (水をちょっとください, 窓をちょっと開けてください); before
// 있다 or 없다 it is what there is, が (시간 좀 있어요? 時間がちょっとありますか？).
void FitParticleBeforeALittle(TSegment* s, TSegment* next) {
  struct FitTexts {
    std::string little = k2j::Ks("좀"), be = k2j::Ks(" 있 없 "), give = k2j::Ks("주");
    std::string wo = k2j::Sjis("を"), ga = k2j::Sjis("が");
    // A phrase of a pronoun and its particle (저한테 私に, 저에게) has its particle already
    std::string toPerson[2] = {k2j::Ks("한테"), k2j::Ks("에게")};
  };
  static const FitTexts t;
  if (next->JosaWord != nullptr || next->SenseWord->GetS() != t.little ||
      !s->SenseWord->GetP().starts_with("KA10"))
    return;
  TSegment* verb = next->NextSegment();
  // The verb may be read as a set phrase (주세요 ください).
  const bool give = verb != nullptr && verb->PredicateWord == nullptr && verb->SenseWord != nullptr &&
                    verb->SenseWord->GetS().starts_with(t.give);
  if (verb == nullptr || (verb->PredicateWord == nullptr && !give)) return;
  const std::string& d = s->SenseWord->GetD();
  if (d.empty() || d.ends_with(t.wo) || d.ends_with(t.ga)) return;
  for (const std::string& p : t.toPerson)
    if (s->SenseWord->GetS().ends_with(p)) return;
  const bool be = verb->PredicateWord != nullptr && Listed(t.be, verb->PredicateWord->GetS());
  // A time before 좀 tells when (내일 좀 와 주세요 明日ちょっと来てください).
  if (!be && s->SenseWord->GetM().find("UMe") != std::string::npos) return;
  s->SenseWord->SetD(d + (be ? t.ga : t.wo));
}

// A question word said as the predicate asks about a thing already named: that thing is the
// topic in Japanese, は, not the が of its Korean 이/가 (취미가 뭐예요? 趣味は何ですか？, 화장실이
// 어디예요? トイレはどこですか？). A question word that is itself the subject keeps が (누가
// 왔어요? 誰が来ましたか？).
void FitTopicOfAQuestion(TSegment* question, TSegment* before) {
  struct FitTexts {
    std::string subject = k2j::Ks(" 이 가 ");
    std::string questions = k2j::Ks(" 뭐 무엇 어디 언제 누구 얼마 몇 며칠 "), how = k2j::Ks("몇");
    std::string wa = k2j::Sjis("は");
  };
  static const FitTexts t;
  if (before == nullptr || before->JosaWord == nullptr || before->SenseWord == nullptr ||
      question->SenseWord == nullptr || question->JosaWord != nullptr ||
      !Listed(t.subject, before->JosaWord->GetS()) ||
      !Listed(t.questions, question->SenseWord->GetS()))
    return;
  // The question word, with the counter after 몇 (몇 시), ends the sentence.
  TSegment* after = question->NextSegment();
  if (question->SenseWord->GetS() == t.how && after != nullptr && after->SenseWord != nullptr &&
      after->SenseWord->GetP().starts_with("KA13"))
    after = after->NextSegment();
  for (; after != nullptr; after = after->NextSegment()) {
    if (!k2j::HasNoHangulSyllable(after->Text)) return;
    if (after->Text.find_first_of("?.!") != std::string::npos) break;
  }
  before->JosaWord->SetD(t.wa);
}

// A verb whose Japanese differs when its object is a thing of a program: a file or a window
// is opened with 開く and closed with 閉じる, a door with 開ける and 閉める; a program or a
// machine started again is restarted (再起動する), anything else resumed (勉強を再開する); a
// function is switched on and off (블루투스를 켜다 オンにする), a screen or an account locked
// (ロックする, a door 鍵をかける, the key put on it: 문을 잠그다 ドアに鍵をかける).
void FitVerbToProgramObject(TSegment* verb, const TSegment* object) {
  struct FitTexts {
    std::string objects = k2j::Ks(
        " 파일 폴더 창 문서 프로그램 앱 응용프로그램 링크 탭 메뉴 대화상자 프로젝트 사이트 "
        "웹사이트 페이지 브라우저 터미널 세션 연결 포트 소켓 데이터베이스 저장소 편집기 "
        "이미지 설정 목록 컴퓨터 서버 시스템 서비스 장치 기기 프린터 라우터 ");
    std::string switches = k2j::Ks(" 블루투스 와이파이 알림 기능 옵션 동기화 방화벽 자동저장 ");
    std::string lockable = k2j::Ks(" 화면 계정 ");
    std::string open = k2j::Ks("열"), close = k2j::Ks("닫"), restart = k2j::Ks("다시시작하");
    std::string switchOn = k2j::Ks("켜"), switchOff = k2j::Ks("끄"), lock = k2j::Ks("잠그");
    std::string opens = k2j::Sjis("開く"), closes = k2j::Sjis("閉じる");
    std::string resumes = k2j::Sjis("再開する");
    std::string on = k2j::Sjis("オンにする"), off = k2j::Sjis("オフにする");
    std::string locks = k2j::Sjis("ロックする");
    std::string find = k2j::Ks("찾"), found = k2j::Ks("찾았"), foundJa = k2j::Sjis("見つかる");
    std::string findings = k2j::Ks(" 항목 결과 단어 문자열 바이러스 위협 오류 문제 업데이트 일치 ");
    std::string notFound = k2j::Ks("찾을수없"), notFoundPast = k2j::Ks("찾지못하"), ga = k2j::Sjis("が"), ni = k2j::Sjis("に");
  };
  static const FitTexts t;
  if (verb->PredicateWord == nullptr || !EndsWithObjectParticle(object)) return;
  const std::string& stem = verb->PredicateWord->GetS();
  // What cannot be found is the subject of 見つからない (파일을 찾을 수 없다 ファイルが見つからない,
  // 파일을 찾지 못했다 ファイルが見つからなかった).
  if (stem == t.notFound || stem == t.notFoundPast) {
    object->JosaWord->SetD(t.ga);
    return;
  }
  // What a search reports found has come to light (파일을 찾았습니다 ファイルが見つかりました,
  // where 파일을 찾으세요 stays 探してください): 見つかる, its object the subject.
  if (stem == t.find) {
    const std::string& noun = object->SenseWord != nullptr ? object->SenseWord->GetS() : t.find;
    if (verb->Text.starts_with(t.found) &&
        (EndsInListedNoun(noun, t.objects) || EndsInListedNoun(noun, t.findings))) {
      verb->PredicateWord->SetD(t.foundJa);
      object->JosaWord->SetD(t.ga);
    }
    return;
  }
  // Only these verbs change with their object.
  if (stem != t.open && stem != t.close && stem != t.restart && stem != t.switchOn &&
      stem != t.switchOff && stem != t.lock)
    return;
  // A particle with no noun of its own follows a placeholder or a Latin word: a name the
  // program puts in (%s을 열 수 없습니다), which is a thing of the program too.
  const std::string noun = object->SenseWord != nullptr ? object->SenseWord->GetS() : std::string();
  if ((stem == t.switchOn || stem == t.switchOff) && !noun.empty() &&
      EndsInListedNoun(noun, t.switches)) {
    verb->PredicateWord->SetD(stem == t.switchOn ? t.on : t.off);
    return;
  }
  const bool programThing = noun.empty() || EndsInListedNoun(noun, t.objects);
  if (stem == t.lock && (programThing || EndsInListedNoun(noun, t.lockable))) {
    verb->PredicateWord->SetD(t.locks);
    return;
  }
  if (stem == t.lock) {
    object->JosaWord->SetD(t.ni);
    return;
  }
  if (!programThing) {
    if (stem == t.restart) verb->PredicateWord->SetD(t.resumes);
    return;
  }
  if (stem == t.open) verb->PredicateWord->SetD(t.opens);
  else if (stem == t.close) verb->PredicateWord->SetD(t.closes);
}

// A verb that lost its ㄹ (살다 live, 팔다 sell, 놀다 play) is spelled as another verb (사다 buy,
// 파다 dig, 노다) before 는, ㄴ, ㄴ다, ㅂ니다 and 세요. Before 는 and a place, with no object before
// it, the place is where one lives, sells or plays (사는 곳 住んでいる所, 친구가 사는 집), where an
// object is bought (사과를 사는 곳 りんごを買う所). So does a place with 에 before it, where one
// lives (서울에 사는 회사원 ソウルに住んでいる会社員), not where one buys (시장에서 사는 과일
// 市場で買う果物). In the other forms only 살다 and 팔다 are read so (어디에 가니? does not grind,
// 갈다): after a place with 에 the verb lives there (콜로라도에 산다, 어디에 사세요?), and after
// one with 에서 too where it tells and asks, not where it bids (뉴욕에서 산다 ニューヨークに
// 住んでいる, 에서 said に where one lives; 이 가게에서 판다 この店で売る; 이 가게에서 사세요 stays a
// request to buy); an object before it buys (백화점에서 옷을 산다). Up to an age one lived (백
// 살까지 사셨어요 百歳まで生きました).
void PreferLostLBeforePlace(TSegment*& s, TSegment* prev, const TSegment* next) {
  static const std::string places = k2j::Ks(" 곳 집 동네 나라 도시 마을 지역 아파트 방 "),
                           at = k2j::Ks("에"), in = k2j::Ks("에서"),
                           liveOrSell = k2j::Ks(" 살 팔 "), live = k2j::Ks("살"),
                           until = k2j::Ks("까지"), age = k2j::Ks("살");
  if (s->PredicateWord == nullptr || DropsFinalL(s) || s->EndingWord == nullptr) return;
  const int form = s->EndingWord->GetFormCode();
  const bool placeNoun = prev != nullptr && prev->JosaWord != nullptr && prev->PredicateWord == nullptr;
  bool lives = false, untilAge = false;
  if (form == k2j::kFormAdnominal) {
    if (EndsWithObjectParticle(prev)) return;
    const bool placeAfter = next != nullptr && next->SenseWord != nullptr &&
                            next->PredicateWord == nullptr &&
                            EndsInListedNoun(next->SenseWord->GetS(), places);
    lives = placeAfter || (placeNoun && prev->JosaWord->GetS() == at);
  } else if (placeNoun) {
    // 세요 and 십시오 bid as often as they tell; 시 begins the honorific of both.
    static const std::string honour = k2j::Ks(" 세 셔 셨 시 십 ");
    const bool bids = form == k2j::kFormPoliteRequest || form == k2j::kFormImperative ||
                      form == k2j::kFormPropositive ||
                      Listed(honour, k2j::SyllableAt(s->EndingWord->GetS(), 0));
    const std::string& particle = prev->JosaWord->GetS();
    lives = (particle == at || (particle == in && !bids)) && !ObjectBefore(prev);
    // Up to an age (백 살까지 사셨다) one lived, 生きる.
    untilAge = particle == until && prev->SenseWord != nullptr && prev->SenseWord->GetS() == age;
  }
  if (!lives && !untilAge) return;
  for (TSegment* d = s->Down; d != nullptr; d = d->Down)
    if (DropsFinalL(d) && d->EndingWord != nullptr &&
        (form == k2j::kFormAdnominal ? d->EndingWord->GetFormCode() == k2j::kFormAdnominal
                                     : Listed(liveOrSell, d->PredicateWord->GetS()))) {
      if (placeNoun && prev->JosaWord->GetS() == in && d->PredicateWord->GetS() == live) {
        static const std::string there = k2j::Sjis("に");
        prev->JosaWord->SetD(there);
        prev->JosaWord->SetT(std::string());
        prev->JosaWord->SetRuleNumber(0);
      }
      if (untilAge && d->PredicateWord->GetS() == live) {
        static const std::string lived = k2j::Sjis("生きる");
        d->PredicateWord->SetD(lived);
      }
      TSegment* replaced = s;
      d->AdoptAsHead();
      delete replaced;
      s = d;
      return;
    }
}

namespace {

// Puts the verb reading of the adjective's stem below the head `s` (늦다 遅い and 遅れる) in
// the head's place, the adjective's reading dropped; nothing where the stem has none.
void AdoptVerbOfTheStem(TSegment*& s) {
  for (TSegment* d = s->Down; d != nullptr; d = d->Down)
    if (d->PredicateWord != nullptr && HasPrefix(d->PredicateWord->GetP(), "KD") &&
        d->PredicateWord->GetS() == s->PredicateWord->GetS()) {
      TSegment* replaced = s;
      d->AdoptAsHead();
      delete replaced;
      s = d;
      return;
    }
}

// Makes the sense of `w` whose Japanese is `japanese` (and whose semantic codes hold `code`,
// where one is given) its reading; nothing where it has no such sense.
void TakeSenseSaying(TSenseWord* w, const std::string& japanese, std::string_view code = {}) {
  for (int i = 0; i < w->GetSenseCount(); ++i)
    if (w->GetSense(i).GetD() == japanese &&
        (code.empty() || w->GetSense(i).GetM().find(code) != std::string::npos)) {
      w->SetAll(w->GetSense(i));
      return;
    }
}

}  // namespace

// Before 주다 or 드리다 of a favour (적어 주세요 書いてください) a stem is a verb's: an adjective
// takes no favour, so where the stem has a verb reading too (적다 少ない and 書き留める) the
// verb is read.
void PreferVerbBeforeAFavour(TSegment*& s) {
  static const std::string give = k2j::Ks("주"), giveUp = k2j::Ks("드리"), giveUpPast = k2j::Ks("드려"),
                           giveUpWill = k2j::Ks("드릴");
  if (s->PredicateWord == nullptr || !HasPrefix(s->PredicateWord->GetP(), "KF") || s->Down == nullptr)
    return;
  const TSegment* next = s->NextSegment();
  if (next == nullptr) return;
  const std::string& text = next->GetText();
  if (!text.starts_with(give) && !text.starts_with(giveUp) && !text.starts_with(giveUpPast) &&
      !text.starts_with(giveUpWill))
    return;
  AdoptVerbOfTheStem(s);
}

// 늦다 is an adjective (遅い) and a verb (遅れる): the verb where lateness is an event to come
// (늦을 것 같다 遅れそうだ, 늦을 거예요), comes for something (회의에 늦다 会議に遅れる) or is
// apologised for (늦어서 죄송합니다 遅れてすみません); the adjective where it is a state (늦은 시간).
void PreferVerbOfBeingLate(TSegment*& s, const TSegment* prev) {
  static const std::string stems = k2j::Ks(" 늦 "), at = k2j::Ks("에"), sorry = k2j::Ks("죄송"),
                           sorryToo = k2j::Ks("미안");
  if (s->PredicateWord == nullptr || !HasPrefix(s->PredicateWord->GetP(), "KF") ||
      !Listed(stems, s->PredicateWord->GetS()) ||
      s->EndingWord == nullptr)
    return;
  const bool ahead = s->EndingWord->GetFormCode() == k2j::kFormProspective;
  const bool forSomething = prev != nullptr && prev->JosaWord != nullptr &&
                            prev->JosaWord->GetS() == at && prev->PredicateWord == nullptr;
  const TSegment* next = s->NextSegment();
  const bool apology = next != nullptr && (next->GetText().starts_with(sorry) ||
                                           next->GetText().starts_with(sorryToo));
  if (!ahead && !forSomething && !apology) return;
  AdoptVerbOfTheStem(s);
}


// 들어, 들었다, 들으면 spell 듣다 (hear) as well as 들다 (hold): after music, a sound or a talk, or
// what one hears it through, with the nouns and particles between them, the verb hears
// (헤드폰으로 들었다 ヘッドホンで聞いた, 라디오를 들었어요 ラジオを聞きました); 마음에 들다 stays
// 気に入る and a bag held stays held.
void PreferHearingOfASound(TSegment*& s, TSegment* prev) {
  static const std::string heard = k2j::Ks(
      " 음악 노래 소리 헤드폰 이어폰 라디오 이야기 얘기 말 뉴스 강의 설명 소식 음성 곡 "),
                           heart = k2j::Ks("마음"), hear = k2j::Ks("듣");
  if (s->PredicateWord == nullptr || s->Down == nullptr) return;
  bool cue = false;
  int nouns = 0;
  for (TSegment* x = prev; x != nullptr && nouns < 3; x = PreviousWord(x), ++nouns) {
    if (x->SenseWord == nullptr || x->PredicateWord != nullptr) break;
    const std::string& noun = x->SenseWord->GetS();
    if (noun == heart) return;
    cue = cue || EndsInListedNoun(noun, heard);
    if (x->JosaWord == nullptr) break;
  }
  if (!cue) return;
  for (TSegment* d = s->Down; d != nullptr; d = d->Down)
    if (d->PredicateWord != nullptr && d->PredicateWord->GetS() == hear) {
      TSegment* replaced = s;
      d->AdoptAsHead();
      delete replaced;
      s = d;
      return;
    }
}

// 번 standing bare before a bus, an exit, a seat or a question names which one (몇 번 버스
// 何番バス, 3번 출구 3番出口); before a verb it counts times (세 번 읽었다 三回読んだ).
void FitNumberBeforeNoun(TSegment* s, const TSegment* next) {
  static const std::string named = k2j::Ks(
      " 버스 출구 문제 선 홈 방 자리 좌석 게이트 채널 노선 문 칸 트랙 "),
                           which = k2j::Sjis("番");
  if (s->JosaWord != nullptr || s->PredicateWord != nullptr || next == nullptr ||
      next->SenseWord == nullptr || next->PredicateWord != nullptr ||
      !Listed(named, next->SenseWord->GetS()))
    return;
  TakeSenseSaying(s->SenseWord, which);
}

// 수 right after a bare noun is that noun's number (학생 수 学生の数, 인구 수); after a verb's
// adnominal it stays the way of -ㄹ 수 있다 (갈 수 있다 行くことができる).
void FitCountOfNoun(TSegment* s, const TSegment* prev) {
  static const std::string number = k2j::Sjis("数");
  if (s->PredicateWord != nullptr || prev == nullptr || prev->SenseWord == nullptr ||
      prev->JosaWord != nullptr || prev->PredicateWord != nullptr ||
      !HasPrefix(prev->SenseWord->GetP(), "KA1"))
    return;
  TakeSenseSaying(s->SenseWord, number);
}

// 시 right after the name of a city is the city (서울시 ソウル市, 서울 시, 수원시); after a
// numeral it stays the hour (세 시 三時, 열시 十時).
void FitCityOfAPlace(TSegment* s, const TSegment* prev) {
  static const std::string cityName = "QCT", city = k2j::Sjis("市"), hour = k2j::Sjis("時"),
                           cityNoun = k2j::Ks("시");
  TSenseWord* w = s->SenseWord;
  if (s->PredicateWord != nullptr || w == nullptr) return;
  if (w->GetCompound() != 0) {
    // A compound ends in the hour where its last part is 시; a part before it that is a
    // numeral or a counter (its group tag KAZ) keeps the hour.
    const std::string& g = w->GetG();
    const std::size_t counter = g.find("KAZ");
    if (!k2j::EndsWith(w->GetS(), cityNoun) || !k2j::EndsWith(w->GetD(), hour) ||
        (counter != std::string::npos && g.find("KAZ", counter + 1) != std::string::npos))
      return;
    TakeSenseSaying(w, w->GetD().substr(0, w->GetD().size() - hour.size()) + city, cityName);
    return;
  }
  if (prev == nullptr || prev->SenseWord == nullptr || prev->JosaWord != nullptr ||
      prev->PredicateWord != nullptr || prev->SenseWord->GetM().find(cityName) == std::string::npos)
    return;
  TakeSenseSaying(w, city);
}

// 다음에 after a verb's adnominal is after the action (밥을 먹은 다음에 ご飯を食べた後に); on its
// own it stays another time (다음에 봐요 今度会いましょう). 다음 alone after the adnominal is
// the same (확인한 다음 다시 시도하세요 確認した後でもう一度…), where it was the next one (次の).
void FitAfterAnAction(TSegment* s, const TSegment* prev) {
  static const std::string nextTime = k2j::Ks("다음에"), next = k2j::Ks("다음"),
                           after = k2j::Sjis("後に"), afterThat = k2j::Sjis("後で");
  if (s->SenseWord == nullptr || s->JosaWord != nullptr || prev->EndingWord == nullptr) return;
  const std::string& word = s->SenseWord->GetS();
  if (word != nextTime && word != next) return;
  const int form = prev->EndingWord->GetFormCode();
  if (form != k2j::kFormAdnominal && form != k2j::kFormPastAdnominal) return;
  s->SenseWord->SetD(word == next ? afterThat : after);
  s->SenseWord->SetT(std::string());
  s->SenseWord->SetRuleNumber(0);
}

// 맞아요 and 맞습니다 alone agree (その通りです); after a subject they say it is right, 合って
// います (답이 맞아요 答えが合っています, 사이즈가 맞아요).
void FitRightAfterASubject(TSegment* s, const TSegment* prev) {
  static const std::string right = k2j::Ks("맞아요"), rightFormal = k2j::Ks("맞습니다"),
                           fits = k2j::Sjis("合っています");
  if (s->SenseWord == nullptr || s->JosaWord != nullptr || !HasPrefix(prev->JosaWord->GetP(), "KJ1"))
    return;
  const std::string& word = s->SenseWord->GetS();
  if (word != right && word != rightFormal) return;
  // A phrase is written as it was read in: its output is set with its Japanese.
  s->SenseWord->SetD(fits);
  s->Output = fits;
}

// 주다 with a person of the sentence as the giver, to the speaker or to no one named, gives to
// the speaker's side: くれる (엄마가 용돈을 줬어요 母が小遣いをくれました, 친구가 나에게 책을
// 줬다 友達が私に本をくれた); given by the speaker or to another it stays あげる (친구에게 책을
// 줬어요, 엄마가 동생에게 줬어요). The nouns and particles of its clause before it are read.
void FitGivingToTheSpeaker(TSegment* verb, TSegment* prev) {
  static const std::string speaker = k2j::Ks(" 나 저 우리 저희 "),
                           to = k2j::Ks(" 에게 한테 께 에게서 "), receive = k2j::Sjis("くれる");
  if (verb->PredicateWord == nullptr || verb->EndingWord == nullptr ||
      !HasPrefix(verb->PredicateWord->GetP(), "KD"))
    return;
  bool otherGiver = false;
  for (TSegment* x = prev; x != nullptr; x = PreviousWord(x)) {
    if (x->PredicateWord != nullptr || x->SenseWord == nullptr) break;
    if (x->JosaWord == nullptr) continue;
    const std::string& noun = x->SenseWord->GetS();
    const std::string& particle = x->JosaWord->GetS();
    if (Listed(to, particle)) {
      if (!Listed(speaker, noun)) return;
      continue;
    }
    const std::string& p = x->JosaWord->GetP();
    // KJ1.. the subject's particles, KJ60..62 the topic's.
    const bool giver = HasPrefix(p, "KJ1") || HasPrefix(p, "KJ6");
    if (!giver) continue;
    if (Listed(speaker, noun) || x->SenseWord->GetM().find("VHn") == std::string::npos) return;
    otherGiver = true;
  }
  if (otherGiver) verb->PredicateWord->SetD(receive);
}

// 찾았다 of a thing lost (잃어버린 지갑을 찾았어요) is finding it, 見つける; searching (찾고 있다)
// stays 探す.
void FitFindingWhatWasLost(TSegment* verb, TSegment* prev) {
  static const std::string lost = k2j::Ks(" 잃어버리 잃 "), found = k2j::Sjis("見つける");
  if (verb->PredicateWord == nullptr || verb->EndingWord == nullptr ||
      verb->EndingWord->GetFormCode() != k2j::kFormPast)
    return;
  int words = 0;
  for (TSegment* x = prev; x != nullptr && words < 3; x = PreviousWord(x), ++words)
    if (x->PredicateWord != nullptr && Listed(lost, x->PredicateWord->GetS())) {
      verb->PredicateWord->SetD(found);
      return;
    }
}

// A noun with 되 (포함되다) is the passive of the noun's 하 verb. Where the lexicon gives that
// verb a Japanese verb of its own instead of the noun with する (포함하다 含む, not 包含する),
// the passive is that verb's (포함되어 있다 含まれている, not 包含されている).
void FitPassiveOfNounVerb(TSegment* s, CDicManager* dic) {
  static const std::string doe = k2j::Ks("되"), ha = k2j::Ks("하"), suru = k2j::Sjis("する");
  if (dic == nullptr || dic->ugan2() == nullptr || s->SenseWord == nullptr ||
      s->PredicateWord == nullptr || s->PredicateWord->GetS() != doe || s->JosaWord != nullptr)
    return;
  const std::string stem = s->SenseWord->GetS() + ha;
  CCacheItem* item = dic->ugan2()->Find(stem);
  for (int i = 0; item != nullptr && i < item->GetSize(); ++i) {
    const TWord& entry = item->At(i);
    if (entry.GetS() != stem || !HasPrefix(entry.GetP(), "KD")) continue;
    if (k2j::EndsWith(entry.GetD(), suru)) return;
    const std::string passive = PassiveOf(entry.GetD());
    if (passive.empty()) return;
    s->SenseWord->SetD(std::string());
    s->PredicateWord->SetD(passive);
    return;
  }
}

// 자 after 제 and a number is no count of letters but the party (제3자 第三者, 제1자 第一者):
// the word 第N者 is written with the numeral in kanji.
void FitOrdinalParty(TSegment* s) {
  static const std::string party = k2j::Ks("자"), ordinal = k2j::Ks("제");
  static const std::string person = k2j::Sjis("者");
  static const char* const kanji[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (s->SenseWord == nullptr || s->SenseWord->GetS() != party || s->PredicateWord != nullptr)
    return;
  TSegment* number = s->Prev;
  if (number == nullptr || number->SenseWord == nullptr || number->JosaWord != nullptr ||
      number->PredicateWord != nullptr || number->SenseWord->GetS().size() != 1)
    return;
  const char digit = number->SenseWord->GetS()[0];
  if (digit < '1' || digit > '9') return;
  const TSegment* first = number->Prev;
  if (first == nullptr || first->SenseWord == nullptr || first->SenseWord->GetS() != ordinal ||
      first->JosaWord != nullptr || first->PredicateWord != nullptr)
    return;
  number->SenseWord->SetD(k2j::Sjis(kanji[digit - '1']));
  s->SenseWord->SetD(person);
}

// The object of a verb Japanese says with に (만나다 会う, 타다 乗る, 닮다 似る) takes に also where
// adverbs, a time or a place stand between the two (친구를 어제 공원에서 만났어요 友達に昨日
// 公園で会いました, 버스를 빨리 탔어요 バスに早く乗りました; were を): the sense rule that says
// so reads only the word after the particle, and has chosen the verb's sense (커피를 타다
// コーヒーを入れる, 월급을 타다 給料をもらう keep を; 타다 of a thing other than a vehicle is
// left as it is).
void FitObjectOfMeeting(TSegment* object) {
  struct FitTexts {
    std::string wo = k2j::Sjis("を"), ni = k2j::Sjis("に");
    std::string verbs = k2j::Ks(" 만나 타 닮 "), ride = k2j::Ks("타");
    std::string japanese = k2j::Sjis(" 会う 乗る 似る ");
    std::string vehicles = k2j::Ks(
        " 버스 택시 기차 지하철 전철 열차 비행기 자전거 오토바이 배 차 엘리베이터 에스컬레이터 ");
    std::string places = k2j::Ks(" 에 에서 ");
  };
  static const FitTexts t;
  if (!EndsWithObjectParticle(object) || object->JosaWord->GetD() != t.wo) return;
  TSegment* s = NextWord(object);
  int between = 0;
  for (; s != nullptr && between < 3; ++between, s = NextWord(s)) {
    if (s->PredicateWord != nullptr) break;
    if (s->SenseWord == nullptr) return;
    // An adverb or a time alone, or a place or a time with 에 or 에서.
    const bool adverb = s->JosaWord == nullptr && (s->SenseWord->GetP().starts_with("KC") ||
                                                  s->SenseWord->GetM().find("UMe") != std::string::npos);
    const bool where = s->JosaWord != nullptr && Listed(t.places, s->JosaWord->GetS());
    if (!adverb && !where) return;
  }
  if (between == 0 || s == nullptr || s->PredicateWord == nullptr ||
      !Listed(t.verbs, s->PredicateWord->GetS()) || !Listed(t.japanese, s->PredicateWord->GetD()))
    return;
  // 타다 rides only a vehicle: the sense of a salary or a prize taken is read by the noun next
  // to it alone.
  if (s->PredicateWord->GetS() == t.ride &&
      (object->SenseWord == nullptr || !Listed(t.vehicles, object->SenseWord->GetS())))
    return;
  object->JosaWord->SetD(t.ni);
}

// 로/으로 before a verb of conversion is the result it turns into, に (일본어로 번역하다
// 日本語に翻訳する, 1.5로 업데이트하다 1.5にアップデートする), as it is what one moves on to
// (다음 단계로 넘어가다 次の段階に移る); before 이동하다 a folder or
// other place of a program, or a name the program puts in (%s(으)로 이동), is where to, に,
// where a key is the means (키로 이동 キーで移動). A place or a direction before a verb of
// going or coming is where to, に (서울로 가다 ソウルに行く, 왼쪽으로 가세요 左に行ってください),
// where a vehicle stays the means (버스로 가다 バスで行く). A label without 하다 says the same
// (일본어로 번역 日本語に翻訳).
void FitResultParticle(TSegment* verb, TSegment* before) {
  struct FitTexts {
    std::string ro = k2j::Ks("로"), euro = k2j::Ks("으로");
    std::string results = k2j::Ks(
        " 번역하 업데이트하 변환하 변경하 바꾸 설정하 업그레이드하 다운그레이드하 "
        "복원하 초기화하 넘어가 ");
    std::string move = k2j::Ks("이동하");
    std::string places = k2j::Ks(
        " 폴더 디렉터리 디렉토리 위치 경로 페이지 화면 휴지통 홈 처음 끝 다음 이전 맨위 맨아래 ");
    std::string going = k2j::Ks(
        " 가 오 올라가 내려가 들어가 들어오 나가 돌아가 돌아오 건너가 이사하 이사가 떠나 향하 "
        "옮기 보내 ");
    std::string ni = k2j::Sjis("に"), ha = k2j::Ks("하");
  };
  static const FitTexts t;
  if (before == nullptr || before->JosaWord == nullptr) return;
  const std::string& particle = before->JosaWord->GetS();
  if (particle != t.ro && particle != t.euro) return;
  // A label: the noun of the action ending the text, without 하다 (일본어로 번역).
  const bool label = verb->PredicateWord == nullptr && verb->SenseWord != nullptr &&
                     verb->JosaWord == nullptr && NextWord(verb) == nullptr;
  if (verb->PredicateWord == nullptr && !label) return;
  const std::string stem =
      label ? verb->SenseWord->GetS() + t.ha : verb->PredicateWord->GetS();
  const std::string noun = before->SenseWord != nullptr ? before->SenseWord->GetS() : std::string();
  const std::string m = before->SenseWord != nullptr ? before->SenseWord->GetM() : std::string();
  bool place = false;
  for (const char* code : {"VPl", "VBl", "VNn", "QCT", "UDr"})
    place = place || m.find(code) != std::string::npos;
  if (Listed(t.results, stem) ||
      (stem == t.move && (noun.empty() || Listed(t.places, noun))) ||
      (place && Listed(t.going, stem)))
    before->JosaWord->SetD(t.ni);
}

}  // namespace k2j::reading

namespace k2j::reading {

namespace {

// A particle standing right after a name the program puts in (%s, %d, {0}); after a Latin
// word (Ctrl+C로 복사) it is not one.
bool AfterPlaceholder(TSegment* particle) {
  TSegment* mark = particle->PrevSegment();
  if (mark == nullptr) return false;
  if (mark->Text == "}") return true;
  const TSegment* percent = mark->PrevSegment();
  return (mark->Text == "s" || mark->Text == "d") && percent != nullptr && percent->Text == "%";
}

}  // namespace

// 에서 and 로/으로 before a verb that sends, copies or moves a thing are where it comes from,
// から, and where it goes, に (%s에서 %s(으)로 파일을 보냈다 %sから%sにファイルを送った, 파일을
// 폴더로 복사하다 フォルダーにコピーする, 여기로 끌어다 놓으세요 ここにドラッグしてください). The
// source is a name the program puts in (%s) or a place of a program (서버, 폴더); the goal is
// that or any place; any
// other noun with 로 stays the means (메일로 보내다 メールで送る), though a file is where an
// export goes (PDF 파일로 내보내기 PDFファイルにエクスポート). A verb that fetches a thing
// takes its source from 에서 alone (서버에서 파일을 받았다 サーバーからファイルを受け取った), and
// an answer or a message that is not there, or comes, has its sender with 에서 (서버에서 응답이
// 없다 サーバーから応答がない). Asked of a predicate, or of the label or phrase of one (내보내기,
// 끌어다 놓으세요), whose word before has a particle.
void FitSourceAndGoal(TSegment* verb, TSegment* before) {
  struct FitTexts {
    std::string at = k2j::Ks("에서"), ro = k2j::Ks("로"), euro = k2j::Ks("으로");
    std::string movers = k2j::Ks(
        " 보내 복사하 이동하 옮기 전송하 업로드하 내보내 드래그하 붙여넣 끌어다놓 ");
    std::string fetchers = k2j::Ks(" 받 다운로드하 ");
    std::string goals = k2j::Ks(
        " 서버 폴더 디렉터리 디렉토리 위치 경로 여기 거기 저기 이곳 그곳 클립보드 컴퓨터 "
        "장치 드라이브 바탕화면 휴대폰 ");
    std::string exportLabel = k2j::Ks("내보내기"), exportStem = k2j::Ks("내보내");
    std::string drag = k2j::Ks("끌어다놓"), files = k2j::Ks(" 파일 ");
    std::string messages = k2j::Ks(" 응답 답 답장 연락 소식 메시지 신호 ");
    std::string arrivals = k2j::Ks(" 없 오 도착하 ");
    std::string from = k2j::Sjis("から"), ni = k2j::Sjis("に");
  };
  static const FitTexts t;
  if (before == nullptr || before->JosaWord == nullptr) return;
  std::string_view stem;
  if (verb->PredicateWord != nullptr) {
    stem = verb->PredicateWord->GetS();
  } else if (verb->SenseWord != nullptr && verb->JosaWord == nullptr) {
    const std::string& word = verb->SenseWord->GetS();
    if (word == t.exportLabel) stem = t.exportStem;
    else if (word.starts_with(t.drag)) stem = t.drag;
  }
  if (stem.empty()) return;
  const auto settle = [](TSegment* s, const std::string& japanese) {
    s->JosaWord->SetD(japanese);
    s->JosaWord->SetT(std::string());
    s->JosaWord->SetRuleNumber(0);
  };
  // 서버에서 응답이 없습니다: the sender, the message, then 없다 or 오다.
  if (verb->SenseWord == nullptr && Listed(t.arrivals, stem)) {
    if (before->SenseWord == nullptr || before->PredicateWord != nullptr ||
        !Listed(t.messages, before->SenseWord->GetS()) || before->JosaWord->GetP().compare(0, 3, "KJ1") != 0)
      return;
    TSegment* sender = PreviousWord(before);
    if (sender != nullptr && sender->JosaWord != nullptr && sender->PredicateWord == nullptr &&
        sender->JosaWord->GetS() == t.at)
      settle(sender, t.from);
    return;
  }
  const bool mover = Listed(t.movers, stem);
  if (!mover && !Listed(t.fetchers, stem)) return;
  // The Korean words of the clause before the verb, back to a predicate: the goal and the
  // source. A name put in (%s) is segments of marks, passed without a count.
  int words = 0;
  for (TSegment* w = before; w != nullptr && words < 4 && w->PredicateWord == nullptr;
       w = PreviousWord(w)) {
    if (k2j::HasNoHangulSyllable(w->Text)) continue;
    ++words;
    if (w->JosaWord == nullptr) continue;
    const std::string& particle = w->JosaWord->GetS();
    const std::string noun = w->SenseWord != nullptr ? w->SenseWord->GetS() : std::string();
    // Where a thing is sent from is a place of a program or a name put in; elsewhere 에서 may
    // be where the sending is done (회사에서 편지를 보냈다 会社で手紙を送った).
    const bool named = noun.empty() && AfterPlaceholder(w);
    if (particle == t.at) {
      if (named || EndsInListedNoun(noun, t.goals)) settle(w, t.from);
      continue;
    }
    if (!mover || (particle != t.ro && particle != t.euro)) continue;
    const std::string& m = w->SenseWord != nullptr ? w->SenseWord->GetM() : noun;
    const bool place = m.find("VPl") != std::string::npos || m.find("VBl") != std::string::npos;
    if (named || place || EndsInListedNoun(noun, t.goals) ||
        (stem == t.exportStem && EndsInListedNoun(noun, t.files)))
      w->JosaWord->SetD(t.ni);
  }
}

}  // namespace k2j::reading

