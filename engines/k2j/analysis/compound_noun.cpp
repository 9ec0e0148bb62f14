// Compound-noun analysis: a noun-like word without an entry of its own split into two to four
// dictionary nouns, with one sense per combination of the parts' entries.
// It offers no function of its own: only members of the exported TSenseWord (declared in
// words/sense_word.h), defined here because they look the parts up in the dictionaries and add
// segments through the analysis context, which the word model may not call.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/sense_word.h"

namespace {

// The most compound senses a word may get, so that a dictionary with many entries per part
// cannot blow a translation up.
constexpr int kMaxCompoundSenses = 64;

// Splits tried, in order, for 4 to 9 syllables (syllables per part).
const std::vector<std::vector<int>>& FixedSplits(int syllables) {
  static const std::vector<std::vector<int>> table[6] = {
      {{2, 2}},
      {{3, 2}, {2, 3}},
      {{2, 2, 2}, {3, 3}, {2, 4}, {4, 2}},
      {{4, 3}, {2, 2, 3}, {3, 4}, {3, 2, 2}, {5, 2}, {2, 5}},
      {{4, 4}, {4, 2, 2}, {2, 4, 2}, {2, 2, 4}, {2, 2, 2, 2}, {6, 2}, {2, 6}, {5, 3}, {3, 5},
       {3, 3, 2}, {2, 3, 3}, {3, 2, 3}},
      {{4, 5}, {5, 4}, {5, 2, 2}, {2, 2, 5}, {2, 5, 2}, {3, 2, 4}, {2, 3, 4}, {4, 3, 2},
       {4, 2, 3}, {3, 4, 2}, {2, 4, 3}, {2, 2, 3, 2}, {2, 2, 2, 3}, {3, 2, 2, 2}, {2, 3, 2, 2}},
  };
  static const std::vector<std::vector<int>> none;
  return syllables >= 4 && syllables <= 9 ? table[syllables - 4] : none;
}

bool Has(const std::string& g, const char* tag) { return g.find(tag) != std::string::npos; }
bool Has(const TWord& w, const char* tag) { return Has(w.GetG(), tag); }

// One entry that may stand as a part: its hit, and whether "の" goes before its D.
struct PartEntry {
  const CRecData* hit;
  bool no_before;
};
using PartEntries = std::vector<PartEntry>;

// The entries among `hits` that may stand as a part of the role, each with "の" before its D
// where its tag asks for it. The tags decide, on the hits themselves: a split that another part
// then fails makes no words.
bool ChooseParts(const CRecData* hits, PartEntries& list, int role) {
  list.clear();
  for (const CRecData* hit = hits; hit != nullptr; hit = hit->next.get()) {
    const std::string& g = hit->G;
    bool accept = true;
    bool no_before = false;
    if (role == TSenseWord::kAnyPart) {
      no_before = Has(g, "KAZ1");
    } else if (role == TSenseWord::kFirstSyllablePart) {
      accept = Has(g, "KAZ2") || Has(g, "KAZ3");
    } else {
      accept = Has(g, "KAZ0") || Has(g, "KAZ1") || Has(g, "KAZ3") || Has(g, "KAZ4");
      no_before = Has(g, "KAZ1");
    }
    if (accept) list.push_back(PartEntry{hit, no_before});
  }
  return !list.empty();
}

// The words of the chosen entries.
void MakeParts(const PartEntries& entries, TWordArray& list) {
  static const std::string no = k2j::Sjis("の");
  list.clear();
  list.reserve(entries.size());
  for (const PartEntry& e : entries) {
    TWord& w = list.emplace_back();
    CDicManager::CopyHit(*e.hit, &w);
    if (e.no_before) w.SetD(no + w.GetD());
  }
}

// The hits of the parts of one word that its splits try: one split asks again for a part that
// another one asked for (비행기표: 비행기 in 비행기 + 표, then in the search), so each part's hits
// are looked up once; and one walk of the dictionary from each place a part begins tells the
// parts that may have entries, so that the others are not looked up at all. The dictionary
// does not change while a word is split.
class PartHits {
 public:
  // `stored`: ExactHitLengths of a text that `text` begins, all bits set when not known.
  PartHits(CDicManager* dic, const std::string& text, std::uint64_t stored)
      : dic_(dic), text_(text) {
    // Room for the parts of most words at once.
    kept_.reserve(16);
    if (stored != ~std::uint64_t{0}) {
      lengths_[0] = stored;
      walked_ = 1;
    }
  }
  const CRecData* Of(std::size_t from, std::size_t length) {
    for (const Kept& k : kept_)
      if (k.from == from && k.length == length) return k.hits->head.get();
    const std::uint64_t lengths = LengthsFrom(from);
    const std::string_view part = std::string_view(text_).substr(from, length);
    if (length < 64 && !(lengths >> length & 1)) {
      // No hits, and nothing kept for it. The first such part goes to the dictionary all the
      // same, for the walks it ends: the look-ups leave the walks as one of them does.
      if (!ruled_out_) dic_->ExactHits(part, lengths);
      ruled_out_ = true;
      return nullptr;
    }
    kept_.push_back(Kept{from, length, dic_->ExactHits(part, lengths)});
    return kept_.back().hits->head.get();
  }

