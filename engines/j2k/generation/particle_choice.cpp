// Particles chosen by the words around them, and the comma and の Korean leaves out.
#include "engines/j2k/generation/particle_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "engines/common/literal.h"
#include "engines/j2k/analysis/ending_lookup.h"
#include "engines/j2k/generation/hangul_code.h"
#include "engines/j2k/generation/korean_surface.h"
#include "engines/j2k/generation/output_words.h"
#include "engines/j2k/generation/particle_resolver.h"

namespace j2k {

namespace {

// The bytes of a text of at most eight bytes as one number, so that a surface is told by one
// comparison per particle.
std::uint64_t Packed(std::string_view text) {
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) packed |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return packed;
}

}  // namespace

RuledParticle RuledParticleOf(const TWordNode& word) {
  struct Entry {
    std::uint64_t packed;
    RuledParticle particle;
  };
  // The particles by their length in bytes: a surface is compared only with those of its own
  // length, and most lengths have none.
  static const std::array<std::vector<Entry>, sizeof(std::uint64_t) + 1> kParticlesBySize = [] {
    const std::pair<const char*, RuledParticle> surfaces[] = {
        {"で", RuledParticle::kDe},     {"へ", RuledParticle::kHe},         {"に", RuledParticle::kNi},
        {"が", RuledParticle::kGa},     {"の", RuledParticle::kNo},         {"を", RuledParticle::kWo},
        {"と", RuledParticle::kTo},     {"から", RuledParticle::kKara},     {"ほど", RuledParticle::kHodo},
        {"のほうが", RuledParticle::kNoHouGa}, {"の方が", RuledParticle::kNoHouGa}};
    std::array<std::vector<Entry>, sizeof(std::uint64_t) + 1> bySize;
    for (const auto& [utf8, particle] : surfaces) {
      const std::string sjis = Sjis(utf8);
      bySize.at(sjis.size()).push_back({Packed(sjis), particle});
    }
    return bySize;
  }();
  const std::string& surface = word.GetSurface();
  if (surface.size() >= kParticlesBySize.size()) return RuledParticle::kNone;
  const std::vector<Entry>& entries = kParticlesBySize[surface.size()];
  if (entries.empty()) return RuledParticle::kNone;
  const std::uint64_t packed = Packed(surface);
  for (const Entry& e : entries)
    if (e.packed == packed) return e.particle;
  return RuledParticle::kNone;
}

// Korean sets no comma after a clause (돌아가서 밥을, 비가 오면 집에) nor after a word of time
// (어제 영화를): the Japanese comma after a predicate or such a noun is left out, its blank kept.
bool DropsComma(const TWordNode& comma) {
  static const std::string kComma = Sjis("、");
  if (comma.GetSurface() != kComma) return false;
  const TWordNode* left = comma.Prev();
  if (!left || left->GetSelected() < 0) return false;
  const std::string& cls = left->GetClassCode(left->GetSelected());
  const char digit = cls.empty() ? '\0' : cls[0];
  if (digit == '4' || digit == '7' || digit == '8') return true;
  if (digit == '1') return Contains(left->GetSemanticCodes(left->GetSelected()), kTimeCode);
  if (digit != '2') return false;
  // A particle that ends a clause (だから (이)니까, なら (이)라면, によると 에 따르면, なのに 인데도,
  // なんですが 인데).
  static const std::vector<std::string> kClauseEnds = {Ks("니까"), Ks("서"), Ks("지만"), Ks("면"), Ks("데도"),
                                                       Ks("데요")};
  const std::string& korean = left->GetKorean(left->GetSelected());
  for (const std::string& end : kClauseEnds)
    if (korean.ends_with(end)) return true;
  return false;
}

