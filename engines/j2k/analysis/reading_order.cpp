// The order in which the readings found at one place of a segment are tried.
#include "engines/j2k/analysis/reading_order.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/common/literal.h"
#include "engines/common/per_thread.h"
#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/segment_text.h"
#include "engines/j2k/analysis/verb_inflection.h"

namespace j2k {

using namespace segment_text;

namespace {

// The forms of one conjugation class's row that a text can begin with (the empty ones and the
// mark of an impossible form left out), ordered by their first two bytes: a text is compared
// only with the forms that begin with its own first character (most forms begin with a
// hiragana, whose first byte they all share).
class RowForms {
 public:
  explicit RowForms(int conjClass) {
    static const std::string kImpossible = "(-X8|)";
    for (int c = 0; c < kVerbForms; ++c) {
      const std::string& form = VerbInflection(conjClass + kFirstClassRow, c);
      if (form.empty() || form == kImpossible) continue;
      if (form.size() == 1) {
        oneByte_.push_back(form);
      } else {
        forms_.push_back(form);
      }
    }
    std::stable_sort(forms_.begin(), forms_.end(),
                     [](std::string_view a, std::string_view b) { return Key(a) < Key(b); });
    for (std::string_view form : forms_) keys_.push_back(Key(form));
  }

  // Calls visit(form) for each form that may begin text: those of its first two bytes, and
  // those of one byte.
  template <class Visit>
  void ForEachCandidate(std::string_view text, Visit visit) const {
    for (std::string_view form : oneByte_) visit(form);
    if (text.size() < 2) return;
    const std::uint16_t key = Key(text);
    for (auto k = std::lower_bound(keys_.begin(), keys_.end(), key); k != keys_.end() && *k == key; ++k) {
      visit(forms_[static_cast<std::size_t>(k - keys_.begin())]);
    }
  }

 private:
  static std::uint16_t Key(std::string_view s) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[0]) << 8 | static_cast<unsigned char>(s[1]));
  }

  std::vector<std::string_view> forms_;  // the table's own strings, which live on
  std::vector<std::uint16_t> keys_;      // the first two bytes of each of forms_
  std::vector<std::string_view> oneByte_;
};

// Gathered once; every reading of a verb asks for them.
const RowForms& FormsOfRow(int conjClass) {
  static const std::vector<RowForms> rows = [] {
    std::vector<RowForms> all;
    for (int k = 0; k < kConjugationClasses; ++k) all.emplace_back(k);
    return all;
  }();
  return rows[static_cast<std::size_t>(conjClass)];
}

bool Begins(std::string_view text, std::string_view piece) {
  return text.size() >= piece.size() && text.compare(0, piece.size(), piece) == 0;
}

// The records that `front` accepts move before the others, each group in its order.
template <typename Front>
void MoveToTheFront(CRecList& hits, Front front) {
  CRecList first, rest;
  CRecData* firstTail = nullptr;
  CRecData* restTail = nullptr;
  while (hits) {
    CRecList r = std::move(hits);
    hits = std::move(r->next);
    const bool moves = front(*r);
    CRecList& head = moves ? first : rest;
    CRecData*& tail = moves ? firstTail : restTail;
    CRecData* raw = r.get();
    if (tail) tail->next = std::move(r); else head = std::move(r);
    tail = raw;
  }
  if (firstTail) firstTail->next = std::move(rest); else first = std::move(rest);
  hits = std::move(first);
}

}  // namespace

bool InflectionFollows(int conjClass, std::string_view after) {
  if (conjClass < 0 || conjClass >= kConjugationClasses) return false;
  bool follows = false;
  FormsOfRow(conjClass).ForEachCandidate(after, [&](std::string_view form) { follows = follows || Begins(after, form); });
  if (follows) return true;
  static const std::string kOneRow[] = {Sjis("ま"), Sjis("な")};
  return conjClass == kClassIchidan &&
         std::any_of(std::begin(kOneRow), std::end(kOneRow),
                     [&](const std::string& k) { return after.substr(0, k.size()) == k; });
}

std::size_t LongestInflection(int conjClass, std::string_view after) {
  if (conjClass < 0 || conjClass >= kConjugationClasses) return 0;
  std::size_t longest = 0;
  FormsOfRow(conjClass).ForEachCandidate(after, [&](std::string_view form) {
    if (Begins(after, form)) longest = std::max(longest, form.size());
  });
  return longest;
}

