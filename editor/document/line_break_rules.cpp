// Which characters may not begin or end a line.
#include "editor/document/line_break_rules.h"

#include <algorithm>
#include <string>

#include "editor/document/sentence_table.h"
#include "platform/codepage.h"

namespace tav::doc {
namespace {

constexpr std::u16string_view kNoLineStart =
    u".,!?:;)]}"
    u"、。，．・：；？！゛゜ヽヾゝゞ々ー’”）〕］｝〉》」』】〙〗"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    u"｡､｣ｧｨｩｪｫｬｭｮｯｰﾞﾟ"
    u"！？，．：；）］｝";
constexpr std::u16string_view kNoLineEnd = u"([{‘“（〔［｛〈《「『【〘〖｢";

// The character as UTF-16: one unit for the characters the rules name, else empty.
char16_t CharacterOf(std::string_view character, int kind) {
  if (character.empty()) return 0;
  const std::u16string wide =
      plat::ToUtf16(character, kind == kKindKorean ? plat::kCpKorean : plat::kCpShiftJis);
  return wide.size() == 1 ? wide[0] : 0;
}

bool Holds(std::u16string_view set, char16_t c) {
  return c != 0 && std::find(set.begin(), set.end(), c) != set.end();
}

}  // namespace

bool ProhibitedAtLineStart(std::string_view character, int kind) {
  return Holds(kNoLineStart, CharacterOf(character, kind));
}

bool ProhibitedAtLineEnd(std::string_view character, int kind) {
  return Holds(kNoLineEnd, CharacterOf(character, kind));
}

}  // namespace tav::doc
