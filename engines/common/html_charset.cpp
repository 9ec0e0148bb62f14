// Charset declarations of HTML pages and the detection of a page's character code.
#include "engines/common/html_charset.h"

#include "engines/common/text_code_detect.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(const std::string& text, std::size_t pos, const char* word) {
  for (std::size_t k = 0; word[k]; ++k) {
    if (pos + k >= text.size() || Lower(text[pos + k]) != Lower(word[k])) return false;
  }
  return true;
}

}  // namespace

// Scans once and edits in place. With flag 1, charset='euc-kr' has its value start after the
// quote; the text before the closing quote becomes charset='ks_c_5601-1987, and the old closing
// quote stays behind it.
int ChangeCharSet(std::string& text, int flag) {
  const std::string name = flag ? "ks_c_5601-1987" : "x-sjis";
  bool inTag = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (inTag && (c == 'c' || c == 'C') && StartsWithNoCase(text, i, "charset=")) {
      // A quoted value (<meta charset="euc-kr">) keeps its quotes; only what they enclose
      // is the charset.
      std::size_t value = i + 8;
      std::string quote;
      if (value < text.size() && (text[value] == '"' || text[value] == '\'')) {
        quote = text.substr(value, 1);
        ++value;
      }
      if (StartsWithNoCase(text, value, "UTF-")) return 1;
      // A value without its own quote ends at a double quote, which closes a surrounding
      // content="...", or at the end of the tag.
      std::size_t end = text.find_first_of(quote.empty() ? "\">" : quote + ">", value);
      if (end == std::string::npos) end = text.size();
      const std::string declaration = "charset=" + quote + name;
      text.replace(i, end - i, declaration);
      // Steps over the new text, whose length may differ from the old, so that it is not scanned
      // again.
      i += declaration.size();
      continue;
    }
    ++i;
  }
  return 0;
}

bool IsMultiByteUtf8(const std::string& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  bool multi = false;
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    // E0 needs at least A0 and F0 at least 90, as lower second bytes would make overlong forms. ED
    // stops at 9F because ED A0 80 would be the surrogate U+D800, and F4 at 8F because U+10FFFF is
    // the last code point.
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + len > n || s[i + 1] < lo || s[i + 1] > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF) return false;
    multi = true;
    i += len;
  }
  return multi;
}

// The order matters: valid UTF-8 returns before ChangeCharSet can touch the text, and the && keeps
// pages of codes other than EUC-KR from being rewritten.
int DetectHtmlCode(std::string& text, int flag) {
  if (IsMultiByteUtf8(text)) return kTextCodeUtf;
  const int code =
      DetectTextCode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  if (code == kTextCodeEucKr && ChangeCharSet(text, flag) == 1) return kTextCodeUtf;
  return code;
}