// Korean sets two nouns side by side where Japanese joins them with の (역 앞, 축구 시합, 번역
// 결과): the particle is left out, its blank kept. It stays after a country (한국의 수도), a
// number or counter (3대의 컴퓨터; not after an ordinal: 두 번째 역, 3장째 사진), a noun its own modifier stands before
// (같은 이름의 파일) and before a one-syllable noun of quality or measure (번역의 질).
bool DropsNo(const TWordNode& no) {
  static const std::string kNo = Sjis("の"), kUi = Ks("의");
  if (no.GetSurface() != kNo || no.GetSelected() < 0 || no.GetKorean(no.GetSelected()) != kUi) return false;
  static const std::vector<std::string> kMeasures = {Ks("질"), Ks("양"), Ks("수"), Ks("뜻"), Ks("점"),
                                                     Ks("때"), Ks("값")};
  const TWordNode* left = no.Prev();
  const TWordNode* right = no.Next();
  if (!left || !right || left->GetSelected() < 0 || right->GetSelected() < 0) return false;
  if (left->TokenIndex() != no.TokenIndex() || right->TokenIndex() != no.TokenIndex()) return false;
  const Word L = Describe(left), R = Describe(right);
  if (L.classCode.compare(0, 2, "11") != 0 || R.classCode.compare(0, 2, "11") != 0) return false;
  static const std::string kTh = Ks("째");
  const bool ordinal = Contains(L.features, "Ct") && L.korean.ends_with(kTh);  // 두 번째 역
  // A date before a time of day is set beside it (4월 10일 오후 2시).
  if (L.korean == "일"_ks && Contains(L.features, "Ct") &&
      Contains(right->GetSemanticCodes(right->GetSelected()), kTimeCode))
    return true;
  if (NumberMark(L.features) || (Contains(L.features, "Ct") && !ordinal) ||
      Contains(L.features, "Sf"))
    return false;
  if (NumberMark(R.features) || Contains(R.features, "Ct")) return false;
  if (Contains(left->GetSemanticCodes(left->GetSelected()), "QCT")) return false;
  if (const TWordNode* before = left->Prev(); before && before->GetSelected() >= 0 && !ordinal) {
    const Word B = Describe(before);
    if (B.digit == '0' || B.digit == '4' || B.digit == '7' || B.digit == '8') return false;
    if (NumberMark(B.features) || Contains(B.features, "Ct")) return false;
  }
  if (std::find(kMeasures.begin(), kMeasures.end(), R.korean) != kMeasures.end()) return false;
  return true;
}

// で after a means or a cause is (으)로, not the 에서 of a place: a vehicle, a tool, a method or
// format, a language, a device of communication, money, food a dish is made of, a part of the
// body (버스로, 마우스로, 칼로, HTML 형식으로, 영어로, 양상추로, 손으로), weather, an illness or an
// accident (비로, 병으로), what これ or それ points at (이것으로), and a key, code or amount
// written with digits or a plus, or an option (Shift+F5로, UTF-8로, 2로, -f로); after a limit (以上で, 以下で, 以内で,
// 未満で) it is the limit a condition keeps to (8자 이상으로, 100엔 이하로).
bool MeansParticle(const TWordNode& de, const std::string& korean) {
  static const std::string kDe = Sjis("で"), kEseo = Ks("에서");
  static constexpr std::string_view kMeansCodes[] = {"VTp", "VPe", "UMn", "UTs", "VCm", "VSt", "VMy", "VFd", "VBp"};
  if (de.GetSurface() != kDe || korean != kEseo) return false;
  const TWordNode* left = de.Prev();
  if (!left || left->GetSelected() < 0 || left->TokenIndex() < 0) return false;
  const std::string& codes = left->GetSemanticCodes(left->GetSelected());
  for (std::string_view code : kMeansCodes)
    if (Contains(codes, code)) return true;
  // これで, それで: what is done with that (이것으로 좋을까요?, 그것으로 충분합니다).
  static const std::string kThis[] = {Ks("이것"), Ks("그것"), Ks("저것")};
  if (std::find(std::begin(kThis), std::end(kThis), left->GetKorean(left->GetSelected())) != std::end(kThis))
    return true;
  static const std::string kCauses[] = {Sjis("雨"),   Sjis("雪"),   Sjis("台風"), Sjis("地震"), Sjis("事故"),
                                        Sjis("病気"), Sjis("風邪"), Sjis("火事"), Sjis("渋滞")};
  if (std::find(std::begin(kCauses), std::end(kCauses), left->GetSurface()) != std::end(kCauses)) return true;
  // A language named with the suffix 語 (タミル語で 타밀어로).
  static const std::string kLanguage = Sjis("語");
  if (left->GetSurface() == kLanguage) return true;
  static const std::string kLimits[] = {Ks("이상"), Ks("이하"), Ks("이내"), Ks("미만")};
  if (std::find(std::begin(kLimits), std::end(kLimits), left->GetKorean(left->GetSelected())) != std::end(kLimits))
    return true;
  const std::string& surface = left->GetSurface();
  const bool latin = !surface.empty() && std::all_of(surface.begin(), surface.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  });
  // A program's option too is the means (-f로, --help로).
  return latin && (surface[0] == '-' || std::any_of(surface.begin(), surface.end(), [](char c) {
                     return std::isdigit(static_cast<unsigned char>(c)) || c == '+';
                   }));
}

