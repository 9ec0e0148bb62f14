// Korean sounds of characters and the reading of a word spelt by them.
#include "tools/sinokorean/character_sounds.h"

#include <algorithm>

#include "tools/sinokorean/lexicon.h"

namespace j2klex {
namespace {

using k2jlex::DecodeUtf8;
using k2jlex::EncodeUtf8;

// A precomposed syllable is U+AC00 + initial * 588 + medial * 28 + final, where 588 is 21 medials
// times 28 finals. So 력 (U+B825) has offset 3109: initial 5, medial 6, final 1.
constexpr char32_t kFirstSyllable = 0xAC00;
constexpr int kInitials = 588, kFinals = 28;
constexpr int kInitialN = 2, kInitialR = 5, kInitialNone = 11;
constexpr int kFinalNone = 0, kFinalN = 4, kFinalL = 8;
constexpr int kMedialYeo = 6, kMedialYu = 17;

// These helpers do plain arithmetic without a range check, so callers must first make sure that c
// is a precomposed syllable, as the callers below do with AllSyllables.
int Initial(char32_t c) { return static_cast<int>(c - kFirstSyllable) / kInitials; }
int Medial(char32_t c) { return static_cast<int>(c - kFirstSyllable) % kInitials / kFinals; }
int Final(char32_t c) { return static_cast<int>(c - kFirstSyllable) % kFinals; }
char32_t WithInitial(char32_t c, int initial) {
  return kFirstSyllable + static_cast<char32_t>(initial * kInitials + Medial(c) * kFinals + Final(c));
}

// ㅑ ㅕ ㅖ ㅛ ㅠ ㅣ: the vowels before which a first ㄴ or ㄹ falls silent.
bool IsIVowel(int medial) {
  // Medial numbers in Unicode order; BreaksInitialSoundRule in derive.cpp tests the same six, so
  // the two must stay in step.
  return medial == 2 || medial == 6 || medial == 7 || medial == 12 || medial == 17 || medial == 20;
}

// The Japanese forms a Korean form stands for: the forms preferred to it, and itself.
std::vector<char32_t> JapaneseForms(char32_t korean, const k2jlex::CharForms& forms) {
  std::vector<char32_t> out;
  const std::string self = EncodeUtf8(std::u32string(1, korean));
  for (const std::string& candidate : forms.Candidates(self)) {
    std::u32string cp;
    if (DecodeUtf8(candidate, &cp) && cp.size() == 1) out.push_back(cp[0]);
    // Candidates come sorted by rank, so stopping after the character itself leaves out the
    // semantic, simplified and other variants ranked behind it.
    if (candidate == self) break;
  }
  return out;
}

}  // namespace

void CharacterSounds::Add(char32_t ch, char32_t sound, int uses) {
  auto& list = sounds_[ch];
  for (Sound& s : list)
    if (s.syllable == sound) {
      // One entry per syllable keeps the uses in a single total; adding a known sound with 0 uses
      // changes nothing, not even its place in the list.
      s.uses += uses;
      return;
    }
  list.push_back({sound, uses});
}

void CharacterSounds::AddUnihanReadings(std::string_view text) {
  for (std::string_view line : k2jlex::Lines(text)) {
    std::vector<std::string_view> f = k2jlex::Split(line, '\t');
    if (f.size() != 3 || f[1] != "kHangul") continue;
    char32_t ch = k2jlex::ParseCodePoint(f[0]);
    // "낙:0 락:0E": a syllable and its sources.
    for (std::string_view item : k2jlex::Split(f[2], ' ')) {
      // ParseCodePoint gives 0 for a malformed code point, and such a line adds nothing.
      std::u32string syllable;
      if (DecodeUtf8(item.substr(0, item.find(':')), &syllable) && syllable.size() == 1 &&
          k2jlex::AllSyllables(syllable) && ch != 0)
        Add(ch, syllable[0]);
    }
  }
}

void CharacterSounds::AddHanjaList(const std::vector<std::string_view>& lines,
                                   const k2jlex::CharForms& forms) {
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> f = k2jlex::Split(line, ':');
    std::u32string hangul, hanja;
    if (f.size() < 2 || !DecodeUtf8(f[0], &hangul) || !DecodeUtf8(f[1], &hanja) ||
        hangul.size() != 1 || hanja.size() != 1 || !k2jlex::AllSyllables(hangul) ||
        !k2jlex::IsHanja(hanja[0]))
      continue;
    // Registered with 0 uses: the list makes the sound known, and only CountUses gives it weight.
    for (char32_t ch : JapaneseForms(hanja[0], forms)) Add(ch, hangul[0]);
  }
}

