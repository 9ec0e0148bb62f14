// Readers that turn a text in memory into rows of the store (plain text, one sentence per
// line, bilingual documents and alternating lines) and the writer of bilingual documents.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/document/text_file.h"

namespace tav::doc {

class CSentenceStore;

enum DocFormat : std::int16_t { kDocFormatUnknown = 0, kDocFormatHtml = 256, kDocFormatText = 512 };

class CTextSegmenter {
 public:
  int Setup(CSentenceStore* store, const char* dataFolder, const char* workFolder, int number);
  void Reset() {
    format_ = kDocFormatUnknown;
    fileEncoding_ = FileEncoding::kCodePage;
    fileForms_ = UnicodeForms();
    sourceCodePage_ = 0;
  }
  void Release();
  int GetDocFormat() const { return format_; }

  int ReadPlainText(int length, const char* text, int position, int addressing, bool lineSwitch);
  int ReadLines(int length, const char* text, int position, int kind, int addressing);
  // `checked`: CheckBilingual has already passed the document (and asked for its mode).
  int ReadBilingual(int length, const char* text, int position, int type, int addressing,
                    int layout, bool checked = false);
  // What a reader refuses before it changes anything, so that opening a file can ask first
  // and keep the open document when the answer is no. CheckPlainText: a text holding a NUL
  // byte (warning 40015). CheckBilingual: a text that is no text or no bilingual document, or
  // whose mode question was cancelled; a change of mode moves `position` to the top. Both give
  // 1 to go on, otherwise the reader's result.
  int CheckPlainText(int length, const char* text);
  int CheckBilingual(int length, const char* text, int addressing, int* position);
  // False when the last read stopped before the end of its text (the sentence limit, a line
  // too long, an incomplete last record); the reader has told the user why.
  bool LastReadWhole() const { return lastReadWhole_; }

  // Each record is the marker line and the displayed texts of its kinds, one line each (a
  // line break inside a text is hidden or shown as a blank). 0, or -1 when there is no editor
  // or the file cannot be created or written (warning 40001 or 40097).
  int WriteBilingual(int type, const std::string& fileName, int first, int last, int reserved,
                     bool unicode);
  // Writes one kind of text of the rows first to last (row numbers; below 1 from the first,
  // negative or beyond the last to the last) as a plain file: code-page bytes, or UTF-16LE
  // after the byte-order mark FF FE (Korean texts converted from 949, all others from 932).
  // The source kind's sentences are joined with the blanks that ASCII sentence ends need;
  // kind 0x8000 takes each row's own side. 0, or -2000 when the file cannot be created or
  // written (warning 40220 or 40230).
  int WriteText(const std::string& fileName, int kind, int first, int last, bool unicode);
  // The whole text of one kind as WriteText joins it, in the editor's code page of the kind.
  std::string JoinedText(int kind);
  int CountSentences(const char* text, int length);
  // How the open document's file held its text. The writers' code-page output (`unicode`
  // false) follows a UTF-8 file: UTF-8, with its byte-order mark when the file had one, so that
  // a file opened and saved unedited comes back as it was; `forms` are the Unicode forms the
  // file used, written again by every writer of Unicode. `sourceCodePage` is the code page a
  // Unicode plain text was read into (0: its source kind's own); a Korean text read in a
  // Japanese mode is written from code page 949 again. Reset sets code-page bytes again.
  void SetFileEncoding(FileEncoding encoding, const UnicodeForms& forms = UnicodeForms(),
                       unsigned sourceCodePage = 0) {
    fileEncoding_ = encoding;
    fileForms_ = forms;
    sourceCodePage_ = sourceCodePage;
  }
  FileEncoding GetFileEncoding() const { return fileEncoding_; }

  // Scanner seam for tests: the depth of the scanner's start-condition stack.
  void SetScannerStackDepth(int depth) { stackDepth_ = depth; }

 private:
  int Prologue(int position, bool plainJapanese);
  // Adds a Korean sentence (a piece of the text without its blanks) after the row: 1, or the
  // store's negative code.
  int AddKoreanSentence(int afterRow, const std::string& text);
  void Epilogue();
  void PlaceCaret(int row, int kind);
  // The pieces WriteText writes for the rows first to last, each with the kind of its text.
  void ForEachTextPiece(int kind, int first, int last,
                        const std::function<void(std::string_view, int)>& piece);

  CSentenceStore* store_ = nullptr;
  int number_ = 0;
  std::string workPath_;
  std::string workFolder_;
  std::int16_t format_ = kDocFormatUnknown;
  FileEncoding fileEncoding_ = FileEncoding::kCodePage;
  UnicodeForms fileForms_;
  unsigned sourceCodePage_ = 0;
  int stackDepth_ = 100;
  bool lastReadWhole_ = true;
};

}  // namespace tav::doc
