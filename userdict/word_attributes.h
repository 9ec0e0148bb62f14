// The semantic attribute codes of a dictionary entry as the attribute sheet edits them: four
// pages of check boxes, one per group of codes, and the limit on how many codes a record
// holds (seven Japanese-to-Korean, ten Korean-to-Japanese).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace soraby {

struct AttributeCode {
  const char* code;   // three letters
  const char* label;  // UTF-8
};

struct AttributePage {
  const char* caption;  // UTF-8
  std::span<const AttributeCode> codes;
};

enum AttributePageIndex : int {
  kPageProperNoun = 0,
  kPageTangibleNoun = 1,
  kPageIntangibleNoun = 2,
  kPageIntangibleNoun2 = 3,
  kAttributePageCount = 4,
};

// The four pages in sheet order.
const std::array<AttributePage, kAttributePageCount>& AttributePages();

// The sheet's model, for one modal run.
class CWordPropertyModel {
 public:
  // Splits the codes among the pages by their first letter (a "U" code goes to the page whose
  // table holds it); codes of other letters are dropped. Every whole code counts towards the
  // limit, dropped ones included. `direction` -1 sets no limit.
  CWordPropertyModel(std::string_view attributes, int direction);

  // The first page, in page order, that received codes; the first page when none did.
  int InitialPage() const;
  // A page being shown for the first time ticks its boxes from its codes.
  void ShowPage(int page);
  bool IsShown(int page) const { return shown_[static_cast<std::size_t>(page)]; }
  bool Ticked(int page, int row) const;

  enum class Tick { kDone, kRefused };
  // The user ticked or unticked a box. A tick over the limit is refused (the box stays clear);
  // RefusalMessage() is then the string to show.
  Tick SetTicked(int page, int row, bool on);
  int RefusalMessage() const;
  int Count() const { return count_; }

  // OK: shown pages take the codes of their ticked boxes in table order, pages never shown
  // keep what they received; the pages' codes joined in page order.
  std::string GetAttributes() const;
  const std::string& PageText(int page) const { return texts_[static_cast<std::size_t>(page)]; }

 private:
  bool CanAddAttribute();
  void RemoveAttribute();

  int direction_;
  int count_ = 0;
  std::array<std::string, kAttributePageCount> texts_;
  std::array<bool, kAttributePageCount> shown_{};
  std::array<std::vector<bool>, kAttributePageCount> ticks_;
};

}  // namespace soraby
