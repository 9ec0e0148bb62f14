// Phrase grouping: which words of a sentence form one phrase.
#include "engines/j2k/analysis/phrase_grouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/j2k/analysis/symbol_text.h"
#include "engines/j2k/words/word_fixture.h"
#include "engines/common/test_texts.h"

namespace j2k {
namespace {

// A word: surface (UTF-8), class code, token, features of its selected candidate.
struct W {
  const char* surface;
  // The digits after the letter N, which Fill puts before them. Grouping looks at the first: 1
  // heads a noun phrase, 2 is a particle, 4 a verb.
  const char* cls;
  // Index into the token types given to the test; particles join only a word of their own token.
  int token = 0;
  const char* features = "";
};

// The words placed in the sentence, each with its selected candidate.
void Fill(TSentence& sentence, const std::vector<W>& words) {
  int start = 0, token = 0;
  for (const W& w : words) {
    // Places are counted within a token, so the first word of another token starts at 0 again.
    if (w.token != token) start = 0;
    token = w.token;
    TWordNode* node = fixture::Word(w.surface, {{"k", std::string("N") + w.cls, "", w.features}}, w.token);
    node->SetSource(node->SourceText(), start, w.token);
    node->SetSelected(0);
    start += node->GetLength();
    sentence.AddWord(node, 0);
  }
}

// The tree's phrases as "word word|word".
std::string Phrases(const TPhraseTree& tree) {
  std::string out;
  for (const TPhrase* p = tree.First(); p; p = p->next) {
    if (!out.empty()) out += "|";
    for (std::size_t i = 0; i < p->items.size(); ++i) {
      out += (i ? " " : "") + FromSjis(p->items[i].GetNode()->GetSurface());
    }
    // The backward links are checked on the same walk, so each test that prints phrases covers
    // both directions.
    if (p->next) {
      EXPECT_EQ(p->next->prev, p);
    }
  }
  return out;
}

std::vector<TToken> Tokens(const std::vector<int>& tokenTypes) {
  std::vector<TToken> tokens;
  // Grouping reads only the type of a token; the other fields are fillers.
  for (int type : tokenTypes) tokens.push_back({type, 0, ""});
  return tokens;
}

// The phrases of the words as "word word|word", with the token types given by index.
std::string Group(const std::vector<W>& words, const std::vector<int>& tokenTypes) {
  // Kept in a local because the tree stores only its address, as it does for the sentence; both
  // must outlive the tree.
  const std::vector<TToken> tokens = Tokens(tokenTypes);
  SpecialRuleCursors cursors;
  TSentence sentence(nullptr, &cursors, nullptr);
  Fill(sentence, words);
  TPhraseTree tree(&sentence, &tokens);
  tree.Build();
  // Each word becomes one item, whatever phrase it ends up in.
  EXPECT_EQ(tree.Items().size(), words.size());
  return Phrases(tree);
}

constexpr int J = kTokenJapanese;

TEST(PhraseTree, GroupsWordsIntoPhrases) {
  struct Case {
    const char* what;
    std::vector<W> words;
    std::vector<int> tokenTypes;
    const char* phrases;
  };
  // In 学校 市 内, 市 joins because another word of the token follows it; 内 is the last and starts its
  // own phrase. In 学校 ・ 前 後, the symbol ends the first phrase and then heads the next, where 前
  // joins it by the same rule. After the Z6 words 東京 大学 the next word is taken whatever its class,
  // here the verb 行, and its particle follows. ABC has a token type other than Japanese, which
  // stops the phrase before の.
  const Case cases[] = {
      {"a noun takes the particles of its token",
       {{"学校", "110"}, {"に", "200"}, {"は", "200"}, {"が", "200", 1}, {"も", "200", 1}}, {J, J},
       "学校 に は|が|も"},
      {"a particle that begins the sentence stands alone", {{"は", "200"}, {"が", "200"}}, {J}, "は|が"},
      {"words that continue the phrase, then a verb",
       {{"東京", "110", 0, "Z6"}, {"大学", "110", 0, "Z6"}, {"行", "401"}, {"に", "200"}}, {J},
       "東京 大学 行 に"},
      {"a single kanji inside the token joins the noun, the token's last word does not",
       {{"学校", "110"}, {"市", "110"}, {"内", "110"}}, {J}, "学校 市|内"},
      {"a symbol stops the noun's phrase", {{"学校", "110"}, {"・", "110"}, {"前", "110"}, {"後", "110"}}, {J},
       "学校|・ 前|後"},
      {"words of the other phrase mark after a noun",
       {{"学校", "110"}, {"先生", "110", 0, "Z7"}, {"方々", "110", 0, "Z7"}, {"が", "200"}}, {J},
       "学校 先生 方々 が"},
      {"a noun of a Latin token takes no particle", {{"ABC", "110"}, {"の", "200"}}, {kTokenLatin}, "ABC|の"},
      {"a verb takes its particles", {{"行", "401"}, {"て", "200"}, {"も", "200"}}, {J}, "行 て も"},
      {"a word of class 6 is a phrase of its own", {{"（", "600"}, {"の", "200"}, {"学校", "110"}}, {J},
       "（|の|学校"},
  };
  for (const Case& c : cases) EXPECT_EQ(Group(c.words, c.tokenTypes), c.phrases) << c.what;
}

TEST(PhraseTree, EmptySentenceHasNoPhrase) {
  SpecialRuleCursors cursors;
  TSentence sentence(nullptr, &cursors, nullptr);
  // Without tokens a word's type counts as 0; here there is no word to ask about.
  TPhraseTree tree(&sentence, nullptr);
  tree.Build();
  EXPECT_EQ(tree.First(), nullptr);
  EXPECT_EQ(tree.Last(), nullptr);
}

// One tree serves sentence after sentence: each build holds the phrases of its own sentence
// only, whether the one before was longer or shorter.
TEST(PhraseTree, OneTreeBuiltOverSentenceAfterSentence) {
  const std::vector<TToken> tokens = Tokens({kTokenJapanese, kTokenJapanese});
  // The lengths go 5, 2, 5, 0, 1, so storage is reused after longer, shorter and empty sentences,
  // and phrases left from an earlier build would show up in the text.
  const std::vector<std::pair<std::vector<W>, const char*>> sentences = {
      {{{"学校", "110"}, {"に", "200"}, {"は", "200"}, {"が", "200", 1}, {"も", "200", 1}}, "学校 に は|が|も"},
      {{{"行", "401"}, {"て", "200"}}, "行 て"},
      {{{"東京", "110", 0, "Z6"}, {"大学", "110", 0, "Z6"}, {"行", "401"}, {"に", "200"}, {"本", "110", 1}},
       "東京 大学 行 に|本"},
      {{}, ""},
      {{{"は", "200"}}, "は"},
  };
  SpecialRuleCursors cursors;
  // Made once outside the loop with no sentence; each Build hands it the next one.
  TPhraseTree tree;
  for (const auto& [words, phrases] : sentences) {
    // Lives for one pass only. The tree keeps pointers to it and its words until the next Build,
    // so everything read from the tree is read before the pass ends.
    TSentence sentence(nullptr, &cursors, nullptr);
    Fill(sentence, words);
    tree.Build(&sentence, &tokens);
    EXPECT_EQ(Phrases(tree), phrases);
    EXPECT_EQ(tree.Items().size(), words.size());
    if (tree.First() != nullptr) {
      // The ends must carry no link left from the sentence before.
      EXPECT_EQ(tree.First()->prev, nullptr);
      EXPECT_EQ(tree.Last()->next, nullptr);
    } else {
      EXPECT_EQ(tree.Last(), nullptr);
    }
  }
}

TEST(SymbolText, Table) {
  // Letters after a leading symbol do not matter: "(abc" counts, "abc" does not. Both Shift_JIS
  // and KS X 1001 symbols are covered. Grouping relies on the answer for ・, which has the size and
  // class of a single-kanji noun and would otherwise join the noun before it.
  const std::pair<std::string, bool> cases[] = {
      {"", false},          {"#", true},           {"(abc", true},         {"abc", false},
      {"7", false},         {Sjis("（"), true},    {Sjis("。"), true},     {Ks("「"), true},
      {Sjis("・"), true},   {Sjis("ー"), true},    {Sjis("＋＝"), true},   {Sjis("学"), false},
      {Sjis("あ"), false},  {Sjis("￥"), true},
  };
  for (const auto& [text, symbol] : cases) EXPECT_EQ(IsSymbolText(text), symbol) << FromSjis(text);
}

}  // namespace
}  // namespace j2k
