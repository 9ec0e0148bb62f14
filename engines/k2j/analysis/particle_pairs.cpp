// Particle pairs of message catalogues: a message whose noun is filled in at run time writes
// both forms of a particle, 을(를), 이(가), (으)로, since the one that fits depends on the
// noun's last sound. The chunks are made one word with the one particle that fits.
#include "engines/k2j/analysis/particle_pairs.h"

#include <array>
#include <string>

#include "engines/k2j/hangul/hangul.h"
#include "engines/k2j/analysis/tokenizer.h"
#include "engines/common/literal.h"

namespace k2j {
namespace {

// A particle that changes with the last sound of its noun: after a consonant, after a vowel.
struct Pair {
  std::string afterConsonant, afterVowel;
};

const std::array<Pair, 4>& Pairs() {
  static const std::array<Pair, 4> pairs = {Pair{Ks("을"), Ks("를")}, Pair{Ks("이"), Ks("가")},
                                            Pair{Ks("은"), Ks("는")}, Pair{Ks("과"), Ks("와")}};
  return pairs;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The final consonant of the last syllable of a KS X 1001 word; kFinalFill after a vowel,
// 0 when the word does not end in a syllable.
int LastFinal(const std::string& word) {
  if (word.size() < 2) return 0;
  const int pos = static_cast<int>(word.size()) - 2;
  if (!IsHangulSyllable(std::string_view(word).substr(static_cast<std::size_t>(pos)))) return 0;
  return GetJamoCode(word, pos, 3);
}

bool IsHangulChunk(const std::vector<TChunk>& c, std::size_t k) {
  return k < c.size() && c[k].type == kChunkHangul;
}

// Takes the "(" at the end of chunk k off; true when the chunk is gone.
bool DropOpening(std::vector<TChunk>& c, std::size_t k) {
  c[k].text.pop_back();
  c[k].sourceLength -= 1;
  return c[k].text.empty();
}

// Takes the ")" at the start of chunk k off; true when the chunk is gone.
bool DropClosing(std::vector<TChunk>& c, std::size_t k) {
  c[k].text.erase(0, 1);
  c[k].sourceLength -= 1;
  return c[k].text.empty();
}

// One fold at chunk k, the one holding "(": true when the chunks changed.
bool FoldAt(std::vector<TChunk>& c, std::size_t k) {
  if (!IsHangulChunk(c, k + 1) || k + 2 >= c.size() || !c[k + 2].text.starts_with(')'))
    return false;
  const std::string& inside = c[k + 1].text;
  const bool alone = c[k].text == "(";  // nothing but the parenthesis in its chunk
  const bool afterWord = alone && k > 0 && IsHangulChunk(c, k - 1);
  const int inner = c[k + 1].sourceLength;
  // 을(를): the particle outside is kept or exchanged for its partner.
  for (const Pair& p : Pairs()) {
    const bool pair = (inside == p.afterVowel || inside == p.afterConsonant);
    if (!pair) continue;
    const std::string& outside = inside == p.afterVowel ? p.afterConsonant : p.afterVowel;
    // (이) may also be the optional syllable of (이)나, (이)라는: tried below.
    if (k == 0 || !alone || !EndsWith(c[k - 1].text, outside)) break;
    TChunk& word = c[k - 1];
    if (afterWord) {
      const std::string noun = word.text.substr(0, word.text.size() - outside.size());
      const int final = LastFinal(noun);
      if (final != 0) {
        word.text = noun + (final == kFinalFill ? p.afterVowel : p.afterConsonant);
      }
    }
    word.sourceLength += 1 + inner + 1;
    const bool closingGone = DropClosing(c, k + 2);
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(k), c.begin() + static_cast<std::ptrdiff_t>(
                                                            k + (closingGone ? 3 : 2)));
    return true;
  }
  // (으)로, (이)나: the syllable in parentheses is written after a consonant (으 not after ㄹ).
  static const std::string eu = Ks("으"), i = Ks("이");
  if (inside != eu && inside != i) return false;
  if (c[k + 2].text != ")" || !IsHangulChunk(c, k + 3)) return false;
  TChunk& rest = c[k + 3];
  if (afterWord) {
    TChunk& word = c[k - 1];
    const int final = LastFinal(word.text);
    const bool written = final != 0 && final != kFinalFill && !(inside == eu && final == kFinalRieul);
    std::string joined = word.text + (written ? inside : std::string()) + rest.text;
    if (final == 0 || joined.size() > kMaxDoubleByteRun) return false;
    word.text = std::move(joined);
    word.sourceLength += 1 + inner + 1 + rest.sourceLength;
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(k), c.begin() + static_cast<std::ptrdiff_t>(k + 4));
    return true;
  }
  // After a placeholder or a Latin word the particle stays a word of its own.
  rest.sourceLength += 1 + inner + 1;
  c.erase(c.begin() + static_cast<std::ptrdiff_t>(k + 1), c.begin() + static_cast<std::ptrdiff_t>(k + 3));
  if (DropOpening(c, k)) c.erase(c.begin() + static_cast<std::ptrdiff_t>(k));
  return true;
}

}  // namespace

void FoldParticlePairs(std::vector<TChunk>& chunks) {
  for (std::size_t k = 0; k < chunks.size(); ++k)
    if (chunks[k].type == kChunkOtherByte && chunks[k].text.ends_with('(') && FoldAt(chunks, k))
      k = k > 0 ? k - 1 : 0;
}

}  // namespace k2j