void CharacterSounds::CountUses(const std::u32string& word, const std::u32string& hangul) {
  if (word.size() != hangul.size() || !k2jlex::AllSyllables(hangul)) return;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // A first ㄴ or ㅇ may stand for the ㄹ or ㄴ of the original sound.
    int initial = Initial(hangul[i]);
    // 역사 for 歴史 would otherwise credit 歴 with 역 beside its own 력 and split its uses between two
    // spellings of one sound.
    if (i == 0 && (initial == kInitialN || initial == kInitialNone)) continue;
    Add(word[i], hangul[i], 1);
  }
}

char32_t CharacterSounds::MostUsed(char32_t ch) const {
  constexpr int kClearMargin = 3;  // the sound taken is used at least three times as often
  auto it = sounds_.find(ch);
  if (it == sounds_.end() || it->second.empty()) return 0;
  // The most used sound; among equals the first given.
  const Sound* best = &it->second.front();
  for (const Sound& s : it->second)
    if (s.uses > best->uses) best = &s;
  // With 10 uses for the best sound, a rival with 3 passes (9 is not above 10) but one with 4
  // makes the character ambiguous (12 is). Sounds without uses never block, so a character with no
  // counted word takes its first sound.
  for (const Sound& s : it->second)
    if (&s != best && s.uses > 0 && s.uses * kClearMargin > best->uses) return 0;
  return best->syllable;
}

std::u32string CharacterSounds::Read(const std::u32string& word) const {
  std::u32string reading;
  for (char32_t ch : word) {
    const char32_t sound = MostUsed(ch);
    // One undecided character empties the whole reading, so callers never get a partial one.
    if (sound == 0) return {};
    reading.push_back(sound);
  }
  return ApplyInitialSoundRule(std::move(reading));
}

bool CharacterSounds::IsClearlyMostUsed(char32_t ch, char32_t sound) const {
  // MostUsed answers 0 for "undecided", so without the first test a sound of 0 would match such a
  // character.
  return sound != 0 && MostUsed(ch) == sound;
}

bool SameByInitialSoundRule(char32_t a, char32_t b) {
  if (a == b) return true;
  const std::u32string both{a, b};
  // The rule changes only the initial, so vowel and final must agree; the syllable check comes
  // first because the arithmetic needs it.
  if (!k2jlex::AllSyllables(both) || Medial(a) != Medial(b) || Final(a) != Final(b)) return false;
  const auto silenced = [](char32_t original, char32_t spelt) {
    const int from = Initial(original), to = Initial(spelt);
    return (from == kInitialR && (to == kInitialN || to == kInitialNone)) ||
           (from == kInitialN && to == kInitialNone);
  };
  // Either argument may be the original sound, so both directions are tried.
  return silenced(a, b) || silenced(b, a);
}

std::u32string ApplyInitialSoundRule(std::u32string reading) {
  if (reading.empty() || !k2jlex::AllSyllables(reading)) return reading;
  char32_t& first = reading[0];
  if (Initial(first) == kInitialR)
    first = WithInitial(first, IsIVowel(Medial(first)) ? kInitialNone : kInitialN);
  else if (Initial(first) == kInitialN && IsIVowel(Medial(first)))
    first = WithInitial(first, kInitialNone);
  for (std::size_t i = 1; i < reading.size(); ++i) {
    char32_t c = reading[i];
    int before = Final(reading[i - 1]);
    // 비률 becomes 비율, since 비 has no final, while 률 after 격 keeps its ㄹ. The change to the first
    // syllable above cannot affect this test, which reads only the final of the syllable before.
    if (Initial(c) == kInitialR && (Medial(c) == kMedialYeo || Medial(c) == kMedialYu) &&
        Final(c) == kFinalL && (before == kFinalNone || before == kFinalN))
      reading[i] = WithInitial(c, kInitialNone);
  }
  return reading;
}

}  // namespace j2klex
