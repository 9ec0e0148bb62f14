// Code-page conversions through iconv: Shift_JIS, KS X 1001 / UHC, Johab, UTF-8.
#include "platform/codepage.h"
#include "platform/mime_charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace {

const char* IconvName(unsigned codePage) {
  switch (codePage) {
    case kCpShiftJis: return "CP932";
    case kCpKorean: return "CP949";
    case kCpJohab: return "JOHAB";
    case kCpUtf8: return "UTF-8";
    default: return nullptr;
  }
}

// One converter per thread and direction: iconv descriptors are not thread-safe, and opening
// one costs far more than a short conversion. A thread opens a few (two per code page it
// converts), so they are kept in a short list, looked through by name.
iconv_t Converter(const char* to, const char* from) {
  struct Open {
    std::string to, from;
    iconv_t cd;
  };
  struct Cache {
    std::vector<Open> open;
    ~Cache() {
      for (const Open& o : open) iconv_close(o.cd);
    }
  };
  thread_local Cache cache;
  for (const Open& o : cache.open) {
    if (o.to == to && o.from == from) {
      iconv(o.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
      return o.cd;
    }
  }
  iconv_t cd = iconv_open(to, from);
  cache.open.push_back({to, from, cd});
  return cd;
}

char16_t DefaultUnicodeChar(unsigned codePage) {
  if (codePage == kCpShiftJis) return u'\u30FB';
  if (codePage == kCpUtf8) return u'\uFFFD';
  return u'?';
}

bool IsTrailByte(unsigned codePage, unsigned char b) {
  switch (codePage) {
    case kCpShiftJis: return b >= 0x40 && b <= 0xFC && b != 0x7F;
    case kCpKorean: return b >= 0x41 && b <= 0xFE;
    case kCpJohab: return (b >= 0x31 && b <= 0x7E) || (b >= 0x81 && b <= 0xFE);
    default: return false;
  }
}

// Length of the undecodable character at the start of `rest`, so that the conversion can
// substitute it and go on: a lead byte takes its trail with it only when that byte could be one,
// so that an ASCII byte after a stray lead byte is never swallowed.
std::size_t BadCharLength(unsigned codePage, const unsigned char* rest, std::size_t left) {
  if (codePage == kCpUtf8) return 1;
  if (IsLeadByte(codePage, rest[0]) && left >= 2 && IsTrailByte(codePage, rest[1])) return 2;
  return 1;
}

}  // namespace

bool IsLeadByte(unsigned codePage, unsigned char b) {
  switch (codePage) {
    case kCpShiftJis: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case kCpKorean: return b >= 0x81 && b <= 0xFE;
    case kCpJohab: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) ||
                          (b >= 0xE0 && b <= 0xF9);
    default: return false;
  }
}

// Conversions run in chunks. A failing iconv call can cost as much as its whole input (the
// decoders re-run a chunk to find where they stopped), so after a failure the chunk shrinks,
// and it grows again while the text converts cleanly: a text full of unmappable characters
// stays linear.
constexpr std::size_t kMaxChunk = 1 << 16;
constexpr std::size_t kMinChunk = 32;

