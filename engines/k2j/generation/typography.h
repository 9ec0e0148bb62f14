// Japanese typography of translated text: Korean punctuation and spacing made Japanese.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace k2j {

// What the output so far ends with; carried from one sentence to the next, since a sentence
// may end inside a run of dots or just before the blank that follows it.
enum class OutputEnd {
  kNothing,
  kJapanese,          // a Japanese character (kana, kanji, full-width forms)
  kLatin,             // an ASCII letter or digit
  kJapaneseMark,      // 。 、 ？ or ！ made here: a blank after it goes
  kEllipsis,          // … made here: further dots of the run go
  kOther,
};

// Rewrites, in place, the Shift_JIS outputs of one sentence's segments, in order:
// - "." after Japanese becomes "。" (not before a Latin letter or digit: 1.5, 파일.txt);
// - "," after Japanese becomes "、";
// - a run of dots after Japanese becomes one "…";
// - "?" and "!" after Japanese become "？" and "！";
// - a blank after such a mark, or between Japanese and a number or Latin word, is dropped;
//   a blank between two Latin words stays, and so does one that ends the sentence's line
//   or text (the caller joins texts at run time).
// Every change stays inside its own segment, so the position map keeps matching the text.
// `finished`, when given, is called with each output once, in order, as soon as no later
// output can change it (a long sentence's outputs are then read once while still cached).
void ApplyJapaneseTypography(const std::vector<std::string*>& outputs, OutputEnd& end,
                             const std::function<void(const std::string&)>& finished = {});

}  // namespace k2j
