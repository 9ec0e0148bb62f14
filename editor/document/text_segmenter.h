// Readers that turn a text in memory into rows of the store (plain text, one sentence per
// line, bilingual documents and alternating lines) and the writer of bilingual documents.
#pragma once

#include <cstdint>
#include <string>

namespace tav::doc {

class CSentenceStore;

enum DocFormat : std::int16_t { kDocFormatUnknown = 0, kDocFormatHtml = 256, kDocFormatText = 512 };

class CTextSegmenter {
 public:
  int Setup(CSentenceStore* store, const char* dataFolder, const char* workFolder, int number);
  void Reset() { format_ = kDocFormatUnknown; }
  void Release();
  int GetDocFormat() const { return format_; }

  int ReadPlainText(int length, const char* text, int position, int addressing, bool lineSwitch);
  int ReadLines(int length, const char* text, int position, int kind, int addressing);
  int ReadBilingual(int length, const char* text, int position, int type, int addressing,
                    int layout);
  int WriteBilingual(int type, const std::string& fileName, int first, int last, int reserved,
                     bool unicode);
  // Writes one kind of text of the rows first to last (row numbers; below 1 from the first,
  // negative or beyond the last to the last) as a plain file: code-page bytes, or UTF-16LE
  // after the byte-order mark FF FE (Korean texts converted from 949, all others from 932).
  // The source kind's sentences are joined with the blanks that ASCII sentence ends need;
  // kind 0x8000 takes each row's own side. 0, or -2000 when the file cannot be created.
  int WriteText(const std::string& fileName, int kind, int first, int last, bool unicode);
  int CountSentences(const char* text, int length);

  // Scanner seam for tests: the depth of the scanner's start-condition stack.
  void SetScannerStackDepth(int depth) { stackDepth_ = depth; }

 private:
  int Prologue(int position, bool plainJapanese);
  int AddKoreanSentence(int afterRow, const std::string& piece, bool korean);
  void Epilogue();
  void PlaceCaret(int row, int kind);

  CSentenceStore* store_ = nullptr;
  int number_ = 0;
  std::string workPath_;
  std::string workFolder_;
  std::int16_t format_ = kDocFormatUnknown;
  int stackDepth_ = 100;
};

}  // namespace tav::doc
