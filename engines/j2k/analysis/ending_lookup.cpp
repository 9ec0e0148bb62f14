// The ending groups of a dictionary look-up, the following token and character tests.
#include "engines/j2k/analysis/ending_lookup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engines/common/per_thread.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {

// The function keeps a reference, so the dictionary must outlive it. Note that GetWordInfo takes
// the list before the filter.
EndingLookup DictionaryEndings(trie_record_jis& dict) {
  return [&dict](std::string_view text, int filter, CRecList* out) { dict.GetWordInfo(text, out, filter); };
}

namespace {

// The groups made per thread, by the filter's code and the bytes of the text a look-up reads,
// and the state of the dictionary they were made in.
struct KeptEndings {
  using State = std::array<std::uint64_t, 4>;
  // Being transparent, the hash lets find take a string_view without building a string for it.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  State state{};
  std::unordered_map<std::string, std::shared_ptr<const EndingGroups::Groups>, KeyHash, std::equal_to<>> groups;
  std::string key;
};

// An address alone would not do, as a new dictionary can be made where an old one stood; the
// identity tells them apart. The revisions change when records or user words are inserted.
KeptEndings::State StateOf(trie_record_jis& dict) {
  return {dict.identity(), dict.revision(), dict.user_list() ? dict.user_list()->revision() : 0,
          static_cast<std::uint64_t>(dict.trans_mode())};
}

}  // namespace

EndingGroups::EndingGroups(trie_record_jis& dict, std::string_view text, int filter) {
  // npos means that no limited part of the text decides the answer, so the hits are used directly
  // and nothing is kept.
  const std::size_t extent = dict.ReadExtent(text, filter);
  if (extent == std::string_view::npos) {
    dict.GetWordInfo(text, &records_, filter);
    return;
  }
  KeptEndings& kept = tav::PerThread<KeptEndings, KeptEndings>();
  const KeptEndings::State state = StateOf(dict);
  // The key says nothing of the dictionary's state, so groups made in another state have to go
  // before the search.
  if (state != kept.state) {
    kept.groups.clear();
    kept.state = state;
  }
  // One character for the filter, then the bytes read: filter 2 with an extent of 3 on "masu"
  // gives "2mas".
  kept.key.assign(1, static_cast<char>('0' + filter));
  kept.key.append(text.substr(0, extent));
  if (const auto found = kept.groups.find(std::string_view(kept.key)); found != kept.groups.end()) {
    kept_ = found->second;
    return;
  }
  auto groups = std::make_shared<Groups>();
  dict.GetWordInfo(text, &records_, filter);
  // Each set takes the leading group and gives back the later hits, until none remain.
  while (records_) {
    auto set = std::make_shared<TCandidateSet>(std::move(records_), ' ');
    records_ = set->TakeRemainingHits();
    groups->push_back(std::move(set));
  }
  // At the limit all texts are dropped at once. Objects still handing out groups share ownership
  // of theirs and are not affected.
  if (kept.groups.size() >= kKeptEndingTexts) kept.groups.clear();
  kept.groups.emplace(kept.key, groups);
  kept_ = std::move(groups);
}

EndingGroups::EndingGroups(const EndingLookup& lookup, std::string_view text, int filter) {
  lookup(text, filter, &records_);
}

std::unique_ptr<TCandidateSet> EndingGroups::Next() {
  if (kept_) {
    if (next_ >= kept_->size()) return nullptr;
    return std::make_unique<TCandidateSet>(TCandidateSet::ReadingFrom((*kept_)[next_++]));
  }
  if (!records_) return nullptr;
  auto set = std::make_unique<TCandidateSet>(std::move(records_), ' ');
  records_ = set->TakeRemainingHits();
  return set;
}

// The text pointer leads into the token list, which must therefore stay unchanged while info is
// used.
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

// A lead byte with nothing after it counts as 1, so a caller never steps past the end.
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
