// TWord: the word node of the Korean-to-Japanese engine.
#include "engines/k2j/words/word.h"

#include "engines/common/per_thread.h"
#include "engines/common/text_hash.h"
#include "engines/k2j/words/predicate_kind.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engines/k2j/words/engine_message.h"
#include "engines/k2j/words/recycled_storage.h"
#include "engines/common/semantic_codes.h"
#include "engines/k2j/words/sense_word.h"

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool IsKA(const std::string& p) { return StartsWith(p, "KA"); }

// The hierarchy with its links as node indices, found once: the search below follows a
// node's parents many times a sentence, and finding each by its letters cost a scan of the
// code list.
struct SemanticLinks {
  std::int16_t parents[tav::kSemanticCodeCount][tav::kMaxSemanticParents];  // -1: not listed
  std::uint8_t parentCount[tav::kSemanticCodeCount];
  // Every code's letters as a number beside its index, ordered by that number.
  std::array<std::pair<std::uint32_t, int>, tav::kSemanticCodeCount> byLetters;
  std::array<int, tav::kSemanticCodeCount> indices;  // 0, 1, 2, ...: spans of one index
};

std::uint32_t LettersKey(const char* s) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
         static_cast<unsigned char>(s[2]);
}

const SemanticLinks& Links() {
  static const SemanticLinks links = [] {
    SemanticLinks l{};
    for (int i = 0; i < tav::kSemanticCodeCount; ++i) {
      l.byLetters[static_cast<std::size_t>(i)] = {LettersKey(tav::kSemanticHierarchy[i].code), i};
      l.indices[static_cast<std::size_t>(i)] = i;
    }
    std::sort(l.byLetters.begin(), l.byLetters.end());
    for (int i = 0; i < tav::kSemanticCodeCount; ++i) {
      const tav::SemanticNode& n = tav::kSemanticHierarchy[i];
      int count = 0;
      for (; count < tav::kMaxSemanticParents && n.parents[count][0]; ++count) {
        l.parents[i][count] = static_cast<std::int16_t>(
            tav::FindSemanticNode(std::string_view(n.parents[count], 3)));
      }
      l.parentCount[i] = static_cast<std::uint8_t>(count);
    }
    return l;
  }();
  return links;
}

// A pattern's letters that are '*', among its first three.
struct Wildcards {
  bool at[3] = {false, false, false};
};

Wildcards WildLetters(std::string_view pattern) {
  Wildcards w;
  for (std::size_t k = 0; k < 3 && k < pattern.size(); ++k) w.at[k] = pattern[k] == '*';
  return w;
}

// Whether a three-letter unit of `text` (units at every third letter) is `unit`, a '*' of
// `unit` matching any letter.
bool HasUnit(const char* unit, std::string_view text) {
  for (std::size_t start = 0; start + 3 <= text.size(); start += 3) {
    if ((unit[0] == '*' || unit[0] == text[start]) &&
        (unit[1] == '*' || unit[1] == text[start + 1]) &&
        (unit[2] == '*' || unit[2] == text[start + 2])) {
      return true;
    }
  }
  return false;
}

// Whether `codes` holds the code of `node` (its letters made '*' where the pattern has one)
// or of one of its ancestors; for a noun also a child of any of them, letter for letter.
bool HoldsAtLevel(int node, const Wildcards& wild, std::string_view codes, bool noun) {
  if (node < 0 || node >= tav::kSemanticCodeCount) return false;
  const tav::SemanticNode& n = tav::kSemanticHierarchy[node];
  const char letters[3] = {wild.at[0] ? '*' : n.code[0], wild.at[1] ? '*' : n.code[1],
                           wild.at[2] ? '*' : n.code[2]};
  if (HasUnit(letters, codes)) return true;
  const SemanticLinks& links = Links();
  for (int i = 0; i < links.parentCount[node]; ++i) {
    if (HoldsAtLevel(links.parents[node][i], wild, codes, noun)) return true;
  }
  if (noun) {
    for (int i = 0; i < tav::kMaxSemanticChildren && n.children[i][0]; ++i) {
      if (HasUnit(n.children[i], codes)) return true;
    }
  }
  return false;
}

