// The tests and actions that rules apply to a word node: which candidates they concern, and the
// surface, Korean, class, semantic, feature and dictionary-code tests of words and endings.
#include "engines/j2k/words/word_node.h"

#include "engines/common/literal.h"
#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/semantic_match.h"

namespace j2k {
namespace {

// Rule operations arrive as an operator, a field and either a literal or a second word, and
// Evaluate or EvaluateWith routes them to one test or action. Candidate tests share one choice of
// candidates: the index given, else the selected one, else any enabled one. Literals and stored
// codes are runs of fixed-width pieces, three letters for semantic codes and two for features and
// dictionary codes, and one fitting piece is enough. The dispatchers take their indexes from
// currentCandidate_ and currentEnding_, which must therefore be set before a rule is evaluated.
constexpr std::string_view kPhraseEndFeature = "Ow";
constexpr std::string_view kFirstWordFeature = "Hz";
constexpr std::string_view kOnlyWordFeature = "Td";

// The piece is the two-letter code (string_view's == calls memcmp for it).
bool IsCode(std::string_view piece, std::string_view code) {
  // The size is tested first so that a shorter piece is never indexed.
  return piece.size() == 2 && piece[0] == code[0] && piece[1] == code[1];
}

// The three-letter units of a semantic-code text, "XXX" passed over.
template <typename F>
bool AnyCodeUnit(std::string_view codes, F f) {
  // A tail of one or two letters is dropped: QCTXXXVP yields only QCT. Adding 3 to i, instead of
  // subtracting it from the unsigned size, keeps texts shorter than three letters from wrapping
  // around.
  for (std::size_t i = 0; i + 3 <= codes.size(); i += 3) {
    const std::string_view unit = codes.substr(i, 3);
    if (unit != kPreferredMark && f(unit)) return true;
  }
  return false;
}

}  // namespace

// A negative index means that no candidate is named. A named or selected candidate is tested even
// if disabled, and no other is tried when it fails. The index is passed on without a range check,
// so the predicate must cope with one past the last.
template <typename Pred>
int TWordNode::AnyConcerned(int index, Pred pred) const {
  if (!candidates_) return 0;
  if (index >= 0) return pred(index) ? 1 : 0;
  if (selected_ >= 0) return pred(selected_) ? 1 : 0;
  // Stops at the first enabled candidate that passes; with none enabled the answer is 0 and the
  // predicate never runs.
  for (int i = 0; i < candidates_->Count(); ++i) {
    if (Enabled(i) && pred(i)) return 1;
  }
  return 0;
}

// Same order of choice for endings, with the selection kept in the inflection object. A word
// without that object or without an ending set answers 0, so the negated tests hold for it.
template <typename Pred>
int TWordNode::AnyEndingConcerned(int index, Pred pred) const {
  const TYougoWord* y = Yougo();
  if (!y || !y->endings) return 0;
  if (index >= 0) return pred(index) ? 1 : 0;
  if (y->selectedEnding >= 0) return pred(y->selectedEnding) ? 1 : 0;
  for (int i = 0; i < y->endings->Count(); ++i) {
    if (EndingEnabled(i) && pred(i)) return 1;
  }
  return 0;
}

// The surface belongs to the word and not to a candidate, so no index is needed.
int TWordNode::SurfaceIs(std::string_view literal) const { return MatchLiteral(GetSurface(), literal); }

int TWordNode::KoreanIs(std::string_view literal, int index) const {
  return AnyConcerned(index, [&](int i) { return MatchLiteral(GetKorean(i), literal); });
}

int TWordNode::ClassIs(std::string_view literal, int index) const {
  return AnyConcerned(index, [&](int i) {
    const std::string& code = GetClassCode(i);
    // Either source of the class suffices: N410 with the feature Pn passes both 4** and 1**.
    return MatchClassCode(code, literal) || MatchPartMark(code, FindPartMarks(GetFeatures(i)), literal);
  });
}

int TWordNode::HasSemantic(std::string_view literal, int index) const {
  return AnyConcerned(index, [&](int i) {
    const std::string& codes = GetSemanticCodes(i);
    return AnyPiece(literal, 3, [&](std::string_view p) { return HasPiece(codes, p); });
  });
}

// For each unit of the literal, the agreeing hierarchy entries are walked, and for each entry the
// codes of the concerned candidates. Entry, code and unit must fit together in one call of
// IsUnderEntry; partial matches from different entries do not add up. The mark XXX is skipped on
// both sides.
int TWordNode::SemanticUnder(std::string_view literal, int index) const {
  return AnyPiece(literal, 3, [&](std::string_view u) {
    if (u == kPreferredMark) return false;
    return AnyAgreeingEntry(u, true, [&](int e) {
      return AnyConcerned(index, [&](int i) {
               return AnyCodeUnit(GetSemanticCodes(i), [&](std::string_view s) { return IsUnderEntry(e, s, u); });
             }) != 0;
    });
  });
}

// The index here counts ending candidates, not word candidates; mixing them up would test the
// wrong reading.
int TWordNode::EndingSemanticUnder(std::string_view literal, int index) const {
  return AnyPiece(literal, 3, [&](std::string_view u) {
    if (u == kPreferredMark) return false;
    return AnyAgreeingEntry(u, true, [&](int e) {
      return AnyEndingConcerned(index, [&](int i) {
               return AnyCodeUnit(GetEndingSemanticCodes(i),
                                  [&](std::string_view s) { return IsUnderEntry(e, s, u); });
             }) != 0;
    });
  });
}

// Unlike EndingSemanticUnder, this passes the ending's code text whole, without splitting it into
// units or dropping XXX. It is still a hierarchy test, so XXXQCT passes for VPl.
int TWordNode::EndingSemanticIs(std::string_view literal, int index) const {
  const std::string_view stars = std::string_view(literal).substr(0, 3);
  return AnyPiece(literal, 3, [&](std::string_view u) {
    return AnyAgreeingEntry(u, false, [&](int e) {
      return AnyEndingConcerned(index, [&](int i) { return IsUnderEntry(e, GetEndingSemanticCodes(i), stars); }) != 0;
    });
  });
}

// Answers feature codes for words and endings alike. Ow, Hz and Td may be decided by the word's
// place in the sentence, the others by the candidate's features.
int TWordNode::FeatureTest(std::string_view literal, int index, bool ending) const {
  // The common case, one plain code on a given candidate, without the general walk below.
  if (!ending && index >= 0 && literal.size() == 2 && !IsPlaceFeature(literal)) {
    // This path bypasses AnyConcerned, so it must check for missing candidates itself.
    return candidates_ && HasPiece(GetFeatures(index), literal) ? 1 : 0;
  }
  // Set when no candidate is named but one is selected. Hz and Td then depend on position alone,
  // even if the features carry them.
  const bool selectedOnly = index == -1 && (ending ? GetEndingChoice() >= 0 : selected_ >= 0);
  auto onCandidate = [&](int i) {
    const std::string& features = ending ? GetEndingFeatures(i) : GetFeatures(i);
    return AnyPiece(literal, 2, [&](std::string_view u) {
      // Position alone decides Ow; a stored Ow is never looked up. A false here only ends this
      // piece, and the next piece of the literal is still tried.
      if (IsCode(u, kPhraseEndFeature)) return IsPhraseEnd() != 0;
      if (IsCode(u, kFirstWordFeature)) {
        // The first word passes at once. On a later word carrying Hz, a named candidate goes on to
        // the lookup and passes, while a selected one fails.
        if (!prev_) return true;
        if (ending || selectedOnly) return false;
      } else if (IsCode(u, kOnlyWordFeature)) {
        // For an ending, Td can still reach the lookup if no ending is selected, whereas Hz
        // cannot.
        if (!prev_ && !next_) return true;
        if (selectedOnly) return false;
      }
      return HasPiece(features, u);
    });
  };
  // The place codes are tested inside the candidate predicate, so a word with no enabled candidate
  // fails even Td in a one-word sentence.
  return ending ? AnyEndingConcerned(index, onCandidate) : AnyConcerned(index, onCandidate);
}

int TWordNode::HasFeature(std::string_view literal, int index) const { return FeatureTest(literal, index, false); }
int TWordNode::EndingHasFeature(std::string_view literal, int index) const {
  return FeatureTest(literal, index, true);
}

// The lookup runs the other way from HasFeature: each code of the candidate is sought in the
// literal. Place codes get no special treatment here and count only as stored text.
int TWordNode::AnyFeatureIn(std::string_view literal, int index) const {
  return AnyConcerned(index, [&](int i) {
    return AnyPiece(GetFeatures(i), 2, [&](std::string_view p) { return HasPiece(literal, p); });
  });
}

int TWordNode::EndingAnyFeatureIn(std::string_view literal, int index) const {
  return AnyEndingConcerned(index, [&](int i) {
    return AnyPiece(GetEndingFeatures(i), 2, [&](std::string_view p) { return HasPiece(literal, p); });
  });
}

int TWordNode::DictCodeIs(std::string_view literal, int index) const {
  return AnyConcerned(index, [&](int i) {
    const std::string& code = GetDictionaryCode(i);
    return AnyPiece(literal, 2, [&](std::string_view p) { return HasPiece(code, p); });
  });
}

int TWordNode::EndingDictCodeIs(std::string_view literal, int index) const {
  return AnyEndingConcerned(index, [&](int i) {
    const std::string& code = GetEndingDictionaryCode(i);
    return AnyPiece(literal, 2, [&](std::string_view p) { return HasPiece(code, p); });
  });
}

int TWordNode::EndingSurfaceIs(std::string_view literal) const {
  // Without the check for an ending set, an empty literal could match a word that has no ending.
  return Endings() && MatchLiteral(GetEndingSurface(), literal) ? 1 : 0;
}

int TWordNode::EndingKoreanIs(std::string_view literal, int index) const {
  return AnyEndingConcerned(index, [&](int i) { return MatchLiteral(GetEndingKorean(i), literal); });
}

// Features are not consulted, so a part mark cannot supply the class as it can in ClassIs.
int TWordNode::EndingClassIs(std::string_view literal, int index) const {
  return AnyEndingConcerned(index, [&](int i) { return MatchClassCode(GetEndingClassCode(i), literal); });
}

int TWordNode::SameSurface(const TWordNode* other) const {
  return other && GetSurface() == other->GetSurface() ? 1 : 0;
}

// Both words must inflect, but neither needs an ending set.
int TWordNode::SameEndingSurface(const TWordNode* other) const {
  return other && Yougo() && other->Yougo() && GetEndingSurface() == other->GetEndingSurface() ? 1 : 0;
}

int TWordNode::SemanticWith(const TWordNode* other, int form) const {
  if (!other || !other->candidates_) return 0;
  const int partnerCount = other->candidates_->Count();
  // Both forms take the same path and give the same answer.
  if (form == kRuleUnderAny || form == kRuleUnderAll) {
    // AnyConcerned would accept a selected candidate even if disabled, so this check is what makes
    // a word with no enabled candidate fail.
    if (currentCandidate_ == -1) {
      bool anyEnabled = false;
      for (int i = 0; i < GetCandidateCount() && !anyEnabled; ++i) anyEnabled = Enabled(i);
      if (!anyEnabled) return 0;
    }
    for (int j = 0; j < partnerCount; ++j) {
      if (!other->Enabled(j)) continue;
      const std::string& codes = other->GetSemanticCodes(j);
      // The partner's codes play the part of the literal: a VPl here passes when the partner
      // carries QCT. The partner's own selection is not considered, only its enabled flags.
      if (!codes.empty() && AnyPiece(codes, 3, [&](std::string_view u) {
            return SemanticUnder(u, currentCandidate_) != 0;
          })) {
        return 1;
      }
    }
    return 0;
  }
  if (form != kRuleEqual) return 0;
  if (currentCandidate_ == -1) {
    if (other->currentCandidate_ != -1) return 0;
    for (int j = 0; j < partnerCount; ++j) {
      if (other->Enabled(j) && HasSemantic(other->GetSemanticCodes(j), -1)) return 1;
    }
    return 0;
  }
  if (other->currentCandidate_ != -1) return 0;
  for (int j = 0; j < partnerCount; ++j) {
    if (other->Enabled(j)) return HasSemantic(other->GetSemanticCodes(j), currentCandidate_) ? 0 : 1;
  }
  return 0;
}

int TWordNode::IsPhraseEnd() const {
  static const std::string kOpen = "(", kClose = ")";
  // Built once on first use and kept in the same encoding as the stored Korean, since the
  // comparison below is by bytes.
  static const std::string kEnders[] = {")", Ks("」"), "!", Ks("”"), "=", "-"};
  const TWordNode* r = next_;
  if (!r) return 1;
  // Candidate 0 is read whatever is selected or enabled.
  if (r->GetKorean(0) == kOpen) {
    // Steps off the opening word before testing, then stops at the first word that is exactly the
    // closing sign. Nesting is not counted.
    do r = r->next_; while (r && r->GetKorean(0) != kClose);
    if (!r || !r->next_) return 1;
    // Only one stretch is skipped; a second opening parenthesis right behind it is judged as an
    // ordinary word and gives 0.
    r = r->next_;
  }
  const std::string k = r->GetKorean(0);
  for (const std::string& e : kEnders) {
    // A prefix is enough, so -x ends a phrase. compare cuts the length to what k holds, so an
    // empty text fails without throwing.
    if (k.compare(0, e.size(), e) == 0 && k.size() >= e.size()) return 1;
  }
  return 0;
}

// Chooses candidates as the tests do, but writes to all enabled ones instead of stopping at the
// first. A word without candidates answers 1, having nothing to write.
int TWordNode::SetKorean(int index, const std::string& text) {
  if (!candidates_) return 1;
  if (index >= 0) return candidates_->SetKorean(index, text);
  if (selected_ >= 0) return candidates_->SetKorean(selected_, text);
  for (int i = 0; i < candidates_->Count(); ++i) {
    if (Enabled(i)) candidates_->SetKorean(i, text);
  }
  return 1;
}

// The answer 0 marks a word that does not inflect; one that inflects but has no ending set answers
// 1.
int TWordNode::SetEndingKorean(int index, const std::string& text) {
  TYougoWord* y = Yougo();
  if (!y) return 0;
  if (!y->endings) return 1;
  if (index >= 0) return y->SetCandidateKorean(index, text);
  if (y->selectedEnding >= 0) return y->SetCandidateKorean(y->selectedEnding, text);
  for (int i = 0; i < y->endings->Count(); ++i) {
    if (EndingEnabled(i)) y->SetCandidateKorean(i, text);
  }
  return 1;
}

int TWordNode::CopyEndingKorean(const TWordNode* source, int index) {
  if (!Yougo() || !source || source->GetEndingCandidateCount() == 0) return 0;
  // The source's selection decides, not its current ending index; without a selection the first
  // ending is taken, enabled or not.
  const int from = source->GetEndingSelected() >= 0 ? source->GetEndingSelected() : 0;
  // The result is dropped, so a target without an ending set still answers 1.
  SetEndingKorean(index, source->GetEndingKorean(from));
  return 1;
}

// Ignores currentCandidate_, unlike SetKorean as called from Evaluate: the selected candidate is
// written, else every enabled one.
void TWordNode::SetFeatures(const std::string& text) {
  if (!candidates_) return;
  if (selected_ >= 0) {
    candidates_->SetFeatures(selected_, text);
    return;
  }
  for (int i = 0; i < candidates_->Count(); ++i) {
    if (Enabled(i)) candidates_->SetFeatures(i, text);
  }
}

int TWordNode::Evaluate(int type, int kind, const std::string& literal) {
  const int c = currentCandidate_, e = currentEnding_;
  auto equal = [&]() -> int {
    switch (kind) {
      case kFieldSurface: return SurfaceIs(literal);
      case kFieldKorean: return KoreanIs(literal, c);
      case kFieldClass: return ClassIs(literal, c);
      case kFieldSemantic: return HasSemantic(literal, c);
      case kFieldFeatures: return HasFeature(literal, c);
      case kFieldDictCode: return DictCodeIs(literal, c);
      case kFieldEndingSurface: return EndingSurfaceIs(literal);
      case kFieldEndingKorean: return EndingKoreanIs(literal, e);
      case kFieldEndingClass: return EndingClassIs(literal, e);
      case kFieldEndingSemantic: return EndingSemanticIs(literal, e);
      case kFieldEndingFeatures: return EndingHasFeature(literal, e);
      case kFieldEndingDictCode: return EndingDictCodeIs(literal, e);
      default: return 0;
    }
  };
  switch (type) {
    case kRuleEqual: return equal();
    // A field that equal() does not handle yields 0 there and therefore 1 here.
    case kRuleNotEqual: return equal() ? 0 : 1;
    case kRuleAssign:
      if (kind == kFieldKorean) return SetKorean(c, literal);
      if (kind == kFieldEndingKorean) return SetEndingKorean(e, literal);
      return 0;
    // Semantic codes use the hierarchy and features the reversed lookup; other fields answer 0.
    case kRuleUnderAny:
    case kRuleUnderAll:
      if (kind == kFieldSemantic) return SemanticUnder(literal, c);
      if (kind == kFieldFeatures) return AnyFeatureIn(literal, c);
      if (kind == kFieldEndingSemantic) return EndingSemanticUnder(literal, e);
      if (kind == kFieldEndingFeatures) return EndingAnyFeatureIn(literal, e);
      return 0;
    default: return 0;
  }
}

int TWordNode::EvaluateWith(int type, int kind, TWordNode* other) {
  auto equal = [&]() -> int {
    switch (kind) {
      case kFieldSurface: return SameSurface(other);
      case kFieldSemantic: return SemanticWith(other, kRuleEqual);
      case kFieldEndingSurface: return SameEndingSurface(other);
      default: return 0;
    }
  };
  switch (type) {
    case kRuleEqual: return equal();
    case kRuleNotEqual:
      // Negation is limited to the listed fields. Others answer 0, whereas Evaluate would answer 1
      // for a field it cannot test.
      return (kind == kFieldSurface || kind == kFieldSemantic || kind == kFieldEndingSurface ||
              kind == kFieldEndingSemantic)
                 ? (equal() ? 0 : 1)
                 : 0;
    case kRuleAssign: return kind == kFieldEndingKorean ? CopyEndingKorean(other, currentEnding_) : 0;
    case kRuleUnderAny: return kind == kFieldSemantic ? SemanticWith(other, kRuleUnderAny) : 0;
    case kRuleUnderAll: return kind == kFieldSemantic ? SemanticWith(other, kRuleUnderAll) : 0;
    default: return 0;
  }
}

int TWordNode::EvalWord(int opCode, int field, IJ2KRuleWord* other) {
  auto* node = dynamic_cast<TWordNode*>(other);
  // A null word or one of another class stops here with 0. Passed on as null, it would make a
  // negated surface test answer 1.
  return node == nullptr ? 0 : EvaluateWith(opCode, field, node);
}

int TWordNode::EvalText(int opCode, int field, const std::string& text) {
  return Evaluate(opCode, field, text);
}

}  // namespace j2k
