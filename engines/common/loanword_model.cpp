// The katakana-to-Korean transcription model: a search over the Korean syllables each mora
// may become, every less usual choice adding to a penalty, and the model's entry points.
#include "engines/common/loanword_model.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engines/common/loanword_model_parts.h"
#include "engines/common/utf8_codec.h"

namespace loan {

using namespace detail;

namespace {

// ---- The search ---------------------------------------------------------------------------

class Search {
 public:
  Search(const std::vector<Mora>& morae, int maxPenalty, const std::set<std::string>* words,
         const std::unordered_set<std::u32string>* prefixes, bool ortho)
      : morae_(morae), max_(maxPenalty), words_(words), prefixes_(prefixes), ortho_(ortho) {}

  std::map<std::string, int> Run() {
    Walk(0, U"", nullptr, 0);
    return found_;
  }

 private:
  // Walks from mora `i`; `done` holds the closed syllables, `open` the syllable still open
  // to a final consonant (null before the first).
  void Walk(std::size_t i, const std::u32string& done, const Syllable* open, int penalty) {
    if (penalty > max_) return;
    if (i == morae_.size()) {
      if (!open) return;
      std::u32string word = done + Compose(*open);
      std::string utf8 = EncodeUtf8(word);
      if (words_ && !words_->count(utf8)) return;
      auto [it, fresh] = found_.emplace(utf8, penalty);
      if (!fresh) it->second = std::min(it->second, penalty);
      return;
    }
    const Mora& m = morae_[i];
    const Mora* next = i + 1 < morae_.size() ? &morae_[i + 1] : nullptr;
    bool last = next == nullptr;
    switch (m.kind) {
      case MoraKind::kNasal:
        return Nasal(i, done, open, penalty, next);
      case MoraKind::kGeminate:
        return Geminate(i, done, open, penalty, next);
      case MoraKind::kLong:
        return Long(i, done, open, penalty);
      case MoraKind::kSyllable:
        break;
    }
    // As the final consonant of the open syllable.
    Option coda{kNoFinal, 0};
    // After a long vowel only ル and ム close the syllable (툴, 게임; not 왁스 for ワークス).
    bool afterLong = i > 0 && morae_[i - 1].kind == MoraKind::kLong;
    if (open && open->final == kNoFinal && CodaOf(m, last, &coda) &&
        (!afterLong || coda.value == kFinalL || coda.value == kFinalM)) {
      if (coda.value == kFinalG && m.vowel == Vowel::kI && next->cons == Cons::kS)
        coda.penalty = 1;
      if (ortho_ && m.vowel == Vowel::kU && BeforeSibilantOrT(next)) coda.penalty = 0;
      Syllable s = *open;
      s.final = coda.value;
      Walk(i + 1, done, &s, penalty + coda.penalty);
    }
    // ング: the グ of "-ng" is silent after the final ㅇ (링, 쇼핑, 쇼핑몰), but for "-ngl"
    // (정글, 앵글).
    const bool ng = open && open->nasal && open->final == kFinalNg && Is(m, Cons::kG, Vowel::kU);
    const bool ngl = ortho_ && ng && next && next->kind == MoraKind::kSyllable &&
                     next->cons == Cons::kR;
    if (ng) Walk(i + 1, done, open, penalty + (ngl ? 1 : 0));
    // As a syllable of its own; before an "l" the open syllable may take ㄹ (클릭, 캘린더).
    std::u32string closed = done;
    if (open) {
      closed += Compose(*open);
      if (!Viable(closed)) return;
    }
    Context at;
    at.ortho = ortho_;
    at.last = last;
    at.beforeLong = next && next->kind == MoraKind::kLong;
    at.beforeFinalLong = at.beforeLong && i + 2 == morae_.size();
    at.beforeNasal = next && next->kind == MoraKind::kNasal;
    at.first = i == 0;
    at.prev = i > 0 ? &morae_[i - 1] : nullptr;
    at.beforeGeminate = next && next->kind == MoraKind::kGeminate;
    at.nasalNotLast = at.beforeNasal && i + 2 < morae_.size();
    at.beforeFinalRu = next && i + 2 == morae_.size() && Is(*next, Cons::kR, Vowel::kU);
    const Mora* after = i + 2 < morae_.size() ? &morae_[i + 2] : nullptr;
    at.beforeStopCoda = next && next->kind == MoraKind::kSyllable && next->glide == Glide::kNone &&
                        next->vowel == Vowel::kU &&
                        (next->cons == Cons::kK || next->cons == Cons::kP) &&
                        BeforeSibilantOrT(after);
    at.comPrefix = i == 0 && Is(m, Cons::kK, Vowel::kO) && next &&
                   ((next->kind == MoraKind::kSyllable && next->cons == Cons::kM &&
                     next->vowel != Vowel::kE && next->vowel != Vowel::kO) ||
                    (next->kind == MoraKind::kNasal && after && after->cons == Cons::kP));
    at.beforeVowel = next && next->kind == MoraKind::kSyllable && next->cons == Cons::kNone &&
                     next->glide == Glide::kNone;
    at.afterGeminate = i > 0 && morae_[i - 1].kind == MoraKind::kGeminate;
    at.beforeR = next && next->kind == MoraKind::kSyllable && next->cons == Cons::kR;
    // A final ル or ム after an open syllable is its final consonant (파일, 게임), seldom a
    // syllable of its own.
    const bool liquidCoda = open && open->final == kNoFinal &&
                            (coda.value == kFinalL || coda.value == kFinalM);
    // ... and before a consonant mostly its final too (골프, 알파, 햄스터).
    const bool beforeConsonant = next && next->kind == MoraKind::kSyllable &&
                                 next->cons != Cons::kNone;
    // ク and プ before "s", "t" and "ch" close the syllable before them (액션, 셉트).
    const bool stopCoda = open && open->final == kNoFinal &&
                          (coda.value == kFinalG || coda.value == kFinalB) &&
                          m.vowel == Vowel::kU && BeforeSibilantOrT(next);
    int ownSyllable = liquidCoda && last                                      ? 2
                      : ortho_ && ((liquidCoda && beforeConsonant) || stopCoda) ? 1
                                                                                : 0;
    // After ス an "l" (s and r never meet in English): 슬라이드, 슬롯.
    const bool afterS = ortho_ && open && open->initial == kS && open->medial == kEu &&
                        open->final == kNoFinal && m.cons == Cons::kR;
    // グ after the ㅇ of ン as a syllable of its own, but for "-ngl": 쇼핑그.
    const int ngSyllable = ortho_ && ng && !ngl ? 2 : 0;
    for (const Option& medial : Medials(m, at)) {
      Syllable s;
      s.initial = InitialOf(m.cons);
      s.medial = medial.value;
      Walk(i + 1, closed, &s,
           penalty + medial.penalty + ownSyllable + (afterS ? 1 : 0) + ngSyllable);
      if (m.cons == Cons::kR && open && open->final == kNoFinal) {
        Syllable withL = *open;
        withL.final = kFinalL;
        std::u32string closedL = done + Compose(withL);
        if (Viable(closedL))
          Walk(i + 1, closedL, &s,
               penalty + medial.penalty + ownSyllable + (DoublesL(*open, ortho_) ? 0 : 1));
      }
    }
  }

