// TWord: the word node of the Korean-to-Japanese engine.
//
// One TWord holds one morpheme or word of the analysed Korean text with its dictionary
// information. It is also a dictionary sense (an element of a sense word's list), the base of
// the analysis-cache entries, and the word that the generated rules test (DoComp) and change
// (SetField) through the word cursors.
//
// Texts are byte strings: S in KS X 1001, D in Shift_JIS, the rest ASCII. Comparisons are
// byte-wise and lengths are byte counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engines/k2j/include/k2j_export.h"
#include "engines/k2j/words/sparse_text.h"

class TSegment;

class K2J_EXPORT TWord {
 public:
  TWord() = default;
  // Every field, links included. A word is copied for each sentence that repeats a remembered
  // reading: the copy is built in one piece (word.cpp), its texts copied in place.
  TWord(const TWord& other);
  TWord& operator=(const TWord& other) = default;  // every field, links included
  virtual ~TWord() = default;

  // Words take their storage from the engine's recycler while a translation runs.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // --- virtual operations (the word kinds override several) ---

  // Integers 0, strings emptied, rule number 0, links null.
  virtual void Init();
  // Copies the six integers, the seven strings and the rule number; keeps the links.
  virtual void SetAll(const TWord& from);
  // Copies the six integers and D: all that a rule changes on a word outside the special-rule
  // phase (its tests mark the integers, its actions set D; only in that phase does a test
  // adopt a sense, and so every text).
  void SetMarksAndD(const TWord& from);
  virtual void InitWaight() { W = 0; }
  virtual int PopUpMaxValue() { return 0; }

  virtual int EqualD(std::string_view pattern);
  virtual int EqualP(std::string_view pattern);
  virtual int EqualM(std::string_view pattern);
  virtual int EqualG(std::string_view pattern);

  // Sets `position` to -1 and returns the rule number.
  virtual int GetT(int& position);
  virtual void SetT(std::string t) { T = std::move(t); }
  // 1 when the word carries rule information (a rule text or a rule number).
  virtual int IsT();
  // The plain word's answer of IsT.
  bool CarriesRule() const { return !T.empty() || RuleNumber != 0; }

  virtual std::string Get_PPP();
  virtual std::string Get_SSS();
  virtual std::string Get_DDD() { return D; }
  virtual std::string Get_NounDDD(int n) { return Get_DDD(); }
  // Field 1 S, 2 D, 3 P, 4 G, 5 M, 6 F.
  virtual std::string Get_Value(int field);

  // The rule test: op 0 equal, 1 not equal; field 1 S, 2 D, 3 P, 4 M, 5 G, 6 F.
  virtual int DoComp(int op, int field, std::string_view pattern);
  // The rule action: field 1 S, 2 D, 3 P, 4 G, 5 M, 6 F. Always 1.
  virtual int SetField(int field, std::string value);
  // Word-to-word comparison; `other` supplies the patterns.
  virtual int DoCompLL(int op, int field, TWord* other);
  virtual int DoCompLL_Sub(int op, int field, const TWord* other);
  virtual int GetMatchNum(int& value);

  // The readings whose fields a D, P, M or G test compares: the word itself (a sense word:
  // its senses). A test can hold only where one of them matches.
  virtual std::span<const TWord> TestedReadings() const { return {this, 1}; }
  // Leaves the word as a D, P, M or G test that held on none of its readings leaves it.
  virtual void AfterFailedTest() {}

