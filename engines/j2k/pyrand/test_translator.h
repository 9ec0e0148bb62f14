// A translator for the tests of the jobs and drivers: it records what the drivers ask of it
// and writes each analysed token back in brackets, so the tests see the walk, not Korean.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engines/j2k/pipeline/sentence_translator.h"

namespace pyrand_test {

struct TranslatorLog {
  std::vector<std::string> calls;  // "S:<text>" segment, "W:<text>" whole token
  std::vector<std::vector<j2k::MarkerRecord>> markers;  // per finished sentence
  int sentences = 0;
};

struct FakeSettings {
  std::string waWord;       // a word with this text takes "Wa"
  bool throwOnSegment = false;
  int repeatOutput = 1;     // each word's output is repeated so many times
};

class FakeTranslator : public j2k::SentenceTranslator {
 public:
  FakeTranslator(TranslatorLog* log, FakeSettings settings) : log_(log), settings_(settings) {}

  bool BeginSentence() override {
    words_.clear();
    return true;
  }
  std::string AnalyzeSegment(j2k::JobText& job, int i) override {
    if (settings_.throwOnSegment) throw std::runtime_error("analysis failed");
    const std::string& text = job.tokens[static_cast<std::size_t>(i)].text;
    log_->calls.push_back("S:" + text);
    if (text.empty()) return std::string();
    words_.push_back(i);
    last_ = text;
    return std::to_string(text.size());
  }
  void AnalyzeWholeToken(j2k::JobText& job, int i) override {
    log_->calls.push_back("W:" + job.tokens[static_cast<std::size_t>(i)].text);
    words_.push_back(i);
    last_ = job.tokens[static_cast<std::size_t>(i)].text;
  }
  bool LastWordTakesWa() const override { return !settings_.waWord.empty() && last_ == settings_.waWord; }
  std::string FinishSentence(j2k::JobText& job, int first, int last, int outputOffset,
                             std::string& posMap) override {
    std::string out;
    for (int t = first; t <= last; ++t) {
      const std::string& text = job.tokens[static_cast<std::size_t>(t)].text;
      bool word = false;
      for (int w : words_) word = word || w == t;
      if (!word) {
        out += text;
        continue;
      }
      for (int k = 0; k < settings_.repeatOutput; ++k) out += "<" + text + ">";
    }
    posMap += std::to_string(first) + "-" + std::to_string(last) + "@" +
              std::to_string(outputOffset) + ";";
    log_->markers.push_back(job.markers);
    ++log_->sentences;
    words_.clear();
    return out;
  }
 private:
  TranslatorLog* log_;
  FakeSettings settings_;
  std::vector<int> words_;
  std::string last_;
};

}  // namespace pyrand_test