// に between a noun of action and なる (中止になった, 延期になりました): Korean says the noun with
// 되다 as one word (중지되었다, 연기되었습니다), with neither particle nor blank. Nouns whose なる
// is "to be of use" keep the particle (勉強になる 공부가 되다, 参考になる 참고가 되다).
bool JoinsNounToBecome(const TWordNode& ni, const std::string& korean) {
  static const std::string kNi = Sjis("に"), kGa = Ks("(이)가"), kNa = Sjis("な");
  static const std::string kOfUse[] = {Sjis("勉強"), Sjis("参考"), Sjis("練習"), Sjis("経験"),
                                       Sjis("迷惑"), Sjis("邪魔"), Sjis("病気")};
  if (ni.GetSurface() != kNi || korean != kGa) return false;
  const TWordNode* left = ni.Prev();
  const TWordNode* right = ni.Next();
  if (!left || !right || left->GetSelected() < 0 || right->GetSelected() < 0) return false;
  const Word L = Describe(left), R = Describe(right);
  if (L.digit != '1' || !Contains(L.features, "Hd") || R.digit != '4') return false;
  if (std::find(std::begin(kOfUse), std::end(kOfUse), left->GetSurface()) != std::end(kOfUse)) return false;
  return right->GetSurface().starts_with(kNa);
}

// で of a place after 여기, 거기, 저기 is the short 서 Korean says there (여기서 기다리고 있어 주세요).
bool HereParticle(const TWordNode& de, const std::string& korean) {
  static const std::string kDe = Sjis("で"), kEseo = Ks("에서");
  static const std::string kHere[] = {Ks("여기"), Ks("거기"), Ks("저기")};
  if (de.GetSurface() != kDe || korean != kEseo) return false;
  const TWordNode* left = de.Prev();
  return left && left->GetSelected() >= 0 &&
         std::find(std::begin(kHere), std::end(kHere), left->GetKorean(left->GetSelected())) != std::end(kHere);
}

// へ before a verb of going or coming names where one arrives: 에 (바다에 갑니다), not the (으)로
// of a direction it keeps elsewhere (이쪽으로).
bool ArrivalParticle(const TWordNode& he, const std::string& korean) {
  static const std::string kHe = Sjis("へ"), kRo = Ks("(으)로");
  static const std::string kVerbs[] = {Sjis("行"), Sjis("い"), Sjis("来"), Sjis("き"), Sjis("く"),
                                       Sjis("帰"), Sjis("戻")};
  if (he.GetSurface() != kHe || korean != kRo) return false;
  const TWordNode* verb = he.Next();
  if (!verb || verb->GetSelected() < 0 || verb->TokenIndex() != he.TokenIndex()) return false;
  const std::string& cls = verb->GetClassCode(verb->GetSelected());
  if (cls.empty() || cls[0] != '4') return false;
  const std::string& surface = verb->GetSurface();
  for (const std::string& v : kVerbs)
    if (surface.compare(0, v.size(), v) == 0) return true;
  return false;
}

