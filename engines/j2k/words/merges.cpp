// The merge passes run before the selection: katakana names joined with their katakana
// neighbours, and inflecting words replaced by a noun entry that covers them.
#include "engines/j2k/words/sentence.h"

#include <unordered_set>
#include <vector>

#include "engines/common/literal.h"
#include "engines/common/stop_request.h"
#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/selected_fields.h"
#include "engines/j2k/words/sentence_owner.h"

namespace j2k {
namespace {

// Grows the transliteration buffer by this much over the span's length.
constexpr std::size_t kTransliterationSlack = 64;

char ClassDigit(const TWordNode* w) {
  const std::string& c = w->GetClassCode(0);
  return c.empty() ? '\0' : c[0];
}

bool IsKatakanaWord(const TWordNode* w) {
  const std::string& s = w->GetSurface();
  if (s.size() < 2) return false;
  const auto lead = static_cast<unsigned char>(s[0]), trail = static_cast<unsigned char>(s[1]);
  return (lead == 0x81 && trail == 0x5B) || (lead == 0x83 && trail >= 0x40 && trail <= 0x96 && trail != 0x7F);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A word of the dictionary that is no predicate: its Korean is a whole word to keep.
bool IsKnownNoun(const TWordNode* w) {
  const char digit = ClassDigit(w);
  return !Has(w->GetFeatures(0), "Nm") && digit != '4' && digit != '7' && digit != '8' && !w->GetKorean(0).empty();
}

// Features without one two-character code.
std::string WithoutCode(std::string features, std::string_view code) {
  for (std::size_t at = 0; at + 1 < features.size(); at += 2) {
    if (features.compare(at, 2, code) == 0) {
      features.erase(at, 2);
      break;
    }
  }
  return features;
}

// A known word that keeps its Korean inside a joined katakana run: one whose Korean spells its
// sound (プラグ 플러그 before an unknown イン: 플러그인). A word the dictionary translates is
// spelt with the run, as it is only a piece of a longer word there (ミス 실수 in スミス 스미스,
// チェック 확인 in チェックイン 체크인).
bool KeepsItsKoreanInARun(SentenceOwner& owner, const TWordNode* w) {
  return IsKnownNoun(w) && (!IsKatakanaWord(w) || owner.SpellsTheSoundOf(w->GetSurface(), w->GetKorean(0)));
}

// The Korean of katakana words joined into one: a word that keeps its Korean in a run keeps
// it, and each run of the other words is spelt from its katakana as one. `span` is the joined
// text, beginning at `start` of the source.
std::string JoinedKorean(SentenceOwner& owner, const std::string& span, int start,
                         std::initializer_list<const TWordNode*> parts, bool& kept) {
  std::string korean, run;
  auto spellRun = [&]() {
    if (run.empty()) return;
    run.reserve(run.size() + kTransliterationSlack);
    owner.KatakanaToHangul(run);
    korean += run;
    run.clear();
  };
  kept = false;
  for (const TWordNode* w : parts) {
    if (!w) continue;
    if (KeepsItsKoreanInARun(owner, w)) {
      spellRun();
      korean += w->GetKorean(0);
      kept = true;
    } else {
      const auto at = static_cast<std::size_t>(w->Start() - start);
      if (at <= span.size()) run += span.substr(at, static_cast<std::size_t>(w->GetLength()));
    }
  }
  spellRun();
  return korean;
}

bool IsNounHit(const CRecData* h) { return !h->class_code.empty() && h->class_code[0] == 'N'; }

// Deletes the hits the predicate refuses, up to the first it accepts; answers that one with the
// hits after it, or null when none is accepted.
template <typename Accept>
CRecList FirstAccepted(CRecList hits, Accept accept) {
  while (hits && !accept(hits.get())) hits = std::move(hits->next);
  return hits;
}

// A previous word "…の" of class digit 2.
bool AfterGenitive(const TWordNode* u) {
  static const std::string kNo = Sjis("の");
  const TWordNode* p = u->Prev();
  return p && EndsWith(p->GetSurface(), kNo) && ClassDigit(p) == '2';
}

enum class MergeMode { None, OwnText, FollowingWord, WithEnding };

constexpr int kManyEndings = 20;

MergeMode ModeOf(const TWordNode* u) {
  static const std::string kO = Sjis("お"), kNi = Sjis("に"), kNo = Sjis("の");
  if (u->GetEndingCandidateCount() < kManyEndings) return MergeMode::OwnText;
  for (int i = 0; i < u->GetEndingCandidateCount(); ++i) {
    if (!u->EndingEnabled(i)) continue;
    const std::string code = u->GetEndingClassCode(i);
    const char c = code.size() >= 2 ? code[1] : '\0';
    const TWordNode* prev = u->Prev();
    const TWordNode* next = u->Next();
    if (c == '0' || c == '6') {
      return next && ClassDigit(next) == '4' ? MergeMode::FollowingWord : MergeMode::OwnText;
    }
    if (c != ':') continue;
    if (prev && prev->GetSurface() == kO && next && next->GetSurface().compare(0, kNi.size(), kNi) == 0) {
      return MergeMode::None;
    }
    if (prev && ClassDigit(prev) == '3') return MergeMode::None;
    if (prev && ClassDigit(prev) == '2' && prev->Prev() && ClassDigit(prev->Prev()) == '1' &&
        prev->GetSurface() != kNo) {
      if (!next) return MergeMode::None;
      if (ClassDigit(next) == '2' || Has(next->GetFeatures(0), "Pj")) return MergeMode::WithEnding;
      return MergeMode::None;
    }
    return MergeMode::WithEnding;
  }
  return MergeMode::OwnText;
}

}  // namespace

int TSentence::MergeKatakanaWords() {
  // The search goes from the tail to the head, and each word's answer depends on its
  // neighbours only: after a join it goes on from the rightmost word whose left neighbour
  // changed, as the words after it were passed with the same neighbours. A joined word may be
  // joined again with its next neighbour, and so on along a long run; what decides a join is its
  // spelling and class, never its Korean, so the Korean is written once, for the joined words
  // that remain, and the cost stays linear in the length of the run.
  std::vector<TWordNode*> joined;
  TWordNode* from = nullptr;
  while (TWordNode* node = !tav::StopRequested() ? FindKatakanaMerge(from) : nullptr) {
    AddWord(node, 1, current_);  // the search stopped on the word the join replaces
    joined.push_back(node);
    from = changedTo_;
  }
  if (joined.empty()) return 0;
  // Only joins create words in the loop above, so an address that a removed joined word had
  // and a word of the sentence has now belongs to a later join.
  std::unordered_set<const TWordNode*> made(joined.begin(), joined.end());
  for (TWordNode* w = head_; w; w = w->Next()) {
    if (!made.count(w) || !w->GetKorean(0).empty()) continue;
    std::string korean = w->SourceText().substr(static_cast<std::size_t>(w->Start()),
                                                 static_cast<std::size_t>(w->GetLength()));
    korean.reserve(korean.size() + kTransliterationSlack);
    owner_->KatakanaToHangul(korean);
    w->SetKorean(0, korean);
  }
  return 1;
}

// The join of a katakana name with its katakana neighbours, its Korean not yet written.
TWordNode* TSentence::FindKatakanaMerge(TWordNode* from) {
  if (!owner_) return nullptr;
  for (TWordNode* p = from ? (current_ = from) : Last(); p; p = Back(1)) {
    if (!IsKatakanaWord(p) || !Has(p->GetFeatures(0), "Nm")) continue;
    int start = p->Start(), length = p->GetLength();
    const TWordNode* next = p->Next();
    const TWordNode* prev = p->Prev();
    if (next && IsKatakanaWord(next) && next->TokenIndex() == p->TokenIndex()) {
      length += next->GetLength();
    } else {
      next = nullptr;
    }
    if (prev && IsKatakanaWord(prev) && prev->TokenIndex() == p->TokenIndex()) {
      length += prev->GetLength();
      start = prev->Start();
    } else {
      prev = nullptr;
    }
    if (!prev && !next) continue;
    const std::string& source = p->SourceText();
    if (start < 0 || static_cast<std::size_t>(start) > source.size()) continue;
    const std::string span = source.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    CRecList hits = owner_->MakeRecData(p->TokenIndex(), span, kWithoutKorean);
    if (!hits) continue;
    // A join with a word the dictionary knows keeps that word's Korean and is a known word in
    // its turn, so a later join keeps the whole of it and spells only its new neighbours; the
    // joins of words without entry are spelt once the joins are done.
    const auto known = [this](const TWordNode* w) { return w && KeepsItsKoreanInARun(*owner_, w); };
    if (known(prev) || known(p) || known(next)) {
      bool kept = false;
      hits->korean = JoinedKorean(*owner_, span, start, {prev, p, next}, kept);
      hits->features = WithoutCode(hits->features, "Nm");
    }
    return owner_->MakeWordNode(source, start, p->TokenIndex(), std::move(hits), this);
  }
  return nullptr;
}

int TSentence::MergeCompounds() {
  // A word's answer depends on its own hits (taken away by the search that reads them) and on
  // its neighbours, and the nearest but one before it: after a merge the search goes on from the
  // leftmost word whose right neighbour changed, as every word before it was searched with the
  // same neighbours and found nothing, and would find nothing again. A walk from the head for
  // every merge would make a long sentence with many merges quadratic.
  int added = 0;
  std::string source;
  int start = 0, tokenIndex = 0;
  TWordNode* from = nullptr;
  TWordNode* place = nullptr;
  while (CRecList hits = !tav::StopRequested() ? FindCompound(source, start, tokenIndex, from, &place) : nullptr) {
    TWordNode* node = owner_->MakeWordNode(source, start, tokenIndex, std::move(hits), this);
    if (!node) break;
    AddWord(node, 0, place);  // the node replaced is of the token and listed
    added = 1;
    from = changedFrom_;
  }
  return added;
}

CRecList TSentence::FindCompound(std::string& source, int& start, int& tokenIndex, TWordNode* from,
                                 TWordNode** placeFound) {
  if (!owner_) return nullptr;
  for (TWordNode* u = from ? (current_ = from) : First(); u; u = Seek(1)) {
    if (!u->Yougo()) continue;
    CRecList found;
    TWordNode* place = u;
    switch (ModeOf(u)) {
      case MergeMode::None: break;
      case MergeMode::OwnText: found = SearchOwnText(u); break;
      case MergeMode::WithEnding: found = SearchWithEnding(u); break;
      case MergeMode::FollowingWord:
        place = u->Next();
        found = SearchFollowingWord(u);
        break;
    }
    if (found) {
      source = place->SourceText();
      start = place->Start();
      tokenIndex = place->TokenIndex();
      if (placeFound) *placeFound = place;
      return found;
    }
  }
  return nullptr;
}

CRecList TSentence::SearchWithEnding(TWordNode* u) {
  static const std::string kNi = Sjis("に");
  const std::string m = u->GetSurface() + u->GetEndingSurface();
  CRecList hits = u->Candidates() ? u->Candidates()->TakeRemainingHits() : nullptr;
  const TWordNode* x = u->Next();
  auto nextAllows = [&]() {
    if (!x) return true;
    const char d = ClassDigit(x);
    const bool allows = d == '2' || d == '1' || Has(x->GetFeatures(0), "Pj") || (d == '6' && x->GetKorean(0) != ",");
    if (!allows) return false;
    if (x->GetSurface() != kNi) return true;
    for (const TWordNode* v = x->Next(); v; v = v->Next()) {
      if (!v->Yougo()) continue;
      for (int i = 0; i < v->GetCandidateCount(); ++i) {
        if (Has(v->GetSemanticCodes(i), "UMv")) return false;
      }
      break;
    }
    return true;
  };
  return FirstAccepted(std::move(hits), [&](const CRecData* h) { return h->surface == m && IsNounHit(h) && nextAllows(); });
}

CRecList TSentence::SearchFollowingWord(TWordNode* u) {
  TWordNode* w = u->Next();
  if (!w || !w->Yougo()) return nullptr;
  const std::string m = w->GetSurface() + w->GetEndingSurface();
  CRecList hits = w->Candidates() ? w->Candidates()->TakeRemainingHits() : nullptr;
  return FirstAccepted(std::move(hits), [&](const CRecData* h) { return h->surface == m && IsNounHit(h); });
}

CRecList TSentence::SearchOwnText(TWordNode* u) {
  static const std::string kKudasa = Sjis("下さ"), kKudasaKana = Sjis("くださ"), kComma = Sjis("、");
  const std::string& surface = u->GetSurface();
  if (surface == kKudasa || surface == kKudasaKana || u->GetClassCode(0).empty()) return nullptr;
  bool stemKind = false;
  for (int i = 0; i < u->GetCandidateCount() && !stemKind; ++i) {
    const std::string& c = u->GetClassCode(i);
    stemKind = c.size() >= 2 && (c[1] == '1' || c[1] == '3' || c[1] == '5');
  }
  if (!stemKind) return nullptr;
  CRecList hits = u->Candidates()->TakeRemainingHits();
  const std::string& src = u->SourceText();
  const std::string a = static_cast<std::size_t>(u->Start()) <= src.size()
                            ? src.substr(static_cast<std::size_t>(u->Start()), static_cast<std::size_t>(u->GetLength()))
                            : std::string();
  auto acceptExact = [&]() {
    if (AfterGenitive(u)) return true;
    const TWordNode* x = u->Next();
    if (!x) {
      const int t = u->TokenIndex() + 1;
      return static_cast<std::size_t>(u->End()) == src.size() && t < owner_->TokenCount() &&
             owner_->TokenType(t) == kTokenJapanesePunctuation && owner_->TokenText(t).compare(0, 1, ",") == 0;
    }
    if (ClassDigit(x) == '2' || Has(x->GetFeatures(0), "Pj")) return true;
    if (ClassDigit(x) != '1') return false;
    const std::string& own = u->GetClassCode(0);
    if (own.size() < 3 || own[2] != '7') return false;
    for (int i = 0; i < u->GetEndingCandidateCount(); ++i) {
      if (!u->EndingEnabled(i)) continue;
      const std::string& e = u->GetEndingClassCode(i);
      return e.size() >= 2 && e[1] == '8';
    }
    return false;
  };
  return FirstAccepted(std::move(hits), [&](const CRecData* h) {
    if (!IsNounHit(h)) return false;
    if (h->surface == a) return acceptExact();
    if (a == h->surface + kComma) return AfterGenitive(u);
    return false;
  });
}

}  // namespace j2k
