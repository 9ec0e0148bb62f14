// The Korean output of a sentence and its position map.
#include "engines/j2k/generation/output_assembly.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "engines/common/stop_request.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/generation/engine_constants.h"
#include "engines/j2k/generation/hangul_code.h"
#include "engines/j2k/generation/korean_surface.h"
#include "engines/j2k/generation/output_texts.h"
#include "engines/j2k/generation/particle_resolver.h"
#include "engines/j2k/generation/pronoun_forms.h"
#include "engines/j2k/generation/transliteration.h"
#include "engines/j2k/words/literal.h"
#include "platform/codepage.h"

namespace j2k {
namespace {

constexpr std::string_view kJapaneseComma = "\x81\x41";  // 、
constexpr std::string_view kOpenQuoteKs = "\xA1\xB8";    // 「
constexpr std::string_view kMiddleDotKs = "\xA1\xA4";    // · (・ of a list: 파일·폴더)
constexpr std::string_view kCloseQuoteKs = "\xA1\xB9";   // 」
constexpr std::string_view kCloseDoubleQuoteKs = "\xA1\xB1";  // ”
constexpr std::string_view kCsMarker = "&#CS";
constexpr std::string_view kAnchorEnd = "</a>";
constexpr std::string_view kTimeCode = "UMe";  // semantic code of the nouns of time
// Markers a word's Korean text ends in when it is a predicate that a phrase mark separates.
constexpr std::string_view kPhraseMarkers[] = {"&AV@", "&C6@", "%A1@", "%D5@", "$AB@", "$AE@"};

bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

struct Word {
  const TWordNode* node = nullptr;
  std::string features, korean, classCode;
  char digit = ' ';  // a blank when there is no word
};

Word Describe(const TWordNode* w) {
  Word d;
  d.node = w;
  if (!w) return d;
  d.features = w->GetFeatures(w->GetSelected());
  d.korean = w->GetKorean(w->GetSelected());
  d.classCode = w->GetClassCode(w->GetSelected());
  d.digit = d.classCode.empty() ? '\0' : d.classCode[0];
  return d;
}

bool NumberMark(const std::string& features) { return Contains(features, "Nd") || Contains(features, "Nj"); }

// The shortest piece into which the analysis cuts a long run of letters or digits.
constexpr std::size_t kCutRunLength = 1023;

// The blank after a word (the spacing rules); may rewrite L itself.
void DecideBlank(const SentenceOutput& job, const TWordNode& p, bool lastOfPhrase, bool commaMark,
                 const std::string& after, std::string& l) {
  const TWordNode* rn = p.Next();
  const TWordNode* ln = p.Prev();
  if (!rn || l.empty() || p.GetOutputFlag() == 1) return;
  if (rn->TokenIndex() != p.TokenIndex() && rn->TokenIndex() != p.TokenIndex() + 1) return;
  {
    // A run of letters or digits that the analysis cut for its length goes on without a blank.
    const std::string& ps = p.GetSurface();
    const std::string& rs = rn->GetSurface();
    auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto token = static_cast<std::size_t>(p.TokenIndex());
    const bool tokenCut = job.tokens != nullptr && token < job.tokens->size() &&
                          (*job.tokens)[token].text.size() >= kTokenRunLimit &&
                          rn->TokenIndex() == p.TokenIndex() + 1;
    if ((ps.size() >= kCutRunLength || tokenCut) && !ps.empty() && alnum(ps.back()) && !rs.empty() &&
        alnum(rs.front()))
      return;
  }
  const Word P = Describe(&p), R = Describe(rn), L = Describe(ln);
  static const std::string kUp = Sjis("上");
  auto blank = [&] { l += ' '; };
  const std::string& pf = P.features;
  const std::string& rf = R.features;
  const char pc = P.digit, rc = R.digit;

  if (p.GetSurface() == kUp && ln && L.korean.empty()) l.insert(0, " ");
  if (l == "\\") {
    if (ln && NumberMark(L.features)) { l = "Y"; return; }
    if (NumberMark(rf)) { l = "Y"; return; }
  }
  if (R.korean == kMiddleDotKs || P.korean == kMiddleDotKs) return;  // the dot joins the words of a list
  if (R.korean == kOpenQuoteKs) return blank();
  if (P.korean == kOpenQuoteKs) return;  // the quoted text follows its corner bracket
  if (R.korean == "%") return;
  if (Contains(rf, "Tu")) {
    if (l == ",") blank();
    return;
  }
  if (Contains(rf, "Ha")) return blank();
  if (Contains(pf, "Wa") || Contains(pf, "Wb")) {
    if ((Contains(rf, "Wa") || Contains(rf, "Wb")) && !Contains(rf, "Z7")) return blank();
    if (rc == '1' && R.korean.size() > 2) return blank();
  }
  if (pc == '1' && P.classCode.size() > 1 && P.classCode[1] == '3' && rc == '1' && R.classCode.size() > 1 &&
      R.classCode[1] == '3') {
    return blank();
  }
  if (Contains(pf, "Z7") && rc == '1' && (R.korean.size() > 2 || FindHonorificPrefix(rn->GetSurface()) >= 0)) {
    return blank();
  }
  if (rc != '2') {
    if (Contains(pf, "Bt")) return;
    if (Contains(pf, "Bh")) return blank();
  }
  if (ContainsKsText(R.korean, kCloseQuoteKs)) return;
  if (pc == '1' && rc == '1' && Contains(pf, "Tm")) return blank();
  // A Latin name and the Japanese noun written after it are two words (IP 주소, F1 키).
  // A one-syllable word of kanji after it is a suffix (Linux판).
  if (rc == '1' && p.GetSurface().size() >= 2 && !Contains(rf, "Ct") && !Contains(rf, "Sf") &&
      (R.korean.size() > 2 || IsKatakanaChar(rn->GetSurface(), 0)) &&
      static_cast<unsigned char>(rn->GetSurface()[0]) >= 0x80 &&
      std::all_of(p.GetSurface().begin(), p.GetSurface().end(),
                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }) &&
      std::any_of(p.GetSurface().begin(), p.GetSurface().end(),
                  [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }))
    return blank();
  if (!lastOfPhrase) {
    // An adnominal stands apart from its noun (이 가방, 어떤 음악).
    if (pc == '0' && rc == '1') return blank();
    // 의 ends its word (번역의 질).
    if (pc == '2' && rc == '1' && l == Ks("의")) return blank();
    // Two nouns of two syllables or more that Japanese writes as one word are two words in
    // Korean (준비 완료, 삽입 모드, 검색 버튼).
    if (pc == '1' && rc == '1' && l.size() >= 4 && R.korean.size() >= 4 && !NumberMark(pf) &&
        !NumberMark(rf) && !Contains(pf, "Ct") && !Contains(rf, "Ct") && !Contains(rf, "Sf") &&
        static_cast<unsigned char>(l[0]) >= 0x80 && static_cast<unsigned char>(l.back()) >= 0x80 &&
        static_cast<unsigned char>(R.korean[0]) >= 0x80 && R.korean.find('&') == std::string::npos &&
        R.korean.find('%') == std::string::npos && R.korean.find('$') == std::string::npos)
      return blank();
    // A noun and the number after it are two words (아침 일곱 시, 오전 10시).
    if (pc == '1' && NumberMark(rf) && !NumberMark(pf) && !Contains(pf, "Ct") &&
        !std::isdigit(static_cast<unsigned char>(l.back())))
      return blank();
    if (pc == '1' && l.size() == 2 && rc == '1' && R.korean.size() > 2) {
      if (Contains(pf, "Z7") || !Contains(pf, "Z6")) blank();
    }
    return;
  }
  const auto& tokens = *job.tokens;
  switch (pc) {
    case '0': case '2':
      if (rc != '2' && rc != '6') blank();
      return;
    case '6':
      if (l == ",") blank();
      else if (l == ")" && rc != '2' && rc != '6') blank();
      return;
    case '1': {
      const std::string& tokenText = tokens[static_cast<std::size_t>(p.TokenIndex())].text;
      if (l == "(" || tokenText.size() == 1 || rc == '2') return;
      if (rc == '6') {
        if (R.korean == "0") blank();
        return;
      }
      const std::string rightFirst = rn->GetKorean(0);
      if (rightFirst == "(" || rightFirst == ")") return;
      if (Contains(rf, "Sf")) return;  // a suffix joins the noun before it (오사카행)
      if (Contains(pf, "Wa") || Contains(pf, "Wb")) {
        if (Contains(pf, "Wb") && rc != '1') blank();
        return;
      }
      const bool digitFirst = std::isdigit(static_cast<unsigned char>(l[0])) != 0;
      if (digitFirst) {
        if (rc == '1') {
          if (!Contains(rf, "Ct")) blank();
        } else if (p.TokenIndex() > 0 && ln && ln->TokenIndex() == p.TokenIndex() - 1 &&
                   tokens[static_cast<std::size_t>(rn->TokenIndex())].type != kTokenDigits) {
          l.insert(0, " ");
        }
        return;
      }
      if (NumberMark(rf)) return blank();
      if (l.size() == 2 && ln) {
        if ((NumberMark(L.features) && Contains(pf, "Ct")) || NumberMark(pf)) return blank();
      }
      if (IsKatakanaChar(p.GetSurface(), 0)) return blank();
      bool marked = false;
      for (std::string_view m : kPhraseMarkers) marked = marked || Contains(R.korean, m);
      if (!marked && p.GetPhraseCode() == kPhraseZ7) return blank();
      if (commaMark || (l.size() <= 2 && pc == rc)) return;
      return blank();
    }
    default:
      if (rc == '2' || rc == '6' || (IsSymbolText(after) && after.size() < 5)) return;
      return blank();
  }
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
  // A particle that ends a clause (だから (이)니까, なら (이)라면, によると 에 따르면).
  static const std::vector<std::string> kClauseEnds = {Ks("니까"), Ks("서"), Ks("지만"), Ks("면")};
  const std::string& korean = left->GetKorean(left->GetSelected());
  for (const std::string& end : kClauseEnds)
    if (korean.ends_with(end)) return true;
  return false;
}

// Korean sets two nouns side by side where Japanese joins them with の (역 앞, 축구 시합, 번역
// 결과): the particle is left out, its blank kept. It stays after a country (한국의 수도), a
// number or counter (3대의 컴퓨터; not after 번째), a noun its own modifier stands before
// (같은 이름의 파일) and before a one-syllable noun of quality or measure (번역의 질).
bool DropsNo(const TWordNode& no) {
  static const std::string kNo = Sjis("の"), kUi = Ks("의");
  static const std::vector<std::string> kMeasures = {Ks("질"), Ks("양"), Ks("수"), Ks("뜻"), Ks("점"),
                                                     Ks("때"), Ks("값")};
  if (no.GetSurface() != kNo || no.GetSelected() < 0 || no.GetKorean(no.GetSelected()) != kUi) return false;
  const TWordNode* left = no.Prev();
  const TWordNode* right = no.Next();
  if (!left || !right || left->GetSelected() < 0 || right->GetSelected() < 0) return false;
  if (left->TokenIndex() != no.TokenIndex() || right->TokenIndex() != no.TokenIndex()) return false;
  const Word L = Describe(left), R = Describe(right);
  if (L.classCode.compare(0, 2, "11") != 0 || R.classCode.compare(0, 2, "11") != 0) return false;
  static const std::string kOrdinal = Ks("번째");  // 두 번째 역
  // A date before a time of day is set beside it (4월 10일 오후 2시).
  if (L.korean == Ks("일") && Contains(L.features, "Ct") &&
      Contains(right->GetSemanticCodes(right->GetSelected()), kTimeCode))
    return true;
  if (NumberMark(L.features) || (Contains(L.features, "Ct") && L.korean != kOrdinal) ||
      Contains(L.features, "Sf"))
    return false;
  if (NumberMark(R.features) || Contains(R.features, "Ct")) return false;
  if (Contains(left->GetSemanticCodes(left->GetSelected()), "QCT")) return false;
  if (const TWordNode* before = left->Prev(); before && before->GetSelected() >= 0 && L.korean != kOrdinal) {
    const Word B = Describe(before);
    if (B.digit == '0' || B.digit == '4' || B.digit == '7' || B.digit == '8') return false;
    if (NumberMark(B.features) || Contains(B.features, "Ct")) return false;
  }
  if (std::find(kMeasures.begin(), kMeasures.end(), R.korean) != kMeasures.end()) return false;
  return true;
}

// Korean counts with its native numbers before most counters (한 마리, 세 권, 열한 시, 스물다섯
// 살). A number written in kanji before such a counter, or any number before つ or つ目, is written so
// (the caller sets the blank before the counter); digits before other counters stay digits (3개, 40명). Answers
// false, leaving `l` alone, where the number is no native count.
bool WriteNativeCount(const TWordNode& number, std::string& l, bool degrees) {
  static const std::string kDegree = Sjis("度");
  static const std::string kTsuMe = Sjis("つ目"), kTsu = Sjis("つ");
  static const std::vector<std::string> kCounters = {
      Ks("개"), Ks("명"), Ks("번"), Ks("시"), Ks("시간"), Ks("살"), Ks("장"), Ks("권"),
      Ks("마리"), Ks("대"), Ks("잔"), Ks("채"), Ks("켤레"), Ks("번째"), Ks("병"), Ks("통"),
      Ks("걸음"), Ks("시 반")};
  static const std::vector<std::string> kUnits = {"",       Ks("한"),   Ks("두"),   Ks("세"),
                                                  Ks("네"), Ks("다섯"), Ks("여섯"), Ks("일곱"),
                                                  Ks("여덟"), Ks("아홉")};
  static const std::vector<std::string> kTens = {"",        Ks("열"),   Ks("스물"), Ks("서른"),
                                                 Ks("마흔"), Ks("쉰"),   Ks("예순"), Ks("일흔"),
                                                 Ks("여든"), Ks("아흔")};
  const TWordNode* counter = number.Next();
  if (!counter || counter->GetSelected() < 0 || counter->TokenIndex() != number.TokenIndex()) return false;
  // Degrees of a temperature or an angle are counted in Sino-Korean (30도), times natively (세 번).
  if (degrees && counter->GetSurface() == kDegree) return false;
  if (l.empty() || l.size() > 2 || !std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const Word N = Describe(&number), C = Describe(counter);
  const bool tsu = counter->GetSurface() == kTsuMe || counter->GetSurface() == kTsu;
  if (!Contains(C.features, "Ct") || !(Contains(N.features, "Nj") || (tsu && Contains(N.features, "Nd"))))
    return false;
  if (std::find(kCounters.begin(), kCounters.end(), C.korean) == kCounters.end() && !tsu) return false;
  const int value = std::stoi(l);
  // Hours go to twelve; people are counted natively while few (사십 명 reads better as 40명).
  const bool hours = C.korean == Ks("시") || C.korean == Ks("시 반");
  if (value <= 0 || (hours && value > 12) || (C.korean == Ks("명") && value >= 20)) return false;
  if (value == 1 && C.korean == Ks("번째")) {
    l = Ks("첫");
  } else if (value == 20) {
    l = Ks("스무");
  } else {
    l = kTens[static_cast<std::size_t>(value / 10)] + kUnits[static_cast<std::size_t>(value % 10)];
  }
  return true;
}

// A day written in kanji after a month in kanji is read as the month is, in Sino-Korean words
// (五月五日 오월 오일, not 오월 5일).
bool WriteDayInWords(const TWordNode& number, std::string& l) {
  static const std::string kDigits[] = {"", Ks("일"), Ks("이"), Ks("삼"), Ks("사"), Ks("오"),
                                        Ks("육"), Ks("칠"), Ks("팔"), Ks("구")};
  static const std::string kDay = Ks("일"), kMonth = Ks("월"), kTen = Ks("십");
  if (number.GetSelected() < 0 || !Contains(number.GetFeatures(number.GetSelected()), "Nj")) return false;
  if (l.empty() || l.size() > 2 || !std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const TWordNode* day = number.Next();
  const TWordNode* month = number.Prev();
  if (!day || day->GetSelected() < 0 || day->GetKorean(day->GetSelected()) != kDay) return false;
  if (!month || month->GetSelected() < 0 || !month->GetKorean(month->GetSelected()).ends_with(kMonth)) return false;
  const int value = std::stoi(l);
  if (value <= 0 || value > 31) return false;
  l = (value >= 20 ? kDigits[value / 10] : "") + (value >= 10 ? kTen : "") + kDigits[value % 10];
  return true;
}

// で after a means is (으)로, not the 에서 of a place: a vehicle, a tool, a method or format, a
// language, a device of communication, money, food a dish is made of (버스로, 마우스로, HTML
// 형식으로, 영어로, 양상추로), what これ or それ points at (이것으로), and a key, code or amount
// written with digits or a plus (Shift+F5로, UTF-8로, 2로).
bool MeansParticle(const TWordNode& de, const std::string& korean) {
  static const std::string kDe = Sjis("で"), kEseo = Ks("에서");
  static constexpr std::string_view kMeansCodes[] = {"VTp", "VPe", "UMn", "UTs", "VCm", "VSt", "VMy", "VFd"};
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
  const std::string& surface = left->GetSurface();
  const bool latin = !surface.empty() && std::all_of(surface.begin(), surface.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  });
  return latin && std::any_of(surface.begin(), surface.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || c == '+';
         });
}

// 新しい before a noun is the adnominal 새 (새 컴퓨터, 새 버전), not 새로운.
bool NewBeforeNoun(const TWordNode& adjective, const std::string& korean) {
  static const std::string kNew = Sjis("新し"), kNewer = Ks("새로운");
  if (adjective.GetSurface() != kNew || korean != kNewer) return false;
  const TWordNode* noun = adjective.Next();
  return noun && noun->GetSelected() >= 0 && noun->GetClassCode(noun->GetSelected()).compare(0, 2, "11") == 0;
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

// A word of time that names a time of its own takes 에 where it stands as an adverbial, before
// the comma Korean leaves out or before a predicate (지난주에 교토에, 작년에 이사했습니다); words
// that point from today (오늘, 내일, 어제, 지금) and those of every (매일, 매년) take none.
bool TakesTimeParticle(const TWordNode& time, const std::string& korean) {
  static const std::string kNone[] = {Ks("오늘"), Ks("내일"), Ks("어제"), Ks("지금"), Ks("모레"),
                                      Ks("그저께"), Ks("방금"), Ks("요즘"), Ks("아까"), Ks("나중"),
                                      Ks("최근")};
  static const std::string kEvery = Ks("매");
  if (time.GetSelected() < 0 || korean.empty()) return false;
  const std::string& cls = time.GetClassCode(time.GetSelected());
  if (cls.compare(0, 2, "11") != 0 || !Contains(time.GetSemanticCodes(time.GetSelected()), kTimeCode)) return false;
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

// に before a verb of turning names the way one turns: (으)로 (왼쪽으로 돌아 주세요); before
// 乗る it names what one rides, its object in Korean (자전거를 탈 수 있습니다), as it names a trip
// one goes on (여행을 가고 싶습니다).
bool WayOrRideParticle(const TWordNode& ni, std::string& korean) {
  static const std::string kNi = Sjis("に"), kAt = Ks("에"), kTurn = Sjis("曲が"), kRide = Sjis("乗");
  if (ni.GetSurface() != kNi || korean != kAt) return false;
  const TWordNode* verb = ni.Next();
  if (!verb || verb->GetSelected() < 0 || verb->TokenIndex() != ni.TokenIndex()) return false;
  const std::string& cls = verb->GetClassCode(verb->GetSelected());
  if (cls.empty() || cls[0] != '4') return false;
  const std::string& surface = verb->GetSurface();
  const TWordNode* noun = ni.Prev();
  const bool trip = noun && noun->GetSelected() >= 0 && noun->GetKorean(noun->GetSelected()) == Ks("여행") &&
                    (surface == Sjis("行") || surface == Sjis("い"));
  if (surface.starts_with(kTurn)) korean = Ks("(으)로");
  else if (surface == kRide || trip) korean = Ks("(을)를");
  else return false;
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
  static const std::string kLike = Sjis("好き"), kDislike = Sjis("嫌い");
  if (surface.compare(0, kKnow.size(), kKnow) == 0 || surface.compare(0, kKnowKana.size(), kKnowKana) == 0 ||
      surface == kLike || surface == kDislike)
    return true;
  std::string made = predicate->KoreanOutput();  // with the auxiliary after it (마시 + 고 싶다)
  if (const TWordNode* next = predicate->Next(); next && next->TokenIndex() == predicate->TokenIndex())
    made += next->KoreanOutput();
  made.erase(std::remove(made.begin(), made.end(), ' '), made.end());
  for (const std::string& form : kObjectForms)
    if (ContainsKsText(made, form)) return true;
  return false;
}

// と after a closing corner bracket quotes what the brackets hold: 「고마워」라고, not (와)과.
bool QuotesWhatCameBefore(const TWordNode& to, const std::string& korean) {
  static const std::string kTo = Sjis("と"), kAnd = Ks("(와)과");
  if (to.GetSurface() != kTo || korean != kAnd) return false;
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
  static const std::string kTimeKanji[] = {Sjis("月"), Sjis("日"), Sjis("時"), Sjis("週"), Sjis("年")};
  if (kara.GetSurface() != kKara || korean != kEseo) return false;
  const TWordNode* left = kara.Prev();
  if (!left || left->GetSelected() < 0) return false;
  const std::string& cls = left->GetClassCode(left->GetSelected());
  if (cls.empty() || cls[0] != '1') return false;
  if (Contains(left->GetSemanticCodes(left->GetSelected()), kTimeCode)) return true;
  const std::string& surface = left->GetSurface();
  for (const std::string& kanji : kTimeKanji)
    if (surface.size() >= kanji.size() && surface.ends_with(kanji)) return true;
  return false;
}

// 度 after a number is 도 where the sentence speaks of a temperature or an angle (기온은 30도입니다)
// and 번, a count, elsewhere (세 번).
bool IsDegree(const TWordNode& counter, const std::string& korean, bool temperature) {
  static const std::string kDo = Sjis("度"), kTimes = Ks("번");
  if (!temperature || counter.GetSurface() != kDo || korean != kTimes) return false;
  const TWordNode* number = counter.Prev();
  return number && number->GetSelected() >= 0 && NumberMark(number->GetFeatures(number->GetSelected()));
}

// Whether a word of the sentence names a temperature or an angle.
bool SpeaksOfDegrees(const std::vector<TWordNode*>& words) {
  static const std::string kAngle = Ks("각도");
  for (const TWordNode* w : words) {
    if (w->GetSelected() < 0) continue;
    if (Contains(w->GetSemanticCodes(w->GetSelected()), "UXt") || w->GetKorean(w->GetSelected()) == kAngle)
      return true;
  }
  return false;
}

// A number written in kanji of a thousand or more is written with its thousands set apart
// (三千円 3,000엔), a year without (二千二十四年 2024년).
void GroupThousands(const TWordNode& number, std::string& l) {
  static const std::string kYear = Ks("년");
  if (l.size() < 4 || !std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
  if (number.GetSelected() < 0 || !Contains(number.GetFeatures(number.GetSelected()), "Nj")) return;
  if (const TWordNode* counter = number.Next(); counter && counter->GetSelected() >= 0 &&
                                                 counter->GetKorean(counter->GetSelected()).starts_with(kYear))
    return;
  for (std::size_t at = l.size() - 3; at > 0; at -= 3) {
    l.insert(at, ",");
    if (at <= 3) break;
  }
}

// The sentence's last word, the period taken as a word passed over; null without words.
TWordNode* LastWord(const std::vector<Phrase>& phrases) {
  if (phrases.empty() || phrases.back().empty()) return nullptr;
  TWordNode* last = phrases.back().back();
  if (last->GetSurface() == "." && last->Prev()) last = last->Prev();
  return last;
}

// Whether a word's Japanese ends in the question particle か (ですか, ますか, のか ...).
bool EndsInQuestionParticle(const TWordNode& w) {
  static const std::string kKa = Sjis("か");
  const std::string& text = w.SourceText();
  const std::size_t end = std::min(static_cast<std::size_t>(std::max(w.End(), 0)), text.size());
  std::size_t at = std::min(static_cast<std::size_t>(std::max(w.Start(), 0)), end), last = end;
  while (at < end) {  // whole characters, so that a trail byte is never taken for a lead
    last = at;
    at += plat::IsLeadByte(932, static_cast<unsigned char>(text[at])) ? 2 : 1;
  }
  return last + kKa.size() == end && text.compare(last, kKa.size(), kKa) == 0;
}

// A sentence that asks (its last word ends in か) ends with "?" in Korean, not with the period
// the Japanese 。 became.
void MarkQuestion(SentenceOutput& job) {
  const TWordNode* last = LastWord(*job.phrases);
  if (!last || last->TokenIndex() < 0 || !EndsInQuestionParticle(*last)) return;
  const std::size_t next = static_cast<std::size_t>(last->TokenIndex()) + 1;
  auto& tokens = *job.tokens;
  if (next < tokens.size() && tokens[next].text == ".") tokens[next].text = "?";
}

// A verb alone in its dictionary form, with no mark after it, is the label of a command (開く
// 열기, 閉じる 닫기): Korean names the command with the nominal in 기, not with 연다.
void NameCommand(const std::vector<TWordNode*>& words, const std::vector<TToken>& tokens) {
  static const std::string kPlain = "4" + Ks("다"), kNominal = "1" + Ks("기");
  if (words.size() != 1) return;
  TWordNode& verb = *words.front();
  if (verb.GetSelected() < 0 || verb.GetClassCode(verb.GetSelected())[0] != '4' || verb.TokenIndex() < 0) return;
  for (std::size_t t = static_cast<std::size_t>(verb.TokenIndex()) + 1; t < tokens.size(); ++t) {
    const int type = tokens[t].type;
    if (type == kTokenLineBreak || type == kTokenEnd) break;
    if (type != kTokenBlank) return;
  }
  const int ending = verb.GetEndingSelected();
  if (ending >= 0 && verb.GetEndingKorean(ending) == kPlain) verb.SetEndingKorean(ending, kNominal);
}

}  // namespace

bool IsSymbolText(const std::string& text) {
  if (text.empty()) return false;
  if (std::ispunct(static_cast<unsigned char>(text[0]))) return true;
  for (const auto& row : kSymbolTextsSjis) {
    if (text == row[0]) return true;
  }
  for (const auto& row : kSymbolTextsKs) {
    if (text == row[0]) return true;
  }
  return std::strstr(kFullWidthSymbols, text.c_str()) != nullptr;
}

void ResolveBracketParticles(std::string& korean, TWordNode& word) {
  if (korean.size() < 4 || !Contains(korean, "(") || !Contains(korean, ")")) return;
  TWordNode* left = word.Prev();
  std::string prev;
  bool havePrev = false;
  if (left) {
    const std::string leftKorean = left->GetKorean(left->GetSelected());
    if (leftKorean == ")") {
      for (TWordNode* w = left->Prev(); w; w = w->Prev()) {
        if (w->GetKorean(w->GetSelected()) == "(") {
          if (TWordNode* before = w->Prev()) {
            prev = before->GetKorean(before->GetSelected());
            havePrev = true;
          }
          break;
        }
      }
    } else if (leftKorean == kCloseQuoteKs || leftKorean == "," || leftKorean == kCloseDoubleQuoteKs) {
      if (TWordNode* before = left->Prev()) {
        const char* made = MakeKorean(*before);
        prev = made ? made : "";
        havePrev = true;
      }
    } else {
      const char* made = MakeKorean(*left);
      prev = made ? made : "";
      havePrev = true;
    }
  }
  CParticleResolver().Resolve(korean, havePrev ? &prev : nullptr);
}

void AssembleOutput(SentenceOutput& job) {
  auto& tokens = *job.tokens;
  const auto& phrases = *job.phrases;
  std::vector<TWordNode*> words;
  for (const Phrase& phrase : phrases) words.insert(words.end(), phrase.begin(), phrase.end());
  const std::unordered_set<const TWordNode*> takenIn = ShapePronouns(words, LastWord(phrases));
  const bool degrees = SpeaksOfDegrees(words);
  NameCommand(words, tokens);
  for (auto phrase = phrases.rbegin(); phrase != phrases.rend() && !tav::StopRequested(); ++phrase) {
    for (auto it = phrase->rbegin(); it != phrase->rend(); ++it) {
      TWordNode& p = **it;
      const bool lastOfPhrase = it == phrase->rbegin();
      if (takenIn.count(&p) != 0) continue;  // its span is the pronoun's before it
      if (p.TokenIndex() < 0 || static_cast<std::size_t>(p.TokenIndex()) >= tokens.size()) continue;
      std::string& tokenText = tokens[static_cast<std::size_t>(p.TokenIndex())].text;
      const std::size_t offset = std::min(static_cast<std::size_t>(std::max(p.Start(), 0)), tokenText.size());
      const std::size_t end = std::min(offset + static_cast<std::size_t>(std::max(p.GetLength(), 0)), tokenText.size());
      const std::string before = tokenText.substr(0, offset);
      std::string after = tokenText.substr(end);
      bool commaMark = false;
      if (after.compare(0, kJapaneseComma.size(), kJapaneseComma) == 0) {
        if (job.script) ToKoreanScript(after, job.scriptOptions, *job.script);
        commaMark = true;
      }
      if (p.Prev() != nullptr && SaysOrThinks(p)) QuoteClause(*p.Prev());  // said before its clause is made
      const char* made = MakeKorean(p);
      std::string l = made ? made : "";
      if (NewBeforeNoun(p, l)) l = Ks("새");
      if (MeansParticle(p, l)) l = Ks("(으)로");
      if (HereParticle(p, l)) l = Ks("서");
      if (ArrivalParticle(p, l)) l = Ks("에");
      if (MarksObject(p, l)) l = Ks("(을)를");
      if (QuotesWhatCameBefore(p, l)) l = Ks("라고");
      if (QuotesAClause(p, l)) {
        static const std::string kDa = Sjis("だ");
        TWordNode* copula = p.Prev();
        if (copula->GetSurface() == kDa) {
          WriteOutput(*copula, Ks("(이)라"));
          l = Ks("고");
        } else {
          l = Ks("고");
        }
      }
      if (FromAPerson(p, l)) l = Ks("에게서");
      if (FromATime(p, l)) l = Ks("부터");
      if (IsDegree(p, l, degrees)) l = Ks("도");
      if (TakesTimeParticle(p, l)) l += Ks("에");
      WayOrRideParticle(p, l);
      if (ComparesWith(p, l)) l = Ks("만큼");
      ResolveBracketParticles(l, p);
      const bool nativeCount = WriteNativeCount(p, l, degrees);
      const bool dayInWords = WriteDayInWords(p, l);  // written with its 일 (이십오일)
      GroupThousands(p, l);
      job.outputLengths[&p] = static_cast<int>(l.size());
      if (p.KoreanOutput()[0] != '\0') WriteOutput(p, l);
      const bool droppedNo = DropsNo(p);
      if ((l == "," && DropsComma(p)) || droppedNo) {
        // Left out: nothing of the word in the translation, only the blank it stood for. The
        // particle の is translated into that blank, and the position map says so.
        WriteOutput(p, "");
        l = p.Next() ? " " : "";
        job.outputLengths[&p] = droppedNo ? static_cast<int>(l.size()) : 0;
      } else {
        if (nativeCount) l += ' ';  // 세 권
        else if (!dayInWords) DecideBlank(job, p, lastOfPhrase, commaMark, after, l);
        // A pronoun that took in the particle after it (제 책) is set apart from the next word.
        const TWordNode* particle = p.Next();
        if (particle && takenIn.count(particle) != 0 && particle->Next() && !l.empty() && l.back() != ' ')
          l += ' ';
      }
      if (job.markers) {
        for (MarkerRecord& m : *job.markers) {
          if (m.kind == kMarkerUsed || m.token != p.TokenIndex()) continue;
          const std::string_view marker = m.kind == kMarkerCs ? kCsMarker : kAnchorEnd;
          const TWordNode* left = p.Prev();
          if (m.offset == p.Start() || (m.offset < p.Start() && left && left->Start() < m.offset)) {
            l.insert(0, marker);
          } else if (m.offset > p.Start()) {
            l += marker;
          }
          m.kind = kMarkerUsed;
        }
      }
      tokenText = before + l + after;
    }
  }
  MarkQuestion(job);
}

namespace {

// Cuts the blanks that end a text as CutTrailingBlanks does (the blanks that begin characters
// after its last other character), for a text that only grows at its end between cuts: the
// walk over its characters goes on from where the last cut left it.
class TrailingBlankCutter {
 public:
  explicit TrailingBlankCutter(std::string& text) : text_(text) {}

  void Cut() {
    if (at_ > text_.size()) at_ = 0, blanks_ = std::string::npos;
    while (at_ < text_.size()) {
      const auto b = static_cast<unsigned char>(text_[at_]);
      if (b == ' ') {
        if (blanks_ == std::string::npos) blanks_ = at_;
        ++at_;
      } else if (b >= 0x80 && at_ + 1 == text_.size()) {
        return;  // a lead byte that ends the text: a character, whose pair may follow later
      } else {
        blanks_ = std::string::npos;
        at_ += b >= 0x80 ? 2 : 1;
      }
    }
    if (blanks_ == std::string::npos) return;
    text_.resize(blanks_);
    at_ = blanks_;
    blanks_ = std::string::npos;
  }

 private:
  std::string& text_;
  std::size_t at_ = 0;                        // a character boundary walked to
  std::size_t blanks_ = std::string::npos;    // where the blanks that end the walked part begin
};

}  // namespace

void AppendPositionMap(SentenceOutput& job, std::string& sentenceText, int firstToken, int lastToken,
                       int tokenCount, int targetBase) {
  TrailingBlankCutter trailingBlanks(sentenceText);
  auto& tokens = *job.tokens;
  const int last = std::min(lastToken, std::min(tokenCount, static_cast<int>(tokens.size())) - 1);
  const int base = targetBase;
  for (int i = firstToken; i <= last && !tav::StopRequested(); ++i) {
    const TToken& token = tokens[static_cast<std::size_t>(i)];
    const bool wordToken = token.type == kTokenDigits || token.type == kTokenLatin ||
                           token.type == kTokenSymbol || token.type == kTokenJapanese;
    if (wordToken) {
      if (job.notify && job.phrases && job.positionMap) {
        const int tokenBase = base + static_cast<int>(sentenceText.size());
        std::size_t u = 0;
        for (const Phrase& phrase : *job.phrases) {
          if (phrase.empty() || phrase.front()->TokenIndex() != i) continue;
          for (TWordNode* w : phrase) {
            if (w->TokenIndex() != i) continue;
            const auto found = job.outputLengths.find(w);
            const int outLength = found == job.outputLengths.end() ? 0 : found->second;
            bool recorded = false;
            if (w->GetLength() > 0 && outLength > 0 && w->GetCandidateCount() > 0) {
              const std::size_t at = token.text.find(w->KoreanOutput(), u);
              if (at != std::string::npos) u = at;
              char record[64];
              std::snprintf(record, sizeof record, "%04d,%04d^%04d,%04d#", token.position + w->Start(),
                            w->GetLength(), tokenBase + static_cast<int>(u), outLength);
              *job.positionMap += record;
              recorded = true;
            }
            u += static_cast<std::size_t>(outLength);
            if (job.alternatives && recorded) {
              const std::string kept = w->KoreanOutput();
              const int selected = w->GetSelected();
              const int ending = w->GetEndingSelected();
              auto alternative = [&] {
                w->ClearKoreanOutput();
                const char* made = MakeKorean(*w);
                if (made && *made) *job.positionMap += std::string(made) + "^";
              };
              for (int j = 0; j < w->GetCandidateCount(); ++j) {
                if (j == selected) continue;
                w->SetSelected(j);
                alternative();
              }
              w->SetSelected(selected);
              if (ending >= 0) {
                const std::string endingClass = w->GetEndingClassCode(ending);
                for (int k = 0; k < w->GetEndingCandidateCount(); ++k) {
                  if (k == ending || w->GetEndingClassCode(k) != endingClass) continue;
                  w->SetEndingSelected(k);
                  alternative();
                }
                w->SetEndingSelected(ending);
              }
              WriteOutput(*w, kept);
            }
          }
        }
      }
    } else if (!sentenceText.empty() && i > firstToken &&
               tokens[static_cast<std::size_t>(i - 1)].type != kTokenBlank) {
      trailingBlanks.Cut();
    }
    if (sentenceText.size() >= kCsMarker.size() &&
        sentenceText.compare(sentenceText.size() - kCsMarker.size(), kCsMarker.size(), kCsMarker) == 0) {
      sentenceText += ' ';
    }
    sentenceText += token.text;
  }
}

}  // namespace j2k
