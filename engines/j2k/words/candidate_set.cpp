// Candidate sets: grouping the hits of one word by class digit, surface and class group.
#include "engines/j2k/words/candidate_set.h"

#include <cstring>

#include "engines/common/literal.h"

namespace j2k {
namespace {

char CharAt(const std::string& s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

bool In(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The verbs 行 and い, whose classes 0 and 1 share a set under the selection characters 6 and 7.
bool IsGoOrI(const std::string& surface) {
  static const std::string kGo = Sjis("行");
  static const std::string kI = Sjis("い");
  return surface == kGo || surface == kI;
}

}  // namespace

TCandidate::TCandidate(const CRecData& hit) : TCandidate(std::make_unique<CRecData>(hit)) {}

TCandidate::TCandidate(CRecList hit) { Adopt(std::move(hit)); }

void TCandidate::Adopt(CRecList hit) {
  Release();
  hit_ = hit.release();
  owned_ = true;
  std::string& code = hit_->class_code;
  classLetter_ = CharAt(code, 0);
  if (const std::size_t n = code.size(); n != 0) {
    // The letter is taken off in place.
    char* bytes = code.data();
    std::memmove(bytes, bytes + 1, n - 1);
    code.erase(n - 1);
  }
  const bool preferred = hit_->semantic.find(kPreferredMark) != std::string::npos;
  if (CharAt(code, 0) == '4' && CharAt(code, 2) == '7') {
    kind_ = preferred ? kKindAuxPreferred : kKindAuxPlain;
  } else {
    kind_ = preferred ? kKindPreferred : kKindPlain;
  }
}

TCandidate TCandidate::ReadingFrom(const TCandidate& other) {
  TCandidate c;
  c.hit_ = other.hit_;
  c.classLetter_ = other.classLetter_;
  c.kind_ = other.kind_;
  return c;
}

CRecData& TCandidate::Own() {
  if (!owned_) {
    hit_ = new CRecData(*hit_);
    owned_ = true;
  }
  return *hit_;
}

bool SameCandidateGroup(char g, char h0, char h) {
  if (h0 == h) return true;
  auto both = [&](const char* set) { return In(h0, set) && In(h, set); };
  switch (g) {
    case '0': case '=': return both("78");
    case '1': case '3': return both("78;=");
    case '2': return In(h0, "37;=") && In(h, "3;=");
    case '4': case '@': return both("7;=") || both("9:");
    case '5': case '9': return both("7;=");
    case '6': case '7': return both("048") || both("39") || both("56<") || both("7;=");
    case '8': case ':': case ';': case '<': return false;
    case '>': case '?': return both("79;=");
    case 'A': return both("39") || both("48") || both("56");
    default: return true;
  }
}

// Room for the candidates after those held in the set, at most the hits of this word from
// `from` on.
void TCandidateSet::ReserveForTheRest(const CRecData* from) {
  std::size_t room = 1;
  for (const CRecData* h = from; h && room + kHeldCandidates < kMaxCandidates && h->surface == surface_;
       h = h->next.get())
    ++room;
  more_.reserve(room);
}

// The first hit's surface becomes the set's own: a candidate never reads its hit's surface, so a
// long one is moved out of it; a short one is copied by moves of a size known to be short.
TCandidateSet::TCandidateSet(CRecList hits, char g)
    : surface_(!hits                       ? std::string()
               : hits->surface.size() < 16 ? std::string(hits->surface.data(), hits->surface.size() % 16)
                                           : std::move(hits->surface)) {
  if (!hits) return;
  surfaceLength_ = static_cast<int>(surface_.size());
  const char c = CharAt(hits->class_code, 1);
  const char h0 = CharAt(hits->class_code, 3);

  CRecList hit = std::move(hits);
  for (int examined = 0; hit && examined < kMaxCandidates; ++examined) {
    const char digit = CharAt(hit->class_code, 1);
    const bool sameDigit = digit == c || (c == '9' && digit == '1');
    // The first hit's surface is the set's own (its own field may be empty by now).
    if (!sameDigit || (examined > 0 && hit->surface != surface_)) break;
    CRecList after = std::move(hit->next);
    const char h = CharAt(hit->class_code, 3);
    bool take;
    if (c == '4' && (h == '0' || h == '1') && (g == '6' || g == '7') && IsGoOrI(hit->surface)) {
      take = true;
    } else {
      take = examined == 0 || SameCandidateGroup(g, h0, h);
    }
    if (take) {
      if (static_cast<std::size_t>(count_) < kHeldCandidates) {
        held_[static_cast<std::size_t>(count_)].Adopt(std::move(hit));
      } else {
        if (more_.empty()) ReserveForTheRest(after.get());
        more_.emplace_back(std::move(hit));
      }
      ++count_;
    }
    hit = std::move(after);
  }
  remaining_ = std::move(hit);
}

TCandidateSet TCandidateSet::ReadingFrom(std::shared_ptr<const TCandidateSet> source) {
  TCandidateSet set(nullptr, ' ');
  if (!source) return set;
  set.surface_ = std::string(source->surface_);
  set.surfaceLength_ = source->surfaceLength_;
  set.count_ = source->count_;
  for (int i = 0; i < source->count_; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at < kHeldCandidates) {
      set.held_[at] = TCandidate::ReadingFrom(source->held_[at]);
    } else {
      if (set.more_.empty()) set.more_.reserve(source->more_.size());
      set.more_.push_back(TCandidate::ReadingFrom(source->more_[at - kHeldCandidates]));
    }
  }
  set.source_ = std::move(source);
  return set;
}

int TCandidateSet::SetKorean(int i, const std::string& text) {
  if (TCandidate* c = At(i)) c->SetKorean(text);
  return 1;
}

void TCandidateSet::AddFeatures(int i, const std::string& text) {
  if (TCandidate* c = At(i)) c->AddFeatures(text);
}

void TCandidateSet::SetFeatures(int i, const std::string& text) {
  if (TCandidate* c = At(i)) c->SetFeatures(text);
}

CRecList TCandidateSet::TakeRemainingHits() { return std::move(remaining_); }

}  // namespace j2k

namespace j2k {

const std::shared_ptr<const TCandidateSet>& TSharedCandidates::For(const CRecData* hits, const State& state) {
  if (set_ && hits == hits_ && state == state_) return set_;
  hits_ = hits;
  state_ = state;
  set_.reset();
  if (!hits) return set_;
  CRecList copy;
  CRecList* tail = &copy;
  for (const CRecData* h = hits; h; h = h->next.get()) {
    *tail = std::make_unique<CRecData>(*h);
    tail = &(*tail)->next;
  }
  auto set = std::make_shared<TCandidateSet>(std::move(copy), ' ');
  set->DropRemainingHits();
  set_ = std::move(set);
  return set_;
}

}  // namespace j2k