  // ン: ㅁ before a labial, ㅇ before a velar, else ㄴ (컴퓨터, 핑크, 라인).
  void Nasal(std::size_t i, const std::u32string& done, const Syllable* open, int penalty,
             const Mora* next) {
    if (!open || open->final != kNoFinal) return;
    int regular = kFinalN;
    if (next && next->kind == MoraKind::kSyllable) {
      if (next->cons == Cons::kP || next->cons == Cons::kB || next->cons == Cons::kM)
        regular = kFinalM;
      else if (next->cons == Cons::kK || next->cons == Cons::kG)
        regular = kFinalNg;
    }
    Syllable s = *open;
    s.nasal = true;
    s.final = regular;
    Walk(i + 1, done, &s, penalty);
    if (regular != kFinalN) {
      s.final = kFinalN;
      Walk(i + 1, done, &s, penalty + 1);
    }
  }

  // ッ: silent (베드, 키친), or the final of the syllable before it, the stop after it losing
  // its added vowel (북, 인터넷, 업데이트) or, less often, keeping it (럭키). A stop that ends
  // the word or comes before another stop or fricative is the final (스낵, 헬멧, 섹스); before
  // "l", "r", a nasal, a glide or a vowel it keeps its vowel (커플, 버클, 네트워크).
  void Geminate(std::size_t i, const std::u32string& done, const Syllable* open, int penalty,
                const Mora* next) {
    if (!open) return;
    Syllable s = *open;
    const bool stop = next && open->final == kNoFinal && GeminateCoda(*next, &s.final);
    bool closes = false;
    if (stop && ortho_) {
      const Mora* after = i + 2 < morae_.size() ? &morae_[i + 2] : nullptr;
      // ット after a single syllable keeps its vowel (세트, 비트, 포트).
      const bool shortTo = !after && i == 1 && Is(*next, Cons::kT, Vowel::kO);
      closes = !shortTo && (!after || (after->kind == MoraKind::kSyllable && after->glide != Glide::kW &&
                          after->cons != Cons::kNone && after->cons != Cons::kR &&
                          after->cons != Cons::kN && after->cons != Cons::kM));
    }
    Walk(i + 1, done, open, penalty + (closes ? 1 : 0));
    if (!next || open->final != kNoFinal) return;
    if (stop) Walk(i + 2, done, &s, penalty + (ortho_ && !closes ? 1 : 0));
    s.final = GeminateFinalBefore(*next);
    if (s.final != kNoFinal) Walk(i + 1, done, &s, penalty + 2);
  }

