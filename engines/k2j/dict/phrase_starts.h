// The beginnings of the main dictionary's phrase keys: the first six bytes (three syllables) of
// every key whose chain holds a phrase record, the first four of the keys of four and five
// bytes, and the whole of the keys shorter than that.
// The phrase look-up of the running text takes the longest stored key that begins the text, so
// a text that none of these begins finds no phrase of the dictionary, which one probe of a
// small bit table tells without walking the trie. The same reading of the keys keeps the
// particle keys too, whole: the particle look-up asks for one key exactly, and most endings of
// a word that it tries are no particle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/k2j/include/k2j_export.h"

class trie_record_jis;

class K2J_EXPORT PhraseStarts {
 public:
  // Reads every key of the dictionary's main arrays and the records of its chain. False, with
  // nothing built, while a specialist dictionary's arrays are installed.
  bool Build(trie_record_jis& dic);
  void Clear();
  // Built from the dictionary as it stands: no key or record changed since.
  bool Current(const trie_record_jis& dic) const {
    return built_ && dic_ == &dic && revision_ == Revision(dic);
  }

  // False when no phrase key of the dictionary is a prefix of `text`; true when one may be
  // (a text that only shares a bit of the table with a phrase key is a false alarm, never a
  // miss). True while nothing is built.
  bool MayBegin(std::string_view text) const;

  // False when no particle key of the dictionary is `key` itself; true when one may be (a
  // false alarm now and then, never a miss). True while nothing is built.
  bool MayBeParticle(std::string_view key) const;

  // Keys with a phrase record that the table was built from.
  std::size_t key_count() const { return key_count_; }

 private:
  static constexpr int kHeadBits = 17;
  static constexpr int kParticleBits = 14;
  static std::size_t HeadBit(std::string_view head);
  static std::size_t LongHeadBit(std::string_view head);
  static std::size_t ParticleBit(std::string_view key);
  static std::uint64_t Revision(const trie_record_jis& dic);
  static bool Test(const std::vector<std::uint64_t>& bits, std::size_t bit) {
    return (bits[bit / 64] >> (bit % 64)) & 1;
  }
  static void Set(std::vector<std::uint64_t>& bits, std::size_t bit) {
    bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }

  bool built_ = false;
  const trie_record_jis* dic_ = nullptr;
  std::uint64_t revision_ = 0;
  std::size_t key_count_ = 0;
  std::vector<std::uint64_t> heads_;       // one bit per hashed four-byte beginning
  std::vector<std::uint64_t> long_heads_;  // one bit per hashed six-byte beginning
  // The keys of fewer than four bytes, by their first byte (keys of one byte) and by their
  // first two (keys of two and three bytes); an empty key begins every text.
  std::vector<std::uint64_t> short1_;
  std::vector<std::uint64_t> short2_;
  bool empty_key_ = false;
  std::vector<std::uint64_t> particles_;  // one bit per hashed particle key
  std::size_t longest_particle_ = 0;
};
