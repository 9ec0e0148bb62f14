// The ending groups of a dictionary look-up, the following token and character tests.
#include "engines/j2k/analysis/ending_lookup.h"

#include <string>

#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {

EndingLookup DictionaryEndings(trie_record_jis& dict) {
  return [&dict](std::string_view text, int filter, CRecList* out) { dict.GetWordInfo(text, out, filter); };
}

EndingGroups::EndingGroups(trie_record_jis& dict, std::string_view text, int filter) {
  dict.GetWordInfo(text, &records_, filter);
}

EndingGroups::EndingGroups(const EndingLookup& lookup, std::string_view text, int filter) {
  lookup(text, filter, &records_);
}

std::unique_ptr<TCandidateSet> EndingGroups::Next() {
  if (!records_) return nullptr;
  auto set = std::make_unique<TCandidateSet>(std::move(records_), ' ');
  records_ = set->TakeRemainingHits();
  return set;
}

void SetFollowingToken(TWordInfo& info, const std::vector<TToken>& tokens, int tokenIndex) {
  const auto next = static_cast<std::size_t>(tokenIndex) + 1;
  if (tokenIndex >= 0 && next < tokens.size()) {
    info.nextTokenType = tokens[next].type;
    info.nextTokenText = tokens[next].text.c_str();
  } else {
    info.nextTokenType = 0;
    info.nextTokenText = nullptr;
  }
}

std::size_t CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto c = static_cast<unsigned char>(text[0]);
  const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
  return lead && text.size() >= 2 ? 2 : 1;
}

bool IsJapaneseAt(std::string_view text) {
  if (text.size() < 2 || static_cast<unsigned char>(text[0]) < 0x80) return false;
  const char pair[3] = {text[0], text[1], 0};
  return JapaneseCharKind(pair, kKindAll) != kCharNone;
}

}  // namespace j2k
