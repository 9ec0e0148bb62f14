// Word nodes: construction, candidate and ending access, steps along the sentence, punctuation
// features and the default choices.
#include "engines/j2k/words/word_node.h"

#include <cstdint>

#include "engines/common/literal.h"
#include "engines/common/ordered_blocks.h"

namespace j2k {
namespace {

// Steps test every word they pass for a parenthesis: one byte, compared in place.
bool IsOneByte(const std::string& text, char c) { return text.size() == 1 && text[0] == c; }
// Both parenthesis tests look at candidate 0, whichever candidate is selected; a word without a
// candidate set yields the empty text and so is neither.
bool IsOpenParen(const TWordNode* w) { return IsOneByte(w->GetKorean(0), '('); }
bool IsCloseParen(const TWordNode* w) { return IsOneByte(w->GetKorean(0), ')'); }

// Converted once, on first use, because the backward step compares it with the Korean text of each
// word it reaches.
const std::string& CloseCorner() {
  static const std::string k = Ks("」");
  return k;
}

// A sentence's nodes, laid out in the order they are made: the passes over a long sentence
// walk them in that order.
using NodeBlocks = tav::OrderedBlocks<TWordNode>;

bool Preferred(const std::string& semantic) { return semantic.find(kPreferredMark) != std::string::npos; }

}  // namespace

void* TWordNode::operator new(std::size_t size) { return NodeBlocks::Take(size); }

void TWordNode::operator delete(void* memory, std::size_t size) noexcept { NodeBlocks::Give(memory, size); }

// Every candidate starts allowed, so marks change only through SetEnabled and when a set is given.
TWordNode::TWordNode(CJ2K_Resources* resources) : resources_(resources) { enabled_.set(); }

TWordNode::~TWordNode() = default;

// The set is moved into the node itself and the old one is destroyed, so references to candidate
// texts taken earlier no longer hold. A null set leaves the node without candidates.
void TWordNode::SetCandidates(std::unique_ptr<TCandidateSet> set) {
  if (set) {
    candidates_.emplace(std::move(*set));
  } else {
    candidates_.reset();
  }
  CandidatesChanged();
}

void TWordNode::SetCandidates(CRecList hits, char g) {
  candidates_.emplace(std::move(hits), g);
  CandidatesChanged();
}

// Must follow every change of candidates_, since the getters trust hasCandidates_ and not the
// optional. The length falls back to the surface's, dropping any growth made through SetLength.
// Only marks 0 to 3 are switched on again; later marks and selected_ keep their values.
void TWordNode::CandidatesChanged() {
  hasCandidates_ = candidates_.has_value();
  length_ = candidates_ ? candidates_->SurfaceLength() : 0;
  for (std::size_t i = 0; i < 4; ++i) enabled_.set(i);
  countByte_ = static_cast<unsigned char>(candidates_ ? candidates_->Count() : 0);
}

// yougo_ points into the object info_ owns, so the two change together. A null argument leaves the
// word with no information at all, as plain_ is cleared too.
void TWordNode::SetInfo(std::unique_ptr<TWordInfo> info) {
  info_ = std::move(info);
  yougo_ = info_ ? info_->AsYougo() : nullptr;
  plain_ = false;
}

// Only the two token fields are taken over, even from an inflecting word's object. The token text
// is copied as a pointer, so its characters must outlive their use here.
void TWordNode::SetPlainInfo(const TWordInfo& info) {
  info_.reset();
  yougo_ = nullptr;
  plainInfo_.nextTokenType = info.nextTokenType;
  plainInfo_.nextTokenText = info.nextTokenText;
  plain_ = true;
}

void TWordNode::SetSource(const std::string& text, int start, int tokenIndex) {
  SetSource(std::make_shared<const std::string>(text), start, tokenIndex);
}

void TWordNode::SetSource(std::shared_ptr<const std::string> text, int start, int tokenIndex) {
  source_ = std::move(text);
  start_ = start;
  firstStart_ = start;
  tokenIndex_ = tokenIndex;
}

void TWordNode::SetEnabled(int i, bool on) {
  if (i >= 0 && i < kMaxCandidates) enabled_.set(static_cast<std::size_t>(i), on);
}

// Without inflection the result is the byte 0xFF, the same as for an inflecting word whose form is
// still -1. A form of 0x102 gives 2.
char TWordNode::GetInfoType() const {
  const TYougoWord* y = Yougo();
  return y ? static_cast<char>(y->form & 0xFF) : static_cast<char>(0xFF);
}

void TWordNode::SetEndingSelected(int i) {
  if (TYougoWord* y = Yougo(); y && y->endings) y->selectedEnding = i;
}
int TWordNode::GetEndingSelected() const { return Endings() ? yougo_->selectedEnding : -1; }
// Unlike GetEndingSelected, this reports the stored index even when the word has no ending set.
int TWordNode::GetEndingChoice() const { return yougo_ ? yougo_->selectedEnding : -1; }
int TWordNode::GetEndingCandidateCount() const {
  const TCandidateSet* e = Endings();
  return e ? e->Count() : 0;
}
const std::string& TWordNode::GetEndingSurface() const {
  const TCandidateSet* e = Endings();
  return e ? e->Surface() : EmptyText();
}
int TWordNode::GetEndingLength() const {
  const TCandidateSet* e = Endings();
  return e ? e->SurfaceLength() : 0;
}
const std::string& TWordNode::GetEndingKorean(int i) const {
  const TCandidateSet* e = Endings();
  return e ? e->GetKorean(i) : EmptyText();
}
const std::string& TWordNode::GetEndingClassCode(int i) const {
  const TCandidateSet* e = Endings();
  return e ? e->GetClassCode(i) : EmptyText();
}
const std::string& TWordNode::GetEndingSemanticCodes(int i) const {
  const TCandidateSet* e = Endings();
  return e ? e->GetSemanticCodes(i) : EmptyText();
}
const std::string& TWordNode::GetEndingFeatures(int i) const {
  const TCandidateSet* e = Endings();
  return e ? e->GetFeatures(i) : EmptyText();
}
const std::string& TWordNode::GetEndingDictionaryCode(int i) const {
  const TCandidateSet* e = Endings();
  return e ? e->GetDictionaryCode(i) : EmptyText();
}
int TWordNode::GetEndingRule(int i) const {
  const TCandidateSet* e = Endings();
  return e ? e->GetRule(i) : -1;
}
int TWordNode::GetEndingRecordNumber(int i) const {
  const TCandidateSet* e = Endings();
  return e ? e->GetRecordNumber(i) : 0;
}
// The index is checked only against the capacity, not the number of endings, because all endings
// share one class.
int TWordNode::GetEndingPunctuationClass(int i) const {
  if (!Endings() || i < 0 || i >= kMaxCandidates) return 0;
  return yougo_->punctClass;
}
int TWordNode::GetEndingValue() const { return yougo_ ? yougo_->voice : 0; }
// Reads the marks alone: an inflecting word without an ending set still answers true for an index
// in range.
bool TWordNode::EndingEnabled(int i) const {
  const TYougoWord* y = Yougo();
  return y && i >= 0 && i < kMaxCandidates && y->endingEnabled[static_cast<std::size_t>(i)];
}

// Needs a source text to have been set. When the word reaches the end of it, the remainder is
// empty and the class comes from the following token instead.
int TWordNode::MatchPunctuationFeature(int i) const {
  const std::string& f = GetFeatures(i);
  const std::string after = static_cast<std::size_t>(End()) < source_->size()
                                ? source_->substr(static_cast<std::size_t>(End()))
                                : std::string();
  // Stands in when the word has no information; its token type 0 makes an empty remainder count as
  // class 2, so "J2" matches there.
  const TWordInfo plain;
  const int cls = (Info() ? *Info() : plain).GetPunctuationClass(after);
  // Tries each mark in turn: with "J1J3" before a "?" (class 3), 1 fails and 3 matches. A "J"
  // without a digit 0 to 7 ends the search, even if a valid mark follows.
  for (std::size_t at = f.find('J'); at != std::string::npos; at = f.find('J', at + 1)) {
    if (at + 1 >= f.size() || f[at + 1] < '0' || f[at + 1] > '7') break;
    if (f[at + 1] - '0' == cls) return 1;
  }
  return -1;
}

// Looks at the first "J" only and has three results: -1 for no usable mark, 0 for a mismatch, 1
// for a match.
int TWordNode::EndingMatchesPunctuationFeature(int i) const {
  const std::string& f = GetEndingFeatures(i);
  const std::size_t at = f.find('J');
  if (at == std::string::npos || at + 1 >= f.size() || f[at + 1] < '0' || f[at + 1] > '7') return -1;
  const int digit = f[at + 1] - '0';
  // At the end of the source the stored class is not consulted: only "J2" matches.
  if (static_cast<std::size_t>(End()) >= source_->size()) return digit == 2 ? 1 : 0;
  return digit == GetEndingPunctuationClass(i) ? 1 : 0;
}

// Takes the first preferred candidate without looking at the enabled marks; if none is preferred,
// the earlier selection stays.
void TWordNode::SelectDefaultCandidate() {
  for (int i = 0; i < GetCandidateCount(); ++i) {
    if (Preferred(GetSemanticCodes(i))) {
      selected_ = i;
      return;
    }
  }
}

// Unlike the word's own default, this passes over disabled endings. With no preferred one left it
// returns the selection already stored, which may be -1.
int TWordNode::SelectDefaultEnding() {
  TYougoWord* y = Yougo();
  if (!y || !y->endings) return -1;
  for (int i = 0; i < y->endings->Count(); ++i) {
    if (EndingEnabled(i) && Preferred(y->endings->GetSemanticCodes(i))) {
      y->selectedEnding = i;
      break;
    }
  }
  return y->selectedEnding;
}

int TWordNode::GetPhraseCode() const {
  // One pass over the features, byte by byte: "Z6" anywhere decides, else "Z7" anywhere.
  const std::string& f = GetFeatures(selected_);
  bool z7 = false;
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    if (f[i] != 'Z') continue;
    if (f[i + 1] == '6') return kPhraseContinues;
    // Only remembered, since a later "Z6" still wins: "Z7Z6" gives kPhraseContinues.
    z7 = z7 || f[i + 1] == '7';
  }
  return z7 ? kPhraseZ7 : 0;
}