// The semantic codes a pattern names ('*' matching any letter), in the order of the code list.
// A pattern of three letters without '*' names the codes of those letters, found by search;
// the rules test a few hundred other patterns many times a sentence, so each of those
// pattern's codes are found once per thread; the table is emptied should it ever grow past any
// rule set's size.
struct PatternHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::span<const int> CodesMatching(std::string_view pattern) {
  if (pattern.size() == 3 && pattern.find('*') == std::string_view::npos) {
    const SemanticLinks& links = Links();
    const std::pair<std::uint32_t, int> key{LettersKey(pattern.data()), -1};
    auto it = std::lower_bound(links.byLetters.begin(), links.byLetters.end(), key);
    auto end = it;
    while (end != links.byLetters.end() && end->first == key.first) ++end;
    if (end - it == 1) return {&links.indices[static_cast<std::size_t>(it->second)], 1};
    if (it == end) return {};
    // Codes listed twice: the general search below keeps the list order.
  }
  using Known = std::unordered_map<std::string, std::vector<int>, PatternHash, std::equal_to<>>;
  Known& known = tav::PerThread<Known, PatternHash>();
  if (const auto it = known.find(pattern); it != known.end()) return it->second;
  if (known.size() >= 4096) known.clear();
  std::vector<int> codes;
  const std::string_view list = tav::kSemanticCodeList;
  for (int code = 0; code < tav::kSemanticCodeCount; ++code) {
    const std::size_t first = static_cast<std::size_t>(code) * 4 + 1;
    bool all = true;
    for (std::size_t j = 0; j < pattern.size(); ++j) {
      const std::size_t pos = first + j;
      if (pos >= list.size() || (pattern[j] != '*' && pattern[j] != list[pos])) {
        all = false;
        break;
      }
    }
    if (all) codes.push_back(code);
  }
  return known.emplace(std::string(pattern), std::move(codes)).first->second;
}

}  // namespace

// Flattened: the five short texts are copied in line rather than by five calls.
[[gnu::flatten]] TWord::TWord(const TWord& other) = default;

void* TWord::operator new(std::size_t size) { return k2j::StorageRecycler::Allocate(size); }

void TWord::operator delete(void* p, std::size_t size) noexcept {
  k2j::StorageRecycler::Release(p, size);
}

void TWord::Init() {
  MULTY = JuckYuck = TotPoint = Point = W = ID = 0;
  S.clear();
  D.clear();
  P.clear();
  M.clear();
  G.clear();
  F.clear();
  T.clear();
  RuleNumber = 0;
  PrevW = NextW = nullptr;
  Parent = nullptr;
}

// Both are asked for every rule that adopts a sense or restores a word: flattened, so that
// the short texts are assigned in line.
[[gnu::flatten]] void TWord::SetAll(const TWord& from) {
  if (&from == this) return;
  SetMarksAndD(from);
  S = from.S;
  P = from.P;
  M = from.M;
  G = from.G;
  F = from.F;
  T = from.T;
  RuleNumber = from.RuleNumber;
}

[[gnu::flatten]] void TWord::SetMarksAndD(const TWord& from) {
  if (&from == this) return;
  MULTY = from.MULTY;
  JuckYuck = from.JuckYuck;
  TotPoint = from.TotPoint;
  Point = from.Point;
  W = from.W;
  ID = from.ID;
  D = from.D;
}

int TWord::GetT(int& position) {
  position = -1;
  return RuleNumber;
}

int TWord::IsT() { return CarriesRule() ? 1 : 0; }

std::string TWord::Get_PPP() { return PrevW ? "+DONECARE" : "DONCARE"; }

std::string TWord::Get_SSS() { return PrevW ? "+" + S : S; }

std::string TWord::Get_Value(int field) {
  switch (field) {
    case 1: return S;
    case 2: return D;
    case 3: return P;
    case 4: return G;
    case 5: return M;
    case 6: return F.str();
    default:
      k2j::ShowEngineMessage(k2j::kOperandError);
      return std::string();
  }
}

int TWord::GetMatchNum(int& value) {
  value = 0;
  return -1;
}

int TWord::GetPredicateKind() const {
  if (P.size() < 2) return kNotPredicate;
  if (P[1] == 'D') return kVerbPredicate;
  if (P[1] == 'F') {
    if (P.size() >= 3 && P[2] == '2') return kCopulaPredicate;
    return kAdjectivePredicate;
  }
  return kNotPredicate;
}

