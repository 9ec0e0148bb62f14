// Symbol texts.
#include "engines/j2k/analysis/symbol_text.h"

#include <string>

#include "engines/common/literal.h"

bool IsSymbolText(std::string_view text) {
  if (text.empty()) return false;
  const auto first = static_cast<unsigned char>(text[0]);
  // Only the first byte counts here, so "(abc" is a symbol text too.
  if (first > ' ' && first < 0x7F && !((first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z') ||
                                       (first >= 'a' && first <= 'z'))) {
    return true;
  }
  static const std::string kWhole[] = {j2k::Sjis("（"), j2k::Sjis("）"), j2k::Sjis("？"), j2k::Sjis("。"),
                                       j2k::Ks("（"),   j2k::Ks("）"),   j2k::Ks("「"),   j2k::Ks("」")};
  for (const std::string& w : kWhole) {
    if (text == w) return true;
  }
  // The whole text is searched as one piece, so several symbols match only in the list's own
  // order: ＜、 is found, 、＜ is not.
  static const std::string kSymbols =
      j2k::Sjis("‘￣！＠＃＄％＾＆＊（）＿ー＋＝｛「｝」：；”’｜￥＜、＞。？・");
  return kSymbols.find(text) != std::string::npos;
}
