// The rule-definition language over the word nodes of sentences the engine has translated:
// the engine's own pipeline on the built data folder hands each sentence over once its Korean
// is written, and a table of rules runs at its words, the relations stepping from word to word
// through the nodes the analysis linked and comparing the candidates the selection chose.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/ruledef/j2k_dialect.h"
#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/rule_table.h"
#include "engines/common/ruledef/validator.h"
#include "engines/j2k/pipeline/pipeline_translator.h"
#include "engines/j2k/pyrand/engine.h"
#include "engines/j2k/words/word_fixture.h"
#include "platform/codepage.h"

namespace {

using j2k::TSentence;
using j2k::TWordNode;
using j2k::fixture::RuleText;

// What the test does with each sentence the engine finishes.
std::function<void(TSentence&)> g_onSentence;

std::unique_ptr<j2k::SentenceTranslator> MakeWatched(const j2k::TranslatorResources& resources) {
  return j2k::MakeWatchedPipelineTranslator(resources, [](TSentence& sentence) {
    if (g_onSentence) g_onSentence(sentence);
  });
}

std::string Utf8(const std::string& sjis) { return plat::SjisToUtf8(sjis); }

// One rule at one word of the sentence (named by its surface, UTF-8) and what it gives: 1 it
// holds, 0 it does not, -1 it does not parse.
struct Case {
  const char* rule;
  const char* at;
  int result;
};

class TranslatedSentenceRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new CJ2K_Engine(&MakeWatched);
    ASSERT_NE(engine_->J2K_InitializeEx(J2K_DATA_FOLDER), 0);
  }
  static void TearDownTestSuite() {
    engine_->J2K_Terminate();
    delete engine_;
    engine_ = nullptr;
  }
  void TearDown() override { g_onSentence = nullptr; }

  // Parses one rule of this engine's language; null when it does not parse.
  static std::unique_ptr<CDefRuleTbl> Table(const std::string& utf8) {
    auto table = std::make_unique<CDefRuleTbl>();
    table->Init(ruledef::SemanticRecord, ruledef::DefField, ruledef::kJ2KDialect);
    const int records = table->LoadFromString(RuleText(utf8).c_str());
    CDefParser parser;
    parser.ParseTable(table.get(), std::make_unique<CRuleFldObjectFactory>());
    if (records <= 0 || table->GetItemCount() != records) return nullptr;
    return table;
  }

  // Translates the text (UTF-8); `run` sees each finished sentence with its words by surface.
  // Returns the translation (UTF-8).
  std::string Translate(const std::string& utf8,
                        const std::function<void(TSentence&, std::vector<TWordNode*>&)>& run) {
    g_onSentence = [&](TSentence& sentence) {
      std::vector<TWordNode*> words;
      for (TWordNode* w = sentence.GetHead(); w != nullptr; w = w->Next()) words.push_back(w);
      run(sentence, words);
    };
    const std::string out = engine_->J2K_TranslateMM_NoThread(0, plat::Utf8ToSjis(utf8), 0, 0);
    g_onSentence = nullptr;
    return plat::KsToUtf8(out);
  }

  static TWordNode* WordAt(const std::vector<TWordNode*>& words, const std::string& surface) {
    for (TWordNode* w : words)
      if (Utf8(w->GetSurface()) == surface) return w;
    return nullptr;
  }

  static CJ2K_Engine* engine_;
};

CJ2K_Engine* TranslatedSentenceRules::engine_ = nullptr;

// 彼女が新しい本を読んでいる。: six words (彼女 が 新し 本 を 読, the adjective's い and the
// verb's でいる their endings), each with the candidates the selection chose.
constexpr const char* kSentence = "彼女が新しい本を読んでいる。";
const std::vector<std::string> kWords = {"彼女", "が", "新し", "本", "を", "読"};

