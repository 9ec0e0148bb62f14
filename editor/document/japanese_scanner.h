// The Japanese sentence scanner: cuts a Shift_JIS text (possibly mixed with ASCII) into tokens
// and tells, token by token, where sentences end; and the list-head scanner it uses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tav::doc {

// Token codes and bits.
enum TokenCode : int {
  kTokEnd = 0,
  kTokLineEnd = 2,
  kTokBlank = 4,
  kTokBlankLine = 6,
  kTokText = 8,
  kTokWord = 16,
  kTokEntity = 64,
  kTokWide = 128,
  kTokIndent = 260,
  kTokListHead = 0x300,
  kTokSentenceEnd = 0x800,
  kTokEndBefore = 0x801,
  kTokEndParagraph = 0x802,
  kTokEndWideBlank = 0x804,
  kTokShortLine = 0x810,
  kTokEndIndent = 0x904,
  kTokForcedEnd = 0x1800,
  kTokAsciiSentence = 0x8000,
};

// Length of the list head the text begins with; 0 when it has none.
int FindListHead(const char* text, int length);

class JapaneseScanner {
 public:
  // `stackDepth` bounds the start-condition stack; `onMessage` shows the scanner's messages
  // (Shift_JIS), such as the one for JIS-encoded input.
  explicit JapaneseScanner(std::function<void(const std::string&)> onMessage = {},
                           int stackDepth = 100);

  void Start(const char* text, int length, bool lineSwitch);
  // The code of the next token; 0 at the end of the input (or on an error, after which the
  // rest of the text is left unscanned).
  int Next();
  int TokenStart() const { return tokenStart_; }
  int TokenLength() const { return tokenLength_; }
  int SubKind() const { return subKind_; }
  // True when the scan ended early (JIS input or a scanner error).
  bool Aborted() const { return aborted_; }

 private:
  int Scan();
  int Condition0();
  int Condition1();
  int Condition3();
  int Condition4();
  int Condition2();
  // The steps of Condition2: each Scan step gives the token's code when its rule decides, each
  // Consider step offers its candidates for the longest match.
  struct Candidate;
  // The scan position as the steps read it: the text, its length, the position, the byte there
  // and the double-byte code there (0 if none).
  struct Here {
    const unsigned char* t;
    int n;
    int i;
    unsigned char c;
    unsigned w;
  };
  Here At() const;
  std::optional<int> ScanRestOfLineOrBlanks();
  std::optional<int> ScanEscapes();
  void ConsiderAsciiTokens(Candidate* best);
  std::optional<int> ScanListHead(Candidate* best);
  std::optional<int> ScanSentenceEnd(int longest);
  void ConsiderWordsAndCharacters(Candidate* best);
  int LineEnds(int length);
  bool Push(int condition);
  void Leave(int condition);
  void ClearCounters();
  bool ContentPending() const { return nonBlank_ > 0; }
  bool IsAsciiSentence() const;
  int Return(int code, int length, int sub = 0);
  int MeasureIndent(int at, int length) const;
  bool AtLineStart() const;

  // Answers about the run of bytes that holds a position, remembered so that a long run is
  // looked through once rather than again for every token in it. The text does not change
  // during a scan, and every position in a run has the same answers.
  struct NonBlankRun {  // a run of non-blank ASCII bytes
    int from = 0, end = 0;
    int lastDoubleQuote = -1, lastSingleQuote = -1, lastClose = -1;  // -1: none in the run
  };
  // The end of the run of ASCII bytes from `at`.
  int AsciiRunEnd(int at);
  const NonBlankRun& NonBlankRunAt(int at);
  // The end of the longest escaped-bracket token "\[ ... \]" ("\{ ... \}" when `curly`)
  // that starts at `at`, on its line; -1 when there is none.
  int EscapedBracketEnd(int at, bool curly);

  std::function<void(const std::string&)> onMessage_;
  int stackDepth_;
  std::vector<int> stack_;
  const unsigned char* text_ = nullptr;
  int length_ = 0;
  int pos_ = 0;
  bool lineSwitch_ = false;
  bool done_ = true;
  bool aborted_ = false;
  int tokenStart_ = 0, tokenLength_ = 0, subKind_ = 0;
  // Line statistics.
  int contentBytes_ = 0, blankBytes_ = 0, doubleBytes_ = 0, nonBlank_ = 0, listHeads_ = 0;
  int indent_ = 0, previousIndent_ = 0;
  double lineCount_ = 10, lineSum_ = 700, lineAverage_ = 70.0;
  double paraCount_ = 5, paraSum_ = 100, paraAverage_ = 20.0;
  int lastBreak_ = 0;
  bool endReported_ = false;
  // [asciiFrom_, asciiEnd_) holds ASCII bytes only, and asciiEnd_ is none or the end.
  int asciiFrom_ = 0, asciiEnd_ = 0;
  NonBlankRun nonBlankRun_;
  // The last escaped-bracket look-up: from where, to the end of its line, and the last
  // backslash of a "\]" and of a "\}" found there (-1: none).
  int bracketFrom_ = 0, bracketLineEnd_ = 0, lastSquare_ = -1, lastCurly_ = -1;
};

}  // namespace tav::doc