namespace {

// The bytes of the inflected form that follows a verb record's spelling in `text`, 0 where the
// spelling does not begin it.
std::size_t InflectionAfter(const CRecData& r, std::string_view text) {
  const std::size_t n = r.surface.size();
  if (text.substr(0, n) != r.surface) return 0;
  return LongestInflection(At(r.class_code, 3) - '0', text.substr(n));
}

bool IsVerb(const CRecData& r) { return ClassDigit(r) == '4'; }

// Whether the verb readings of some spelling are not yet ordered by the inflection that
// follows them, the longest first: most places have nothing to reorder, and are left alone.
bool VerbReadingsOutOfOrder(const CRecData* hits, std::string_view text) {
  for (const CRecData* r = hits; r; r = r->next.get()) {
    if (!IsVerb(*r)) continue;
    bool first = true;  // r is the first verb reading of its spelling
    for (const CRecData* q = hits; q != r && first; q = q->next.get()) first = !(IsVerb(*q) && q->surface == r->surface);
    if (!first) continue;
    // Readings of one spelling and conjugation class (senses of one verb) take the same
    // inflection: it is measured once for each run of them.
    std::size_t before = 0;
    char beforeClass = 0;
    bool measured = false;
    for (const CRecData* q = r->next.get(); q; q = q->next.get()) {
      if (!IsVerb(*q) || q->surface != r->surface) continue;
      if (!measured) before = InflectionAfter(*r, text), beforeClass = At(r->class_code, 3), measured = true;
      const char conjClass = At(q->class_code, 3);
      const std::size_t here = conjClass == beforeClass ? before : InflectionAfter(*q, text);
      if (here > before) return true;
      before = here;
      beforeClass = conjClass;
    }
  }
  return false;
}

}  // namespace

void PreferVerbWithTheLongerInflection(CRecList& hits, std::string_view text) {
  // Most places hold fewer than two verb readings of one spelling, or hold them in order already:
  // then nothing moves.
  if (!VerbReadingsOutOfOrder(hits.get(), text)) return;
  std::size_t total = 0;
  for (const CRecData* r = hits.get(); r; r = r->next.get()) ++total;
  // Working lists kept from one place to the next.
  struct Lists {
    std::vector<CRecList> all;
    std::vector<std::size_t> places;
    std::vector<std::pair<std::size_t, CRecList>> group;
  };
  Lists& lists = tav::PerThread<Lists, Lists>();
  std::vector<CRecList>& all = lists.all;
  std::vector<std::size_t>& places = lists.places;
  std::vector<std::pair<std::size_t, CRecList>>& group = lists.group;
  all.clear();
  all.reserve(total);
  while (hits) {
    CRecList r = std::move(hits);
    hits = std::move(r->next);
    all.push_back(std::move(r));
  }
  // Within each spelling, its verb readings keep their places among the other records and are
  // ordered there by the inflection that follows, the longest first (出して: 出す before 出る).
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!IsVerb(*all[i])) continue;
    places.clear();
    for (std::size_t j = i; j < all.size(); ++j)
      if (IsVerb(*all[j]) && all[j]->surface == all[i]->surface) places.push_back(j);
    if (places.size() < 2 || places.front() != i) continue;
    // Each reading's inflection is measured once, not at every comparison of the sort.
    group.clear();
    for (std::size_t j : places) group.emplace_back(InflectionAfter(*all[j], text), std::move(all[j]));
    // A stable insertion sort, the longest first: the groups are a handful of readings.
    for (std::size_t k = 1; k < group.size(); ++k) {
      for (std::size_t m = k; m > 0 && group[m - 1].first < group[m].first; --m) std::swap(group[m - 1], group[m]);
    }
    for (std::size_t k = 0; k < places.size(); ++k) all[places[k]] = std::move(group[k].second);
  }
  group.clear();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    (*it)->next = std::move(hits);
    hits = std::move(*it);
  }
  all.clear();
}

void PreferParticle(CRecList& hits, std::string_view text) {
  static const std::string kNa = Sjis("な");
  bool marked = false;
  for (CRecData* r = hits.get(); r; r = r->next.get()) {
    const char letter = At(r->class_code, 0);
    if (letter >= 'A' && letter <= 'F') return;
    const char digit = ClassDigit(*r);
    // Asked only of the verbs and adjectives, not of every hit.
    const auto plainJ = [r] { return r->features.find("Pj") != std::string::npos; };
    if (digit == '4') {
      if (plainJ()) return;
      // A kana verb of two characters or more whose inflection follows it is the word there
      // (時間かかります: かか + ります, never the particle か before 借ります).
      const int conjClass = At(r->class_code, 3) - '0';
      if (!text.empty() && r->surface.size() >= 4 && text.compare(0, r->surface.size(), r->surface) == 0 &&
          InflectionFollows(conjClass, text.substr(r->surface.size())))
        return;
      bool particleLater = false;
      for (const CRecData* s = r->next.get(); s && !particleLater; s = s->next.get()) {
        particleLater = s->surface == r->surface && ClassDigit(*s) == '2';
      }
      const bool oneChar = r->surface.size() == 2 && Byte(r->surface, 0) >= 0x80;
      if (!oneChar || particleLater) marked = true;
    } else if (digit == '7' || digit == '8') {
      if (plainJ()) return;
      marked = true;
    }
    if (marked && r->next && ClassDigit(*r->next) == '2' && r->next->surface != kNa) {
      CRecList particle = std::move(r->next);
      particle->Last()->next = std::move(hits);
      hits = std::move(particle);
      return;
    }
  }
}