TWord* TWord::GetFirstW() {
  TWord* w = this;
  while (w->PrevW) w = w->PrevW;
  return w;
}

TWord* TWord::GetLastW() {
  TWord* w = this;
  while (w->NextW) w = w->NextW;
  return w;
}

TWord* TWord::GetObjectA(int n) {
  TWord* w = this;
  for (; n > 0 && w; --n) w = w->NextW;
  for (; n < 0 && w; ++n) w = w->PrevW;
  return w;
}

// --- comparisons ---

int TWord::EqualD(std::string_view pattern) {
  if (!MatchAffixed(D, pattern)) return 0;
  W = 0;
  return 1;
}

int TWord::EqualP(std::string_view pattern) { return MatchTag(P, pattern) ? 1 : 0; }

int TWord::EqualG(std::string_view pattern) {
  if (!MatchesG(pattern)) return 0;
  W = 0;
  return 1;
}

bool TWord::MatchesG(std::string_view pattern) const {
  bool found = false;
  if (pattern.find('*') == std::string::npos) {
    found = G.find(pattern) != std::string::npos;
  } else {
    for (std::size_t start = 0; start + 4 <= G.size() && !found; start += 4) {
      bool all = true;
      for (std::size_t j = 0; j < pattern.size(); ++j) {
        const std::size_t pos = start + j;
        if (pos >= G.size() || (pattern[j] != '*' && pattern[j] != G[pos])) {
          all = false;
          break;
        }
      }
      found = all;
    }
  }
  return found;
}

int TWord::EqualF(std::string_view pattern) { return F == pattern ? 1 : 0; }

int TWord::CompareNString(const std::string& unit, const std::string& text, int n,
                          int /*unused*/) const {
  if (n <= 0 || unit.size() < static_cast<std::size_t>(n)) return 0;
  const std::size_t len = static_cast<std::size_t>(n);
  for (std::size_t start = 0; start + len <= text.size(); start += len) {
    bool all = true;
    for (std::size_t j = 0; j < len; ++j) {
      if (unit[j] != '*' && unit[j] != text[start + j]) {
        all = false;
        break;
      }
    }
    if (all) return 1;
  }
  return 0;
}

int TWord::attr_level_search(int node, const std::string& codes,
                             std::string_view pattern) const {
  return HoldsAtLevel(node, WildLetters(pattern), codes, IsKA(P)) ? 1 : 0;
}

int TWord::EqualM(std::string_view pattern) {
  if (!MatchesM(pattern)) return 0;
  W = 0;
  return 1;
}

bool TWord::MatchesM(std::string_view pattern) const {
  // Codes are three letters: a shorter M holds none, and no pattern matches it.
  if (M.size() < 3) return false;
  const Wildcards wild = WildLetters(pattern);
  const bool ka = IsKA(P);
  for (const int code : CodesMatching(pattern)) {
    if (HoldsAtLevel(code, wild, M, ka)) return true;
  }
  return false;
}

namespace {

// The answers MatchesAnyM has found, per thread. An answer depends on nothing but the patterns,
// the codes and whether the word is a noun (the hierarchy is fixed), and the rules ask the same
// lists about the same codes sentence after sentence, where finding it walks the hierarchy for
// every pattern of the list. A slot holds one answer, and a new key takes over the slot it falls
// on; codes longer than a slot holds are answered afresh every time.
struct MListAnswer {
  const std::string_view* patterns = nullptr;
  std::uint64_t contentKey = 0;
  std::uint32_t patternCount = 0;
  std::uint8_t codesLength = 0;
  bool noun = false;
  bool holds = false;
  char codes[17] = {};
};
constexpr std::size_t kMListSlots = 2048;
using MListAnswers = std::array<MListAnswer, kMListSlots>;

}  // namespace