std::u16string ToUtf16(std::string_view bytes, unsigned codePage, std::size_t* unmapped) {
  std::size_t bad = 0;
  std::u16string out;
  const char* name = IconvName(codePage);
  if (name == nullptr) {
    // An unknown code page: take the bytes as Latin-1, as the safest legible reading.
    for (unsigned char c : bytes) out.push_back(c);
    if (unmapped) *unmapped = 0;
    return out;
  }
  iconv_t cd = Converter("UTF-16LE", name);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t total = bytes.size();
  out.reserve(total + 1);
  std::size_t pos = 0;
  std::size_t chunk = kMaxChunk;
  while (pos < total) {
    // No code page here makes more UTF-16 units than it had bytes.
    std::size_t len = std::min(chunk, total - pos);
    std::size_t outAtPos = out.size();
    out.resize(outAtPos + len + 1);
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(data + pos));
    std::size_t inLeft = len;
    char* outPtr = reinterpret_cast<char*>(out.data() + outAtPos);
    std::size_t outLeft = (len + 1) * sizeof(char16_t);
    std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    std::size_t stop = pos + (len - inLeft);
    if (rc != static_cast<std::size_t>(-1)) {
      out.resize(out.size() - outLeft / sizeof(char16_t));
      pos = stop;
      chunk = std::min(chunk * 2, kMaxChunk);
      continue;
    }
    if (errno == EINVAL && pos + len < total && stop > pos) {
      // A character cut by the chunk's end: it starts the next chunk.
      out.resize(out.size() - outLeft / sizeof(char16_t));
      pos = stop;
      continue;
    }
    // Some decoders stop before the character they cannot decode, others just after it, so
    // the stretch up to the stop is converted again one character at a time, and the first
    // character that does not decode there (or just after) is substituted.
    out.resize(outAtPos);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    chunk = kMinChunk;
    bool substituted = false;
    while (pos < total && (pos < stop || !substituted)) {
      std::size_t charLen = BadCharLength(codePage, data + pos, total - pos);
      if (codePage == kCpUtf8) {
        unsigned char lead = data[pos];
        charLen = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (charLen > total - pos) charLen = total - pos;
      }
      char16_t unit[4];
      auto* one = const_cast<char*>(reinterpret_cast<const char*>(data + pos));
      std::size_t oneLeft = charLen;
      char* unitPtr = reinterpret_cast<char*>(unit);
      std::size_t unitLeft = sizeof unit;
      if (iconv(cd, &one, &oneLeft, &unitPtr, &unitLeft) != static_cast<std::size_t>(-1) &&
          oneLeft == 0) {
        out.append(unit, (sizeof unit - unitLeft) / sizeof(char16_t));
      } else {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        out.push_back(DefaultUnicodeChar(codePage));
        ++bad;
        substituted = true;
        if (codePage == kCpUtf8) charLen = 1;  // each stray byte of a broken sequence counts
      }
      pos += charLen;
    }
  }
  if (unmapped) *unmapped = bad;
  return out;
}

std::string FromUtf16(std::u16string_view text, unsigned codePage, std::size_t* unmapped) {
  std::size_t bad = 0;
  std::string out;
  const char* name = IconvName(codePage);
  if (name == nullptr) {
    for (char16_t c : text) {
      if (c < 0x100) {
        out.push_back(static_cast<char>(c));
      } else {
        out.push_back('?');
        ++bad;
      }
    }
    if (unmapped) *unmapped = bad;
    return out;
  }
  iconv_t cd = Converter(name, "UTF-16LE");
  const std::size_t total = text.size();
  out.reserve(total * 2 + 8);
  std::size_t pos = 0;
  std::size_t chunk = kMaxChunk;
  while (pos < total) {
    std::size_t len = std::min(chunk, total - pos);
    // Keep a surrogate pair in one chunk.
    if (pos + len < total && text[pos + len - 1] >= 0xD800 && text[pos + len - 1] <= 0xDBFF) {
      ++len;
    }
    // At most three bytes a unit (UTF-8); the code pages make at most two.
    std::size_t outAtPos = out.size();
    out.resize(outAtPos + len * 3 + 8);
    auto* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data() + pos));
    std::size_t inLeft = len * sizeof(char16_t);
    char* outPtr = out.data() + outAtPos;
    std::size_t outLeft = out.size() - outAtPos;
    std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - outLeft);
    std::size_t stop = pos + (len - inLeft / sizeof(char16_t));
    pos = stop;
    if (rc != static_cast<std::size_t>(-1)) {
      chunk = std::min(chunk * 2, kMaxChunk);
      continue;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    chunk = kMinChunk;
    if (pos >= total) break;
    // A character the code page lacks, or an unpaired surrogate: substitute it.
    std::size_t units = 1;
    if (text[pos] >= 0xD800 && text[pos] <= 0xDBFF && pos + 1 < total &&
        text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF) {
      units = 2;
    }
    out += codePage == kCpUtf8 ? "\xEF\xBF\xBD" : "?";
    ++bad;
    pos += units;
  }
  if (unmapped) *unmapped = bad;
  return out;
}