MovePurpose PurposeOfAMove(const TWordNode& ni, const std::string& korean) {
  static const std::string kNi = Sjis("に"), kE = Ks("에");
  // 行く in kana is found by its stem い alone, as for へ: after a noun of an action いる (be)
  // cannot follow に.
  static const std::string kVerbs[] = {Sjis("行"), Sjis("い"), Sjis("来"), Sjis("帰"), Sjis("戻"),
                                       Sjis("出かけ")};
  static const std::string kTrips[] = {Sjis("旅行"), Sjis("出張"), Sjis("留学"), Sjis("旅")};
  if (ni.GetSurface() != kNi || korean != kE) return MovePurpose::kNone;
  const TWordNode* noun = ni.Prev();
  const TWordNode* verb = ni.Next();
  if (!noun || !verb || noun->GetSelected() < 0 || verb->GetSelected() < 0) return MovePurpose::kNone;
  if (noun->TokenIndex() != ni.TokenIndex() || verb->TokenIndex() != ni.TokenIndex()) return MovePurpose::kNone;
  const std::string& nounClass = noun->GetClassCode(noun->GetSelected());
  if (nounClass.compare(0, 2, "11") != 0 || !Contains(noun->GetFeatures(noun->GetSelected()), "Hd"))
    return MovePurpose::kNone;
  const std::string& verbClass = verb->GetClassCode(verb->GetSelected());
  if (verbClass.empty() || verbClass[0] != '4') return MovePurpose::kNone;
  const std::string& surface = verb->GetSurface();
  const auto begins = [&surface](const std::string& v) { return surface.compare(0, v.size(), v) == 0; };
  if (std::none_of(std::begin(kVerbs), std::end(kVerbs), begins)) return MovePurpose::kNone;
  const std::string& what = noun->GetSurface();
  return std::find(std::begin(kTrips), std::end(kTrips), what) != std::end(kTrips) ? MovePurpose::kObject
                                                                                    : MovePurpose::kDoing;
}

// A word of time that names a time of its own takes 에 where it stands as an adverbial, before
// the comma Korean leaves out or before a predicate (지난주에 교토에, 작년에 이사했습니다); words
// that point from today (오늘, 내일, 어제, 지금) and those of every (매일, 매년) take none.
bool TakesTimeParticle(const TWordNode& time, const std::string& korean) {
  if (time.GetSelected() < 0 || korean.empty()) return false;
  const std::string& cls = time.GetClassCode(time.GetSelected());
  if (cls.size() < 2 || cls[0] != '1' || cls[1] != '1' || !Contains(time.GetSemanticCodes(time.GetSelected()), kTimeCode))
    return false;
  static const std::string kNone[] = {Ks("오늘"), Ks("내일"), Ks("어제"), Ks("지금"), Ks("모레"),
                                      Ks("그저께"), Ks("방금"), Ks("요즘"), Ks("아까"), Ks("나중"),
                                      Ks("최근")};
  static const std::string kEvery = Ks("매");
  if (NumberMark(time.GetFeatures(time.GetSelected()))) return false;
  if (korean.compare(0, kEvery.size(), kEvery) == 0) return false;
  if (std::find(std::begin(kNone), std::end(kNone), korean) != std::end(kNone)) return false;
  const TWordNode* next = time.Next();
  if (!next || next->GetSelected() < 0) return false;
  if (DropsComma(*next)) return true;
  const std::string& nextClass = next->GetClassCode(next->GetSelected());
  const char digit = nextClass.empty() ? '\0' : nextClass[0];
  if (digit == '4' || digit == '7' || digit == '8') return true;
  // before the age the predicate speaks of (지난달에 스무 살이 되었습니다)
  static const std::string kAge = Ks("살");
  const TWordNode* counter = next->Next();
  return digit == '1' && NumberMark(next->GetFeatures(next->GetSelected())) && counter &&
         counter->GetSelected() >= 0 && counter->GetKorean(counter->GetSelected()) == kAge;
}

// ほど after a noun or pronoun compares with it: 만큼 (저만큼 키가 크지 않습니다); after a
// number or counter it keeps the 정도 of an amount (10분 정도).
bool ComparesWith(const TWordNode& hodo, const std::string& korean) {
  static const std::string kHodo = Sjis("ほど"), kAbout = Ks("정도");
  if (hodo.GetSurface() != kHodo || korean != kAbout) return false;
  const TWordNode* left = hodo.Prev();
  if (!left || left->GetSelected() < 0 || left->TokenIndex() != hodo.TokenIndex()) return false;
  const Word L = Describe(left);
  return L.digit == '1' && !NumberMark(L.features) && !Contains(L.features, "Ct");
}

