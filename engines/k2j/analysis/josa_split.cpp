// Particle splitting: the final particle of a word found through the dictionary, after the
// contractions between pronouns or demonstratives and their particles have been undone; the
// refusal of splits that only look like noun plus particle; the names of particle cases.
// It offers no function of its own: only members of the exported TJosaWord (declared in
// words/josa_word.h), defined here because they look particles up in the dictionaries and read
// the analysis's Korean text helpers, which the word model may not call.
#include <string>
#include <utility>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/words/josa_word.h"

using k2j::Ks;

namespace {

using Pair = std::pair<std::string, std::string>;

struct JosaTexts {
  std::vector<Pair> demonstratives = {
      {Ks("이걸로"), Ks("이것으로")},     {Ks("저걸로"), Ks("저것으로")},
      {Ks("그걸로"), Ks("그것으로")},     {Ks("이걸로서"), Ks("이것으로서")},
      {Ks("저걸로서"), Ks("저것으로서")}, {Ks("그걸로서"), Ks("그것으로서")},
      {Ks("이걸로써"), Ks("이것으로써")}, {Ks("저걸로써"), Ks("저것으로써")},
      {Ks("그걸로써"), Ks("그것으로써")}, {Ks("이걸"), Ks("이것을")},
      {Ks("저걸"), Ks("저것을")},         {Ks("그걸"), Ks("그것을")}};
  std::vector<Pair> words = {
      {Ks("누가"), Ks("누구가")}, {Ks("난"), Ks("나는")},         {Ks("넌"), Ks("너는")},
      {Ks("전"), Ks("저는")},     {Ks("건"), Ks("것은")},         {Ks("게"), Ks("것이")},
      {Ks("뭔"), Ks("뭐는")},     {Ks("걘"), Ks("그아이는")},     {Ks("얜"), Ks("이아이는")},
      {Ks("쟨"), Ks("저아이는")}, {Ks("걸"), Ks("것을")}};
  std::string lastOfDemonstratives = Ks("걸로서써");
  std::string geol = Ks("걸"), bal = Ks("발"), reul = Ks("를"), in = Ks("인"), neun = Ks("는"),
              jillang = Ks("질랑"), il = Ks("일");
  std::string trailingRefused = Ks("랑로도");
  std::string falseStems = Ks("많젊같"), i = Ks("이"), eun = Ks("은");
  std::string caseNames[5] = {Ks("주격"), Ks("목적격"), Ks("부사격"), Ks("관형격"), Ks("호격")};
};

const JosaTexts& JosaLit() {
  static const JosaTexts t;
  return t;
}

}  // namespace

int TJosaWord::SplitJosa(CDicManager* dic, std::string& text, int noNormalise) {
  const JosaTexts& t = JosaLit();
  if (dic == nullptr) return 0;
  if (!noNormalise) {
    if (k2j::SyllableIn(t.lastOfDemonstratives, k2j::LastSyllable(text))) {
      for (const Pair& p : t.demonstratives)
        if (text == p.first) {
          text = p.second;
          break;
        }
    }
    const int last = static_cast<int>(text.size()) - 2;
    if (text.size() > 2 && k2j::MatchJamo(text, t.geol, 3, last, 0) &&
        k2j::LastSyllable(text) != t.bal) {
      std::string copy = k2j::WithJamo(text, last, " ", 3);
      if (dic->IsKnownNoun(copy, 1)) text = copy + t.reul;
    }
    if (k2j::LastSyllable(text) == t.in) {
      std::string copy = k2j::WithJamo(text, static_cast<int>(text.size()) - 2, " ", 3);
      if (dic->IsKnownNoun(copy, 1)) text = copy + t.neun;
    }
    const int p = k2j::FindSyllables(text, t.jillang);
    if (p >= 0) {
      std::string head = k2j::WithJamo(text.substr(0, static_cast<std::size_t>(p) + 2), p, " ", 3);
      text = head + t.il + text.substr(static_cast<std::size_t>(p) + 2);
    }
    for (const Pair& w : t.words)
      if (text == w.first) text = w.second;
  }
  if (!dic->FindJosaSplit(text, this)) return 0;
  const std::string kept = text;
  if (S.size() > text.size()) return 0;
  text.resize(text.size() - S.size());
  if (IsFalseJosaSplit(P, text, S)) {
    text = kept;
    return 0;
  }
  return 1;
}

int TJosaWord::SplitTrailingJosa(CDicManager* dic, std::string& text) {
  if (dic == nullptr) return 0;
  if (text.size() >= 2 && k2j::SyllableIn(JosaLit().trailingRefused, k2j::LastSyllable(text))) return 0;
  if (!dic->FindJosaSplit(text, this)) return 0;
  if (S.size() > text.size()) return 0;
  text.resize(text.size() - S.size());
  return 1;
}

int TJosaWord::IsFalseJosaSplit(const std::string& tag, const std::string& stem,
                                const std::string& particle) {
  const JosaTexts& t = JosaLit();
  if (stem.empty()) return 0;
  if (!k2j::SyllableIn(t.falseStems, k2j::LastSyllable(stem))) return 0;
  const char cls = tag.size() > 2 ? tag[2] : '\0';
  return (cls == '1' && particle == t.i) || (cls == '6' && particle == t.eun) ? 1 : 0;
}

std::string TJosaWord::GetCaseName() const {
  if (P.size() < 3 || P[2] < '1' || P[2] > '5') return std::string();
  return JosaLit().caseNames[P[2] - '1'];
}

// The case of a particle is its tag's third character: '2' is the object case (목적격).
int TJosaWord::IsObjectCase() const { return P.size() >= 3 && P[2] == '2' ? 1 : 0; }
