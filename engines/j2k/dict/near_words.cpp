// Near words: the keys of the dictionary that continue a text, for a look-up list that shows
// the words around what the user typed.
#include <string>

#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {

namespace {

// Appends a list at the end of another.
void AppendList(CRecList* out, CRecList list) {
  if (!list) return;
  if (!*out) {
    *out = std::move(list);
    return;
  }
  (*out)->Last()->next = std::move(list);
}

}  // namespace

std::int32_t trie_record_jis::PrefixChild(std::int32_t s, unsigned char c) const {
  const tav::DoubleArray& P = arrays().P;
  if (s < 1 || static_cast<std::size_t>(s) >= P.base.size()) return 0;
  const std::int32_t base = P.base[s];
  const int step = code(c);
  if (base <= 0 || step == 0) return 0;
  const std::int64_t t = std::int64_t{base} + step;
  if (t > P.check[1] || static_cast<std::size_t>(t) >= P.check.size()) return 0;
  return P.check[t] == s ? static_cast<std::int32_t>(t) : 0;
}

bool trie_record_jis::KeyAtSeparateNode(std::int32_t t, const std::string& prefix,
                                        std::string* key) const {
  const std::int32_t r = -arrays().P.base[t];
  if (r < 1 || r >= rec_capacity()) return false;
  std::string tail;
  if (!ReadTail(ch_rec_la(r), &tail) || tail.empty() ||
      static_cast<unsigned char>(tail.back()) != tav::kKeyEnd)
    return false;
  tail.pop_back();
  *key = prefix + tail;
  return true;
}

int trie_record_jis::WalkStartWith(std::string_view text, CRecList* out, std::size_t* consumed,
                                   std::string* partedKey) {
  std::int32_t s = 1;  // the root
  *consumed = 0;
  partedKey->clear();
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    const std::int32_t t = PrefixChild(s, c);
    if (t == 0) return s;
    if (arrays().P.base[t] < 0) {
      // The keys through this byte are one key: the text's records when it is that key.
      if (KeyAtSeparateNode(t, std::string(text.substr(0, pos + 1)), partedKey) &&
          *partedKey == text)
        *out = RetrieveRecords(text);
      return 1;
    }
    s = t;
    *consumed = pos + 1;
  }
  if (PrefixChild(s, tav::kKeyEnd) != 0) *out = RetrieveRecords(text);
  return s;
}

int trie_record_jis::FindStartWith(std::string_view text, CRecList* out) {
  std::size_t consumed = 0;
  std::string partedKey;
  return WalkStartWith(text, out, &consumed, &partedKey);
}

void trie_record_jis::CheckMatchAChar(std::string prefix, CRecList* out, std::int32_t node) {
  if (node < 1 || arrays().P.base.size() <= static_cast<std::size_t>(node) ||
      prefix.size() > 1024)
    return;
  for (int b = 0x22; b <= 0xFE; ++b) {
    if (b == tav::kKeyEnd) continue;
    const std::int32_t t = PrefixChild(node, static_cast<unsigned char>(b));
    if (t == 0) continue;
    std::string next = prefix + static_cast<char>(b);
    if (arrays().P.base[t] < 0) {
      std::string key;
      if (KeyAtSeparateNode(t, next, &key)) AppendList(out, RetrieveRecords(key));
      continue;
    }
    // A key that ends here comes before the longer ones.
    if (PrefixChild(t, tav::kKeyEnd) != 0) AppendList(out, RetrieveRecords(next));
    CheckMatchAChar(next, out, t);
  }
}

int trie_record_jis::GetNearWordInfo(std::string_view text, CRecList* out) {
  std::size_t consumed = 0;
  std::string partedKey;
  const int node = WalkStartWith(text, out, &consumed, &partedKey);
  if (node != 1) {
    const std::string held(text.substr(0, consumed));
    // Stopped short of the text: the key the held part is comes first.
    if (consumed < text.size() && PrefixChild(node, tav::kKeyEnd) != 0)
      AppendList(out, RetrieveRecords(held));
    CheckMatchAChar(held, out, node);
  } else if (!partedKey.empty() && partedKey != text) {
    // The one key that continues the part of the text the prefix array holds.
    AppendList(out, RetrieveRecords(partedKey));
  }
  return *out ? (*out)->Count() : 0;
}

}  // namespace j2k