 private:
  struct Kept {
    std::size_t from;
    std::size_t length;
    SharedHits hits;
  };
  // ExactHitLengths of the text from byte `from` on, walked once for the first places.
  std::uint64_t LengthsFrom(std::size_t from) {
    const std::string_view rest = std::string_view(text_).substr(from);
    if (from >= kPlaces) return dic_->ExactHitLengths(rest);
    const std::uint32_t bit = std::uint32_t{1} << from;
    if (!(walked_ & bit)) {
      lengths_[from] = dic_->ExactHitLengths(rest);
      walked_ |= bit;
    }
    return lengths_[from];
  }
  static constexpr std::size_t kPlaces = 32;
  CDicManager* dic_;
  const std::string& text_;
  std::vector<Kept> kept_;
  std::uint64_t lengths_[kPlaces];
  std::uint32_t walked_ = 0;
  bool ruled_out_ = false;
};

}  // namespace

int TSenseWord::CheckCompoundPart(TSegment*, CDicManager* dic, const std::string& part,
                                  TWordArray& list, int role) {
  list.clear();
  if (dic == nullptr) return 0;
  PartEntries entries;
  if (!ChooseParts(dic->ExactHits(part)->head.get(), entries, role)) return 0;
  MakeParts(entries, list);
  return 1;
}

int TSenseWord::BuildCompoundSenses(TWordArray* lists, int count, const std::string& tailText,
                                    const std::string& tailTranslation,
                                    const std::string& remainder) {
  if (!remainder.empty() || count < 1 || count > 4) return 0;
  for (int i = 0; i < count; ++i)
    if (lists[i].empty()) return 0;
  std::vector<std::size_t> at(static_cast<std::size_t>(count), 0);
  // Every sense made here has weight 0 and goes after the senses before it: a word without
  // senses takes them all at once.
  const bool inPlace = Senses == nullptr;
  TWordArray made;
  if (inPlace) {
    std::size_t combinations = 1;
    for (int i = 0; i < count; ++i)
      combinations = std::min<std::size_t>(combinations * lists[i].size(), kMaxCompoundSenses);
    made.reserve(combinations);
  }
  auto senses = [&] { return inPlace ? static_cast<int>(made.size()) : GetSenseCount(); };
  while (senses() < kMaxCompoundSenses) {
    const TWord* parts[4] = {};
    for (int i = 0; i < count; ++i) parts[i] = &lists[i][at[static_cast<std::size_t>(i)]];
    const TWord* head = parts[count - 1];
    if (count > 1 && Has(*head, "KAZ4")) head = parts[count - 2];
    // The head part's entry, with the texts of all the parts.
    auto fill = [&](TWord& sense) {
      std::string s, d, g;
      for (int i = 0; i < count; ++i) {
        s += parts[i]->GetS();
        d += parts[i]->GetD();
        g += parts[i]->GetG();
      }
      s += tailText;
      d += tailTranslation;
      g += "KACo";
      sense.SetS(std::move(s));
      sense.SetD(std::move(d));
      sense.SetG(std::move(g));
      sense.SetW(0);
    };
    if (inPlace) {
      fill(made.emplace_back(*head));
    } else {
      TWord sense = *head;
      fill(sense);
      AddSense(sense);
    }
    // Next combination: the last list turns fastest.
    int i = count - 1;
    for (; i >= 0; --i) {
      auto& k = at[static_cast<std::size_t>(i)];
      if (++k < lists[i].size()) break;
      k = 0;
    }
    if (i < 0) break;
  }
  if (inPlace) SetSensesInOrder(std::move(made));
  return 1;
}