TEST_F(TranslatedSentenceRules, RelationsStepThroughTheTranslatedWords) {
  const Case cases[] = {
      // The word itself, and words before it (negative offsets) and after it.
      {"S0==\"本\"", "本", 1},
      {"S0==\"本\"", "を", 0},
      {"S-1==\"新し\"", "本", 1},
      {"S-3==\"彼女\"", "本", 1},
      {"S-3==\"彼女\"&&S2==\"読\"", "本", 1},
      {"S-1==\"新しい\"||S1==\"を\"", "本", 1},
      {"S-2!=\"が\"", "本", 0},
      // Before the first word and after the last there is no word: the relation is false.
      {"S-4==\"彼女\"", "本", 0},
      {"S3==\"。\"", "本", 0},
      {"S-1!=\"x\"", "彼女", 0},
      // The Korean the selection chose, and the endings the analysis found.
      {"D-3==\"그녀\"", "本", 1},
      {"D-3==\"나\"", "本", 0},
      {"U-1==\"い\"", "本", 1},
      {"U2==\"いる\"", "本", 1},
      {"U0==\"いる\"", "読", 1},
      // Word against word.
      {"S0==S0", "本", 1},
      {"S-3!=S-1", "本", 1},
      {"U-1==U2", "本", 0},
      // "->" and ">>": the ending's feature of 新し lies in the text; 彼女's semantic code
      // is the one named.
      {"W-1->\"J0J1\"", "本", 1},
      {"W-1>>\"J1\"", "本", 0},
      {"W0->\"J0\"", "本", 0},
      {"A-3->\"VHn\"", "本", 1},
      {"A-3>>\"VHn\"", "本", 1},
      // A variable names no word, on either side.
      {"[QF1]==\"本\"", "本", 0},
      {"S0==[QF1]", "本", 0},
      // Not this engine's language.
      {"X0==\"本\"", "本", -1},
      {"S0>\"本\"", "本", -1},
  };
  int sentences = 0;
  const std::string korean = Translate(kSentence, [&](TSentence&, std::vector<TWordNode*>& words) {
    if (words.empty()) return;  // the empty sentence after the last mark
    ++sentences;
    std::vector<std::string> surfaces;
    for (TWordNode* w : words) surfaces.push_back(Utf8(w->GetSurface()));
    ASSERT_EQ(surfaces, kWords);
    CJ2KWIArray array;
    array.SetOperatorArray();
    CDefValidator validator;
    validator.SetWIArray(&array);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.rule) + " at " + c.at);
      std::unique_ptr<CDefRuleTbl> table = Table(c.rule);
      if (table == nullptr) {
        EXPECT_EQ(c.result, -1);
        continue;
      }
      validator.SetRuleTbl(table.get());
      EXPECT_EQ(validator.ValidateRecLevel(table->GetItem(0), WordAt(words, c.at)), c.result);
    }
  });
  EXPECT_EQ(sentences, 1);
  EXPECT_EQ(korean, "그녀가 새 책을 읽고 있다.");
}

// A table searched from a translated word in record order; an assignment writes the Korean of
// the word its left value names.
TEST_F(TranslatedSentenceRules, TableSearchedAndAssignedAtATranslatedWord) {
  std::unique_ptr<CDefRuleTbl> table =
      Table("S0==\"x\";;S-1==\"新し\"&&D0=\"서적\";;S1==\"を\";;S-3==\"が\"");
  ASSERT_NE(table, nullptr);
  bool seen = false;
  Translate(kSentence, [&](TSentence&, std::vector<TWordNode*>& words) {
    if (words.empty()) return;
    seen = true;
    TWordNode* book = WordAt(words, "本");
    ASSERT_NE(book, nullptr);
    CJ2KWIArray array;
    array.SetOperatorArray();
    CDefValidator validator;
    validator.SetWIArray(&array);
    validator.SetRuleTbl(table.get());
    EXPECT_EQ(validator.FindFirstMatch(0, book), 1);
    EXPECT_EQ(plat::KsToUtf8(book->GetKorean(book->GetSelected())), "서적");
    EXPECT_EQ(validator.FindNextMatch(), 2);
    EXPECT_EQ(validator.FindNextMatch(), -1);
    // From the first word nothing holds: every rule looks before it or at another word.
    EXPECT_EQ(validator.FindFirstMatch(0, words.front()), -1);
    EXPECT_EQ(validator.FindNextMatch(), -1);
  });
  EXPECT_TRUE(seen);
}

// The translator keeps one sentence object for all its sentences: each sentence of a text, and
// of the texts after it, has its own words only (nothing of the sentence before), the same
// words it has when it is translated alone.
TEST_F(TranslatedSentenceRules, EachSentenceHasOnlyItsOwnWords) {
  const std::vector<std::string> sentences = {kSentence, "学校へ行きます。", "本を読んだ。"};
  const auto words = [&](const std::string& text) {
    std::vector<std::string> seen;
    Translate(text, [&](TSentence&, std::vector<TWordNode*>& list) {
      if (list.empty()) return;
      std::string surfaces;
      for (const TWordNode* w : list) surfaces += Utf8(w->GetSurface()) + "|";
      seen.push_back(surfaces);
    });
    return seen;
  };
  std::vector<std::string> alone;
  for (const std::string& s : sentences) {
    const std::vector<std::string> one = words(s);
    ASSERT_EQ(one.size(), 1u) << s;
    alone.push_back(one[0]);
  }
  EXPECT_EQ(words(sentences[0] + sentences[1] + sentences[2]), alone);
  // A text after it starts with an empty sentence too.
  EXPECT_EQ(words(sentences[2]), std::vector<std::string>{alone[2]});
}

}  // namespace
