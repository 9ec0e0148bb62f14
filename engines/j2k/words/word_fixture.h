// Test fixtures of the word model: dictionary hits, word nodes and sentences written in UTF-8,
// and a sentence owner over a small fixture dictionary.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engines/common/literal.h"
#include "engines/j2k/words/sentence.h"
#include "engines/j2k/words/sentence_owner.h"
#include "engines/j2k/words/special_rules.h"
#include "engines/j2k/words/word_node.h"

namespace j2k::fixture {

// One dictionary record: Korean text (UTF-8), class code with its letter ("N110"), semantic
// codes, features, rule number.
struct Rec {
  std::string korean;
  std::string cls = "N110";
  std::string sem;
  std::string feat;
  int rule = 0;
};

// A hit list for a surface (UTF-8), one hit per record, in order.
inline CRecList Hits(const std::string& surface, const std::vector<Rec>& recs) {
  CRecList head;
  CRecList* tail = &head;
  int number = 1;
  for (const Rec& r : recs) {
    auto h = std::make_unique<CRecData>();
    h->surface = Sjis(surface);
    h->korean = Ks(r.korean);
    h->class_code = r.cls;
    h->semantic = r.sem;
    h->features = r.feat;
    h->dic_code = "GN";
    h->rule = r.rule;
    h->rec_num = number++;
    *tail = std::move(h);
    tail = &(*tail)->next;
  }
  return head;
}

// A word node over its own source text (the surface, or `source` when given) at start 0.
inline TWordNode* Word(const std::string& surface, const std::vector<Rec>& recs, int token = 0,
                       char g = ' ') {
  auto* w = new TWordNode;
  w->SetCandidates(std::make_unique<TCandidateSet>(Hits(surface, recs), g));
  w->SetSource(Sjis(surface), 0, token);
  return w;
}

// Makes the word inflecting, with these ending candidates (none: no ending set).
inline TWordNode* WithEnding(TWordNode* w, const std::string& surface, const std::vector<Rec>& recs,
                             int form = 0) {
  auto y = std::make_unique<TYougoWord>();
  y->form = form;
  if (!recs.empty()) y->endings = std::make_unique<TCandidateSet>(Hits(surface, recs), ' ');
  w->SetInfo(std::move(y));
  return w;
}

// Places the words one token each, in order, in a sentence.
class Sentence {
 public:
  explicit Sentence(const SenseRuleDispatcher* dispatcher = nullptr, SentenceOwner* owner = nullptr)
      : s(owner, &cursors, dispatcher) {}
  Sentence& Add(TWordNode* w) {
    w->SetSource(w->SourceText(), w->Start(), next_++);
    s.AddWord(w, 0);
    words.push_back(w);
    return *this;
  }
  TWordNode* operator[](std::size_t i) const { return words[i]; }

  SpecialRuleCursors cursors;
  TSentence s;
  std::vector<TWordNode*> words;

 private:
  int next_ = 0;
};

// A sentence owner over a fixture dictionary: texts (UTF-8) to records; tokens; transliterations.
class Owner : public SentenceOwner {
 public:
  std::map<std::string, std::vector<Rec>> dictionary;   // text taken as one word
  std::vector<std::pair<int, std::string>> tokens;      // type, text (Shift_JIS)
  std::map<std::string, std::string> katakana;         // UTF-8 katakana -> UTF-8 Hangul
  std::map<std::string, std::string> kana;             // UTF-8 kana -> UTF-8 Hangul
  int wordNodesMade = 0;
  std::vector<std::string> spelt;                      // the texts given to KatakanaToHangul

  CRecList MakeRecData(int, const std::string& text, int) override {
    for (const auto& [utf8, recs] : dictionary) {
      if (Sjis(utf8) == text) return Hits(utf8, recs);
    }
    return nullptr;
  }
  TWordNode* MakeWordNode(const std::string& source, int start, int token, CRecList hits, TSentence*) override {
    auto* w = new TWordNode;
    w->SetCandidates(std::make_unique<TCandidateSet>(std::move(hits), ' '));
    w->SetSource(source, start, token);
    ++wordNodesMade;
    return w;
  }
  int TokenCount() const override { return static_cast<int>(tokens.size()); }
  int TokenType(int i) const override { return tokens[static_cast<std::size_t>(i)].first; }
  std::string TokenText(int i) const override { return tokens[static_cast<std::size_t>(i)].second; }
  void KatakanaToHangul(std::string& text) override {
    spelt.push_back(text);
    for (const auto& [k, h] : katakana) {
      if (Sjis(k) == text) text = Ks(h);
    }
  }
  std::string KanaToHangul(const std::string& text) override {
    for (const auto& [k, h] : kana) {
      if (Sjis(k) == text) return Ks(h);
    }
    return "";
  }
};

// A rule text written in UTF-8 as the engine reads it: Hangul in KS X 1001, the rest in
// Shift_JIS.
inline std::string RuleText(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string ch = utf8.substr(i, n);
    const char32_t cp = n == 3 ? (b & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu)
                               : 0;
    const bool hangul = cp >= 0xAC00 && cp <= 0xD7A3;
    out += hangul ? Ks(ch) : Sjis(ch);
    i += n;
  }
  return out;
}

}  // namespace j2k::fixture