// A verb of change: what comes before its に is what a thing is made or turned into, (으)로 in
// Korean (기본으로 되돌린다, 빨강으로 바꿔 주세요, 위원장으로 한다), not the 에 of a place.
// 戻 counts where it puts a thing back (되돌리다), not where one goes back (돌아가다); a place
// a thing is put back in keeps its 에 (원래 장소에 되돌려 주세요).
static bool MakesInto(const TWordNode& verb) {
  static const std::string kChange[] = {Sjis("変え"), Sjis("変更"), Sjis("切り替え"), Sjis("切替"),
                                        Sjis("変換"), Sjis("替え"), Sjis("置き換え"), Sjis("置換"),
                                        Sjis("翻訳"), Sjis("両替")};
  static const std::string kDo[] = {Sjis("す"), Sjis("し"), Sjis("する"), Sjis("さ"), Sjis("せ")};
  static const std::string kBack = Sjis("戻"), kPutBack = Ks("되돌");
  const std::string& surface = verb.GetSurface();
  const int i = verb.GetSelected();
  if (std::find(std::begin(kChange), std::end(kChange), surface) != std::end(kChange)) return true;
  if (surface == kBack) return verb.GetKorean(i).starts_with(kPutBack);
  return std::find(std::begin(kDo), std::end(kDo), surface) != std::end(kDo) &&
         verb.GetClassCode(i).ends_with("409");
}

// に before a verb of turning names the way one turns: (으)로 (왼쪽으로 돌아 주세요); before a
// verb of change what a thing becomes (기본으로 되돌린다); before
// 乗る it names what one rides, its object in Korean (자전거를 탈 수 있습니다), as before 乗り遅れる
// what one misses (버스를 놓쳤습니다), and as it names a trip
// one goes on (여행을 가고 싶습니다, 출장을 갑니다).
bool WayOrRideParticle(const TWordNode& ni, std::string& korean) {
  static const std::string kNi = Sjis("に"), kAt = Ks("에"), kTurn = Sjis("曲が"), kRide = Sjis("乗"),
                           kMiss = Sjis("乗り遅れ");
  if (ni.GetSurface() != kNi || korean != kAt) return false;
  const TWordNode* verb = ni.Next();
  if (!verb || verb->GetSelected() < 0 || verb->TokenIndex() != ni.TokenIndex()) return false;
  const std::string& cls = verb->GetClassCode(verb->GetSelected());
  if (!cls.empty() && cls[0] == '1') {
    // A noun of change before its する (UTF-8に変換します UTF-8로 변환합니다, 日本語に翻訳する).
    const TWordNode* suru = verb->Next();
    const bool done = suru && suru->GetSelected() >= 0 && suru->GetClassCode(suru->GetSelected()).starts_with("4") &&
                      MakesInto(*verb);
    if (done) korean = "(으)로"_ks;
    return done;
  }
  if (cls.empty() || cls[0] != '4') return false;
  const std::string& surface = verb->GetSurface();
  const TWordNode* noun = ni.Prev();
  static const std::string kTrips[] = {Ks("여행"), Ks("출장")};
  const bool trip = noun && noun->GetSelected() >= 0 &&
                    std::find(std::begin(kTrips), std::end(kTrips), noun->GetKorean(noun->GetSelected())) !=
                        std::end(kTrips) &&
                    (surface == Sjis("行") || surface == Sjis("い"));
  const bool place =
      noun && noun->GetSelected() >= 0 && Contains(noun->GetSemanticCodes(noun->GetSelected()), "VPl");
  if (surface.starts_with(kTurn) || (MakesInto(*verb) && !place)) korean = "(으)로"_ks;
  else if (surface == kRide || surface == kMiss || trip) korean = "(을)를"_ks;
  else return false;
  return true;
}

bool ChosenAsParticle(const TWordNode& ni, std::string& korean) {
  static const std::string kNi = Sjis("に"), kChosen[] = {Sjis("選ばれ"), Sjis("選出され"), Sjis("任命され")};
  static const std::string kSan = Sjis("さん");
  if (ni.GetSurface() != kNi) return false;
  const TWordNode* verb = ni.Next();
  const TWordNode* noun = ni.Prev();
  if (!verb || !noun || verb->GetSelected() < 0 || noun->GetSelected() < 0) return false;
  if (std::find(std::begin(kChosen), std::end(kChosen), verb->GetSurface()) == std::end(kChosen)) return false;
  const std::string& cls = noun->GetClassCode(noun->GetSelected());
  const bool common = cls.size() >= 2 && cls[0] == '1' && cls[1] == '1';
  if (!common || noun->GetSurface() == kSan) return false;
  korean = "(으)로"_ks;
  return true;
}

