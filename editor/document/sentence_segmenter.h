// Turning a plain text into sentence records: the Japanese segmenter over the Japanese
// scanner, and the Korean punctuation rule.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tav::doc {

struct TokenRecord {
  int start = 0;
  int length = 0;
  int code = 0;
  int subKind = 0;
};

struct SentenceRecord {
  int start = 0;
  int length = 0;
  int flags = 0;  // 0x80 blanks only; 0x8000 the last record of a sentence without double-byte text
};

class CJapaneseSegmenter {
 public:
  explicit CJapaneseSegmenter(bool lineSwitch = false,
                              std::function<void(const std::string&)> onMessage = {},
                              int stackDepth = 100)
      : lineSwitch_(lineSwitch), onMessage_(std::move(onMessage)), stackDepth_(stackDepth) {}

  // Scans the text and collects its sentence records; 0 for a missing or empty text.
  int Run(const char* text, int length, bool closing = true);
  const std::vector<SentenceRecord>& Records() const { return records_; }
  // True when the scan stopped before the end of the text.
  bool Aborted() const { return aborted_; }

 private:
  void Flush();
  bool lineSwitch_;
  std::function<void(const std::string&)> onMessage_;
  int stackDepth_;
  bool aborted_ = false;
  std::vector<TokenRecord> tokens_;
  std::vector<SentenceRecord> records_;
};

// Cuts a Korean text at its sentence punctuation; `add` is called with each piece (start,
// length, whether it holds a Korean character, whether it is the text after the last cut)
// and answers whether the piece was added.
void SplitKoreanText(const char* text, int length,
                     const std::function<bool(int start, int length, bool korean, bool last)>& add);
// The number of cut points of a Korean text.
int CountKoreanCuts(const char* text, int length);

}  // namespace tav::doc
