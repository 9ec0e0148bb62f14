// Finds the list head ("1. ", "a) ", "#", a bullet) a line of Shift_JIS text begins with.
#include "editor/document/japanese_scanner.h"
#include "editor/document/scanner_bytes.h"

namespace tav::doc {

using namespace scan;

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

}  // namespace tav::doc
