// Japanese typography of translated text: sentence marks, commas, dot runs and blanks.
#include "engines/k2j/generation/typography.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>

namespace k2j {
namespace {

const std::string kFullStop = "\x81\x42";  // 。
const std::string kComma = "\x81\x41";     // 、
const std::string kEllipsis = "\x81\x63";  // …
const std::string kQuestion = "\x81\x48";  // ？
const std::string kExclamation = "\x81\x49";  // ！

// The polite endings a question asks with か after (来ましたか, 忙しかったですか); the Korean
// polite question has no mark of its own but the question mark.
const char* const kPoliteEnds[] = {
    "\x82\xC5\x82\xB7",          // です
    "\x82\xDC\x82\xB7",          // ます
    "\x82\xDC\x82\xB5\x82\xBD",  // ました
    "\x82\xC5\x82\xB5\x82\xBD",  // でした
    "\x82\xDC\x82\xB9\x82\xF1",  // ません
};
const std::string kKa = "\x82\xA9";  // か

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool EndsPolitely(const std::string& s) {
  for (const char* end : kPoliteEnds)
    if (EndsWith(s, end)) return true;
  return false;
}

constexpr bool IsLead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsHalfWidthKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
bool IsLatin(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
bool IsBlank(const std::string& s) {
  return !s.empty() && s[0] == ' ' && s.find_first_not_of(' ') == std::string::npos;
}
bool IsDots(const std::string& s) {
  return !s.empty() && s[0] == '.' && s.find_first_not_of('.') == std::string::npos;
}

// A Shift_JIS character of Japanese writing: kana, kanji, the long-vowel and iteration marks
// and full-width letters and digits; not the symbols, box drawing or 〓.
bool IsJapaneseChar(unsigned char lead, unsigned char trail) {
  if (lead == 0x82 || lead == 0x83 || lead >= 0x88) return true;
  return lead == 0x81 && trail >= 0x52 && trail <= 0x5B;  // ヽヾゝゞ〃仝々〆〇ー
}

// The class of the character at i (asked of every output's last character: made in place).
inline OutputEnd ClassAt(const std::string& s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (IsLead(b)) {
    const auto t = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    return IsJapaneseChar(b, t) ? OutputEnd::kJapanese : OutputEnd::kOther;
  }
  if (IsHalfWidthKana(b)) return OutputEnd::kJapanese;
  return IsLatin(b) ? OutputEnd::kLatin : OutputEnd::kOther;
}

// The class of the last character of a Shift_JIS text. A byte that cannot lead a character
// ends one, so a character begins after it: the last character begins where the bytes that
// may lead one, counted back from the byte before the last, pair up (an odd run ends with the
// lead of the last character). A text is read from its start only as far back as that run.
OutputEnd EndOf(const std::string& s) {
  if (s.empty()) return OutputEnd::kNothing;
  const std::size_t n = s.size();
  // The bytes that may lead a character, by value: the run is counted at one look per byte.
  static constexpr auto kLeads = [] {
    std::array<bool, 256> leads{};
    for (int b = 0; b < 256; ++b)
      leads[static_cast<std::size_t>(b)] = IsLead(static_cast<unsigned char>(b));
    return leads;
  }();
  std::size_t run = 0;
  while (run + 1 < n && kLeads[static_cast<unsigned char>(s[n - 2 - run])]) ++run;
  const std::size_t last = run % 2 == 1 ? n - 2 : n - 1;
  // A percent sign ends its number (50% 完了 50%完了, %d%% 完了 %d%%完了).
  if (s[last] == '%') return OutputEnd::kLatin;
  return ClassAt(s, last);
}

// The class of the first character.
OutputEnd StartOf(const std::string& s) {
  return s.empty() ? OutputEnd::kNothing : ClassAt(s, 0);
}

}  // namespace

void ApplyJapaneseTypography(const std::vector<std::string*>& outputs, OutputEnd& end,
                             const std::function<void(const std::string&)>& finished) {
  const std::size_t n = outputs.size();
  // The first non-empty output after index i, or null.
  auto following = [&](std::size_t i) -> const std::string* {
    for (std::size_t k = i + 1; k < n; ++k)
      if (!outputs[k]->empty()) return outputs[k];
    return nullptr;
  };
  std::size_t lastWord = n;  // the last output that was neither blank nor a mark run
  auto step = [&](std::size_t i) {
    std::string& out = *outputs[i];
    if (out.empty()) return;
    // What follows is looked at only by a blank and by dots.
    const std::string* next = nullptr;
    OutputEnd nextStart = OutputEnd::kNothing;
    const bool blank = IsBlank(out), dots = !blank && IsDots(out);
    if (blank || dots) {
      next = following(i);
      if (next != nullptr) nextStart = StartOf(*next);
    }
    if (blank) {
      // A blank that ends the line or the text is the caller's: it stays as it came.
      if (next == nullptr) {
        end = OutputEnd::kOther;
        return;
      }
      const bool afterMark = end == OutputEnd::kJapaneseMark || end == OutputEnd::kEllipsis;
      // A placeholder the program fills (%d, {0}, $HOME) stands where a number or a word does.
      const bool placeholderNext = next != nullptr && std::strchr("%{$", (*next)[0]) != nullptr;
      const bool japaneseBeside =
          (end == OutputEnd::kJapanese && (nextStart == OutputEnd::kLatin || placeholderNext)) ||
          (end == OutputEnd::kLatin && nextStart == OutputEnd::kJapanese);
      if (afterMark || japaneseBeside) {
        out.clear();
        return;  // the blank is gone: what came before still ends the text
      }
      end = OutputEnd::kOther;
      return;
    }
    if (dots) {
      if (end == OutputEnd::kEllipsis) {
        out.clear();
        return;
      }
      if (end == OutputEnd::kJapanese) {
        const bool run = out.size() >= 3 || (next != nullptr && IsDots(*next));
        if (run) {
          out = kEllipsis;
          end = OutputEnd::kEllipsis;
          return;
        }
        if (nextStart != OutputEnd::kLatin) {
          out = kFullStop;
          end = OutputEnd::kJapaneseMark;
          return;
        }
      }
      end = OutputEnd::kOther;
      return;
    }
    if (out == "," && end == OutputEnd::kJapanese) {
      out = kComma;
      end = OutputEnd::kJapaneseMark;
      return;
    }
    if ((end == OutputEnd::kJapanese || end == OutputEnd::kJapaneseMark) &&
        (out[0] == '?' || out[0] == '!')) {
      // 保存しますか？ 完了しました！: after Japanese the marks of a sentence are full-width,
      // each of a run (?!). A polite question asks with か (忙しかったですか？).
      if (out[0] == '?' && end == OutputEnd::kJapanese && lastWord < n &&
          EndsPolitely(*outputs[lastWord]))
        *outputs[lastWord] += kKa;
      std::string wide;
      std::size_t k = 0;
      for (; k < out.size() && (out[k] == '?' || out[k] == '!'); ++k)
        wide += out[k] == '?' ? kQuestion : kExclamation;
      const bool onlyMarks = k == out.size();
      out.replace(0, k, wide);
      if (onlyMarks) {
        end = OutputEnd::kJapaneseMark;
        return;
      }
    }
    if (end == OutputEnd::kEllipsis && out[0] == '.') out.erase(0, out.find_first_not_of('.'));
    end = EndOf(out);
    lastWord = i;
    // The four marks are two bytes begun with 0x81: most outputs are passed at their size.
    if (out.size() == 2 && out[0] == '\x81' &&
        (out == kFullStop || out == kComma || out == kQuestion || out == kExclamation))
      end = OutputEnd::kJapaneseMark;
  };
  // An output is handed over as soon as nothing after it can change it: only the last word
  // can still take a か, so everything before it is final. The outputs are then read while
  // the step has them in the caches.
  std::size_t handed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    step(i);
    if (!finished) continue;
    for (const std::size_t upTo = lastWord < n ? lastWord : i + 1; handed < upTo; ++handed)
      finished(*outputs[handed]);
  }
  if (finished)
    for (; handed < n; ++handed) finished(*outputs[handed]);
}

}  // namespace k2j
