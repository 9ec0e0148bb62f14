// The fixture of the analysis tests: a translation context over the dictionaries built from
// testdata/, and a readable description of the readings the analysis made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/analysis/analysis_context.h"

namespace k2j::test {

std::string Utf8(const std::string& ksOrSjis);

class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts a new word: the context's text, the join flag, the follows-number flag.
  void StartWord(const std::string& utf8Word);
  // Every reading of the sentence's segments, each as "kind: S/D/P + S/D/P ...", in UTF-8.
  std::vector<std::string> Readings();
  // The senses ("S/D/G") of the segment that LookupSenses makes for a new word, or none.
  std::vector<std::string> Senses(const char* word, int mode);
  // The first reading whose text contains `part`, or empty.
  std::string Find(const std::string& part);

  std::unique_ptr<CDicManager> dic;
  std::unique_ptr<TSentence> sentence;
  std::unique_ptr<TAnalysisContext> ctx;
};

}  // namespace k2j::test