// のほうが names the one of two that is more so (겨울이 더 춥다); where the predicate makes it
// the object (冬のほうが好きです 겨울을 더 좋아합니다) its 더 stays after the object's particle.
bool KeepsTheMoreOfAComparison(const TWordNode& hou, std::string& korean) {
  static const std::string kHou[] = {Sjis("のほうが"), Sjis("の方が")};
  static const std::string kObject = Ks("(을)를");
  if (korean != kObject || std::find(std::begin(kHou), std::end(kHou), hou.GetSurface()) == std::end(kHou))
    return false;
  korean += " 더"_ks;
  return true;
}

// が marks the object of a potential, a wish, 分かる, 好き or 嫌い (漢字が読めない 한자를 읽을 수 없다, 水が
// 飲みたい 물을 마시고 싶다, 日本語が分かる 일본어를 안다): Korean takes (을)를 there. A person
// or a pronoun before it stays the subject (彼が来られる 그가 올 수 있다).
bool MarksObject(const TWordNode& ga, const std::string& korean) {
  static const std::string kGa = Sjis("が"), kSubject = Ks("(이)가"), kKnow = Sjis("分か"),
                           kKnowKana = Sjis("わか");
  static const std::string kObjectForms[] = {Ks("수있"), Ks("수없"), Ks("고싶")};  // blanks left out
  if (ga.GetSurface() != kGa || korean != kSubject) return false;
  const TWordNode* noun = ga.Prev();
  if (!noun || noun->GetSelected() < 0) return false;
  const std::string& nounClass = noun->GetClassCode(noun->GetSelected());
  if (nounClass.compare(0, 2, "11") != 0 || Contains(noun->GetSemanticCodes(noun->GetSelected()), "VHn"))
    return false;
  const TWordNode* predicate = ga.Next();
  while (predicate && predicate->GetSelected() >= 0 && predicate->GetClassCode(predicate->GetSelected())[0] == '3')
    predicate = predicate->Next();  // 少し, よく
  if (!predicate || predicate->GetSelected() < 0) return false;
  const char digit = predicate->GetClassCode(predicate->GetSelected())[0];
  if (digit != '4' && digit != '7' && digit != '8') return false;
  const std::string& surface = predicate->GetSurface();
  // Liking and skill are verbs in Korean (좋아하다, 잘하다): what is liked or done well is their
  // object, also with an adverb between (歌がとても上手です 노래를 아주 잘합니다).
  static const std::string kObjectWords[] = {Sjis("好き"), Sjis("嫌い"), Sjis("上手"), Sjis("下手"),
                                             Sjis("得意"), Sjis("苦手")};
  if (surface.compare(0, kKnow.size(), kKnow) == 0 || surface.compare(0, kKnowKana.size(), kKnowKana) == 0 ||
      std::find(std::begin(kObjectWords), std::end(kObjectWords), surface) != std::end(kObjectWords))
    return true;
  std::string made = predicate->KoreanOutput();  // with the auxiliary after it (마시 + 고 싶다)
  if (const TWordNode* next = predicate->Next(); next && next->TokenIndex() == predicate->TokenIndex())
    made += next->KoreanOutput();
  made.erase(std::remove(made.begin(), made.end(), ' '), made.end());
  for (const std::string& form : kObjectForms)
    if (ContainsKsText(made, form)) return true;
  return false;
}

namespace {

// A noun of time or one that ends in a kanji of time (七月, 三日, 今年, 三時).
bool IsTimeWord(const TWordNode& noun) {
  static const std::string kTimeKanji[] = {Sjis("月"), Sjis("日"), Sjis("時"), Sjis("週"), Sjis("年")};
  if (noun.GetSelected() < 0) return false;
  const std::string& cls = noun.GetClassCode(noun.GetSelected());
  if (cls.empty() || cls[0] != '1') return false;
  if (Contains(noun.GetSemanticCodes(noun.GetSelected()), kTimeCode)) return true;
  const std::string& surface = noun.GetSurface();
  for (const std::string& kanji : kTimeKanji)
    if (surface.size() >= kanji.size() && surface.ends_with(kanji)) return true;
  return false;
}

}  // namespace