void PreferVerbBeforeItsInflection(CRecList& hits, std::string_view after) {
  // The polite endings, and the past, te-form and wish that go on from a す-verb's
  // continuative (取り消した, 取り消して, 引き出したい); the plural たち stays the noun's.
  static const std::string kPolite[] = {Sjis("ます"), Sjis("ませ"), Sjis("まし"), Sjis("た"), Sjis("て")};
  static const std::string kPlural = Sjis("たち");
  if (!hits || ClassDigit(*hits) != '1') return;
  // The noun's record only moves within the list, so its spelling stays where it is.
  const std::string_view surface = hits->surface;
  // Whether such an ending follows is asked only of a place with a shorter verb reading.
  int endingFollows = -1;
  const auto endingNext = [&] {
    if (endingFollows < 0)
      endingFollows = after.substr(0, kPlural.size()) != kPlural &&
                      std::any_of(std::begin(kPolite), std::end(kPolite),
                                  [&](const std::string& p) { return after.substr(0, p.size()) == p; });
    return endingFollows == 1;
  };
  // A verb of the noun's spelling before its inflection, or a shorter verb whose continuative
  // the noun is, before an ending no noun takes (続きました: 続 + きました, 取り消した).
  const auto fits = [&](const CRecData& r) {
    if (ClassDigit(r) != '4') return false;
    const int conjClass = At(r.class_code, 3) - '0';
    if (r.surface == surface) return InflectionFollows(conjClass, after);
    if (!endingNext() || conjClass < 0 || conjClass >= kConjugationClasses || r.surface.size() >= surface.size() ||
        surface.compare(0, r.surface.size(), r.surface) != 0)
      return false;
    return surface.substr(r.surface.size()) == VerbInflection(conjClass + kFirstClassRow, kFormContinuative);
  };
  bool verbFits = false;
  for (const CRecData* r = hits.get(); r && !verbFits; r = r->next.get()) verbFits = fits(*r);
  if (!verbFits) return;
  MoveToTheFront(hits, fits);  // the verb records that fit
}

void PreferNounAfterNo(CRecList& hits) {
  bool noun = false, adverbFirst = false;
  for (const CRecData* r = hits.get(); r; r = r->next.get()) {
    if (ClassDigit(*r) == '1') noun = true;
    if (ClassDigit(*r) == '3' && !noun) adverbFirst = true;
  }
  if (!noun || !adverbFirst) return;
  MoveToTheFront(hits, [](const CRecData& r) { return ClassDigit(r) != '3'; });  // adverbs last
}

namespace {

// The longest record that `wanted` accepts goes first; the others keep their order.
template <typename Wanted>
void PreferLongest(CRecList& hits, Wanted wanted) {
  CRecData* best = nullptr;
  for (CRecData* r = hits.get(); r; r = r->next.get())
    if (wanted(*r) && (!best || r->surface.size() > best->surface.size())) best = r;
  if (!best || best == hits.get()) return;
  for (CRecData* r = hits.get(); r->next; r = r->next.get()) {
    if (r->next.get() != best) continue;
    CRecList first = std::move(r->next);
    r->next = std::move(first->next);
    first->next = std::move(hits);
    hits = std::move(first);
    return;
  }
}

}  // namespace

void PreferCounter(CRecList& hits) {
  PreferLongest(hits, [](const CRecData& r) { return r.features.find("Ct") != std::string::npos; });
}

void PreferKanaSuffix(CRecList& hits) {
  PreferLongest(hits, [](const CRecData& r) {
    return r.features.find("Sf") != std::string::npos && Byte(r.surface, 0) == 0x82 &&
           Byte(r.surface, 1) >= 0x9F && Byte(r.surface, 1) <= 0xF1;
  });
}

}  // namespace j2k