bool TWord::MatchesAnyM(std::span<const std::string_view> patterns,
                        std::uint64_t contentKey) const {
  if (M.size() < 3) return false;
  auto find = [&] {
    for (std::string_view pattern : patterns) {
      if (MatchesM(pattern)) return true;
    }
    return false;
  };
  if (M.size() > sizeof(MListAnswer::codes)) return find();
  const bool noun = IsKA(P);
  const std::uint64_t h = tav::TextHash64(M, contentKey ^ (noun ? 0x9E3779B97F4A7C15u : 0));
  MListAnswer& slot = tav::PerThread<MListAnswers, MListAnswer>()[(h ^ (h >> 32)) % kMListSlots];
  if (slot.patterns == patterns.data() && slot.patternCount == patterns.size() &&
      slot.contentKey == contentKey && slot.noun == noun && slot.codesLength == M.size() &&
      std::string_view(slot.codes, slot.codesLength) == M) {
    return slot.holds;
  }
  const bool holds = find();
  slot.patterns = patterns.data();
  slot.patternCount = static_cast<std::uint32_t>(patterns.size());
  slot.contentKey = contentKey;
  slot.noun = noun;
  slot.codesLength = static_cast<std::uint8_t>(M.size());
  M.copy(slot.codes, M.size());
  slot.holds = holds;
  return holds;
}

// --- the rule primitives ---

int TWord::DoComp(int op, int field, std::string_view pattern) {
  if (op != 0 && op != 1) {
    k2j::ShowEngineMessage(k2j::kOpCodeError);
    return 0;
  }
  int result;
  switch (field) {
    case 1: result = EqualS(pattern); break;
    case 2: result = EqualD(pattern); break;
    case 3: result = EqualP(pattern); break;
    case 4: result = EqualM(pattern); break;
    case 5: result = EqualG(pattern); break;
    case 6: result = EqualF(pattern); break;
    default:
      k2j::ShowEngineMessage(k2j::kOperandError);
      return 0;
  }
  return op == 1 ? !result : result;
}

int TWord::SetField(int field, std::string value) {
  switch (field) {
    case 1: S = std::move(value); break;
    case 2: D = std::move(value); break;
    case 3: P = std::move(value); break;
    case 4: G = std::move(value); break;
    case 5: M = std::move(value); break;
    case 6: F = std::move(value); break;
    default: k2j::ShowEngineMessage(k2j::kOperandError); break;
  }
  return 1;
}

int TWord::DoCompLL(int op, int field, TWord* other) {
  if (!other) return 0;
  if (IsKA(other->P) && field >= 2) {
    if (DoCompLL_Sub(op, field, other)) return 1;
    if (auto* sense = dynamic_cast<TSenseWord*>(other)) {
      for (int i = 1; i < sense->GetSenseCount(); ++i) {
        if (DoCompLL_Sub(op, field, &sense->GetSense(i))) return 1;
      }
    }
    return 0;
  }
  return DoCompLL_Sub(op, field, other);
}

int TWord::DoCompLL_Sub(int op, int field, const TWord* other) {
  if (op != 0 && op != 1) {
    k2j::ShowEngineMessage(k2j::kOpCodeError);
    return 0;
  }
  if (field < 1 || field > 6) {
    k2j::ShowEngineMessage(k2j::kOperandError);
    return 0;
  }
  if (!other) return 0;
  const bool bothKA = IsKA(P) && IsKA(other->P);
  // A three-letter unit of the other word's M as this word's pattern.
  auto mUnit = [&](std::size_t start) {
    std::string unit = other->M.substr(start, 3);
    if (!bothKA) unit[0] = '*';
    return unit;
  };
  const std::string otherM = other->M;
  const std::string otherG = other->G;
  if (op == 0) {
    switch (field) {
      case 1: return EqualS(other->S);
      case 2: return EqualD(other->D);
      case 3: return EqualP(other->P);
      case 4:
        for (std::size_t i = 0; i + 3 <= otherM.size(); i += 3) {
          if (otherM.compare(i, 3, "XXX") == 0) continue;
          if (EqualM(mUnit(i))) return 1;
        }
        return 0;
      case 5:
        for (std::size_t i = 0; i + 4 <= otherG.size(); i += 4) {
          if (EqualG(otherG.substr(i, 4))) return 1;
        }
        return 0;
      default: return EqualF(other->F.str());
    }
  }
  switch (field) {
    case 1: return !EqualS(other->S);
    case 2: return !EqualD(other->D);
    case 3: return !EqualP(other->P);
    case 4:
      for (std::size_t i = 0; i + 4 <= otherG.size(); i += 4) {
        if (EqualG(otherG.substr(i, 4))) return 0;
      }
      return 1;
    case 5:
      for (std::size_t i = 0; i + 3 <= otherM.size(); i += 3) {
        if (EqualM(mUnit(i))) return 0;
      }
      return 1;
    default: return !EqualF(other->F.str());
  }
}
