// The inflection objects of verbs, adjectives and adjectival nouns: the inflected form found
// after the stem and what the verb and adjective analyses need to remember about it.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engines/j2k/dict/rec_data.h"
#include "engines/j2k/words/word_info.h"

namespace j2k {

// The forms of a verb: the columns of the verb inflection table.
enum VerbForm : std::int32_t {
  kFormDictionary = 0,
  kFormPassive = 1,
  kFormCausative = 2,
  kFormConditional = 3,       // ば
  kFormPotential = 4,         // also the e-stem
  kFormVolitional = 5,
  kFormPast = 6,
  kFormTe = 7,
  kFormNegativeStem = 8,
  kFormNegativeZu = 9,        // ず
  kFormContinuative = 10,
  kFormImperative = 11,
  kFormSecondImperative = 12,
  kFormNiNa = 13,             // にな
  kFormMai = 14,              // まい
  kFormMasumai = 15,          // ますまい
  kFormPotentialNegative = 16,
  kFormCha = 17,              // ちゃ
};
inline constexpr int kVerbForms = 18;

// The conjugation classes of verbs (the class of the dictionary form).
enum ConjugationClass : std::int32_t {
  kClassU = 0, kClassKu = 1, kClassGu = 2, kClassSu = 3, kClassTsu = 4, kClassMu = 5,
  kClassBu = 6,
  kClassIchidan = 7,  // る of one-row verbs
  kClassGodanRu = 8,  // る of five-row verbs
  kClassSuru = 9, kClassZuru = 10, kClassKuru = 11, kClassNu = 12, kClassKitaru = 13,
  kClassWholeForm = 14,  // a record whose surface is a whole conjugated form
};
inline constexpr int kConjugationClasses = 14;

// The voice of a verb found through its passive, causative or potential stem.
// The causative passive (させられる) is the causative's stem read again through the passive.
enum VerbVoice : std::int32_t {
  kVoiceNone = 0,
  kVoicePassive = 1,
  kVoiceCausative = 2,
  kVoiceCausativePassive = 3,
  kVoicePotential = 4
};

// The forms of adjectives and adjectival nouns: plain, or followed by a suffix of excess.
inline constexpr std::int32_t kAdjectivePlain = '0';
inline constexpr std::int32_t kAdjectiveExcess = 'x';
inline constexpr std::int32_t kAdjectivalNounExcess = 'X';

// The character a form is written as in a class code: '0' + form.
inline char FormChar(int form) { return static_cast<char>('0' + form); }

class TVerbWord final : public TYougoWord {
 public:
  // Finds the conjugation class and the form from the text after the stem at stemPos. Deletes
  // from the head of records every verb record that does not fit, so that on success the list
  // begins with the record that does. 1 when a form was found, else 0.
  int AnalyzeForm(const std::string& text, int stemPos, CRecList& records);

  std::int32_t conjClass = -1;    // 0-13, or kClassWholeForm
  std::int32_t wholeForm = 0;     // 1 when a whole conjugated form was matched
  std::int32_t matchedLength = 0; // bytes of that whole form
};

// An adjective (class digit 7). The marker is the word of the second validity test.
class TKeiyoWord final : public TYougoWord {
 public:
  std::string marker;
};

// An adjectival noun (class digit 8).
class TDakeiyoWord final : public TYougoWord {
 public:
  std::string marker;
};

// The information as an object of exactly the kind T, null for any other. The kinds above are
// final, so this answers what a dynamic_cast answers, by a comparison of their type instead of a
// search of the class tree: the analyses ask it of every verb and adjective they read.
template <typename T>
T* InfoAs(TWordInfo* info) {
  static_assert(std::is_final_v<T>);
  return info != nullptr && typeid(*info) == typeid(T) ? static_cast<T*>(info) : nullptr;
}

}  // namespace j2k
