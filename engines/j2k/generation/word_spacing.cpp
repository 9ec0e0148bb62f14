// The blank after each word of the Korean output.
#include "engines/j2k/generation/word_spacing.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "engines/common/literal.h"
#include "engines/j2k/analysis/symbol_text.h"
#include "engines/j2k/generation/engine_constants.h"
#include "engines/j2k/generation/hangul_code.h"
#include "engines/j2k/generation/output_words.h"
#include "engines/j2k/generation/particle_choice.h"
#include "engines/j2k/generation/transliteration.h"

namespace j2k {
namespace {

// Markers a word's Korean text ends in when it is a predicate that a phrase mark separates.
constexpr std::string_view kPhraseMarkers[] = {"&AV@", "&C6@", "%A1@", "%D5@", "$AB@", "$AE@"};

// The shortest piece into which the analysis cuts a long run of letters or digits.
constexpr std::size_t kCutRunLength = 1023;

// A word's features asked for one two-letter code after another: a bit per pair of letters
// they hold (by a hash) tells most codes they lack without a scan.
class FeatureCodes {
 public:
  explicit FeatureCodes(const std::string& features) : features_(features) {
    for (std::size_t i = 0; i + 2 <= features.size(); ++i) pairs_ |= Bit(features[i], features[i + 1]);
  }
  bool Has(std::string_view code) const {
    return (pairs_ & Bit(code[0], code[1])) != 0 && HasPiece(features_, code);
  }
  bool NumberMark() const { return Has("Nd") || Has("Nj"); }

 private:
  static std::uint64_t Bit(char a, char b) {
    return std::uint64_t{1} << ((static_cast<unsigned char>(a) * 31u + static_cast<unsigned char>(b)) & 63u);
  }
  const std::string& features_;
  std::uint64_t pairs_ = 0;
};

// Whether the text has the second byte of 」 anywhere: most words' Korean has not, and a scan
// of its few bytes tells so more cheaply than the search for whole characters.
bool MayHoldCloseQuote(const std::string& s) {
  for (char c : s)
    if (c == kCloseQuoteKs[1]) return true;
  return false;
}

}  // namespace

void DecideBlank(const std::vector<TToken>& tokens, const TWordNode& p, bool lastOfPhrase, bool commaMark,
                 std::string_view after, std::string& l) {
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
    const bool tokenCut = token < tokens.size() && tokens[token].text.size() >= kTokenRunLimit &&
                          rn->TokenIndex() == p.TokenIndex() + 1;
    if ((ps.size() >= kCutRunLength || tokenCut) && !ps.empty() && alnum(ps.back()) && !rs.empty() &&
        alnum(rs.front()))
      return;
  }
  const Word P = Describe(&p), R = Describe(rn);
  auto left = [&] { return Describe(ln); };  // asked by few rules
  static const std::string kUp = Sjis("上");
  auto blank = [&] { l += ' '; };
  const FeatureCodes pf(P.features), rf(R.features);
  const char pc = P.digit, rc = R.digit;
  {
    // A placeholder, an option, a path or a pattern, a token of its own after a particle or a
    // noun, and a number of its own after a particle, is a word of its own (이름은 %s입니다, 형식은
    // -f로, 옵션 -v로, 파일 *.txt, 버전은 100%).
    const std::string& rs = rn->GetSurface();
    const auto programToken = [&] {
      if (rs.empty()) return false;
      if (rs[0] == '-') return rs.size() > 1 && std::isdigit(static_cast<unsigned char>(rs[1])) == 0;
      if (rs[0] == '.') return rs.size() > 1 && std::isalpha(static_cast<unsigned char>(rs[1])) != 0;
      if (pc == '2' && std::isdigit(static_cast<unsigned char>(rs[0])) != 0) return true;  // 버전은 100%
      return rs[0] == '%' || rs[0] == '$' || rs[0] == '*' || rs[0] == '/' || rs[0] == '~' ||
             (rs.size() > 1 && rs.back() == '%' && std::isdigit(static_cast<unsigned char>(rs[0])) != 0);
    };
    if ((pc == '1' || pc == '2') && rn->TokenIndex() == p.TokenIndex() + 1 && programToken()) return blank();
  }