// に before 会う or 似る marks what Korean says as their object: 先生に会う 선생님을 만나다, 父に似る
// 아버지를 닮다.
bool MarksWhomOneMeets(const TWordNode& ni, const std::string& korean) {
  static const std::string kNi = Sjis("に"), kTo = Ks("에게"), kAt = Ks("에");
  static const std::string kVerbs[] = {Sjis("会"), Sjis("出会"), Sjis("似")};
  if (ni.GetSurface() != kNi || (korean != kTo && korean != kAt)) return false;
  const TWordNode* noun = ni.Prev();
  const TWordNode* verb = ni.Next();
  if (!noun || !verb || noun->GetSelected() < 0 || verb->GetSelected() < 0) return false;
  if (noun->GetClassCode(noun->GetSelected())[0] != '1' || verb->GetClassCode(verb->GetSelected())[0] != '4' ||
      IsTimeWord(*noun))
    return false;  // 三時に会う: the time of meeting
  return std::find(std::begin(kVerbs), std::end(kVerbs), verb->GetSurface()) != std::end(kVerbs);
}

// の before a saying that holds its own object, Korean saying it with one verb (面倒を見る
// 돌보다), marks what Korean makes that verb's object: 子供の面倒を見る 아이를 돌보다. A saying
// whose Korean keeps its object (電源を入れる 전원을 켜다) keeps the の (컴퓨터의 전원을 켜다).
bool ObjectOfASaying(const TWordNode& no, const std::string& korean) {
  static const std::string kNo = Sjis("の"), kUi = Ks("의"), kWo = Sjis("を");
  if (no.GetSurface() != kNo || korean != kUi) return false;
  const TWordNode* verb = no.Next();
  if (!verb || verb->GetSelected() < 0 || verb->GetClassCode(verb->GetSelected())[0] != '4') return false;
  const std::string& surface = verb->GetSurface();
  bool holdsObject = false;
  for (std::size_t i = 0; i < surface.size() && !holdsObject;) {
    const std::size_t width = CharLength(std::string_view(surface).substr(i));
    holdsObject = i > 0 && width == 2 && surface.compare(i, 2, kWo) == 0;
    i += width;
  }
  if (!holdsObject) return false;
  const std::string& verbKorean = verb->GetKorean(verb->GetSelected());
  return !ContainsKsText(verbKorean, "을"_ks) && !ContainsKsText(verbKorean, "를"_ks);
}

// を before a passive marked "Os" marks what Korean makes its subject: 名前を呼ばれた 이름이 불렸다,
// also with the agent between (ケーキを弟に食べられた 케이크가 남동생에게 먹혔다).
bool ObjectOfAPassive(const TWordNode& wo, const std::string& korean) {
  static const std::string kWo = Sjis("を"), kObject = Ks("(을)를"), kNi = Sjis("に");
  if (wo.GetSurface() != kWo || korean != kObject) return false;
  const TWordNode* verb = wo.Next();
  if (verb && verb->Next() && verb->Next()->GetSurface() == kNi) verb = verb->Next()->Next();
  return verb && verb->GetSelected() >= 0 && verb->GetClassCode(verb->GetSelected())[0] == '4' &&
         Contains(verb->GetFeatures(verb->GetSelected()), "Os");
}

namespace {

// The verb of the clause a person's に belongs to: the first predicate after it, when it is a
// verb and a person (VHn) stands before the に; null otherwise.
const TWordNode* VerbAfterPersonsNi(const TWordNode& ni) {
  static const std::string kNi = Sjis("に");
  if (ni.GetSurface() != kNi) return nullptr;
  const TWordNode* person = ni.Prev();
  if (!person || person->GetSelected() < 0 || !Contains(person->GetSemanticCodes(person->GetSelected()), "VHn"))
    return nullptr;
  for (const TWordNode* w = ni.Next(); w && w->GetSelected() >= 0; w = w->Next()) {
    const std::string& cls = w->GetClassCode(w->GetSelected());
    const char digit = cls.empty() ? '\0' : cls[0];
    if (digit == '4') return w;
    if (digit == '7' || digit == '8' || digit == '6') return nullptr;
  }
  return nullptr;
}

}  // namespace

// に before the favour of てもらう or ていただく marks the one who does it, whom Korean makes the
// subject of 주다: 先生に説明してもらった 선생님이 설명해 주었다.
bool GiverOfAFavour(const TWordNode& ni, const std::string& korean) {
  static const std::string kTo = Ks("에게"), kReceive = Sjis("もら"), kHumble = Sjis("いただ");
  const TWordNode* verb = korean == kTo ? VerbAfterPersonsNi(ni) : nullptr;
  return verb && verb->GetEndingChoice() >= 0 &&
         (verb->GetEndingSurface().starts_with(kReceive) || verb->GetEndingSurface().starts_with(kHumble));
}