  // ー: silent, except that a long エ is 에이 (테이블, 메일).
  void Long(std::size_t i, const std::u32string& done, const Syllable* open, int penalty) {
    if (!open) return;
    if ((open->medial == kE || open->medial == kAe) && open->final == kNoFinal) {
      std::u32string closed = done + Compose(*open);
      if (Viable(closed)) {
        Syllable yi;
        yi.initial = kNg;
        yi.medial = kI;
        Walk(i + 1, closed, &yi, penalty);
      }
      Walk(i + 1, done, open, penalty + 1);
      return;
    }
    Walk(i + 1, done, open, penalty);
  }

  bool Viable(const std::u32string& closed) const {
    return !prefixes_ || prefixes_->count(closed) > 0;
  }

  const std::vector<Mora>& morae_;
  int max_;
  const std::set<std::string>* words_;
  const std::unordered_set<std::u32string>* prefixes_;
  bool ortho_;
  std::map<std::string, int> found_;
};

}  // namespace

bool ComposeJamo(const std::u32string& in, std::u32string* out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xAC00 && c <= 0xD7A3) {
      out->push_back(c);
      continue;
    }
    if (c < 0x1100 || c > 0x1112 || i + 1 >= in.size() || in[i + 1] < 0x1161 ||
        in[i + 1] > 0x1175)
      return false;
    int l = static_cast<int>(c - 0x1100), v = static_cast<int>(in[++i] - 0x1161), t = 0;
    if (i + 1 < in.size() && in[i + 1] >= 0x11A8 && in[i + 1] <= 0x11C2)
      t = static_cast<int>(in[++i] - 0x11A7);
    out->push_back(static_cast<char32_t>(0xAC00 + (l * 21 + v) * 28 + t));
  }
  return !out->empty();
}

bool DecodeUtf8(std::string_view s, std::u32string* out) { return tav::utf8::Decode(s, out); }

std::string EncodeUtf8(std::u32string_view s) { return tav::utf8::Encode(s); }

bool LooksForeign(std::string_view s) {
  std::u32string cps;
  DecodeUtf8(s, &cps);
  for (char32_t c : cps) {
    Vowel v;
    if (c == U'ー' || c == U'ヴ' || SmallVowel(c, &v)) return true;
  }
  return false;
}

LoanwordModel::LoanwordModel(const std::set<std::string>* words, Ranking ranking)
    : words_(words), ranking_(ranking) {
  if (!words_) return;
  for (const std::string& w : *words_) {
    std::u32string cps;
    if (!DecodeUtf8(w, &cps)) continue;
    for (std::size_t n = 1; n <= cps.size(); ++n) prefixes_.insert(cps.substr(0, n));
  }
}

std::vector<Transcription> LoanwordModel::Transcribe(std::string_view katakana,
                                                     int maxPenalty) const {
  std::u32string cps;
  std::vector<Mora> morae;
  if (!DecodeUtf8(katakana, &cps) || !ParseMorae(cps, &morae)) return {};
  Search search(morae, maxPenalty, words_, words_ ? &prefixes_ : nullptr,
                ranking_ == Ranking::kOrthography);
  std::vector<Transcription> out;
  for (const auto& [hangul, penalty] : search.Run()) out.push_back({hangul, penalty});
  std::stable_sort(out.begin(), out.end(), [](const Transcription& a, const Transcription& b) {
    return a.penalty < b.penalty;
  });
  return out;
}

}  // namespace loan