  if (SameText(p.GetSurface(), kUp) && ln && left().korean.empty()) l.insert(0, " ");
  if (l == "\\") {
    if (ln && NumberMark(left().features)) { l = "Y"; return; }
    if (rf.NumberMark()) { l = "Y"; return; }
  }
  if (SameText(R.korean, kMiddleDotKs) || SameText(P.korean, kMiddleDotKs)) return;  // the dot joins the words of a list
  if (SameText(R.korean, kOpenQuoteKs)) return blank();
  if (SameText(P.korean, kOpenQuoteKs)) return;  // the quoted text follows its corner bracket
  if (R.korean == "%") return;
  {
    // 등 and 정도 are nouns in Korean, written apart from the word they follow (공책 등,
    // 30분 정도), though the Japanese particles they render join it.
    static const std::string kEtc = Ks("등"), kAbout = Ks("정도");
    const std::string& rk = rn->GetKorean(0);
    auto begins = [&](const std::string& w) { return rk.compare(0, w.size(), w) == 0; };
    // ほど that compares with the noun before it becomes 만큼, which joins it (형만큼).
    if (rc == '2' && (begins(kEtc) || (begins(kAbout) && !ComparesWith(*rn, rk)))) return blank();
  }
  if (rf.Has("Tu")) {
    if (l == ",") blank();
    return;
  }
  if (rf.Has("Ha")) return blank();
  if (pf.Has("Wa") || pf.Has("Wb")) {
    if ((rf.Has("Wa") || rf.Has("Wb")) && !rf.Has("Z7")) return blank();
    if (rc == '1' && R.korean.size() > 2) return blank();
  }
  if (pc == '1' && P.classCode.size() > 1 && P.classCode[1] == '3' && rc == '1' && R.classCode.size() > 1 &&
      R.classCode[1] == '3') {
    return blank();
  }
  if (pf.Has("Z7") && rc == '1' && (R.korean.size() > 2 || FindHonorificPrefix(rn->GetSurface()) >= 0)) {
    return blank();
  }
  if (rc != '2') {
    if (pf.Has("Bt")) return;
    if (pf.Has("Bh")) return blank();
  }
  if (MayHoldCloseQuote(R.korean) && ContainsKsText(R.korean, kCloseQuoteKs)) return;
  if (pc == '1' && rc == '1' && pf.Has("Tm")) return blank();
  // A Latin name and the Japanese noun written after it are two words (IP 주소, F1 키).
  // A one-syllable word of kanji after it is a suffix (Linux판).
  if (rc == '1' && p.GetSurface().size() >= 2 && !rf.Has("Ct") && !rf.Has("Sf") &&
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
    if (pc == '1' && rc == '1' && l.size() >= 4 && R.korean.size() >= 4 && !pf.NumberMark() &&
        !rf.NumberMark() && !pf.Has("Ct") && !rf.Has("Ct") && !rf.Has("Sf") &&
        static_cast<unsigned char>(l[0]) >= 0x80 && static_cast<unsigned char>(l.back()) >= 0x80 &&
        static_cast<unsigned char>(R.korean[0]) >= 0x80 && R.korean.find('&') == std::string::npos &&
        R.korean.find('%') == std::string::npos && R.korean.find('$') == std::string::npos)
      return blank();
    // A noun and the number after it are two words (아침 일곱 시, 오전 10시).
    if (pc == '1' && rf.NumberMark() && !pf.NumberMark() && !pf.Has("Ct") &&
        !std::isdigit(static_cast<unsigned char>(l.back())))
      return blank();
    if (pc == '1' && l.size() == 2 && rc == '1' && R.korean.size() > 2) {
      if (pf.Has("Z7") || !pf.Has("Z6")) blank();
    }
    return;
  }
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
      const std::string& rightFirst = rn->GetKorean(0);
      if (rightFirst == "(" || rightFirst == ")") return;
      if (rf.Has("Sf")) return;  // a suffix joins the noun before it (오사카행)
      if (pf.Has("Wa") || pf.Has("Wb")) {
        if (pf.Has("Wb") && rc != '1') blank();
        return;
      }
      const bool digitFirst = std::isdigit(static_cast<unsigned char>(l[0])) != 0;
      if (digitFirst) {
        if (rc == '1') {
          if (!rf.Has("Ct")) blank();
        } else if (p.TokenIndex() > 0 && ln && ln->TokenIndex() == p.TokenIndex() - 1 &&
                   tokens[static_cast<std::size_t>(rn->TokenIndex())].type != kTokenDigits) {
          l.insert(0, " ");
        }
        return;
      }
      if (rf.NumberMark()) return blank();
      if (l.size() == 2 && ln) {
        if ((NumberMark(left().features) && pf.Has("Ct")) || pf.NumberMark()) return blank();
      }
      if (IsKatakanaChar(p.GetSurface(), 0)) return blank();
      bool marked = false;
      for (std::string_view m : kPhraseMarkers) marked = marked || Contains(R.korean, m);
      if (!marked && p.GetPhraseCode() == kPhraseZ7) return blank();
      if (commaMark || (l.size() <= 2 && pc == rc)) return;
      return blank();
    }
    default:
      if (rc == '2' || rc == '6' || (after.size() < 5 && IsSymbolText(after))) return;
      return blank();
  }
}

}  // namespace j2k