TWordNode* TWordNode::Step(int n) {
  // The low 16 bits are read as a signed number, so 65535 steps back by one.
  const int count = static_cast<std::int16_t>(static_cast<std::uint16_t>(n & 0xFFFF));
  TWordNode* w = this;
  if (count > 0) {
    for (int k = 0; k < count && w; ++k) {
      w = w->next_;
      if (w && IsOpenParen(w)) {
        // Runs to the first ")", so nesting is not tracked, and an unclosed "(" ends in null. From
        // A in "A ( B ) C", Step(1) gives C.
        do w = w->next_; while (w && !IsCloseParen(w));
        if (w) w = w->next_;
      }
      // Reached when the walk began inside the parentheses: from B in "A ( B ) C" the next word is
      // ")", and C is returned.
      if (w && IsCloseParen(w)) w = w->next_;
    }
  } else if (count < 0) {
    for (int k = 0; k < -count && w; ++k) {
      w = w->prev_;
      if (w && IsCloseParen(w)) {
        do w = w->prev_; while (w && !IsOpenParen(w));
        if (w) w = w->prev_;
      } else if (w && w->GetKorean(0) == CloseCorner()) {
        w = w->prev_;
      }
    }
  }
  if (!w) return nullptr;
  // Clears indices left by an earlier rule; Step(0) keeps them, so a rule can go on with the
  // candidate it is examining.
  if (count != 0) {
    w->currentCandidate_ = -1;
    w->currentEnding_ = -1;
  }
  w->stepCount_ = count;
  return w;
}

}  // namespace j2k
