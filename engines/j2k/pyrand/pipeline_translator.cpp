// The library's translator: each Japanese run is read as the longest dictionary words from
// left to right, and every word gives the Korean of its first reading of that length; a
// character without an entry gives its KS X 1001 form. Position-map records are one per word.
#include "engines/j2k/pyrand/pipeline_translator.h"

#include <cstdio>
#include <string_view>

#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {

namespace {

struct Word {
  int token;
  int start;   // byte offset in the token's text
  int length;  // bytes of source
  std::string korean;
  std::vector<std::string> alternatives;
  std::string features;
};

// The Korean of a reading as it stands alone: a predicate's conjugation marker ("&A1@") and
// an ending's leading form character are dropped, an alternating particle takes its form
// after a vowel.
std::string PlainKorean(std::string_view korean, std::string_view classCode) {
  std::string out;
  for (std::size_t k = 0; k < korean.size(); ++k) {
    const char c = korean[k];
    if ((c == '&' || c == '%' || c == '$') && k + 3 < korean.size() && korean[k + 3] == '@') {
      k += 3;
      continue;
    }
    if (c == '(') {
      const std::size_t close = korean.find(')', k);
      if (close != std::string_view::npos) {
        k = close;
        continue;
      }
    }
    out += c;
  }
  if (classCode.size() >= 2 && classCode[1] == '5' && !out.empty() &&
      static_cast<unsigned char>(out[0]) < 0x80)
    out.erase(0, 1);
  return out;
}

class PipelineTranslator : public SentenceTranslator {
 public:
  explicit PipelineTranslator(const TranslatorResources& resources) : resources_(resources) {}

  bool BeginSentence() override {
    words_.clear();
    return true;
  }

  std::string AnalyzeSegment(JobText& job, int i) override {
    const TToken& token = job.tokens[static_cast<std::size_t>(i)];
    if (token.text.empty()) return std::string();
    if (token.type != kTokenJapanese) {
      words_.push_back({i, 0, static_cast<int>(token.text.size()), token.text, {}, {}});
      return std::to_string(token.text.size());
    }
    std::size_t at = 0;
    while (at < token.text.size()) at += ReadWord(token.text, at, i);
    return std::to_string(token.text.size());
  }

  void AnalyzeWholeToken(JobText& job, int i) override {
    const TToken& token = job.tokens[static_cast<std::size_t>(i)];
    words_.push_back({i, 0, static_cast<int>(token.text.size()),
                      token.type == kTokenJapanese ? ConvertJapaneseSymbols(token.text)
                                                   : token.text,
                      {}, {}});
  }

  bool LastWordTakesWa() const override {
    return !words_.empty() && words_.back().features.find("Wa") != std::string::npos;
  }

  std::string FinishSentence(JobText& job, int first, int last, int outputOffset,
                             std::string& posMap) override {
    std::string output;
    std::size_t w = 0;
    for (int t = first; t <= last && t < static_cast<int>(job.tokens.size()); ++t) {
      TToken& token = job.tokens[static_cast<std::size_t>(t)];
      bool hasWords = false;
      std::string korean;
      for (; w < words_.size() && words_[w].token <= t; ++w) {
        if (words_[w].token != t) continue;
        const Word& word = words_[w];
        hasWords = true;
        AppendRecord(posMap, token.position + word.start, word.length,
                     outputOffset + static_cast<int>(output.size() + korean.size()),
                     static_cast<int>(word.korean.size()),
                     job.positionMapOption ? &word.alternatives : nullptr);
        korean += word.korean;
      }
      if (hasWords)
        token.text = korean;
      else if (token.type == kTokenJapanese)
        token.text = ConvertJapaneseSymbols(token.text);
      output += token.text;
    }
    words_.clear();
    return output;
  }

 private:
  // Reads the word at `at`; its length in bytes (at least one character).
  int ReadWord(const std::string& text, std::size_t at, int token) {
    const std::string_view rest = std::string_view(text).substr(at);
    CRecList hits;
    if (resources_.dictionary != nullptr)
      resources_.dictionary->GetWordInfo(rest, &hits, kFilterAll);
    const CRecData* best = nullptr;
    for (const CRecData* h = hits.get(); h != nullptr; h = h->next.get())
      if (!h->surface.empty() && (best == nullptr || h->surface.size() > best->surface.size()))
        best = h;
    if (best == nullptr) {
      const std::size_t n = static_cast<unsigned char>(rest[0]) >= 0x80 && rest.size() > 1 ? 2 : 1;
      words_.push_back({token, static_cast<int>(at), static_cast<int>(n),
                        ConvertJapaneseSymbols(rest.substr(0, n)), {}, {}});
      return static_cast<int>(n);
    }
    Word word{token, static_cast<int>(at), static_cast<int>(best->surface.size()),
              PlainKorean(best->korean, best->class_code), {}, best->features};
    for (const CRecData* h = hits.get(); h != nullptr; h = h->next.get())
      if (h->surface == best->surface) word.alternatives.push_back(PlainKorean(h->korean, h->class_code));
    words_.push_back(std::move(word));
    return static_cast<int>(best->surface.size());
  }

  static void AppendRecord(std::string& posMap, int sourceStart, int sourceLength,
                           int targetStart, int targetLength,
                           const std::vector<std::string>* alternatives) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d,%04d^%04d,%04d#", sourceStart, sourceLength,
                  targetStart, targetLength);
    posMap += buf;
    if (alternatives == nullptr) return;
    for (const std::string& a : *alternatives) posMap += a + "^";
  }

  TranslatorResources resources_;
  std::vector<Word> words_;
};

}  // namespace

std::unique_ptr<SentenceTranslator> MakePipelineTranslator(const TranslatorResources& resources) {
  return std::make_unique<PipelineTranslator>(resources);
}

}  // namespace j2k
