// Characters that Unicode spells two ways while the editor's code pages hold one: the wave
// dash 〜 (U+301C) and the full-width tilde ～ (U+FF5E) are both 0x8160 in code page 932, and
// so on. Windows writes the full-width forms, most other systems the others. A file's text is
// folded onto the forms the code pages read back as, and the forms the file used are written
// again when it is saved, so that a file opened and saved unedited comes back byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace tav::doc {

class UnicodeForms {
 public:
  // The pairs: the form of other systems, and the one the code pages read back as.
  struct Pair {
    char16_t other;
    char16_t held;
  };
  static constexpr std::array<Pair, 7> kPairs{{
      {u'\u301C', u'\uFF5E'},  // wave dash, full-width tilde
      {u'\u2212', u'\uFF0D'},  // minus sign, full-width hyphen-minus
      {u'\u2016', u'\u2225'},  // double vertical line, parallel to
      {u'\u00A2', u'\uFFE0'},  // cent sign
      {u'\u00A3', u'\uFFE1'},  // pound sign
      {u'\u00AC', u'\uFFE2'},  // not sign
      {u'\u2014', u'\u2015'},  // em dash, horizontal bar
  }};

  // Counts which form of each pair `text` uses and turns the other forms into the held ones.
  // Counts add up over the calls, for a file converted line by line.
  void Fold(std::u16string* text);
  // Turns each held form back into the other one where the folded text used that one more
  // often (a file that used both forms of a pair comes back with the one it used most).
  void Restore(std::u16string* text) const;
  // True when Restore changes nothing.
  bool Plain() const;

 private:
  std::array<std::size_t, kPairs.size()> other_{};
  std::array<std::size_t, kPairs.size()> held_{};
};

}  // namespace tav::doc