int TSenseWord::SplitCompound(const std::string& text, TSegment* segment, TAnalysisContext* ctx,
                              const std::string& tailText, const std::string& tailTranslation,
                              std::uint64_t stored) {
  CDicManager* dic = ctx != nullptr ? ctx->GetContextDicManager() : nullptr;
  if (dic == nullptr) return 0;
  PartEntries lists[4];
  TWordArray words[4];
  const int n = static_cast<int>(text.size());
  PartHits hits(dic, text, stored);
  // Whether the `len` bytes from `from` may stand as a part of the role: their entries that may
  // in `list`.
  auto check = [&hits](int from, int len, PartEntries& list, int role) {
    return ChooseParts(hits.Of(static_cast<std::size_t>(from), static_cast<std::size_t>(len)),
                       list, role);
  };
  // The senses of the split whose parts stand in the first `count` lists.
  auto build = [&](int count) {
    for (int i = 0; i < count; ++i) MakeParts(lists[i], words[i]);
    BuildCompoundSenses(words, count, tailText, tailTranslation, std::string());
  };
  bool found = false;
  // The longest dictionary word first: a word of all syllables but the last, with a last
  // syllable that may end a compound (비행기 + 표 before 비행 + 기표).
  if (n % 2 == 0 && n >= 8 && check(0, n - 2, lists[0], kAnyPart) &&
      check(n - 2, 2, lists[1], kLaterSyllablePart)) {
    build(2);
    found = true;
  }
  if (!found && n % 2 == 0) {
    for (const std::vector<int>& split : FixedSplits(n / 2)) {
      int pos = 0;
      bool ok = true;
      for (std::size_t i = 0; i < split.size() && ok; ++i) {
        ok = check(pos, split[i] * 2, lists[i], kAnyPart);
        pos += split[i] * 2;
      }
      if (ok) {
        build(static_cast<int>(split.size()));
        found = true;
      }
    }
  }
  if (!found) {
    auto role = [](int bytes, bool first) {
      return bytes == 2 ? (first ? kFirstSyllablePart : kLaterSyllablePart) : kAnyPart;
    };
    bool done = false;
    for (int a = n - 2; a >= 2 && !done; a -= 2) {
      if (!check(0, a, lists[0], role(a, true))) continue;
      const int r1 = n - a;
      for (int b = r1; b >= 2 && !done; b -= 2) {
        if (!check(a, b, lists[1], role(b, false))) continue;
        if (b == r1) {
          build(2);
          done = true;
          break;
        }
        const int r2 = r1 - b;
        for (int c = r2; c >= 2 && !done; c -= 2) {
          if (!check(a + b, c, lists[2], role(c, false))) continue;
          if (c == r2) {
            build(3);
            done = true;
            break;
          }
          const int r3 = r2 - c;
          if (check(a + b + c, r3, lists[3], role(r3, false))) {
            build(4);
            done = true;
          }
        }
      }
    }
  }
  if (GetSenseCount() == 0) return 0;
  return TakeSenses(text + tailText, segment, ctx, 1);
}
