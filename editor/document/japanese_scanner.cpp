// Cuts a Shift_JIS text into the tokens of Japanese sentences: state, line starts and line ends.
#include "editor/document/japanese_scanner.h"

#include "editor/document/scanner_bytes.h"
#include "platform/codepage.h"

namespace tav::doc {

using namespace scan;

// done_ starts true, so Next gives kTokEnd until Start has supplied a text.
JapaneseScanner::JapaneseScanner(std::function<void(const std::string&)> onMessage, int stackDepth)
    : onMessage_(std::move(onMessage)), stackDepth_(stackDepth) {}

// Keeps only a pointer to the text, so the caller's bytes must stay in place and unchanged until
// the scan is over.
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
  // The averages start as if ten 70-byte lines and five 20-byte closing lines had been seen, so
  // early lines shift them gently: one 30-byte line gives 730 / 11, about 66.4.
  lineCount_ = 10, lineSum_ = 700, lineAverage_ = 70.0;
  paraCount_ = 5, paraSum_ = 100, paraAverage_ = 20.0;
  lastBreak_ = 0;
  endReported_ = false;
  // The remembered runs hold positions, so they must be dropped here or they would answer for the
  // previous text.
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

// The remembered quote and bracket positions belong to the whole run and may lie before `at`, so a
// caller has to compare them with its own position.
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

// The opening bracket is not checked here. For "\[x\]" at 0 the last closing backslash is at 3, so
// the result is 5; the closer must start at least two bytes on, past the opener.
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

// Also drops whatever was pushed above the condition. If the condition is not found, the stack
// falls back to 0, because Scan reads its top and it must not be empty.
void JapaneseScanner::Leave(int condition) {
  while (!stack_.empty() && stack_.back() != condition) stack_.pop_back();
  if (!stack_.empty()) stack_.pop_back();
  if (stack_.empty()) stack_.push_back(0);
}

// These counters describe the sentence and can run over several lines; contentBytes_ and
// blankBytes_ describe the line and are reset separately.
void JapaneseScanner::ClearCounters() { doubleBytes_ = nonBlank_ = listHeads_ = 0; }

bool JapaneseScanner::IsAsciiSentence() const {
  if (doubleBytes_ > 0) return false;
  // List heads are counted in nonBlank_ too, so a sentence made of nothing but list heads does not
  // count as ASCII.
  if (listHeads_ > 0 && nonBlank_ <= listHeads_) return false;
  return true;
}

bool JapaneseScanner::AtLineStart() const { return pos_ == 0 || IsCrLf(text_[pos_ - 1]); }

// A space counts 1 and a tab 8, so a tab and two spaces give 10. Double-byte blanks add nothing.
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
    // An entity moves the position but counts as neither content nor blank, so it cannot make a
    // sentence pending by itself.
    if (code == kTokEntity) {
    } else if (blank) {
      blankBytes_ += length;
    } else {
      contentBytes_ += length;
      ++nonBlank_;
    }
    if (code == kTokWide) doubleBytes_ += length;
    // Indent tokens carry bit 0x100 and are counted here as well, which is what keeps Condition1
    // from splitting a sentence at a later change of indent.
    if (code & 0x300) ++listHeads_;
  }
  return code;
}

int JapaneseScanner::Next() {
  tokenStart_ = tokenLength_ = subKind_ = 0;
  if (done_) return kTokEnd;
  // Steps that only change the condition consume nothing, so the bound stops a scan that would
  // circle without producing a token.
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
    // The closing token has no length. Clearing the counters makes the following call fall through
    // to kTokEnd.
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
    // The first tab after the leading blanks settles it: either text follows its blank run, or the
    // rest of the line is blank.
    break;
  }
  // Pushed before the empty token is returned, so the next call goes on in condition 1 instead of
  // reporting the same tab line again.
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
    // A sentence that began with an indent already has listHeads_ at 1, so its later lines may be
    // indented differently without ending it.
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

// Takes a line holding just an optional letter and digits as a sentence of its own: "A12" followed
// by blanks and a line end gives a token of length 3, without the blanks.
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
      // "(a)" has one letter and two others, 2 >= 2, and gets the ASCII code 0x8300; "(1)" has no
      // letter and gets kTokListHead.
      return 2 * letters >= others;
    }();
    return Return(letters ? 0x8300 : kTokListHead, head);
  }
  return -1;
}

int JapaneseScanner::LineEnds(int length) {
  int lf = 0, cr = 0;
  for (int i = pos_; i < pos_ + length; ++i) (text_[i] == '\n' ? lf : cr) += 1;
  // Taking the larger count makes CR LF one line end, and two CR LF pairs two.
  const int ends = lf > cr ? lf : cr;
  int code = kTokBlankLine;
  if (ContentPending()) {
    code = (lineSwitch_ || ends > 1) ? kTokEndParagraph : kTokLineEnd;
    if (IsAsciiSentence()) code |= 0x8800;
  }
  const double a = contentBytes_, b = blankBytes_;
  if ((lastBreak_ == 256 || lastBreak_ == 260) && !(code & 0x8000)) {
    // With the starting averages, a line under 35 content bytes ends the sentence. So does one
    // with 40 content and 10 blank bytes, as 40 + 20 < 70, while 40 with no blanks runs on.
    if (a < 0.5 * lineAverage_ || a < paraAverage_ + 6.0 || (b >= 8 && a + 2 * b < lineAverage_)) {
      paraCount_ += 1, paraSum_ += a, paraAverage_ = paraSum_ / paraCount_;
      code |= kTokSentenceEnd;
    }
  }
  if (!(code & 0x8000)) lineCount_ += 1, lineSum_ += a, lineAverage_ = lineSum_ / lineCount_;
  // Return adds the line end to blankBytes_, so the line's counts are zeroed only afterwards;
  // otherwise it would weigh on the next line.
  const int result = Return(code, length);
  if (code & kTokSentenceEnd) {
    ClearCounters();
    lastBreak_ = 256;
  }
  contentBytes_ = blankBytes_ = 0;
  stack_.assign(1, 0);
  return result;
}

}  // namespace tav::doc