std::string Convert(std::string_view bytes, unsigned fromCodePage, unsigned toCodePage,
                    std::size_t* unmapped) {
  std::size_t badIn = 0;
  std::size_t badOut = 0;
  std::string out = FromUtf16(ToUtf16(bytes, fromCodePage, &badIn), toCodePage, &badOut);
  if (unmapped) {
    // A character already substituted while decoding counts once, even when the target code
    // page has no form for the substitute either.
    std::size_t substituteLost = 0;
    if (badIn != 0) {
      std::u16string substitute(1, DefaultUnicodeChar(fromCodePage));
      FromUtf16(substitute, toCodePage, &substituteLost);
    }
    *unmapped = badIn + badOut - (substituteLost != 0 ? std::min(badIn, badOut) : 0);
  }
  return out;
}

std::uint16_t KsToJohab(unsigned char lead, unsigned char trail) {
  if (lead < 0xA1 || trail < 0xA1) return 0;
  const char ks[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::size_t bad = 0;
  std::string johab = Convert(std::string_view(ks, 2), kCpKorean, kCpJohab, &bad);
  if (bad != 0 || johab.size() != 2) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(johab[0]) << 8 |
                                    static_cast<unsigned char>(johab[1]));
}

std::uint16_t JohabToKs(std::uint16_t johab) {
  const char code[2] = {static_cast<char>(johab >> 8), static_cast<char>(johab & 0xFF)};
  std::size_t bad = 0;
  std::string ks = Convert(std::string_view(code, 2), kCpJohab, kCpKorean, &bad);
  if (bad != 0 || ks.size() != 2) return 0;
  auto lead = static_cast<unsigned char>(ks[0]);
  auto trail = static_cast<unsigned char>(ks[1]);
  // Only KS X 1001 proper: the extended syllables of code page 949 do not count.
  if (lead < 0xA1 || trail < 0xA1) return 0;
  return static_cast<std::uint16_t>(lead << 8 | trail);
}

int MultiByteToWideChar(unsigned codePage, const char* src, int srcLen, char16_t* dst,
                        int dstLen) {
  if (src == nullptr || dstLen < 0) return 0;
  std::size_t len = srcLen < 0 ? std::strlen(src) + 1 : static_cast<std::size_t>(srcLen);
  std::u16string wide = ToUtf16(std::string_view(src, len), codePage);
  if (dstLen == 0) return static_cast<int>(wide.size());
  if (wide.size() > static_cast<std::size_t>(dstLen) || dst == nullptr) return 0;
  std::memcpy(dst, wide.data(), wide.size() * sizeof(char16_t));
  return static_cast<int>(wide.size());
}

int WideCharToMultiByte(unsigned codePage, const char16_t* src, int srcLen, char* dst,
                        int dstLen) {
  if (src == nullptr || dstLen < 0) return 0;
  std::size_t len = 0;
  if (srcLen < 0) {
    while (src[len] != 0) ++len;
    ++len;
  } else {
    len = static_cast<std::size_t>(srcLen);
  }
  std::string bytes = FromUtf16(std::u16string_view(src, len), codePage);
  if (dstLen == 0) return static_cast<int>(bytes.size());
  if (bytes.size() > static_cast<std::size_t>(dstLen) || dst == nullptr) return 0;
  std::memcpy(dst, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}

bool Utf8ToCharset(std::string_view utf8, const char* charset, std::string* out) {
  iconv_t cd = Converter(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string result(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  std::size_t used = 0;
  bool closing = false;  // the text is done; the return to the initial shift state is due
  for (;;) {
    char* outPtr = result.data() + used;
    std::size_t outLeft = result.size() - used;
    const std::size_t rc = closing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                   : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    used = static_cast<std::size_t>(outPtr - result.data());
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno != E2BIG) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return false;
      }
      result.resize(result.size() * 2);
      continue;
    }
    if (closing) break;
    closing = true;
  }
  result.resize(used);
  *out = std::move(result);
  return true;
}

}  // namespace plat
