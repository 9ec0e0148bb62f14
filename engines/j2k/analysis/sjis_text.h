// Shift_JIS literals of the hand-written analysis code: readable UTF-8 in the source, converted
// once per call site, and the prefix tests the analyses make with them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/literal.h"

namespace j2k {

// Texts converted from UTF-8 literals to Shift_JIS.
class SjisList {
 public:
  SjisList(std::initializer_list<const char*> utf8) {
    texts_.reserve(utf8.size());
    for (const char* t : utf8) texts_.push_back(Sjis(t));
  }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
};

// Most prefixes tried differ from the text in their first or second byte: those are compared
// here, the rest of the bytes only where both agree.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  if (prefix.empty()) return true;
  if (text[0] != prefix[0]) return false;
  return prefix.size() == 1 || (text[1] == prefix[1] && text.compare(2, prefix.size() - 2, prefix.substr(2)) == 0);
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
inline bool StartsWithAny(std::string_view text, const SjisList& list) {
  for (const std::string& p : list.texts()) {
    if (StartsWith(text, p)) return true;
  }
  return false;
}
inline bool EndsWithAny(std::string_view text, const SjisList& list) {
  for (const std::string& p : list.texts()) {
    if (EndsWith(text, p)) return true;
  }
  return false;
}
inline bool AnyOf(std::string_view text, const SjisList& list) {
  for (const std::string& p : list.texts()) {
    if (text == p) return true;
  }
  return false;
}

}  // namespace j2k

// A Shift_JIS literal, converted once where it is written.
#define JA(utf8) ([]() -> const std::string& { static const std::string k = ::j2k::Sjis(utf8); return k; }())
// A list of Shift_JIS literals, converted once where it is written.
#define JA_LIST(...) ([]() -> const ::j2k::SjisList& { static const ::j2k::SjisList k({__VA_ARGS__}); return k; }())
