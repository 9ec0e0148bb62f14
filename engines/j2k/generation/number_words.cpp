// Numbers as Korean writes them: native counts, days in words, grouped thousands, degrees.
#include "engines/j2k/generation/number_words.h"

#include <algorithm>
#include <string_view>

#include "engines/common/literal.h"
#include "engines/j2k/generation/output_words.h"

namespace j2k {
namespace {

// The Korean of a number of one or two digits: what a count or a day in words starts from, and
// what most words are not.
bool OneOrTwoDigits(const std::string& l) {
  return !l.empty() && l.size() <= 2 && std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Korean counts with its native numbers before most counters (한 마리, 세 권, 열한 시, 스물다섯
// 살). A number written in kanji before such a counter, or any number before つ or つ目, is written so
// (the caller sets the blank before the counter); digits before other counters stay digits (3개, 40명). Answers
// false, leaving `l` alone, where the number is no native count.
bool WriteNativeCount(const TWordNode& number, std::string& l, bool degrees) {
  if (!OneOrTwoDigits(l)) return false;  // most words, told before the tables are looked at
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
  const Word N = Describe(&number), C = Describe(counter);
  const bool tsu = counter->GetSurface() == kTsuMe || counter->GetSurface() == kTsu;
  if (!Contains(C.features, "Ct") || !(Contains(N.features, "Nj") || (tsu && Contains(N.features, "Nd"))))
    return false;
  if (std::find(kCounters.begin(), kCounters.end(), C.korean) == kCounters.end() && !tsu) return false;
  const int value = std::stoi(l);
  // Hours go to twelve; people are counted natively while few (사십 명 reads better as 40명).
  const bool hours = C.korean == "시"_ks || C.korean == "시 반"_ks;
  if (value <= 0 || (hours && value > 12) || (C.korean == "명"_ks && value >= 20)) return false;
  if (value == 1 && C.korean == "번째"_ks) {
    l = "첫"_ks;
  } else if (value == 20) {
    l = "스무"_ks;
  } else {
    l = kTens[static_cast<std::size_t>(value / 10)] + kUnits[static_cast<std::size_t>(value % 10)];
  }
  return true;
}

// A day written in kanji after a month in kanji is read as the month is, in Sino-Korean words
// (五月五日 오월 오일, not 오월 5일).
bool WriteDayInWords(const TWordNode& number, std::string& l) {
  if (!OneOrTwoDigits(l)) return false;
  static const std::string kDigits[] = {"", Ks("일"), Ks("이"), Ks("삼"), Ks("사"), Ks("오"),
                                        Ks("육"), Ks("칠"), Ks("팔"), Ks("구")};
  static const std::string kDay = Ks("일"), kMonth = Ks("월"), kTen = Ks("십");
  if (number.GetSelected() < 0 || !Contains(number.GetFeatures(number.GetSelected()), "Nj")) return false;
  const TWordNode* day = number.Next();
  const TWordNode* month = number.Prev();
  if (!day || day->GetSelected() < 0 || day->GetKorean(day->GetSelected()) != kDay) return false;
  if (!month || month->GetSelected() < 0 || !month->GetKorean(month->GetSelected()).ends_with(kMonth)) return false;
  const int value = std::stoi(l);
  if (value <= 0 || value > 31) return false;
  l = (value >= 20 ? kDigits[value / 10] : "") + (value >= 10 ? kTen : "") + kDigits[value % 10];
  return true;
}

// 度 after a number is 도 where the sentence speaks of a temperature or an angle (기온은 30도입니다)
// and 번, a count, elsewhere (세 번).
bool IsDegree(const TWordNode& counter, const std::string& korean, bool temperature) {
  if (!temperature) return false;
  static const std::string kDo = Sjis("度"), kTimes = Ks("번");
  if (counter.GetSurface() != kDo || korean != kTimes) return false;
  const TWordNode* number = counter.Prev();
  return number && number->GetSelected() >= 0 && NumberMark(number->GetFeatures(number->GetSelected()));
}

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
  if (l.size() < 4 || !std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
  static const std::string kYear = Ks("년");
  if (number.GetSelected() < 0 || !Contains(number.GetFeatures(number.GetSelected()), "Nj")) return;
  if (const TWordNode* counter = number.Next(); counter && counter->GetSelected() >= 0 &&
                                                 counter->GetKorean(counter->GetSelected()).starts_with(kYear))
    return;
  for (std::size_t at = l.size() - 3; at > 0; at -= 3) {
    l.insert(at, 1, ',');
    if (at <= 3) break;
  }
}

}  // namespace j2k