bool AgentOfWhatOneWasMadeToDo(const TWordNode& ni) {
  constexpr int kCausativePassive = 3;
  const TWordNode* verb = VerbAfterPersonsNi(ni);
  return verb && verb->GetEndingValue() == kCausativePassive;
}

// と after a closing corner bracket quotes what the brackets hold: 「고마워」라고, 「책」이라고, not
// (와)과.
bool QuotesWhatCameBefore(const TWordNode& to, const std::string& korean) {
  static const std::string kTo = Sjis("と"), kAnd = Ks("(와)과"), kSay = Ks("라고");
  if (to.GetSurface() != kTo || (korean != kAnd && korean != kSay)) return false;
  const TWordNode* left = to.Prev();
  return left && left->GetSelected() >= 0 && left->GetKorean(left->GetSelected()) == kCloseQuoteKs;
}

// と between a clause and a verb of saying or thinking quotes the clause: 고 after a predicate
// (일어났다고 보고했다), and the copula before it says (이)라 (생각이라고 생각한다).
bool QuotesAClause(const TWordNode& to, const std::string& korean) {
  static const std::string kTo = Sjis("と"), kAnd = Ks("(와)과"), kSay = Ks("라고"), kDa = Sjis("だ");
  if (to.GetSurface() != kTo || (korean != kAnd && korean != kSay)) return false;
  const TWordNode* left = to.Prev();
  const TWordNode* right = to.Next();
  if (!left || !right || left->GetSelected() < 0 || right->GetSelected() < 0 || !SaysOrThinks(*right)) return false;
  const std::string& cls = left->GetClassCode(left->GetSelected());
  const char digit = cls.empty() ? '\0' : cls[0];
  return digit == '4' || digit == '7' || digit == '8' || left->GetSurface() == kDa;
}

// から after a person is 에게서, the 에서 of a place kept elsewhere (친구에게서 전화가 왔습니다).
bool FromAPerson(const TWordNode& kara, const std::string& korean) {
  static const std::string kKara = Sjis("から"), kEseo = Ks("에서");
  if (kara.GetSurface() != kKara || korean != kEseo) return false;
  const TWordNode* left = kara.Prev();
  if (!left || left->GetSelected() < 0) return false;
  const std::string& cls = left->GetClassCode(left->GetSelected());
  return !cls.empty() && cls[0] == '1' && Contains(left->GetSemanticCodes(left->GetSelected()), "VHn");
}

// から after a word of time is 부터 (칠월부터, 오늘부터): a noun of time or one that ends in a
// kanji of time (七月, 三日, 今年).
bool FromATime(const TWordNode& kara, const std::string& korean) {
  static const std::string kKara = Sjis("から"), kEseo = Ks("에서");
  if (kara.GetSurface() != kKara || korean != kEseo) return false;
  const TWordNode* left = kara.Prev();
  return left && IsTimeWord(*left);
}

void ResolveBracketParticles(std::string& korean, TWordNode& word) {
  if (korean.size() < 4 || !Contains(korean, "(") || !Contains(korean, ")")) return;
  TWordNode* left = word.Prev();
  // The text before, read in place: the words' own texts stay as they are while it is read.
  std::optional<std::string_view> prev;
  if (left) {
    const std::string& leftKorean = left->GetKorean(left->GetSelected());
    if (leftKorean == ")") {
      for (TWordNode* w = left->Prev(); w; w = w->Prev()) {
        if (w->GetKorean(w->GetSelected()) == "(") {
          if (TWordNode* before = w->Prev()) prev = before->GetKorean(before->GetSelected());
          break;
        }
      }
    } else if (leftKorean == kCloseQuoteKs || leftKorean == "," || leftKorean == kCloseDoubleQuoteKs) {
      if (TWordNode* before = left->Prev()) {
        const char* made = MakeKorean(*before);
        prev = made ? std::string_view(made) : std::string_view();
      }
    } else {
      const char* made = MakeKorean(*left);
      prev = made ? std::string_view(made) : std::string_view();
    }
  }
  CParticleResolver().Resolve(korean, prev);
}

}  // namespace j2k
