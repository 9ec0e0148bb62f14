// The 132 semantic codes of both engines' word models and their parent/child hierarchy.
#pragma once

#include <string_view>

namespace tav {

inline constexpr int kSemanticCodeCount = 132;
inline constexpr int kMaxSemanticParents = 5;
inline constexpr int kMaxSemanticChildren = 8;

// "#QCT#QNP#QHP..." : every code written as '#' and its three letters, 528 characters.
extern const std::string_view kSemanticCodeList;

// One node per code, in list order. Parent and child lists end at their first empty entry.
struct SemanticNode {
  char code[4];
  char parents[kMaxSemanticParents][4];
  char children[kMaxSemanticChildren][4];
};

extern const SemanticNode kSemanticHierarchy[kSemanticCodeCount];

// The node index of a three-letter code, or -1 when the list does not hold it.
int FindSemanticNode(std::string_view code);

}  // namespace tav
