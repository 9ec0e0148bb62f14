// The analysis test fixture: a dictionary folder of the test data and helpers that run the
// per-word analysis and list its readings and senses.
#include "engines/k2j/analysis/analysis_fixture.h"
#include "engines/k2j/analysis/word_analysis.h"

#include "engines/k2j/hangul/hangul.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "platform/codepage.h"

namespace k2j::test {

// Gives each test a fresh dictionary, sentence and context, and turns the segments an analysis
// leaves in the sentence into UTF-8 text to compare. StartWord hands the context its text before a
// pass runs; Readings and Find then walk the sentence, while Senses clears it and does its own
// look-up. Source and target texts share one converter, which picks KS or Shift JIS from the
// bytes.
std::string Utf8(const std::string& bytes) {
  if (bytes.size() >= 2 && !HasNoHangulSyllable(bytes)) return plat::KsToUtf8(bytes);
  // Compatibility jamo (row 4 of KS X 1001) are Korean too.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xA4)
    return plat::KsToUtf8(bytes);
  return plat::SjisToUtf8(bytes);
}

void AnalysisTest::SetUp() {
  dic = std::make_unique<CDicManager>(K2J_ANALYSIS_TESTDAT);
  ASSERT_EQ(dic->Load(1), 1);
  sentence = std::make_unique<TSentence>();
  ctx = std::make_unique<TAnalysisContext>(*sentence);
  ctx->SetDicManager(dic.get());
}

void AnalysisTest::TearDown() {
  // The context refers to both the sentence and the dictionary manager, so it goes first.
  ctx.reset();
  sentence.reset();
  dic.reset();
}

void AnalysisTest::StartWord(const std::string& utf8Word) {
  ctx->WordText = Ks(utf8Word.c_str());
  // With the flag at 0, the new word's first reading is not hung below an equal one before it.
  ctx->Sentence.SetJoinFlag(0);
}

std::vector<std::string> AnalysisTest::Readings() {
  std::vector<std::string> out;
  for (TSegment* head = ctx->Sentence.FirstSegment; head != nullptr; head = head->Next) {
    for (TSegment* s = head; s != nullptr; s = s->Down) {
      std::string r = std::to_string(s->Kind) + ":";
      int guard = 0;
      // Stops after 31 words, so a chain that loops cannot hang the test.
      for (TWord* w = s->FirstWord; w != nullptr && ++guard < 32; w = w->GetNextW()) {
        if (w != s->FirstWord) r += " +";
        r += " " + Utf8(w->GetS()) + "/" + Utf8(w->GetD()) + "/" + w->GetP();
      }
      out.push_back(r);
    }
  }
  return out;
}

std::vector<std::string> AnalysisTest::Senses(const char* word, int mode) {
  ctx->Sentence.ClearSegments();
  StartWord(word);
  std::vector<std::string> out;
  if (!k2j::LookupSenses(*ctx, Ks(word), nullptr, mode)) return out;
  // The look-up appends its segment, so the last one holds the senses.
  TSenseWord* w = ctx->Sentence.LastSegment->SenseWord;
  for (int i = 0; i < w->GetSenseCount(); ++i)
    out.push_back(Utf8(w->GetSense(i).GetS()) + "/" + Utf8(w->GetSense(i).GetD()) + "/" +
                  w->GetSense(i).GetG());
  return out;
}

std::string AnalysisTest::Find(const std::string& part) {
  for (const std::string& r : Readings())
    if (r.find(part) != std::string::npos) return r;
  return std::string();
}

}  // namespace k2j::test
