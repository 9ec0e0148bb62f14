// Turns a plain text into sentence records with the segmenter of its language.
#include "editor/document/sentence_segmenter.h"

#include "editor/document/char_class.h"
#include "editor/document/japanese_scanner.h"

namespace tav::doc {
namespace {

// Cuts plain text into pieces by two unrelated routes. For Japanese, Run takes tokens from a
// scanner, gathers them until a code marks a boundary, and has Flush turn the group into records.
// For Korean, SplitKoreanText walks the bytes, asks IsKoreanCut about them and hands each piece to
// a callback that may refuse it. Both report offsets into the caller's text and copy none of it.
bool IsBlankToken(const TokenRecord& t) { return (t.code & 0xFF & 6) != 0; }
bool IsAsciiAlpha(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsAsciiAlnum(unsigned char b) { return (b >= '0' && b <= '9') || IsAsciiAlpha(b); }

}  // namespace

int CJapaneseSegmenter::Run(const char* text, int length, bool closing) {
  records_.clear();
  tokens_.clear();
  aborted_ = false;
  if (text == nullptr || length <= 0) return 0;
  JapaneseScanner scanner(onMessage_, stackDepth_);
  scanner.Start(text, length, lineSwitch_);
  auto markAscii = [this](int code) {
    // Marks the newest record, so it must run after Flush has stored the sentence just ended.
    if ((code & 0x8000) && !records_.empty()) records_.back().flags = 0x8000;
  };
  for (;;) {
    const int code = scanner.Next();
    if (code == 0) break;
    const TokenRecord token{scanner.TokenStart(), scanner.TokenLength(), code, scanner.SubKind()};
    auto add = [&] {
      // A token may be empty and serve only as a boundary signal; it is not stored.
      if (token.length > 0) tokens_.push_back(token);
    };
    if (code & 0x800) {
      if (code & 0x1000) {
        Flush();
      } else if (code & 1) {
        Flush();
      } else if (code & 6) {
        Flush();
        add();
      } else {
        add();
        Flush();
      }
      markAscii(code);
    } else if ((code & 0x300) == 0x300) {
      Flush();
      add();
      Flush();
      markAscii(code);
    } else {
      add();
    }
  }
  aborted_ = scanner.Aborted();
  // Without closing, tokens after the last boundary yield no record, and the next Run discards
  // them.
  if (closing) Flush();
  return 0;
}

void CJapaneseSegmenter::Flush() {
  if (tokens_.empty()) return;
  const int n = static_cast<int>(tokens_.size());
  int lead = 0;
  while (lead < n && IsBlankToken(tokens_[lead])) ++lead;
  int trail = n;
  while (trail > lead && IsBlankToken(tokens_[trail - 1])) --trail;
  // A group of blanks alone has lead equal to n, so it comes out as one 0x80 record and the other
  // two ranges are empty.
  auto emit = [this](int from, int to, int flags) {
    if (from >= to) return;
    const int start = tokens_[from].start;
    const int end = tokens_[to - 1].start + tokens_[to - 1].length;
    if (end > start) records_.push_back({start, end - start, flags});
  };
  emit(0, lead, 0x80);
  emit(lead, trail, 0);
  emit(trail, n, 0x80);
  tokens_.clear();
}

namespace {

bool IsKoreanCut(const unsigned char* t, int length, int i) {
  const unsigned char b = t[i];
  const unsigned char before = i > 0 ? t[i - 1] : 0;
  const unsigned char after = i + 1 < length ? t[i + 1] : 0;
  switch (b) {
    case '\n':
      // In a CR LF pair the CR has already made the cut.
      return before != '\r';
    case '\r': case '!': case ';': case '?':
      return true;
    case ':':
      // Not in a URL (http://) nor after the drive letter of a path (C:\Program Files).
      if (before == 'p' && after == '/') return false;
      // Only a single letter counts as a drive: "d:/data" stays whole, while "AB:/x" is cut after
      // the colon.
      if ((after == '\\' || after == '/') && IsAsciiAlpha(before) && (i < 2 || !IsAsciiAlnum(t[i - 2])))
        return false;
      return true;
    case '.':
      // Keeps "3.14" and "a.kr" together; the next test lets only the final dot of "..." cut.
      if (IsAsciiAlnum(before) && IsAsciiAlnum(after)) return false;
      if (after == '.') return false;
      if (before == 'p' && after == '/') return false;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Counts cuts, not pieces: text after the last cut adds a piece but no cut.
int CountKoreanCuts(const char* text, int length) {
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  int cuts = 0;
  for (int i = 0; i < length; ++i)
    if (IsKoreanCut(t, length, i)) ++cuts;
  return cuts;
}

void SplitKoreanText(const char* text, int length,
                     const std::function<bool(int, int, bool, bool)>& add) {
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  int start = 0;
  bool pending = false;
  bool korean = false;
  int i = 0;
  while (i < length) {
    if (!IsKoreanCut(t, length, i)) {
      pending = true;
      if (IsKoreanLeadByte(t[i])) korean = true;
      ++i;
      continue;
    }
    const bool added = add(start, i + 1 - start, korean, false);
    pending = false;
    korean = false;
    if (!added) {
      // A refused piece is dropped except for its cut byte, which begins the next one.
      start = i;
      i += 1;
      continue;
    }
    const int nb = i + 1;
    if (nb < length && t[nb] == ' ' && nb + 2 < length && t[nb + 1] == '\r' && t[nb + 2] == '\n') {
      // The space and CR are skipped and the LF heads the next piece without being tested as a
      // cut. As pending stays false, a text ending here gives no further piece.
      start = nb + 2;
      i = nb + 3;
    } else if (nb < length && t[nb] == '\r' && nb + 1 < length && t[nb + 1] == '\n') {
      start = nb + 1;
      i = nb + 2;
    } else {
      // The byte after a cut is not tested as a cut itself, so in "?!" the "!" begins the next
      // piece. Its Korean and pending marks must therefore be set here.
      start = nb;
      i = nb + 1;
      if (nb < length && IsKoreanLeadByte(t[nb])) korean = true;
      if (nb < length) pending = true;
    }
  }
  // The remainder is passed with both flags true, whatever bytes it holds, and the callback's
  // answer is not used.
  if (pending && start < length) add(start, length - start, true, true);
}

}  // namespace tav::doc
