// Katakana loanwords written after the Korean loanword orthography: a transcription model from
// katakana to Hangul that both the dictionary build (pairing a lexicon's katakana nouns with a
// Korean word list) and the Japanese-to-Korean engine (katakana no dictionary holds) use.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace loan {

// UTF-8 to code points and back; decoding fails on malformed input.
bool DecodeUtf8(std::string_view s, std::u32string* out);
std::string EncodeUtf8(std::u32string_view s);
// Composes conjoining jamo (U+1100 ...) into syllables; false on anything else but syllables.
bool ComposeJamo(const std::u32string& in, std::u32string* out);

// A katakana word (UTF-8) that only a loanword is written like: a long-vowel mark, a small
// vowel, ヴ.
bool LooksForeign(std::string_view s);

// A Korean spelling of a katakana word with the model's penalty (0: the regular transcription;
// each less usual choice adds to it).
struct Transcription {
  std::string hangul;
  int penalty = 0;
};

// Transcribes katakana (UTF-8) into Korean (UTF-8) by the loanword convention. Returns the
// spellings, lowest penalty first, up to `maxPenalty`, that the word list admits (all when
// there is none); spellings no listed word begins with are pruned early.
class LoanwordModel {
 public:
  static constexpr int kMaxPenalty = 3;
  // How spellings are weighed. kRegular: by how regular a transcription each is, many of them
  // alike (a word list chooses among them). kOrthography: also by what the Korean loanword
  // orthography prefers where katakana writes several English sounds alike (a final ㄱ, ㅂ,
  // ㅅ after a short vowel, ㅐ for a short "a", 어 for "-er", 트 for "tr"), so that the first
  // spelling can stand alone.
  enum class Ranking { kRegular, kOrthography };
  // A model that admits only `words` (UTF-8 Hangul), or every spelling.
  explicit LoanwordModel(const std::set<std::string>* words = nullptr,
                         Ranking ranking = Ranking::kRegular);
  std::vector<Transcription> Transcribe(std::string_view katakana,
                                        int maxPenalty = kMaxPenalty) const;

 private:
  const std::set<std::string>* words_;
  Ranking ranking_;
  std::unordered_set<std::u32string> prefixes_;
};

}  // namespace loan
