// Cuts a Shift_JIS text into the tokens of Japanese sentences.
#include "editor/document/japanese_scanner.h"

#include <cstring>
#include <optional>

#include "editor/document/char_class.h"
#include "platform/codepage.h"

namespace tav::doc {
namespace {

using U = const unsigned char*;

bool IsCrLf(unsigned char b) { return b == '\r' || b == '\n'; }
bool IsAscii(unsigned char b) { return b >= 0x20 && b <= 0x7F; }
bool IsNonBlankAscii(unsigned char b) { return b >= 0x21 && b <= 0x7E; }
bool IsAlpha(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsAlnum(unsigned char b) { return IsAlpha(b) || IsDigit(b); }
bool IsLower(unsigned char b) { return b >= 'a' && b <= 'z'; }
bool IsSpaceTab(unsigned char b) { return b == ' ' || b == '\t'; }

unsigned Wide(U t, int i, int n) {
  if (i + 1 >= n || !IsSjisLeadByte(t[i])) return 0;
  return (t[i] << 8) | t[i + 1];
}
bool IsWideSpace(unsigned c) { return c == 0x8140; }
bool IsWideEndMark(unsigned c) {
  return c == 0x8142 || c == 0x8144 || c == 0x8149 || c == 0x8148 || c == 0x8146 || c == 0x8147 ||
         c == 0x8162;
}
bool IsWideClosing(unsigned c) {
  return c == 0x816A || c == 0x816C || c == 0x816E || c == 0x8170 || c == 0x8172 || c == 0x8174 ||
         c == 0x8178 || c == 0x817A;
}
bool IsWideAlnum(unsigned c) {
  return (c >= 0x824F && c <= 0x8258) || (c >= 0x8260 && c <= 0x8279) || (c >= 0x8281 && c <= 0x829A);
}
bool IsKanaKanji(unsigned c) {
  return (c >= 0x829F && c <= 0x82F1) || (c >= 0x8340 && c <= 0x8396) || c == 0x815B ||
         (c >= 0x8152 && c <= 0x815A) || (c >= 0x889F && c <= 0x9FFC) || (c >= 0xE040 && c <= 0xEAA4);
}
bool IsWideBullet(unsigned c) {
  return c == 0x8145 || (c >= 0x819B && c <= 0x81A6) || c == 0x81A6 || c == 0x8196 || c == 0x8197;
}
bool IsWideSymbol(unsigned c) {
  const unsigned lead = c >> 8;
  return lead == 0x81 || lead == 0x82 || lead == 0x83 || lead == 0x84 || lead == 0x87;
}

// Length of a run of bytes satisfying `pred` from i.
template <typename P>
int Run(U t, int i, int n, P pred) {
  int j = i;
  while (j < n && pred(t[j])) ++j;
  return j - i;
}

int MatchNumber(U t, int i, int n) {
  int j = i;
  if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
  const int d = Run(t, j, n, IsDigit);
  if (d == 0) return 0;
  j += d;
  while (j + 1 < n && (t[j] == ',' || t[j] == '.' || t[j] == '-') && IsDigit(t[j + 1]))
    j += 1 + Run(t, j + 1, n, IsDigit);
  return j - i;
}

int MatchTime(U t, int i, int n) {
  int j = i + Run(t, i, n, IsDigit);
  if (j == i) return 0;
  int groups = 0;
  for (;;) {
    int c = 0;
    if (j < n && t[j] == ':') c = 1;
    else if (Wide(t, j, n) == 0x8146) c = 2;
    if (c == 0) break;
    const int d = Run(t, j + c, n, IsDigit);
    if (d == 0) break;
    j += c + d;
    ++groups;
  }
  return groups > 0 ? j - i : 0;
}

bool IsWordChar(unsigned char b) { return IsAlnum(b) || b == '_' || b == '-' || b == '~' || b == '%'; }
bool IsInnerSep(unsigned char b) { return b == '.' || b == ':' || b == '/' || b == '@' || b == '?' || b == '=' || b == '&' || b == '#'; }

int MatchCompoundWord(U t, int i, int n) {
  int j = i + Run(t, i, n, IsWordChar);
  if (j == i) return 0;
  int best = 0;
  for (;;) {
    const int s = Run(t, j, n, IsInnerSep);
    if (s == 0) break;
    const int w = Run(t, j + s, n, IsWordChar);
    if (w == 0) break;
    j += s + w;
    best = j - i;
  }
  return best;
}

// A drive letter, its colon and a path (C:\Program, d:/data/a.txt): one word, never a
// sentence end at the colon.
int MatchDrivePath(U t, int i, int n) {
  if (i + 2 >= n || !IsAlpha(t[i]) || t[i + 1] != ':' || (t[i + 2] != '\\' && t[i + 2] != '/')) return 0;
  if (i > 0 && IsAlnum(t[i - 1])) return 0;
  int j = i + 2;
  j += Run(t, j, n, [](unsigned char b) { return IsWordChar(b) || b == '\\' || b == '/' || b == '.'; });
  while (j > i + 3 && t[j - 1] == '.') --j;  // a full stop after the path ends the sentence
  return j - i;
}

int MatchHyphenated(U t, int i, int n) {
  int j = i + Run(t, i, n, IsAlpha);
  if (j == i) return 0;
  int best = 0;
  while (j + 1 < n && t[j] == '-' && IsAlpha(t[j + 1])) {
    j += 1 + Run(t, j + 1, n, IsAlpha);
    best = j - i;
  }
  return best;
}

int MatchWord(U t, int i, int n) {
  int j = i + Run(t, i, n, IsAlpha);
  if (j == i) return 0;
  while (j + 1 < n && t[j] == '\'' && IsAlpha(t[j + 1])) j += 1 + Run(t, j + 1, n, IsAlpha);
  return j - i;
}

}  // namespace

int FindListHead(const char* text, int length) {
  const auto* t = reinterpret_cast<U>(text);
  const int n = length;
  int i = 0;
  while (i < n && IsSpaceTab(t[i])) ++i;
  while (Wide(t, i, n) == 0x8140) i += 2;
  int best = 0;
  bool noHead = false;
  auto consider = [&](int len, bool head) {
    if (len > best) {
      best = len;
      noHead = !head;
    }
  };
  // digits or a letter, a full stop, optional digits, a blank
  {
    int j = i + Run(t, i, n, IsDigit);
    if (j == i && i < n && IsAlpha(t[i])) j = i + 1;
    if (j > i && j < n && t[j] == '.') {
      int k = j + 1 + Run(t, j + 1, n, IsDigit);
      if (k < n && IsSpaceTab(t[k])) consider(k + 1 - i, true);
    }
  }
  // optional number sign, digits or a letter, a colon
  {
    int j = i;
    if (j < n && t[j] == '#') ++j;
    int k = j + Run(t, j, n, IsDigit);
    if (k == j && j < n && IsAlpha(t[j])) k = j + 1;
    if (k > j && k < n && t[k] == ':') consider(k + 1 - i, true);
  }
  // digits or letters with a closing bracket, optionally opened
  {
    int j = i;
    if (j < n && (t[j] == '(' || t[j] == '[' || t[j] == '{')) ++j;
    const int k = j + Run(t, j, n, IsAlnum);
    if (k > j && k < n && (t[k] == ')' || t[k] == ']' || t[k] == '}')) consider(k + 1 - i, true);
  }
  // bullet bytes
  {
    const int b = Run(t, i, n, [](unsigned char c) { return c == '#' || c == '&' || c == '-'; });
    if (b >= 4) consider(b, false);
    else if (b >= 1) {
      int k = i + b;
      if (k < n && (t[k] == ')' || t[k] == ']' || t[k] == '}')) ++k;
      consider(k - i, true);
    }
  }
  // entity
  if (i < n && t[i] == '&') {
    const int k = i + 1 + Run(t, i + 1, n, [](unsigned char c) { return IsAlnum(c) || c == '#'; });
    if (k > i + 1 && k < n && t[k] == ';') consider(k + 1 - i, false);
  }
  const unsigned c = Wide(t, i, n);
  if (IsWideAlnum(c)) {
    const unsigned d = Wide(t, i + 2, n);
    if (d == 0x8144) consider(4, true);
    else if (i + 2 < n && t[i + 2] == '.') consider(3, true);
    // a full-width number with a full stop inside is no head
    if ((d == 0x8144 || (i + 2 < n && t[i + 2] == '.'))) {
      const int after = i + (d == 0x8144 ? 4 : 3);
      if (IsWideAlnum(Wide(t, after, n))) consider(after + 2 - i, false);
    }
  }
  if (IsWideBullet(c)) consider(2, true);
  if (c >= 0x8740 && c <= 0x8753) consider(2, true);
  if (c == 0x8169) {
    for (int j = i + 2; j + 1 < n && !IsCrLf(t[j]);) {
      const unsigned w = Wide(t, j, n);
      if (w == 0x816A) {
        consider(j + 2 - i, true);
        break;
      }
      j += w ? 2 : 1;
    }
  }
  if (i + 3 < n && t[i] == '(' && Wide(t, i + 1, n) && t[i + 3] == ')') consider(4, true);
  if (best == 0 || noHead) return 0;
  return best + i;
}

JapaneseScanner::JapaneseScanner(std::function<void(const std::string&)> onMessage, int stackDepth)
    : onMessage_(std::move(onMessage)), stackDepth_(stackDepth) {}

void JapaneseScanner::Start(const char* text, int length, bool lineSwitch) {
  text_ = reinterpret_cast<U>(text);
  length_ = length;
  pos_ = 0;
  lineSwitch_ = lineSwitch;
  done_ = false;
  aborted_ = false;
  stack_.assign(1, 0);
  contentBytes_ = blankBytes_ = doubleBytes_ = nonBlank_ = listHeads_ = 0;
  indent_ = previousIndent_ = 0;
  lineCount_ = 10, lineSum_ = 700, lineAverage_ = 70.0;
  paraCount_ = 5, paraSum_ = 100, paraAverage_ = 20.0;
  lastBreak_ = 0;
  endReported_ = false;
  asciiFrom_ = asciiEnd_ = 0;
  nonBlankRun_ = NonBlankRun{};
  bracketFrom_ = bracketLineEnd_ = 0;
  lastSquare_ = lastCurly_ = -1;
}

int JapaneseScanner::AsciiRunEnd(int at) {
  if (at < asciiFrom_ || at >= asciiEnd_) {
    asciiFrom_ = at;
    asciiEnd_ = at + Run(text_, at, length_, IsAscii);
  }
  return asciiEnd_;
}

const JapaneseScanner::NonBlankRun& JapaneseScanner::NonBlankRunAt(int at) {
  NonBlankRun& r = nonBlankRun_;
  if (at >= r.from && at < r.end) return r;
  r = NonBlankRun{at, at};
  for (; r.end < length_ && IsNonBlankAscii(text_[r.end]); ++r.end) {
    const unsigned char b = text_[r.end];
    if (b == '"') r.lastDoubleQuote = r.end;
    if (b == '\'') r.lastSingleQuote = r.end;
    if (b == ')' || b == ']' || b == '}') r.lastClose = r.end;
  }
  return r;
}

int JapaneseScanner::EscapedBracketEnd(int at, bool curly) {
  if (at < bracketFrom_ || at >= bracketLineEnd_) {
    bracketFrom_ = at;
    lastSquare_ = lastCurly_ = -1;
    int j = at;
    for (; j < length_ && !IsCrLf(text_[j]); ++j) {
      if (text_[j] != '\\' || j + 1 >= length_) continue;
      if (text_[j + 1] == ']') lastSquare_ = j;
      if (text_[j + 1] == '}') lastCurly_ = j;
    }
    bracketLineEnd_ = j;
  }
  const int last = curly ? lastCurly_ : lastSquare_;
  return last >= at + 2 ? last + 2 : -1;
}

bool JapaneseScanner::Push(int condition) {
  if (static_cast<int>(stack_.size()) >= stackDepth_) {
    // A full condition stack ends this scan; the rest of the text stays unscanned.
    if (onMessage_) onMessage_(plat::Utf8ToSjis("字句解析条件用スタックオーバーフロー\n"));
    aborted_ = true;
    done_ = true;
    return false;
  }
  stack_.push_back(condition);
  return true;
}

void JapaneseScanner::Leave(int condition) {
  while (!stack_.empty() && stack_.back() != condition) stack_.pop_back();
  if (!stack_.empty()) stack_.pop_back();
  if (stack_.empty()) stack_.push_back(0);
}

void JapaneseScanner::ClearCounters() { doubleBytes_ = nonBlank_ = listHeads_ = 0; }

bool JapaneseScanner::IsAsciiSentence() const {
  if (doubleBytes_ > 0) return false;
  if (listHeads_ > 0 && nonBlank_ <= listHeads_) return false;
  return true;
}

bool JapaneseScanner::AtLineStart() const { return pos_ == 0 || IsCrLf(text_[pos_ - 1]); }

int JapaneseScanner::MeasureIndent(int at, int length) const {
  int n = 0;
  for (int i = at; i < at + length; ++i) {
    if (text_[i] == ' ') n += 1;
    else if (text_[i] == '\t') n += 8;
  }
  return n;
}

int JapaneseScanner::Return(int code, int length, int sub) {
  tokenStart_ = pos_;
  tokenLength_ = length;
  subKind_ = sub;
  pos_ += length;
  if (length > 0) {
    const bool blank = (code & 0xFF & 6) != 0 && (code & 0xFF) != kTokEntity;
    if (code == kTokEntity) {
    } else if (blank) {
      blankBytes_ += length;
    } else {
      contentBytes_ += length;
      ++nonBlank_;
    }
    if (code == kTokWide) doubleBytes_ += length;
    if (code & 0x300) ++listHeads_;
  }
  return code;
}

int JapaneseScanner::Next() {
  tokenStart_ = tokenLength_ = subKind_ = 0;
  if (done_) return kTokEnd;
  for (int guard = 0; guard < 16; ++guard) {
    const int code = Scan();
    if (code >= 0) {
      if (code == kTokEnd) done_ = true;
      return code;
    }
  }
  done_ = true;
  aborted_ = true;
  return kTokEnd;
}

// One step: a token code, or -1 when only the condition changed.
int JapaneseScanner::Scan() {
  if (pos_ >= length_) {
    if (ContentPending()) {
      const int code = kTokSentenceEnd | (IsAsciiSentence() ? 0x8000 : 0);
      ClearCounters();
      tokenStart_ = pos_;
      return code;
    }
    return kTokEnd;
  }
  if (text_[pos_] == 0x1B && pos_ + 2 < length_) {
    const unsigned char a = text_[pos_ + 1], b = text_[pos_ + 2];
    if ((a == '$' && (b == '@' || b == 'B')) || (a == '(' && (b == 'B' || b == 'H' || b == 'J'))) {
      if (onMessage_) onMessage_(plat::Utf8ToSjis("入力ファイルはJISコードでエンコードされています。"));
      aborted_ = true;
      return kTokEnd;
    }
  }
  if (aborted_) return kTokEnd;
  switch (stack_.back()) {
    case 0: return Condition0();
    case 1: return Condition1();
    case 3: return Condition3();
    case 4: return Condition4();
    default: return Condition2();
  }
}

int JapaneseScanner::Condition0() {
  if (!AtLineStart()) {
    if (!Push(2)) return kTokEnd;
    return -1;
  }
  // A line that holds a tab between non-blank text starts a new sentence.
  int end = pos_;
  while (end < length_ && !IsCrLf(text_[end])) ++end;
  bool tabLine = false;
  int first = pos_;
  while (first < end && IsSpaceTab(text_[first])) ++first;
  for (int i = first; i < end; ++i) {
    if (text_[i] != '\t') continue;
    int j = i;
    while (j < end && IsSpaceTab(text_[j])) ++j;
    if (j < end) tabLine = true;
    break;
  }
  if (!Push(1)) return kTokEnd;
  if (tabLine) return Return(kTokSentenceEnd, 0);
  return -1;
}

int JapaneseScanner::Condition1() {
  const U t = text_;
  const int n = length_;
  int i = pos_;
  int blanks = 0;
  while (i < n) {
    if (IsSpaceTab(t[i])) { ++i; ++blanks; continue; }
    if (IsWideSpace(Wide(t, i, n))) { i += 2; ++blanks; continue; }
    break;
  }
  if (i < n && IsCrLf(t[i])) {
    const int le = (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n') ? 2 : 1;
    ClearCounters();
    contentBytes_ = blankBytes_ = 0;
    Leave(1);
    return Return(kTokBlankLine, i + le - pos_);
  }
  // A whole line of ASCII (no tab) that ends with a line end.
  {
    int j = pos_;
    while (j < n && IsAscii(t[j])) ++j;
    if (j > pos_ && j < n && IsCrLf(t[j])) {
      Leave(1);
      if (!Push(2)) return kTokEnd;
      ClearCounters();
      lastBreak_ = 256;
      return Return(kTokEndBefore, 0);
    }
  }
  previousIndent_ = indent_;
  if (i > pos_) {
    indent_ = MeasureIndent(pos_, i - pos_);
    Leave(1);
    if (!Push(3)) return kTokEnd;
    lastBreak_ = 260;
    if (listHeads_ == 0 && indent_ != previousIndent_) {
      ClearCounters();
      return Return(kTokEndIndent, i - pos_);
    }
    return Return(kTokIndent, i - pos_);
  }
  indent_ = 0;
  Leave(1);
  if (!Push(3)) return kTokEnd;
  if (listHeads_ == 0 && previousIndent_ != 0) {
    ClearCounters();
    lastBreak_ = 256;
    return Return(kTokEndBefore, 0);
  }
  return -1;
}

int JapaneseScanner::Condition3() {
  const U t = text_;
  const int n = length_;
  int j = pos_;
  if (j < n && IsAlpha(t[j])) ++j;
  j += Run(t, j, n, IsDigit);
  if (j > pos_) {
    const int k = j + Run(t, j, n, IsSpaceTab);
    if (k < n && IsCrLf(t[k])) {
      Leave(3);
      if (!Push(2)) return kTokEnd;
      lastBreak_ = 256;
      return Return(kTokShortLine, j - pos_);
    }
  }
  Leave(3);
  if (!Push(4)) return kTokEnd;
  return -1;
}

int JapaneseScanner::Condition4() {
  int end = pos_;
  while (end < length_ && !IsCrLf(text_[end])) ++end;
  Leave(4);
  if (!Push(2)) return kTokEnd;
  if (end == pos_) return -1;
  const int head = FindListHead(reinterpret_cast<const char*>(text_ + pos_), end - pos_);
  if (head > 0) {
    ClearCounters();
    lastBreak_ = 256;
    indent_ = MeasureIndent(pos_, 0);
    const bool letters = [&] {
      int letters = 0, others = 0;
      for (int i = pos_; i < pos_ + head; ++i) {
        if (text_[i] >= 0x80) return false;
        (IsAlpha(text_[i]) ? letters : others) += 1;
      }
      return 2 * letters >= others;
    }();
    return Return(letters ? 0x8300 : kTokListHead, head);
  }
  return -1;
}

int JapaneseScanner::LineEnds(int length) {
  int lf = 0, cr = 0;
  for (int i = pos_; i < pos_ + length; ++i) (text_[i] == '\n' ? lf : cr) += 1;
  const int ends = lf > cr ? lf : cr;
  int code = kTokBlankLine;
  if (ContentPending()) {
    code = (lineSwitch_ || ends > 1) ? kTokEndParagraph : kTokLineEnd;
    if (IsAsciiSentence()) code |= 0x8800;
  }
  const double a = contentBytes_, b = blankBytes_;
  if ((lastBreak_ == 256 || lastBreak_ == 260) && !(code & 0x8000)) {
    if (a < 0.5 * lineAverage_ || a < paraAverage_ + 6.0 || (b >= 8 && a + 2 * b < lineAverage_)) {
      paraCount_ += 1, paraSum_ += a, paraAverage_ = paraSum_ / paraCount_;
      code |= kTokSentenceEnd;
    }
  }
  if (!(code & 0x8000)) lineCount_ += 1, lineSum_ += a, lineAverage_ = lineSum_ / lineCount_;
  const int result = Return(code, length);
  if (code & kTokSentenceEnd) {
    ClearCounters();
    lastBreak_ = 256;
  }
  contentBytes_ = blankBytes_ = 0;
  stack_.assign(1, 0);
  return result;
}

// The longest of the tokens the rules offer at a position; of equal lengths the first offered.
struct JapaneseScanner::Candidate {
  int match = 0;
  int code = kTokText;
  int token = 0;
  void Consider(int length, int tokenCode, int tokenLength) {
    if (length > match) match = length, code = tokenCode, token = tokenLength;
  }
};

// Inside a line: the rules that take their token at once come first, then the longest of the
// others, with the sentence ends and list heads that decide as soon as they are found.
int JapaneseScanner::Condition2() {
  if (const std::optional<int> code = ScanRestOfLineOrBlanks()) return *code;
  if (const std::optional<int> code = ScanEscapes()) return *code;
  Candidate best;
  ConsiderAsciiTokens(&best);
  if (const std::optional<int> code = ScanListHead(&best)) return *code;
  if (const std::optional<int> code = ScanSentenceEnd(best.match)) return *code;
  ConsiderWordsAndCharacters(&best);
  return Return(best.code, best.token);
}

// A run of ASCII bytes up to a line end, line ends, and runs of blanks.
std::optional<int> JapaneseScanner::ScanRestOfLineOrBlanks() {
  const U t = text_;
  const int n = length_;
  const int i = pos_;
  const unsigned char c = t[i];
  const unsigned w = Wide(t, i, n);
  {
    const int r = AsciiRunEnd(i) - i;
    if (r > 0 && i + r < n && IsCrLf(t[i + r])) {
      // Let the longer special rules below never beat a whole rest of line.
      return Return(kTokText, r);
    }
  }
  if (IsCrLf(c)) return LineEnds(Run(t, i, n, IsCrLf));
  if (c == '\t' || (c == ' ' && Run(t, i, n, [](unsigned char b) { return b == ' '; }) >= 4) ||
      (IsWideSpace(w) && IsWideSpace(Wide(t, i + 2, n)))) {
    int len;
    if (c == '\t') len = Run(t, i, n, [](unsigned char b) { return b == '\t'; });
    else if (c == ' ') len = Run(t, i, n, [](unsigned char b) { return b == ' '; });
    else { len = 0; while (IsWideSpace(Wide(t, i + len, n))) len += 2; }
    if (!ContentPending()) return Return(kTokBlank, len);
    const int code = kTokEndWideBlank | (IsAsciiSentence() ? 0x8800 : 0);
    ClearCounters();
    lastBreak_ = 4;
    stack_.assign(1, 0);
    return Return(code, len);
  }
  if (c == ' ') return Return(kTokBlank, 1);
  if (IsWideSpace(w)) return Return(kTokBlank, 2);
  return std::nullopt;
}

// The forced sentence end "\|" and the escaped brackets "\[ ... \]" and "\{ ... \}".
std::optional<int> JapaneseScanner::ScanEscapes() {
  const U t = text_;
  const int n = length_;
  const int i = pos_;
  const unsigned char c = t[i];
  if (c == '\\' && i + 1 < n && t[i + 1] == '|') {
    const bool lineStart = AtLineStart();
    const int code = kTokForcedEnd | (!lineStart && IsAsciiSentence() ? 0x8000 : 0);
    const int result = Return(code, 2);
    ClearCounters();
    lastBreak_ = 2048;
    stack_.assign(1, 0);
    return result;
  }
  if (c == '\\' && i + 1 < n && (t[i + 1] == '[' || t[i + 1] == '{')) {
    const int end = EscapedBracketEnd(i, t[i + 1] == '{');
    if (end > 0) return Return(kTokText, end - i);
  }
  return std::nullopt;
}

// Entities, abbreviations, quoted and bracketed runs, the marks that do not end a sentence
// and runs of full-width letters and digits.
void JapaneseScanner::ConsiderAsciiTokens(Candidate* best) {
  const U t = text_;
  const int n = length_;
  const int i = pos_;
  const unsigned char c = t[i];
  const unsigned w = Wide(t, i, n);
  auto consider = [best](int match, int code, int token) { best->Consider(match, code, token); };
  if (c == '&') {
    const int k = i + 1 + Run(t, i + 1, n, [](unsigned char b) { return IsAlnum(b) || b == '#'; });
    if (k > i + 1 && k < n && t[k] == ';') consider(k + 1 - i, kTokEntity, k + 1 - i);
  }
  if ((c == 'N' || c == 'n') && i + 4 < n && t[i + 1] == 'o' && t[i + 2] == '.' &&
      IsSpaceTab(t[i + 3]) && (IsAlnum(t[i + 4]) || t[i + 4] == '-'))
    consider(5, kTokWord, 5);
  if (c >= 'A' && c <= 'Z') {
    const int k = i + 1 + Run(t, i + 1, n, IsAlpha);
    if (k > i + 1 && k + 2 < n && t[k] == '.' && IsSpaceTab(t[k + 1]) && IsDigit(t[k + 2]))
      consider(k + 3 - i, kTokWord, k + 3 - i);
  }
  if (c == '"' || c == '\'' || c == '(' || c == '[' || c == '{') {
    // The last matching quote or closing bracket of the run of non-blank ASCII, at least one
    // byte on.
    const NonBlankRun& run = NonBlankRunAt(i);
    const int last = c == '"'    ? run.lastDoubleQuote
                     : c == '\'' ? run.lastSingleQuote
                                 : run.lastClose;
    if (last >= i + 2) consider(last + 1 - i, kTokWord, last - i);
  }
  if (c == '.' && i + 1 < n) {
    if (IsLower(t[i + 1])) consider(2, kTokText, 1);
    else if (t[i + 1] == ' ' && i + 2 < n && IsLower(t[i + 2])) consider(3, kTokText, 2);
    else if (!IsBlankChar(t[i + 1]) && t[i + 1] != '.') consider(2, kTokText, 1);
  }
  if ((c == '!' || c == '?' || c == '"' || c == '\'') && i + 1 < n) {
    if (!IsBlankChar(t[i + 1])) consider(2, kTokText, 1);
    else if (IsSpaceTab(t[i + 1]) && i + 2 < n && IsLower(t[i + 2])) consider(3, kTokText, 2);
  }
  if (c == '.' && i + 4 < n && t[i + 1] == '.' && t[i + 2] == '.' && IsSpaceTab(t[i + 3]) &&
      IsLower(t[i + 4]))
    consider(5, kTokText, 4);
  if (IsWideAlnum(w) || (w == 0x8144 && IsWideAlnum(Wide(t, i + 2, n)))) {
    int j = i;
    for (;;) {
      const unsigned x = Wide(t, j, n);
      if (IsWideAlnum(x)) j += 2;
      else if (x == 0x8144 && IsWideAlnum(Wide(t, j + 2, n))) j += 2;
      else break;
    }
    consider(j - i, kTokWide, j - i);
  }
}

// A list head ("#" or a bullet) alone on its line: with list heads counted it ends the
// sentence before it, otherwise it is a candidate token.
std::optional<int> JapaneseScanner::ScanListHead(Candidate* best) {
  const U t = text_;
  const int n = length_;
  const int i = pos_;
  const unsigned char c = t[i];
  const unsigned w = Wide(t, i, n);
  if (c == '#' || IsWideBullet(w)) {
    int j = i + (c == '#' ? 1 : 2);
    j += Run(t, j, n, IsSpaceTab);
    if (j < n && IsCrLf(t[j])) {
      if (listHeads_ > 0) {
        ClearCounters();
        lastBreak_ = 256;
        stack_.back() = 4;
        const int code = kTokSentenceEnd | (IsAsciiSentence() ? 0x8000 : 0);
        return Return(code, 0);
      }
      best->Consider(j - i, kTokText, j - i);
    }
  }
  return std::nullopt;
}

// A run of ASCII sentence-end marks, or a full-width one with its closing brackets, longer
// than every candidate so far ends the sentence.
std::optional<int> JapaneseScanner::ScanSentenceEnd(int longest) {
  const U t = text_;
  const int n = length_;
  const int i = pos_;
  const unsigned w = Wide(t, i, n);
  auto endSentence = [this](int length) {
    const int code = kTokSentenceEnd | (IsAsciiSentence() ? 0x8000 : 0);
    const int result = Return(code, length);
    ClearCounters();
    lastBreak_ = 2048;
    stack_.assign(1, 0);
    return result;
  };
  {
    const int r = Run(t, i, n, [](unsigned char b) {
      return b == '.' || b == '!' || b == '?' || b == ':' || b == ';' || b == ')' || b == ']' || b == '|';
    });
    if (r > 0 && r > longest) return endSentence(r);
  }
  if (IsWideEndMark(w)) {
    int j = i + 2;
    for (;;) {
      if (IsWideClosing(Wide(t, j, n))) j += 2;
      else if (j < n && (t[j] == ')' || t[j] == ']' || t[j] == '}')) j += 1;
      else break;
    }
    if (j - i > longest) return endSentence(j - i);
  }
  return std::nullopt;
}

// Compound words, paths, words, numbers, amounts and times, runs of kana and kanji, and last
// a single character.
void JapaneseScanner::ConsiderWordsAndCharacters(Candidate* best) {
  const U t = text_;
  const int n = length_;
  const int i = pos_;
  const unsigned char c = t[i];
  const unsigned w = Wide(t, i, n);
  auto consider = [best](int match, int code, int token) { best->Consider(match, code, token); };
  if (const int m = MatchCompoundWord(t, i, n)) consider(m, kTokText, m);
  if (const int m = MatchDrivePath(t, i, n)) consider(m, kTokText, m);
  if (const int m = MatchHyphenated(t, i, n)) consider(m, kTokWord, m);
  if (const int m = MatchWord(t, i, n)) consider(m, kTokWord, m);
  if (const int m = MatchNumber(t, i, n)) consider(m, kTokWord, m);
  if ((c == '$' || c == '\\') && i + 1 < n) {
    if (const int m = MatchNumber(t, i + 1, n)) consider(m + 1, kTokWord, m + 1);
  }
  if (const int m = MatchTime(t, i, n)) consider(m, kTokWord, m);
  if (IsKanaKanji(w)) {
    int j = i;
    while (IsKanaKanji(Wide(t, j, n))) j += 2;
    consider(j - i, kTokWide, j - i);
  }
  if (w != 0 && IsWideSymbol(w)) consider(2, kTokWide, 2);
  if (c == '\\' && i + 1 < n) consider(2, kTokText, 2);
  if (w != 0) consider(2, kTokText, 2);
  consider(1, kTokText, 1);
}

}  // namespace tav::doc
