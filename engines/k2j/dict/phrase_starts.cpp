// The beginnings of the phrase keys, read from the trie's arrays and the record file.
#include "engines/k2j/dict/phrase_starts.h"

#include <algorithm>
#include <cstring>

#include "engines/common/double_array_cells.h"
#include "engines/k2j/dict/trie_record_jis.h"

namespace {

constexpr std::size_t kHeadSize = 4;
constexpr std::size_t kLongHeadSize = 6;

constexpr unsigned kPhrase = 1;
constexpr unsigned kParticle = 2;

// Which of the phrase class ("KP..") and the particle class ("KJ..") the chain that starts at
// record r holds records of.
unsigned ChainClasses(trie_record_jis& dic, std::int32_t r) {
  unsigned classes = 0;
  // A chain that loops back is cut after as many steps as there are records.
  for (std::int32_t steps = 0; r != 0 && steps <= dic.rec_count(); ++steps) {
    const std::uint8_t* rec = dic.RecordBytes(r, trie_record_jis::kRecSize);
    if (rec == nullptr) break;
    const std::uint8_t c = rec[offsetof(CRecInfo, P) + 1];
    if (c == 'P') classes |= kPhrase;
    if (c == 'J') classes |= kParticle;
    if (classes == (kPhrase | kParticle)) break;
    std::memcpy(&r, rec + offsetof(CRecInfo, next), sizeof r);
  }
  return classes;
}

// The key of separate node t of the prefix array: the bytes of its path from the root, then
// the stored tail, without the end mark. Empty with *ok false for a cell no sound walk reaches.
std::string KeyOf(const trie_record_jis& dic, std::int32_t t, std::int32_t r, std::string* tail,
                  bool* ok) {
  const tav::TrieArrays& a = dic.arrays();
  const tav::DoubleArray& P = a.P;
  const std::int32_t maxP = P.check[1];
  std::string key;
  *ok = false;
  for (std::int32_t node = t; node != tav::trie::kRoot;) {
    const std::int32_t p = P.check[static_cast<std::size_t>(node)];
    if (p < 1 || p > maxP || static_cast<std::size_t>(p) >= P.base.size() || P.base[p] <= 0 ||
        key.size() > tav::trie::kMaxWalk)
      return std::string();
    key.push_back(static_cast<char>(tav::DoubleArrayTrie::inv_code(node - P.base[p])));
    node = p;
  }
  std::reverse(key.begin(), key.end());
  if (!key.empty() && static_cast<unsigned char>(key.back()) == tav::kKeyEnd) {
    key.pop_back();
  } else {
    if (static_cast<std::size_t>(r) >= a.rec_la.size() || !dic.ReadTail(a.rec_la[r], tail) ||
        tail->empty())
      return std::string();
    key += *tail;
    key.pop_back();  // the end mark
  }
  *ok = true;
  return key;
}

std::size_t TwoBytes(std::string_view text) {
  return static_cast<std::size_t>(static_cast<unsigned char>(text[0])) << 8 |
         static_cast<unsigned char>(text[1]);
}

}  // namespace

// Inline: MayBegin hashes a word's beginning with both for most words it is asked about.
inline std::size_t PhraseStarts::HeadBit(std::string_view head) {
  std::uint32_t v;
  std::memcpy(&v, head.data(), sizeof v);
  return (v * 0x9E3779B1u) >> (32 - kHeadBits);
}

inline std::size_t PhraseStarts::LongHeadBit(std::string_view head) {
  std::uint32_t v;
  std::uint16_t w;
  std::memcpy(&v, head.data(), sizeof v);
  std::memcpy(&w, head.data() + sizeof v, sizeof w);
  const std::uint64_t x = (v | std::uint64_t{w} << 32) * 0x9E3779B97F4A7C15ull;
  return x >> (64 - kHeadBits);
}

std::size_t PhraseStarts::ParticleBit(std::string_view key) {
  std::uint32_t h = 2166136261u;
  for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return (h * 0x9E3779B1u) >> (32 - kParticleBits);
}

std::uint64_t PhraseStarts::Revision(const trie_record_jis& dic) { return dic.revision(); }

void PhraseStarts::Clear() {
  built_ = false;
  dic_ = nullptr;
  revision_ = 0;
  key_count_ = 0;
  heads_.clear();
  long_heads_.clear();
  short1_.clear();
  short2_.clear();
  empty_key_ = false;
  particles_.clear();
  longest_particle_ = 0;
}

bool PhraseStarts::Build(trie_record_jis& dic) {
  Clear();
  if (dic.specialist_installed()) return false;
  heads_.assign((std::size_t{1} << kHeadBits) / 64, 0);
  long_heads_.assign((std::size_t{1} << kHeadBits) / 64, 0);
  short1_.assign(256 / 64, 0);
  short2_.assign(65536 / 64, 0);
  particles_.assign((std::size_t{1} << kParticleBits) / 64, 0);
  const tav::DoubleArray& P = dic.arrays().P;
  const std::int32_t last =
      std::min<std::int64_t>(P.check[1], static_cast<std::int64_t>(P.base.size()) - 1);
  std::string tail;
  for (std::int32_t t = 2; t <= last; ++t) {
    if (P.base[t] >= 0 || P.check[t] < 1) continue;
    // Few keys are phrases or particles: the chain is read before the key is made.
    const std::int32_t r = -P.base[t];
    const unsigned classes = ChainClasses(dic, r);
    if (classes == 0) continue;
    bool ok = false;
    const std::string key = KeyOf(dic, t, r, &tail, &ok);
    if (!ok) continue;
    if (classes & kParticle) {
      Set(particles_, ParticleBit(key));
      longest_particle_ = std::max(longest_particle_, key.size());
    }
    if (!(classes & kPhrase)) continue;
    ++key_count_;
    if (key.empty())
      empty_key_ = true;
    else if (key.size() == 1)
      Set(short1_, static_cast<unsigned char>(key[0]));
    else if (key.size() < kHeadSize)
      Set(short2_, TwoBytes(key));
    else if (key.size() < kLongHeadSize)
      Set(heads_, HeadBit(key));
    else
      Set(long_heads_, LongHeadBit(key));
  }
  built_ = true;
  dic_ = &dic;
  revision_ = dic.revision();
  return true;
}

bool PhraseStarts::MayBegin(std::string_view text) const {
  if (!built_ || empty_key_) return true;
  if (text.empty()) return false;
  if (Test(short1_, static_cast<unsigned char>(text[0]))) return true;
  if (text.size() < 2) return false;
  if (Test(short2_, TwoBytes(text))) return true;
  if (text.size() < kHeadSize) return false;
  if (Test(heads_, HeadBit(text))) return true;
  return text.size() >= kLongHeadSize && Test(long_heads_, LongHeadBit(text));
}

bool PhraseStarts::MayBeParticle(std::string_view key) const {
  if (!built_) return true;
  return key.size() <= longest_particle_ && Test(particles_, ParticleBit(key));
}
