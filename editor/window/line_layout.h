// Wrapping of one text of one sentence into display lines that fit a column: line ends as byte
// offsets, breaking after word-break characters, after double-byte characters and where the
// text changes between double-byte and single-byte characters.
#pragma once

#include <cstdint>
#include <vector>

namespace tav::win {

class CEditPainter;

class CLineLayout {
 public:
  explicit CLineLayout(CEditPainter& painter) : painter_(painter) {}

  // Wraps a zero-terminated text with one attribute word per byte into `width` pixels in the
  // font of `kind`. Returns the number of lines; a missing text gives line count 0 and 1, and
  // a text whose first character is wider than the column gives line count 0 (nothing shown).
  int WrapText(int width, const char* text, const std::uint16_t* attributes, int kind);

  int LineCount() const { return count_; }
  // The byte offset where line k ends (entry 0 is 0); 0 for a line number past the last.
  int GetLineEnd(int k) const {
    return k >= 0 && k <= count_ && k < static_cast<int>(ends_.size()) ? ends_[k] : 0;
  }
  void Clear() {
    ends_.assign(1, 0);
    count_ = 0;
  }

 private:
  CEditPainter& painter_;
  std::vector<int> ends_ = std::vector<int>(1, 0);
  int count_ = 0;
};

}  // namespace tav::win
