// The Japanese scanner inside a line: its token rules and the longest match among them.
#include <optional>

#include "editor/document/japanese_scanner.h"
#include "editor/document/scanner_bytes.h"

namespace tav::doc {

using namespace scan;

namespace {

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

// The longest of the tokens the rules offer at a position; of equal lengths the first offered.
struct JapaneseScanner::Candidate {
  int match = 0;
  int code = kTokText;
  int token = 0;
  void Consider(int length, int tokenCode, int tokenLength) {
    if (length > match) match = length, code = tokenCode, token = tokenLength;
  }
};

JapaneseScanner::Here JapaneseScanner::At() const {
  return {text_, length_, pos_, text_[pos_], Wide(text_, pos_, length_)};
}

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
  const auto [t, n, i, c, w] = At();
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
  const auto [t, n, i, c, w] = At();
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
  const auto [t, n, i, c, w] = At();
  if (c == '&') {
    const int k = i + 1 + Run(t, i + 1, n, [](unsigned char b) { return IsAlnum(b) || b == '#'; });
    if (k > i + 1 && k < n && t[k] == ';') best->Consider(k + 1 - i, kTokEntity, k + 1 - i);
  }
  if ((c == 'N' || c == 'n') && i + 4 < n && t[i + 1] == 'o' && t[i + 2] == '.' &&
      IsSpaceTab(t[i + 3]) && (IsAlnum(t[i + 4]) || t[i + 4] == '-'))
    best->Consider(5, kTokWord, 5);
  if (c >= 'A' && c <= 'Z') {
    const int k = i + 1 + Run(t, i + 1, n, IsAlpha);
    if (k > i + 1 && k + 2 < n && t[k] == '.' && IsSpaceTab(t[k + 1]) && IsDigit(t[k + 2]))
      best->Consider(k + 3 - i, kTokWord, k + 3 - i);
  }
  if (c == '"' || c == '\'' || c == '(' || c == '[' || c == '{') {
    // The last matching quote or closing bracket of the run of non-blank ASCII, at least one
    // byte on.
    const NonBlankRun& run = NonBlankRunAt(i);
    const int last = c == '"'    ? run.lastDoubleQuote
                     : c == '\'' ? run.lastSingleQuote
                                 : run.lastClose;
    if (last >= i + 2) best->Consider(last + 1 - i, kTokWord, last - i);
  }
  if (c == '.' && i + 1 < n) {
    if (IsLower(t[i + 1])) best->Consider(2, kTokText, 1);
    else if (t[i + 1] == ' ' && i + 2 < n && IsLower(t[i + 2])) best->Consider(3, kTokText, 2);
    else if (!IsBlankChar(t[i + 1]) && t[i + 1] != '.') best->Consider(2, kTokText, 1);
  }
  if ((c == '!' || c == '?' || c == '"' || c == '\'') && i + 1 < n) {
    if (!IsBlankChar(t[i + 1])) best->Consider(2, kTokText, 1);
    else if (IsSpaceTab(t[i + 1]) && i + 2 < n && IsLower(t[i + 2])) best->Consider(3, kTokText, 2);
  }
  if (c == '.' && i + 4 < n && t[i + 1] == '.' && t[i + 2] == '.' && IsSpaceTab(t[i + 3]) &&
      IsLower(t[i + 4]))
    best->Consider(5, kTokText, 4);
  if (IsWideAlnum(w) || (w == 0x8144 && IsWideAlnum(Wide(t, i + 2, n)))) {
    int j = i;
    for (;;) {
      const unsigned x = Wide(t, j, n);
      if (IsWideAlnum(x)) j += 2;
      else if (x == 0x8144 && IsWideAlnum(Wide(t, j + 2, n))) j += 2;
      else break;
    }
    best->Consider(j - i, kTokWide, j - i);
  }
}

// A list head ("#" or a bullet) alone on its line: with list heads counted it ends the
// sentence before it, otherwise it is a candidate token.
std::optional<int> JapaneseScanner::ScanListHead(Candidate* best) {
  const auto [t, n, i, c, w] = At();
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
  const auto [t, n, i, c, w] = At();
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
  const auto [t, n, i, c, w] = At();
  if (const int m = MatchCompoundWord(t, i, n)) best->Consider(m, kTokText, m);
  if (const int m = MatchDrivePath(t, i, n)) best->Consider(m, kTokText, m);
  if (const int m = MatchHyphenated(t, i, n)) best->Consider(m, kTokWord, m);
  if (const int m = MatchWord(t, i, n)) best->Consider(m, kTokWord, m);
  if (const int m = MatchNumber(t, i, n)) best->Consider(m, kTokWord, m);
  if ((c == '$' || c == '\\') && i + 1 < n) {
    if (const int m = MatchNumber(t, i + 1, n)) best->Consider(m + 1, kTokWord, m + 1);
  }
  if (const int m = MatchTime(t, i, n)) best->Consider(m, kTokWord, m);
  if (IsKanaKanji(w)) {
    int j = i;
    while (IsKanaKanji(Wide(t, j, n))) j += 2;
    best->Consider(j - i, kTokWide, j - i);
  }
  if (w != 0 && IsWideSymbol(w)) best->Consider(2, kTokWide, 2);
  if (c == '\\' && i + 1 < n) best->Consider(2, kTokText, 2);
  if (w != 0) best->Consider(2, kTokText, 2);
  best->Consider(1, kTokText, 1);
}

}  // namespace tav::doc