  // --- plain comparisons ---
  // S and D against a pattern: "F…" holds when the text contains the rest, "L…" when it starts
  // with it, "R…" when it ends with it; any other pattern, and one of under two letters, must
  // be the whole text.
  // The rules make these tests by the hundred thousand and most fail: a byte of each end is
  // compared in place before the library compares the rest.
  static bool MatchAffixed(std::string_view text, std::string_view pattern) {
    if (pattern.size() >= 2) {
      const std::string_view rest = pattern.substr(1);
      switch (pattern[0]) {
        case 'F': return text.find(rest) != std::string_view::npos;
        case 'L':
          return text.size() >= rest.size() && text[0] == rest[0] && text.starts_with(rest);
        case 'R':
          return text.size() >= rest.size() && text.back() == rest.back() && text.ends_with(rest);
        default: break;
      }
    }
    return text.size() == pattern.size() && (pattern.empty() || text.back() == pattern.back()) &&
           text == pattern;
  }
  // P against a pattern: one with a '*' holds letter by letter over the shorter of the two
  // ('*' any letter); one without must be the whole tag.
  static bool MatchTag(std::string_view tag, std::string_view pattern) {
    bool wildcard = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] == '*') {
        wildcard = true;
      } else if (i < tag.size() && pattern[i] != tag[i]) {
        return false;
      }
    }
    return wildcard || tag.size() == pattern.size();
  }
  int EqualS(std::string_view pattern) const { return MatchAffixed(S, pattern) ? 1 : 0; }
  int EqualF(std::string_view pattern);
  // Whether the plain word's M or G test holds, without the mark it leaves (W set to 0).
  bool MatchesM(std::string_view pattern) const;
  bool MatchesG(std::string_view pattern) const;
  // Whether MatchesM holds for one of `patterns`; `contentKey` is a hash of their texts
  // (rule_words::TextList::contentKey).
  bool MatchesAnyM(std::span<const std::string_view> patterns, std::uint64_t contentKey) const;

  // --- accessors ---
  int GetMULTY() const { return MULTY; }
  void SetMULTY(int v) { MULTY = v; }
  int GetJuckYuck() const { return JuckYuck; }
  void SetJuckYuck(int v) { JuckYuck = v; }
  int GetTotPoint() const { return TotPoint; }
  void SetTotPoint(int v) { TotPoint = v; }
  void AddTotPoint() { ++TotPoint; }
  int GetPoint() const { return Point; }
  void SetPoint(int v) { Point = v; }
  void AddPoint() { ++Point; }
  int GetW() const { return W; }
  void SetW(int /*ignored*/) { W = 0; }
  void Inc_W() { ++W; }
  int GetID() const { return ID; }
  void SetID(int v) { ID = v; }
  // A copied text goes into the field's own storage, which words that are filled again and
  // again (dictionary hits, rule actions) keep between fillings; a text given away is taken.
  const std::string& GetS() const { return S; }
  void SetS(const std::string& v) { S = v; }
  void SetS(std::string&& v) { S = std::move(v); }
  const std::string& GetD() const { return D; }
  void SetD(const std::string& v) { D = v; }
  void SetD(std::string&& v) { D = std::move(v); }
  const std::string& GetP() const { return P; }
  void SetP(const std::string& v) { P = v; }
  void SetP(std::string&& v) { P = std::move(v); }
  const std::string& GetM() const { return M; }
  void SetM(const std::string& v) { M = v; }
  void SetM(std::string&& v) { M = std::move(v); }
  const std::string& GetG() const { return G; }
  void SetG(const std::string& v) { G = v; }
  void SetG(std::string&& v) { G = std::move(v); }
  const std::string& GetF() const { return F.str(); }
  void SetF(const std::string& v) { F = v; }
  void SetF(std::string&& v) { F = std::move(v); }
  std::string GetTText() const { return T; }
  int GetRuleNumber() const { return RuleNumber; }
  void SetRuleNumber(int v) { RuleNumber = v; }
  TWord* GetPrevW() const { return PrevW; }
  void SetPrevW(TWord* w) { PrevW = w; }
  TWord* GetNextW() const { return NextW; }
  void SetNextW(TWord* w) { NextW = w; }
  TSegment* GetParent() const { return Parent; }
  void SetParent(TSegment* s) { Parent = s; }

  // 1 verb ("KD"), 2 adjective ("KF", third letter not "2"), 4 copula ("KF2"), else 0.
  int GetPredicateKind() const;

  // The conjugation class of a predicate tag (P's fourth character), or '\0'.
  char GetConjugationClass() const { return P.size() > 3 ? P[3] : '\0'; }

  // --- predicate chains (implemented by the Korean analysis) ---

  // A "KF" 않 becomes a verb when the flag is set.
  void RetagAnhAsVerb(int flag);
  // The word just before the first ending word ("KN") of the chain from here, else the last.
  TWord* LastOfKNRun();
  // Links `word` after the last word of the chain from here (its PrevW is left alone).
  void AppendToChain(TWord* word);
  // Inserts a copy of `source` (and copies of the auxiliaries after `predicate`) before the
  // first ending word of this chain.
  void TransferEndingTags(TWord* source, TWord* predicate);
  // 2 when D (Shift_JIS) ends in "だ", 1 when it ends in "い", else 0.
  int GetDEndingClass() const;

  // Chain walks.
  TWord* GetFirstW();
  TWord* GetLastW();
  // n > 0: n steps along NextW; n < 0: -n steps along PrevW; null when the chain ends first.
  TWord* GetObjectA(int n);

  // Used by EqualM.
  int CompareNString(const std::string& unit, const std::string& text, int n,
                     int unused = 0) const;
  int attr_level_search(int node, const std::string& codes, std::string_view pattern) const;

 protected:
  // A count that belongs to what a word holds, not to its texts and marks: a copy of the word
  // does not take it (a copy starts at 0, an assignment keeps the count of the word assigned
  // to), and only the word kind that holds the things counted sets it.
  class HeldCount {
   public:
    HeldCount() = default;
    HeldCount(const HeldCount&) noexcept {}
    HeldCount& operator=(const HeldCount&) noexcept { return *this; }
    std::int32_t n = 0;
  };

  // What the walks over a sentence's words read (the links, the rule information, the scores)
  // comes first, in the cache line of the object's start; the texts follow.
  TWord* PrevW = nullptr;
  TWord* NextW = nullptr;
  TSegment* Parent = nullptr;
  k2j::SparseText T;  // rule text
  std::int32_t RuleNumber = 0;
  // The number of senses of a sense word (0 for the other kinds), here beside the links and
  // marks rather than with the senses at the end of the word: whether a word has senses is
  // asked of every word a walk passes, and most words of a long sentence have none.
  HeldCount SenseTotal;
  std::int32_t JuckYuck = 0;
  std::int32_t TotPoint = 0;
  std::int32_t Point = 0;
  std::int32_t W = 0;
  // The texts by how often the rules test them, two to a cache line: S and P (a test of the
  // tag is asked of nearly every word, one of the surface of most), then D and M, then G.
  std::string S;
  std::string P;
  std::string D;
  std::string M;
  std::string G;
  // Hardly any word has an F: kept out of line, one pointer while empty.
  k2j::SparseText F;
  std::int32_t ID = 0;
  std::int32_t MULTY = 0;
};

// A new word of kind W as its constructor leaves it. Every member of the word kinds has an
// initialiser, so nothing is left unset; std::make_unique<W>() would first clear the whole
// object and then have the constructor set every member again, for each of the words the
// analysis makes.
template <typename W>
std::unique_ptr<W> NewWord() {
  return std::unique_ptr<W>(new W);
}
