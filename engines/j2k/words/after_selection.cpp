// Adjustments after the selection: the "Zn" agreement of adverbs with what follows them, 되다
// for the する of a noun after its subject, 高い of a price, and a name's reading in parentheses
// merged into one word.
#include "engines/j2k/words/sentence.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engines/common/stop_request.h"
#include "engines/common/literal.h"
#include "platform/codepage.h"
#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/noun_verb_passive.h"
#include "engines/j2k/words/selected_fields.h"
#include "engines/j2k/words/sentence_owner.h"

namespace j2k {
namespace {

// Two texts of the same length of two or four bytes, compared without a call.
bool SameBytes(const std::string& a, const std::string& b) {
  if (a.size() == 4) {
    std::uint32_t x, y;
    std::memcpy(&x, a.data(), 4);
    std::memcpy(&y, b.data(), 4);
    return x == y;
  }
  return a[0] == b[0] && a[1] == b[1];
}
const std::string& SelectedKorean(const TWordNode* w) { return w->GetKorean(w->GetSelected()); }
const std::string& SelectedEndingFeatures(const TWordNode* w) { return w->GetEndingFeatures(w->GetEndingSelected()); }

// A class code of a name (13x).
bool IsNameClass(const std::string& code) { return code.size() >= 2 && code[0] == '1' && code[1] == '3'; }

bool StartsWithHiragana(const std::string& s) {
  return s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0x82 && static_cast<unsigned char>(s[1]) >= 0x9F &&
         static_cast<unsigned char>(s[1]) <= 0xF1;
}

// A word that says "not": marked so, an ending whose Korean negates (오지 않는다, 올 수 없다,
// 오지 못했다), 없다 itself (時間がない, できない 할 수 없다) or 모르다 (分かりません 모르겠습니다).
bool AgreementMark(const TWordNode* p) {
  if (Has(SelectedFeatures(p), "Xn") || Has(SelectedEndingFeatures(p), "Yn")) return true;
  static const std::string kNot[] = {Ks("지 않"), Ks("지 못"), Ks("수 없")};
  static const std::string kNotKnown[] = {Ks("모르"), Ks("모릅"), Ks("모른"), Ks("몰랐")};
  static const std::string kNone = "$FA@", kNoneWord = Ks("없");
  const int ending = p->GetEndingSelected();
  if (ending >= 0) {
    const std::string& said = p->GetEndingKorean(ending);
    for (const std::string& no : kNot)
      if (Has(said, no)) return true;
  }
  const std::string& korean = SelectedKorean(p);
  for (const std::string& no : kNotKnown)
    if (korean.starts_with(no)) return true;
  return korean.ends_with(kNone) || korean.starts_with(kNoneWord) || Has(korean, kNot[2]);
}

// A noun marked "Hi" takes 되다 for its する when its subject in が stands right before it, or
// before an adverb before it (번역이 완료되었습니다): Korean says the work came to an end, not that it ended something.
void BecomeAfterSubject(TWordNode* suru) {
  static const std::string kDo = "&AV@", kBecome = "&C6@", kGa = Sjis("が");
  const int selected = suru->GetSelected();
  if (selected < 0 || FirstChar(SelectedClass(suru)) != '4') return;
  const std::string& korean = SelectedKorean(suru);
  if (!korean.starts_with(kDo)) return;
  const TWordNode* noun = suru->Prev();
  if (!noun || noun->GetSelected() < 0 || FirstChar(SelectedClass(noun)) != '1') return;
  if (!Has(SelectedFeatures(noun), "Hd") || !Has(SelectedFeatures(noun), "Hi")) return;
  const TWordNode* particle = noun->Prev();
  // An adverb may stand between them (処理が正常に完了しました 처리가 정상적으로 완료되었습니다).
  while (particle && particle->GetSelected() >= 0 && FirstChar(SelectedClass(particle)) == '3')
    particle = particle->Prev();
  if (!particle || particle->GetSurface() != kGa) return;
  suru->SetKorean(selected, kBecome + korean.substr(kDo.size()));
}

// 高い is 비싸다 where it speaks of a price: with no subject before it (あまり高くない, 高いけれど
// 買った), or with a shop or goods as its subject (この店は高い); 크다 of a person's height (背が
// 高い 키가 크다); 높다 stays for what stands high (山が高い, 使用率が高い).
void HighSense(TWordNode* adjective) {
  static const std::string kHigh = Sjis("高"), kTall = "$D6@", kDear = "$A4@", kBig = "$AA@";
  static const std::string kStature = Ks("키");
  static const std::string kTopics[] = {Sjis("が"), Sjis("は"), Sjis("も")};
  static const std::string kGoods[] = {"VFd", "VCp", "VBk", "VEl", "VAc", "VPe", "VCm", "VMo"};
  static const std::string kShops[] = {Ks("가게"), Ks("물건"), Ks("값"), Ks("가격"), Ks("요금"),
                                       Ks("이것"), Ks("그것"), Ks("저것"), Ks("이거"), Ks("그거")};
  const int selected = adjective->GetSelected();
  if (selected < 0 || adjective->GetSurface() != kHigh || FirstChar(SelectedClass(adjective)) != '7') return;
  const std::string korean = SelectedKorean(adjective);
  if (korean.compare(0, kTall.size(), kTall) != 0) return;
  const TWordNode* before = adjective->Prev();
  while (before && FirstChar(SelectedClass(before)) == '3') before = before->Prev();  // あまり, とても
  bool price = true;
  if (before && before->GetSelected() >= 0 && FirstChar(SelectedClass(before)) == '2' &&
      std::find(std::begin(kTopics), std::end(kTopics), before->GetSurface()) != std::end(kTopics)) {
    const TWordNode* subject = before->Prev();
    price = false;
    if (subject && subject->GetSelected() >= 0) {
      const std::string& codes = subject->GetSemanticCodes(subject->GetSelected());
      for (const std::string& code : kGoods) price = price || Has(codes, code);
      const std::string noun = SelectedKorean(subject);
      price = price || std::find(std::begin(kShops), std::end(kShops), noun) != std::end(kShops);
      if (noun == kStature) {
        adjective->SetKorean(selected, kBig + korean.substr(kTall.size()));
        return;
      }
    }
  }
  if (price) adjective->SetKorean(selected, kDear + korean.substr(kTall.size()));
}

// A machine, a program or a line, by the Korean of a noun.
bool IsMachine(const TWordNode* w) {
  static const std::string kMachines[] = {Ks("컴퓨터"), Ks("인터넷"), Ks("네트워크"), Ks("회선"), Ks("통신"),
                                          Ks("프로그램"), Ks("앱"), Ks("스마트폰"), Ks("휴대폰"), Ks("동작"),
                                          Ks("처리"), Ks("속도"), Ks("반응"), Ks("응답"), Ks("연결"),
                                          Ks("시스템"), Ks("서버"), Ks("소프트웨어"), Ks("애플리케이션"),
                                          Ks("기기"), Ks("장치"), Ks("프린터"), Ks("윈도우")};
  return w && w->GetSelected() >= 0 && FirstChar(SelectedClass(w)) == '1' &&
         std::find(std::begin(kMachines), std::end(kMachines), SelectedKorean(w)) != std::end(kMachines);
}

// Whether a machine is the subject of the predicate, in が, は or も before it or before the
// adverbs before it (このパソコンはとても遅い, パソコンが立ち上がらない).
bool MachineSubject(const TWordNode* predicate) {
  static const std::string kTopics[] = {Sjis("が"), Sjis("は"), Sjis("も")};
  const TWordNode* before = predicate->Prev();
  while (before && FirstChar(SelectedClass(before)) == '3') before = before->Prev();  // とても, 少し
  return before && std::find(std::begin(kTopics), std::end(kTopics), before->GetSurface()) != std::end(kTopics) &&
         IsMachine(before->Prev());
}

// 遅い is 느리다 of a machine, a program or a line that works slowly (このパソコンは遅い 이 컴퓨터는
// 느리다, 遅い回線 느린 회선), with the machine as its subject or the noun after it; 늦다 stays
// for what comes late (電車が遅い, 返事が遅い).
void SlowMachine(TWordNode* adjective) {
  static const std::string kLate = Sjis("遅"), kLateKorean = "$GA@", kSlow = "$R6@";
  const int selected = adjective->GetSelected();
  if (selected < 0 || adjective->GetSurface() != kLate || FirstChar(SelectedClass(adjective)) != '7') return;
  const std::string korean = SelectedKorean(adjective);
  if (korean.compare(0, kLateKorean.size(), kLateKorean) != 0) return;
  if (MachineSubject(adjective) || IsMachine(adjective->Next()))
    adjective->SetKorean(selected, kSlow + korean.substr(kLateKorean.size()));
}

// A machine or a program that 立ち上がる starts (パソコンが立ち上がらない 컴퓨터가 시작되지 않는다);
// a person stands up (일어서다).
void MachineStarts(TWordNode* verb) {
  static const std::string kRise = Sjis("立ち上が"), kStandUp = Ks("일어") + "&AB@", kStart = Ks("시작") + "&C6@";
  const int selected = verb->GetSelected();
  if (selected < 0 || verb->GetSurface() != kRise || SelectedKorean(verb) != kStandUp) return;
  if (MachineSubject(verb)) verb->SetKorean(selected, kStart);
}

// A verb of two readings takes the one marked "Vi", its intransitive reading, after its subject
// in が (ドアが開きます 문이 열립니다, not 문이 엽니다).
void IntransitiveAfterSubject(TWordNode* verb) {
  static const std::string kGa = Sjis("が");
  if (verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  const TWordNode* particle = verb->Prev();
  if (!particle || particle->GetSurface() != kGa || Has(SelectedFeatures(verb), "Vi")) return;
  for (int i = 0; i < verb->GetCandidateCount(); ++i) {
    if (Has(verb->GetFeatures(i), "Vi") && FirstChar(verb->GetClassCode(i)) == '4') {
      verb->SetSelected(i);
      return;
    }
  }
}

// 開けません is what a program says of a file it cannot open (ファイルを開けませんでした 파일을 열 수
// 없었습니다): the polite negative of 開け is read as the potential of 開く.
void CannotOpen(TWordNode* verb) {
  static const std::string kOpen = Sjis("開け"), kNot = Sjis("ません");
  constexpr int kPotentialVoice = 4;
  if (verb->GetSurface() != kOpen || verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  TYougoWord* yougo = verb->Yougo();
  if (!yougo || yougo->voice != 0 || verb->GetEndingSelected() < 0) return;
  if (verb->GetEndingSurface().compare(0, kNot.size(), kNot) != 0 || !Has(SelectedEndingFeatures(verb), "Yn"))
    return;
  yougo->voice = kPotentialVoice;
}

// The られ of a one-row verb after its subject in が, in the past or in ている, is the passive of
// a verb Korean says with a noun and 하다 (データが並べ替えられました 데이터가 정렬되었습니다, 表示が
// 切り替えられている 표시가 전환되어 있다); in the present it stays what can be done
// (名前で並べ替えられます 이름으로 정렬할 수 있습니다).
void PassiveAfterSubject(TWordNode* verb) {
  static const std::string kGa = Sjis("が"), kDo = "&AV@", kProgress = "1" + Ks("고 있");
  constexpr int kPassiveVoice = 1, kPotentialVoice = 4;
  if (verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  TYougoWord* yougo = verb->Yougo();
  const int ending = verb->GetEndingSelected();
  if (!yougo || yougo->voice != kPotentialVoice || ending < 0) return;
  const std::string& said = verb->GetEndingKorean(ending);
  if (FirstChar(said) != '5' && !said.starts_with(kProgress)) return;
  const std::string& korean = SelectedKorean(verb);
  if (!korean.ends_with(kDo) ||
      !NounVerbPassiveMarker(std::string_view(korean).substr(0, korean.size() - kDo.size())))
    return;
  const TWordNode* before = verb->Prev();
  while (before && FirstChar(SelectedClass(before)) == '3') before = before->Prev();  // 正しく, すでに
  if (before && before->GetSurface() == kGa) yougo->voice = kPassiveVoice;
}

// ている that is no progress. After a verb marked "Rs" it is the state the event left (어 있다);
// after a verb marked "Hs", said with a Korean adjective, the adjective (배가 고픕니다); after a
// verb marked "Hp", a change whose result lasts, what has happened (似ています 닮았습니다,
// 間違っています 틀렸습니다);
// after a noun marked "Hs", whose 하다 is a Korean adjective, it is
// the state itself (メモリが不足しています 메모리가 부족합니다); after one marked "Hp" it is the
// state an event left (結婚しています 결혼했습니다); after まだ its negative is what has not
// happened yet (まだ来ていない 아직 오지 않았다).
using EndingRewrites = std::vector<std::pair<std::string, std::string>>;

// The ending of ている said by the table: rest is what came after 있 (습니다, 는 것 같다); one
// the table does not hold whole that goes on from 는 before a noun keeps that noun (는 것 같다
// 한 것 같다).
void SayTeiruAs(TWordNode* verb, int ending, const EndingRewrites& table, const std::string& rest) {
  static const std::string kBeforeNoun = Ks("는") + " ";
  for (const auto& [from, to] : table) {
    if (rest != from) continue;
    verb->SetEndingKorean(ending, to);
    return;
  }
  if (rest.compare(0, kBeforeNoun.size(), kBeforeNoun) == 0)
    verb->SetEndingKorean(ending, "8" + rest.substr(kBeforeNoun.size() - 1));
}

void StativeTeiru(TWordNode* verb, bool notYet) {
  static const std::string kDo = "&AV@", kProgress = "1" + Ks("고 있"), kNot = Ks("지 않");
  static const EndingRewrites kState = {
      {Ks("는"), "8"},         {Ks("다"), "1" + Ks("다")},   {Ks("습니다"), "7" + Ks("니다")},
      {Ks("습니까"), "7" + Ks("니까")}, {Ks("었다"), "5" + Ks("다")}, {Ks("었습니다"), "5" + Ks("습니다")},
      {Ks("지 않다"), "1" + Ks("지 않다")}, {Ks("지 않습니다"), "1" + Ks("지 않습니다")},
      {Ks("지 않았다"), "1" + Ks("지 않았다")}, {Ks("지 않았습니다"), "1" + Ks("지 않았습니다")}};
  static const EndingRewrites kDone = {
      {Ks("습니다"), "5" + Ks("습니다")}, {Ks("습니까"), "5" + Ks("습니까")}, {Ks("다"), "5" + Ks("다")},
      {Ks("는"), "8"}};
  if (verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  const int ending = verb->GetEndingSelected();
  if (ending < 0) return;
  const std::string& korean = verb->GetEndingKorean(ending);
  if (!korean.starts_with(kProgress)) return;
  const std::string rest = korean.substr(kProgress.size());  // after 있
  if (notYet && rest.compare(0, kNot.size(), kNot) == 0) {
    // 있지 않다 → 지 않았다, 있지 않습니다 → 지 않았습니다
    std::string after = rest.substr(kNot.size());
    for (const std::string& present : {Ks("습니다"), Ks("다"), Ks("은")})
      if (after == present) after = present == Ks("은") ? Ks("은") : Ks("았") + present;
    verb->SetEndingKorean(ending, "1" + kNot + after);
    return;
  }
  // A verb marked "Rs" names the state an event leaves: its ている is that state (壊れています
  // 깨져 있습니다, 含まれています 포함되어 있습니다).
  if (Has(SelectedFeatures(verb), "Rs")) {
    verb->SetEndingKorean(ending, "6" + Ks(" 있") + rest);
    return;
  }
  // A verb marked "Hs" is said with a Korean adjective: its ている is the state itself
  // (お腹が空いています 배가 고픕니다).
  if (Has(SelectedFeatures(verb), "Hs")) {
    // One said with 있다 says its negation with 없다 (時間が空いていない 시간이 없다).
    static const std::string kBe = "&HN@", kNotBe = "&M9@";
    static const EndingRewrites kNotThere = {
        {Ks("지 않다"), "1" + Ks("다")}, {Ks("지 않습니다"), "7" + Ks("니다")},
        {Ks("지 않았다"), "5" + Ks("다")}, {Ks("지 않았습니다"), "5" + Ks("습니다")}};
    const std::string said = SelectedKorean(verb);
    for (const auto& [from, to] : kNotThere) {
      if (!said.ends_with(kBe) || rest != from) continue;
      verb->SetKorean(verb->GetSelected(), said.substr(0, said.size() - kBe.size()) + kNotBe);
      verb->SetEndingKorean(ending, to);
      return;
    }
    SayTeiruAs(verb, ending, kState, rest);
    return;
  }
  // A verb marked "Hp" names a change whose result lasts: its ている says the change happened
  // (似ています 닮았습니다, 太っている人 살찐 사람).
  if (Has(SelectedFeatures(verb), "Hp")) {
    SayTeiruAs(verb, ending, kDone, rest);
    return;
  }
  const TWordNode* noun = verb->Prev();
  if (SelectedKorean(verb).compare(0, kDo.size(), kDo) != 0 || !noun || noun->GetSelected() < 0) return;
  const std::string& features = SelectedFeatures(noun);
  if (Has(features, "Hs")) SayTeiruAs(verb, ending, kState, rest);
  else if (Has(features, "Hp")) SayTeiruAs(verb, ending, kDone, rest);
}

// A verb Korean says with an adjective (the "P" groups: お腹が空く 배가 고프다, 要る 필요하다) is
// negated as the adjective is: 고프지 않다, 필요하지 않은 물건.
void NegatedAsAnAdjective(TWordNode* verb) {
  static const std::string kGroup = "&P";
  static const EndingRewrites kNegated = {{"1" + Ks("지 않는다"), "1" + Ks("지 않다")},
                                          {"1" + Ks("지 않는"), "1" + Ks("지 않은")}};
  if (verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  const std::string& korean = SelectedKorean(verb);
  if (korean.size() < 4 || korean.compare(korean.size() - 4, kGroup.size(), kGroup) != 0) return;
  const int ending = verb->GetEndingSelected();
  if (ending < 0) return;
  const std::string said = verb->GetEndingKorean(ending);
  for (const auto& [from, to] : kNegated) {
    if (said != from) continue;
    verb->SetEndingKorean(ending, to);
    return;
  }
}

// What is liked or done well in が before an adjectival noun Korean says with a verb ("Av":
// 好き 좋아하다, 上手 잘하다) is that verb's object in every form, asked, past or negated (犬が
// 好きですか 개를 좋아합니까?, 料理が上手でした 요리를 잘했습니다). Becoming so is that verb's
// 게 되다 (上手になりました 잘하게 되었습니다).
void ObjectOfAVerbSaid(TWordNode* word) {
  static const std::string kGa = Sjis("が"), kSubject = Ks("(이)가"), kObject = Ks("(을)를");
  static const EndingRewrites kBecome = {{"6" + Ks("지다"), "1" + Ks("게 된다")},
                                         {"6" + Ks("집니다"), "1" + Ks("게 됩니다")},
                                         {"6" + Ks("졌다"), "1" + Ks("게 되었다")},
                                         {"6" + Ks("졌습니다"), "1" + Ks("게 되었습니다")}};
  if (word->GetSelected() < 0 || FirstChar(SelectedClass(word)) != '8' || !Has(SelectedFeatures(word), "Av")) return;
  const int ending = word->GetEndingSelected();
  for (const auto& [from, to] : kBecome)
    if (ending >= 0 && word->GetEndingKorean(ending) == from) word->SetEndingKorean(ending, to);
  // Before a noun it is the verb's present (猫が好きな人 고양이를 좋아하는 사람, 好きなのは 좋아하는 것은).
  if (ending >= 0) {
    const std::string said = word->GetEndingKorean(ending);
    if (!said.empty() && said[0] == '4') word->SetEndingKorean(ending, "1" + Ks("는") + said.substr(1));
  }
  TWordNode* ga = word->Prev();
  if (!ga || ga->GetSelected() < 0 || ga->GetSurface() != kGa || SelectedKorean(ga) != kSubject) return;
  // Before a noun a person named by a pronoun is the one who likes (私が好きな色, the colour I like).
  static const std::string kBeforeNoun = Sjis("な");
  const TWordNode* who = ga->Prev();
  if (word->GetEndingSurface() == kBeforeNoun && who && who->GetSelected() >= 0 && SelectedClass(who).compare(0, 2, "12") == 0)
    return;
  ga->SetKorean(ga->GetSelected(), kObject);
}

// てある after a verb of a reading marked "Ta" says the state the deed left with that reading (絵が
// 掛けてあります 그림이 걸려 있습니다); not after an object in を, where it is what was done
// beforehand. Elsewhere such a reading gives way to the verb's first.
void StateLeftByTeAru(TWordNode* verb) {
  static const std::string kAru = Sjis("あ"), kWo = Sjis("を");
  if (verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  const int ending = verb->GetEndingSelected();
  const TWordNode* before = verb->Prev();
  const bool teAru = ending >= 0 && verb->GetEndingClassCode(ending).compare(0, 2, "57") == 0 &&
                     verb->GetEndingSurface().compare(0, kAru.size(), kAru) == 0 &&
                     !(before && before->GetSurface() == kWo);
  if (teAru == Has(SelectedFeatures(verb), "Ta")) return;
  for (int i = 0; i < verb->GetCandidateCount(); ++i) {
    if (Has(verb->GetFeatures(i), "Ta") == teAru && FirstChar(verb->GetClassCode(i)) == '4') {
      verb->SetSelected(i);
      return;
    }
  }
}

// もう is 벌써 of what has already happened (もう終わりました 벌써 끝났습니다) and 이제 of what
// is so or comes now (もう大人です 이제 어른입니다, もう帰ります 이제 돌아갑니다): 이제 where no
// predicate after it is in the past.
void NowOrAlready(TWordNode* mou) {
  static const std::string kMou = Sjis("もう");
  const int selected = mou->GetSelected();
  if (selected < 0 || mou->GetSurface() != kMou) return;  // every other word, told at once
  static const std::string kAlready = Ks("벌써"), kNow = Ks("이제");
  static const std::string kPast[] = {Ks("었"), Ks("았"), Ks("였"), Ks("했"), Ks("됐")};
  if (SelectedKorean(mou) != kAlready) return;
  for (const TWordNode* w = mou->Next(); w; w = w->Next()) {
    if (w->GetSelected() < 0) continue;
    const int ending = w->GetEndingSelected();
    const std::string said = ending >= 0 ? w->GetEndingKorean(ending) : SelectedKorean(w);
    if (ending >= 0 && FirstChar(said) == '5') return;
    for (const std::string& past : kPast)
      if (Has(said, past)) return;
  }
  mou->SetKorean(selected, kNow);
}

// A verb whose Korean ends in 주다 (見せる 보여주다, 貸す 빌려주다) takes the 주다 of くれる or
// てください once: 보여 주지 않겠습니까, 빌려 주었습니다, not 보여주어 주었습니다.
void GiveOnce(TWordNode* verb) {
  static const std::string kGive = "&CJ@", kAux = "6 " + Ks("주");
  static const std::vector<std::pair<std::string, std::string>> kRest = {
      {Ks("지 않겠습니까"), "1" + Ks("지 않겠습니까")}, {Ks("었습니다"), "5" + Ks("습니다")},
      {Ks("었다"), "5" + Ks("다")},  {Ks("세요"), "A" + Ks("세요")},
      {Ks("다"), "1" + Ks("다")},    {Ks("시겠습니까"), "A" + Ks("시겠습니까")},
      {Ks("시지 않겠습니까"), "A" + Ks("시지 않겠습니까")}};
  const int selected = verb->GetSelected();
  if (selected < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  const std::string& korean = SelectedKorean(verb);
  if (korean.size() <= kGive.size() || !korean.ends_with(kGive) || korean[korean.size() - kGive.size() - 1] == ' ')
    return;
  const int ending = verb->GetEndingSelected();
  if (ending < 0) return;
  const std::string& said = verb->GetEndingKorean(ending);
  // Forms whose first syllable is no longer 주 itself (준다, 줍니다, 줄래).
  static const std::vector<std::pair<std::string, std::string>> kWhole = {
      {"6 " + Ks("준다"), "4" + Ks("다")}, {"6 " + Ks("줍니다"), "7" + Ks("니다")}, {"6 " + Ks("줄래"), "3" + Ks("래")}};
  for (const auto& [from, to] : kWhole) {
    if (said != from) continue;
    verb->SetKorean(selected, korean.substr(0, korean.size() - kGive.size()) + " " + kGive);
    verb->SetEndingKorean(ending, to);
    return;
  }
  if (said.compare(0, kAux.size(), kAux) != 0) return;
  const std::string rest = said.substr(kAux.size());
  for (const auto& [from, to] : kRest) {
    if (rest != from) continue;
    verb->SetKorean(selected, korean.substr(0, korean.size() - kGive.size()) + " " + kGive);
    verb->SetEndingKorean(ending, to);
    return;
  }
}

// A verb whose Korean ends in 버리다 (なくす 잃어버리다, 捨てる 버리다) says the 버리다 of てしまう
// once: 잃어버렸습니다, not 잃어버려 버렸습니다. The ending's form of 버리다 becomes the verb's own.
void DiscardOnce(TWordNode* verb) {
  static const std::string kDiscard = "&CN@", kAux = "6 " + Ks("버");
  static const std::pair<std::string, char> kForms[] = {
      {Ks("렸"), '5'}, {Ks("려"), '6'}, {Ks("립"), '7'}, {Ks("린다"), '4'},
      {Ks("리는"), '0'}, {Ks("린"), '8'}, {Ks("릴"), '3'}, {Ks("리"), '1'}};
  const int selected = verb->GetSelected();
  if (selected < 0 || FirstChar(SelectedClass(verb)) != '4' || !SelectedKorean(verb).ends_with(kDiscard)) return;
  const int ending = verb->GetEndingSelected();
  if (ending < 0) return;
  const std::string& said = verb->GetEndingKorean(ending);
  if (said.compare(0, kAux.size(), kAux) != 0) return;
  const std::string rest = said.substr(kAux.size());
  for (const auto& [form, c] : kForms) {
    if (rest.compare(0, form.size(), form) != 0) continue;
    // 린다 keeps its 다 after the plain present; the others lose only the syllables of the form.
    const std::size_t cut = c == '4' ? form.size() - Ks("다").size() : form.size();
    verb->SetEndingKorean(ending, std::string(1, c) + rest.substr(cut));
    return;
  }
}

// The favour of てもらう done by one Korean honours (先生 선생님) is said with 주시다: 先生に説明して
// もらいました 선생님이 설명해 주셨습니다. The giver is the noun before the に that comes first on
// the left, before any other predicate.
void HonouredGiver(TWordNode* verb) {
  static const std::string kReceive = Sjis("もら"), kNi = Sjis("に"), kHonoured = Ks("님");
  static const std::vector<std::pair<std::string, std::string>> kHonouredForms = {
      {Ks("주었"), Ks("주셨")}, {Ks("줍니다"), Ks("주십니다")}, {Ks("준다"), Ks("주신다")}, {Ks("주는"), Ks("주시는")}};
  if (verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4') return;
  const int ending = verb->GetEndingSelected();
  if (ending < 0 || !verb->GetEndingSurface().starts_with(kReceive)) return;
  const TWordNode* ni = verb->Prev();
  for (; ni && ni->GetSurface() != kNi; ni = ni->Prev()) {
    const char d = FirstChar(SelectedClass(ni));
    if (ni->GetSelected() < 0 || d == '4' || d == '6' || d == '7' || d == '8') return;
  }
  const TWordNode* giver = ni ? ni->Prev() : nullptr;
  if (!giver || giver->GetSelected() < 0 || !SelectedKorean(giver).ends_with(kHonoured)) return;
  std::string said = verb->GetEndingKorean(ending);
  for (const auto& [plain, honoured] : kHonouredForms) {
    const std::size_t at = said.find(plain);
    if (at == std::string::npos) continue;
    said.replace(at, plain.size(), honoured);
    verb->SetEndingKorean(ending, said);
    return;
  }
}

// What the speaker means to do, said in the polite style after a clause of condition, concession
// or reason, takes 겠 (時間があれば、手伝います 시간이 있으면 돕겠습니다, お金があっても、買いません
// 돈이 있어도 사지 않겠습니다). Not where the main clause has a subject or topic of its own (雨が
// 降っても、試合はあります), after と of what follows of itself (春になると、), nor for a potential;
// nor for what one does by habit (仕事が終わったら、時々ジムに行きます 가끔 헬스장에 갑니다), nor
// after -려면 of a purpose, which an instruction follows (保存するには、ここを押します 저장하려면
// 여기를 누릅니다).
void SpeakerIntention(TWordNode* tail) {
  static const std::string kComma = Sjis("、"), kTo = Sjis("と"), kPurpose = Ks("려면");
  static const std::string kSubjects[] = {Sjis("が"), Sjis("は"), Sjis("も")};
  static const std::string kHabits[] = {Sjis("時々"), Sjis("ときどき"), Sjis("いつも"), Sjis("よく"),
                                        Sjis("たまに"), Sjis("普段"), Sjis("毎日"), Sjis("毎朝"),
                                        Sjis("毎晩"), Sjis("必ず")};
  static const std::vector<std::pair<std::string, std::string>> kPlainToIntended = {
      {"7" + Ks("니다"), "1" + Ks("겠습니다")}, {"1" + Ks("지 않습니다"), "1" + Ks("지 않겠습니다")}};
  static const std::string kClauseEnds[] = {Ks("면"), Ks("도"), Ks("지만"), Ks("니까")};
  TWordNode* verb = tail;
  while (verb && verb->GetSelected() >= 0 && FirstChar(SelectedClass(verb)) == '6') verb = verb->Prev();
  if (!verb || verb->GetSelected() < 0 || FirstChar(SelectedClass(verb)) != '4' || verb->GetEndingSelected() < 0)
    return;
  if (const TYougoWord* y = verb->Yougo(); !y || y->voice != 0) return;
  const std::string& ending = verb->GetEndingKorean(verb->GetEndingSelected());
  const auto intended = std::find_if(kPlainToIntended.begin(), kPlainToIntended.end(),
                                     [&](const auto& pair) { return pair.first == ending; });
  if (intended == kPlainToIntended.end()) return;
  const TWordNode* comma = verb->Prev();
  for (; comma && comma->GetSurface() != kComma; comma = comma->Prev())
    if (std::find(std::begin(kSubjects), std::end(kSubjects), comma->GetSurface()) != std::end(kSubjects) ||
        std::find(std::begin(kHabits), std::end(kHabits), comma->GetSurface()) != std::end(kHabits))
      return;
  const TWordNode* clause = comma ? comma->Prev() : nullptr;
  if (!clause || clause->GetSelected() < 0) return;
  const char digit = FirstChar(SelectedClass(clause));
  std::string end;
  if (digit == '4' || digit == '7' || digit == '8') {
    if (clause->GetEndingSelected() < 0 || clause->GetEndingSurface().starts_with(kTo)) return;
    end = clause->GetEndingKorean(clause->GetEndingSelected());
  } else if (digit == '2') {
    end = SelectedKorean(clause);
  }
  if (end.ends_with(kPurpose)) return;
  for (const std::string& e : kClauseEnds) {
    if (end.size() >= e.size() && end.ends_with(e)) {
      verb->SetEndingKorean(verb->GetEndingSelected(), intended->second);
      return;
    }
  }
}

// と of a condition before a comma and a main clause in the past tells what happened next: 駅に
// 着くと、電話した 역에 도착하자 전화했다 (-자), where before the present it is -면 (春になると、
// 桜が咲きます 봄이 되면).
void WhenInThePast(TWordNode* tail) {
  static const std::string kTo = Sjis("と"), kComma = Sjis("、"), kIf = "2" + Ks("면"), kAsSoonAs = "1" + Ks("자");
  TWordNode* main = tail;
  while (main && main->GetSelected() >= 0 && FirstChar(SelectedClass(main)) == '6') main = main->Prev();
  if (!main || main->GetSelected() < 0 || main->GetEndingSelected() < 0) return;
  const char digit = FirstChar(SelectedClass(main));
  if ((digit != '4' && digit != '7' && digit != '8') || FirstChar(main->GetEndingKorean(main->GetEndingSelected())) != '5')
    return;
  for (TWordNode* w = main->Prev(); w; w = w->Prev()) {
    const TWordNode* comma = w->Next();
    if (!comma || comma->GetSurface() != kComma || w->GetSelected() < 0 || FirstChar(SelectedClass(w)) != '4' ||
        w->GetEndingSelected() < 0)
      continue;
    if (w->GetEndingSurface() == kTo && w->GetEndingKorean(w->GetEndingSelected()) == kIf)
      w->SetEndingKorean(w->GetEndingSelected(), kAsSoonAs);
  }
}

// Whether a Hangul syllable (KS X 1001) closes on a consonant.
bool ClosesOnAConsonant(const std::string& syllable) {
  const std::string utf8 = plat::Convert(syllable, plat::kCpKorean, plat::kCpUtf8);
  if (utf8.size() != 3) return false;
  const char32_t c = (static_cast<unsigned char>(utf8[0]) & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6 |
                     (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
  return c >= 0xAC00 && c <= 0xD7A3 && (c - 0xAC00) % 28 != 0;
}

// A noun with a sense marked "Lt" takes it after a word in Latin letters, the name of a
// standard or a protocol (X.509証明書 X.509 인증서, SSL証明書), and its other sense elsewhere
// (卒業証明書 졸업 증명서).
void SenseAfterALatinWord(TWordNode* noun) {
  if (noun->GetCandidateCount() < 2) return;
  int latin = -1, other = -1;
  for (int i = 0; i < noun->GetCandidateCount(); ++i) {
    if (Has(noun->GetFeatures(i), "Lt")) {
      if (latin < 0) latin = i;
    } else if (other < 0) {
      other = i;
    }
  }
  if (latin < 0 || other < 0) return;
  const TWordNode* left = noun->Prev();
  const std::string& before = left ? left->GetSurface() : std::string();
  const bool afterLatin =
      !before.empty() && std::all_of(before.begin(), before.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
      std::any_of(before.begin(), before.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  noun->SetSelected(afterLatin ? latin : other);
}

// A reason in -기 때문에 or -아서 cannot lead into a request, an order or a suggestion in Korean:
// before one it is said with -(으)니까 (雨が降っているので、傘を持って行ってください 비가 오고 있으니까
// 우산을 가져가 주세요, 寒いので窓を閉めてください 추우니까 창문을 닫아 주세요).
void ReasonBeforeARequest(TWordNode* tail) {
  static const std::string kBecause = Ks("기 때문에"), kSo = "6" + Ks("서"), kNode = Sjis("ので"), kKara = Sjis("から");
  static const std::string kRequests[] = {Ks("주세요"), Ks("주십시오"), Ks("세요"), Ks("십시오"), Ks("시다"),
                                          Ks("마세요"), Ks("줘"),       Ks("라")};
  TWordNode* main = tail;
  while (main && main->GetSelected() >= 0 && FirstChar(SelectedClass(main)) == '6') main = main->Prev();
  if (!main || main->GetSelected() < 0) return;
  const char digit = FirstChar(SelectedClass(main));
  if ((digit != '4' && digit != '7' && digit != '8') || main->GetEndingSelected() < 0) return;
  const std::string& request = main->GetEndingKorean(main->GetEndingSelected());
  // Every request ends in one of these syllables: most endings are passed over by their last one.
  static const std::string kLast[] = {Ks("요"), Ks("오"), Ks("다"), Ks("줘"), Ks("라")};
  if (request.size() < 2 || std::none_of(std::begin(kLast), std::end(kLast), [&](const std::string& r) {
        return request.compare(request.size() - 2, 2, r) == 0;
      }))
    return;
  if (std::none_of(std::begin(kRequests), std::end(kRequests), [&](const std::string& r) { return request.ends_with(r); }))
    return;
  for (TWordNode* w = main->Prev(); w; w = w->Prev()) {
    const char d = w->GetSelected() >= 0 ? FirstChar(SelectedClass(w)) : '\0';
    if ((d != '4' && d != '7' && d != '8') || w->GetEndingSelected() < 0) continue;
    const std::string& said = w->GetEndingKorean(w->GetEndingSelected());
    std::string before;
    if (said.ends_with(kBecause)) {
      before = said.substr(0, said.size() - kBecause.size());
    } else if (said == kSo && (w->GetEndingSurface().ends_with(kNode) || w->GetEndingSurface().ends_with(kKara))) {
      before = "1";  // a reason in -아서 (寒いので 추워서)
    } else {
      continue;
    }
    if (before == "1") {
      before = "2";  // the stem before -(으): 가니까, 먹으니까, 추우니까
    } else if (before.size() >= 2 && static_cast<unsigned char>(before[before.size() - 2]) >= 0xB0 &&
               ClosesOnAConsonant(before.substr(before.size() - 2))) {
      before += Ks("으");  // 있으니까, 않으니까, 버렸으니까
    } else if (before == "5") {
      before += Ks("으");  // the past: 갔으니까
    }
    w->SetEndingKorean(w->GetEndingSelected(), before + Ks("니까"));
  }
}

}  // namespace

void TSentence::AfterSelection() {
  static const std::string kStill = Sjis("まだ"), kMou = Sjis("もう"), kComma = Sjis("、");
  // The words whose surface some adjustment asks for, found in one scan (the pass changes no
  // surface): もう is looked at only in a sentence that holds it, and the main clause after a
  // clause and its comma only in a sentence with a comma.
  bool notYet = false, mou = false, comma = false;
  // Each is two or four bytes: a surface is compared with them only at their length.
  for (TWordNode* w = head_; w && !(notYet && mou && comma); w = w->Next()) {
    const std::string& surface = w->GetSurface();
    if (surface.size() == kStill.size()) {
      notYet = notYet || SameBytes(surface, kStill);
      mou = mou || SameBytes(surface, kMou);
    } else if (surface.size() == kComma.size()) {
      comma = comma || SameBytes(surface, kComma);
    }
  }
  // The stop flag is asked at every word: it is fetched once for the pass.
  const auto* stop = tav::LentStopFlag();
  for (TWordNode* w = tail_; w && !tav::StopRequested(stop); w = w->Prev()) {
    if (FirstChar(SelectedClass(w)) == '3') ApplyZnAgreement(w);
    // Each adjustment but that of もう concerns a word of one class, by the first digit of its
    // selected class (one without a selection has none); those of a verb keep it a verb.
    switch (FirstChar(SelectedClass(w))) {
      case '4':
        BecomeAfterSubject(w);
        CannotOpen(w);
        PassiveAfterSubject(w);
        IntransitiveAfterSubject(w);
        MachineStarts(w);
        if (mou) NowOrAlready(w);
        StateLeftByTeAru(w);
        GiveOnce(w);
        DiscardOnce(w);
        HonouredGiver(w);
        StativeTeiru(w, notYet);
        NegatedAsAnAdjective(w);
        break;
      case '7':
        HighSense(w);
        SlowMachine(w);
        if (mou) NowOrAlready(w);
        break;
      case '8':
        if (mou) NowOrAlready(w);
        ObjectOfAVerbSaid(w);
        break;
      case '1':
        if (mou) NowOrAlready(w);
        SenseAfterALatinWord(w);
        break;
      default:
        if (mou) NowOrAlready(w);
        break;
    }
  }
  if (comma) {
    SpeakerIntention(tail_);
    WhenInThePast(tail_);
  }
  ReasonBeforeARequest(tail_);
  First();
  while (TWordNode* node = !tav::StopRequested() ? FindReadingMerge() : nullptr) AddWord(node, 1);
}

void TSentence::ApplyZnAgreement(TWordNode* w) {
  for (int i = 0; i < w->GetCandidateCount(); ++i) {
    if (!Has(w->GetFeatures(i), "Zn")) continue;
    bool done = false;
    for (TWordNode* p = w->Next(); p; p = p->Next()) {
      const char d = FirstChar(SelectedClass(p));
      if (d == '0' || d == '1' || d == '9') {
        // A set phrase may be a negated predicate itself (できない 할 수 없다).
        if (d == '9' ? AgreementMark(p) : Has(SelectedFeatures(p), "Xn")) w->SetSelected(i), done = true;
      } else if (d == '4' || d == '7' || d == '8') {
        const TWordNode* q = p->Next();
        // The predicate or the one it leads into: 来ない, 見つからない, うまくいかない.
        const char e = q ? FirstChar(SelectedClass(q)) : '\0';
        if (AgreementMark(p) || ((e == '7' || e == '4' || e == '9') && AgreementMark(q))) {
          w->SetSelected(i);
          done = true;
        }
      } else if (d == '6') {
        done = true;
      }
      if (Has(SelectedEndingFeatures(p), "Sp")) {
        done = true;
        if (w->GetSelected() == i) {
          int other = -1;
          for (int k = 0; k < w->GetCandidateCount(); ++k) {
            if (k != i && Has(w->GetSemanticCodes(k), kPreferredMark)) other = k;
          }
          for (int k = 0; k < w->GetCandidateCount() && other < 0; ++k) {
            if (k != i) other = k;
          }
          if (other >= 0) w->SetSelected(other);
        }
      }
      if (d == '7' || d == '8' || done) break;
    }
    if (done) return;
  }
}

TWordNode* TSentence::FindReadingMerge() {
  static const std::string kOpen = "(", kClose = ")";
  for (TWordNode* v = current_; v; v = v->Next()) {
    current_ = v;
    if (!IsNameClass(SelectedClass(v)) || !owner_) continue;
    std::string o = SelectedKorean(v), s = o;
    TWordNode* last = v;
    while (last->Next() && last->Next()->TokenIndex() == v->TokenIndex() &&
           IsNameClass(SelectedClass(last->Next()))) {
      last = last->Next();
      o += SelectedKorean(last);
      s += " " + SelectedKorean(last);
    }
    if (!last->Next() || SelectedKorean(last->Next()) != kOpen) continue;
    std::string g, f;
    TWordNode* firstReading = nullptr;
    TWordNode* closing = last->Next()->Next();
    for (; closing && SelectedKorean(closing) != kClose; closing = closing->Next()) {
      if (closing->TokenIndex() != v->TokenIndex() || !StartsWithHiragana(closing->GetSurface())) continue;
      if (!firstReading) firstReading = closing;
      const std::string& src = closing->SourceText();
      if (static_cast<std::size_t>(closing->Start()) <= src.size()) {
        g += src.substr(static_cast<std::size_t>(closing->Start()), static_cast<std::size_t>(closing->GetLength()));
      }
      f += SelectedKorean(closing);
    }
    if (!closing || g.empty() || f == s || f == o || owner_->KanaToHangul(g) != o) continue;
    CRecList hits = owner_->MakeRecData(closing->TokenIndex(), g, 0);
    if (!hits) continue;
    hits->korean = s;
    TWordNode* node = owner_->MakeWordNode(firstReading->SourceText(), firstReading->Start(),
                                           firstReading->TokenIndex(), std::move(hits), this);
    if (!node) continue;
    node->SetSelected(0);
    return node;
  }
  current_ = nullptr;
  return nullptr;
}

}  // namespace j2k
