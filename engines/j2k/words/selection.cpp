// The candidate-selection pass: for every word a candidate and, for an inflecting word, an ending,
// by the selection rules, the special rules, the preference mark and the punctuation features;
// then the "Kj" adjustment, the spacing mark and the final override.
#include "engines/j2k/words/sentence.h"

#include <algorithm>
#include <array>

#include "engines/common/literal.h"
#include "engines/common/stop_request.h"
#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/selected_fields.h"
#include "engines/j2k/words/special_rules.h"

namespace j2k {
namespace {

constexpr std::string_view kKjFeature = "Kj";

bool Preferred(const std::string& semantic) { return Has(semantic, kPreferredMark); }


// A noun written in katakana: a loanword, which takes する as Korean takes 하다 (커밋하다) even
// when the lexicon does not list it as a noun of action.
bool KatakanaNoun(const TWordNode* w) {
  const std::string& s = w->GetSurface();
  const auto lead = s.size() >= 2 ? static_cast<unsigned char>(s[0]) : 0;
  const auto trail = s.size() >= 2 ? static_cast<unsigned char>(s[1]) : 0;
  return FirstChar(SelectedClass(w)) == '1' && lead == 0x83 && trail >= 0x40 && trail <= 0x96;
}

// The first index from 0 to n - 1 that belongs (in(i)) and is preferred, else the first that
// belongs; -1 when none does.
template <typename In, typename Semantic>
int PreferredOrFirst(int n, In in, Semantic semantic) {
  int first = -1;
  for (int i = 0; i < n; ++i) {
    if (!in(i)) continue;
    if (Preferred(semantic(i))) return i;
    if (first < 0) first = i;
  }
  return first;
}

}  // namespace

int TSentence::SelectCandidates(CJ2K_Resources*) {
  for (TWordNode* w = head_; w;) {
    TWordNode* next = w->Next();
    if (w->GetCandidateCount() == 1 && w->GetClassCode(0).empty()) {
      Unlink(w);
      delete w;
    }
    w = next;
  }
  // The stop flag is asked at every word: it is fetched once for the pass.
  const auto* stop = tav::LentStopFlag();
  for (TWordNode* w = head_; w && !tav::StopRequested(stop); w = w->Next()) {
    if (w->FixedFlag() != 1) SelectWord(w);
  }
  return 1;
}

void TSentence::SelectWord(TWordNode* w) {
  const int count = w->GetCandidateCount();
  // Rule number 0 is every record's without a rule: it answers 0 and changes nothing.
  auto ruleSelects = [&]() {
    for (int i = 0; i < count; ++i) {
      w->SetCurrent(i, -1);
      const int rule = w->GetRule(i);
      if (rule != 0 && dispatcher_ && dispatcher_->DispatchSenseRule(w, rule)) return w->SetSelected(i), true;
    }
    return false;
  };
  // The key digits of the word's enabled candidates (no rule changes a class or what is
  // enabled): a pass with rules for none of them is passed by at once.
  std::uint16_t keys = 0;
  for (int j = 0; j < count; ++j) {
    if (w->Enabled(j)) keys |= SpecialRuleKeyBit(FirstChar(w->GetClassCode(j)));
  }
  // `sole`: the word has one candidate, which it takes whether a rule holds or not, so only
  // rules that act are worth trying.
  auto specialTried = [&](bool override, bool sole) {
    return specialCursors_ && (keys & SpecialRuleKeyMask(kSpecialCandidate, override, sole)) != 0;
  };
  auto specialSelects = [&](bool override, bool sole) {
    for (int j = 0; j < count; ++j) {
      if (!w->Enabled(j)) continue;
      w->SetCurrent(j, -1);
      const TCandidateSet* set = w->Candidates();
      const TCandidate* candidate = set ? set->Get(j) : nullptr;
      const char key = candidate ? FirstChar(candidate->ClassCode()) : '\0';
      if (sole ? !SpecialRulesAct(kSpecialCandidate, key, override) : !SpecialRulesFor(kSpecialCandidate, key, override))
        continue;
      if (MatchSpecialRule(*specialCursors_, w, kSpecialCandidate, key, override)) {
        return w->SetSelected(j), true;
      }
    }
    return false;
  };
  auto kjCheck = [&]() {
    if (Has(SelectedFeatures(w), kKjFeature)) ApplyKjFeature(w);
  };

  if (!ruleSelects() && !(specialTried(false, count == 1) && specialSelects(false, count == 1))) {
    if (count == 1) w->SetSelected(0); else w->SelectDefaultCandidate();
  }
  kjCheck();
  if (w->GetSelected() < 0) {
    FallbackCandidate(w);
    kjCheck();
  }
  w->SetCurrentCandidate(w->GetSelected());
  if (w->Yougo()) SelectEnding(w);
  w->SetCurrentEnding(w->Yougo() ? w->GetEndingChoice() : -1);

  // Spacing mark: a word marked "Sk" after a noun marked "Hd", or after a katakana noun, is
  // written with the noun once.
  const std::string& features = SelectedFeatures(w);
  const TWordNode* p = w->Prev();
  if (Has(features, "Sk") && !Has(features, "Tu") && p &&
      ((FirstChar(SelectedClass(p)) == '1' && Has(SelectedFeatures(p), "Hd")) || KatakanaNoun(p))) {
    w->SetFeatures(features + "Tu");
  }

  if (specialTried(true, false) && specialSelects(true, false)) kjCheck();
}

void TSentence::SelectEnding(TWordNode* w) {
  // The ending candidates are read through the word's inflection object, taken once: no rule
  // replaces it or its set.
  const TYougoWord* y = w->Yougo();
  const TCandidateSet* endings = y ? y->endings.get() : nullptr;
  const int n = endings ? endings->Count() : 0;
  auto enabled = [&](int j) { return j < kMaxCandidates && y->endingEnabled[static_cast<std::size_t>(j)] != 0; };
  auto kjCheck = [&]() {
    const int selected = endings ? y->selectedEnding : -1;
    if (endings && Has(endings->GetFeatures(selected), kKjFeature)) ApplyKjFeature(w);
  };
  bool chosen = false;
  for (int j = 0; j < n && !chosen; ++j) {
    if (!enabled(j)) continue;
    w->SetCurrentEnding(j);
    const int rule = endings->GetRule(j);
    if (rule != 0 && dispatcher_ && dispatcher_->DispatchSenseRule(w, rule)) {
      w->SetEndingSelected(j);
      chosen = true;
    }
  }
  const char key = FirstChar(w->GetClassCode(0));
  for (int k = 0; k < n && !chosen && specialCursors_ && SpecialRulesFor(kSpecialEnding, key, false); ++k) {
    if (!enabled(k)) continue;
    w->SetCurrentEnding(k);
    if (MatchSpecialRule(*specialCursors_, w, kSpecialEnding, key, false)) {
      w->SetEndingSelected(k);
      chosen = true;
    }
  }
  if (!chosen) {
    if (n == 1) w->SetEndingSelected(0); else w->SelectDefaultEnding();
  }
  kjCheck();
  if (w->GetEndingSelected() < 0) {
    FallbackEnding(w);
    kjCheck();
  }
}

void TSentence::FallbackCandidate(TWordNode* w) {
  const int count = w->GetCandidateCount();
  const char d = FirstChar(w->GetClassCode(0));
  if (d < '0' || d > '9' || d == '5') return;
  auto semantic = [&](int i) -> const std::string& { return w->GetSemanticCodes(i); };
  if (d == '4' || d == '7' || d == '8') {
    const int pick = PreferredOrFirst(std::min<int>(w->CountByte(), count), [&](int i) { return w->Enabled(i); }, semantic);
    w->SetSelected(pick >= 0 ? pick : 0);
    return;
  }
  // A candidate without a "J" feature names no punctuation class: it is told without the test,
  // which reads the text after the word.
  auto matching = [&](int i) {
    const std::string& features = w->GetFeatures(i);
    return features.find('J') != std::string::npos && w->MatchPunctuationFeature(i) == 1;
  };
  const int match = PreferredOrFirst(count, matching, semantic);
  if (match >= 0) {
    w->SetSelected(match);
  } else if (count > 0) {
    w->SetSelected(PreferredOrFirst(count, [](int) { return true; }, semantic));
  } else {
    w->SetSelected(0);
  }
}

void TSentence::FallbackEnding(TWordNode* w) {
  const TYougoWord* y = w->Yougo();
  if (!y) return;
  const int n = w->GetEndingCandidateCount();
  const int expected = FirstChar(w->GetClassCode(0)) == '4' ? '0' + y->form : y->form;
  // A set holds at most kMaxCandidates candidates: the marks are kept on the stack.
  std::array<int, kMaxCandidates> marks;
  std::fill_n(marks.begin(), n, 1);
  bool counted = false;
  for (int i = 0; i < n; ++i) {
    const std::string& code = w->GetEndingClassCode(i);
    if (code.size() >= 2 && code[1] == expected) {
      const int e = w->EndingMatchesPunctuationFeature(i);
      if (e != 0) {
        marks[static_cast<std::size_t>(i)] = e;
        counted = true;
      }
    } else {
      marks[static_cast<std::size_t>(i)] = 0;
    }
  }
  auto marked = [&](int m) { return [&marks, m](int i) { return marks[static_cast<std::size_t>(i)] == m; }; };
  auto semantic = [&](int i) -> const std::string& { return w->GetEndingSemanticCodes(i); };
  if (counted) {
    const bool ones = std::find(marks.begin(), marks.begin() + n, 1) != marks.begin() + n;
    w->SetEndingSelected(PreferredOrFirst(n, marked(ones ? 1 : -1), semantic));
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (marks[static_cast<std::size_t>(i)] != 0) return w->SetEndingSelected(i);
  }
  w->SetEndingSelected(0);
}

void TSentence::ApplyKjFeature(TWordNode* w) {
  static const std::string kNi = Sjis("に"), kKara = Sjis("から"), kIga = Ks("(이)가");
  for (TWordNode* p = w->Prev(); p; p = p->Prev()) {
    const std::string surface = p->GetSurface();
    if (surface != kNi && surface != kKara) continue;
    const TWordNode* before = p->Prev();
    const TWordNode* after = p->Next();
    if (FirstChar(SelectedClass(p)) == '2' && before && FirstChar(SelectedClass(before)) == '1' &&
        before->SemanticUnder("VHnVGt", before->GetSelected()) && after && FirstChar(SelectedClass(after)) == '4' &&
        Has(SelectedFeatures(after), "Ke")) {
      p->SetKorean(p->GetSelected(), kIga);
      return;
    }
  }
}

}  // namespace j2k
