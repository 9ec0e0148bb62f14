// Soraby's command line.
#include "userdict/command_line.h"

#include <cctype>

#include "platform/codepage.h"

namespace soraby {

namespace {
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// atol on a group: blanks skipped, an optional sign, digits up to the first other character.
long ReadGroup(std::string_view group) {
  std::size_t i = 0;
  while (i < group.size() && std::isspace(static_cast<unsigned char>(group[i]))) ++i;
  bool negative = false;
  if (i < group.size() && (group[i] == '+' || group[i] == '-')) negative = group[i++] == '-';
  long value = 0;
  while (i < group.size() && std::isdigit(static_cast<unsigned char>(group[i]))) {
    value = value * 10 + (group[i++] - '0');
  }
  return negative ? -value : value;
}
}  // namespace

std::string DecodeWordArgument(std::string_view digits) {
  std::string word;
  for (std::size_t at = 0; at < digits.size(); at += 3) {
    word.push_back(static_cast<char>(ReadGroup(digits.substr(at, 3)) & 0xFF));
  }
  return word;
}

void CSorabyCommandLineInfo::ParseParam(std::string_view param) {
  if (param.empty()) return;
  if (param[0] != '/' && param[0] != '-') {
    if (strWord.empty()) {
      strWord = std::string(param);
      bWordAsTyped = true;
    }
    return;
  }
  std::string_view text = param.substr(1);
  if (const auto named = tav::contract::DirectionOfSwitchName(text)) {
    direction = *named;
  } else if (EqualsIgnoringCase(text, tav::contract::kSwitchStartedByEditor)) {
    bStartedByEditor = true;
  } else {
    // A switch still quoted (an escaped quote on the command line) loses both quotes.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
      text = text.substr(1, text.size() - 2);
    }
    strWord = DecodeWordArgument(text);
    bWordAsTyped = false;
  }
}

void CSorabyCommandLineInfo::Parse(const std::vector<std::string>& args) {
  for (const std::string& arg : args) ParseParam(arg);
  if (!bWordAsTyped) return;
  std::size_t notUtf8 = 0;
  const std::u16string text = plat::ToUtf16(strWord, plat::kCpUtf8, &notUtf8);
  if (notUtf8 != 0) return;
  // A character the code page lacks becomes '?', which the word check then points at.
  strWord = plat::FromUtf16(text, direction == tav::contract::Direction::kKoreanToJapanese ? plat::kCpKorean
                                                                                 : plat::kCpShiftJis);
}

}  // namespace soraby
