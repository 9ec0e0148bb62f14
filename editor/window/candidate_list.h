// The candidate list of the alternative-translation popup: each item one candidate, which may
// combine Korean and Japanese texts drawn each in its own language's font. Items are kept as
// strings with small tags that carry the code page and length of every part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav::win {

struct CandidatePart {
  unsigned codePage = 932;  // 949 Korean, 932 Japanese
  std::string text;
};

struct CandidateItem {
  enum class Kind { kCandidate, kTagged, kPlain };
  Kind kind = Kind::kPlain;
  // A candidate's parts in order; a tagged or plain item has one part (a plain item's code page
  // is the one of the list's character set).
  std::vector<CandidatePart> parts;
};

// "^*^" then per part "%03d%02d%s" (code page, length, text). A part longer than 99 bytes goes
// in consecutive records of at most 99 bytes, cut between characters; the decoder joins
// records of one code page back into one part.
std::string EncodeCandidate(const std::vector<CandidatePart>& parts);
// "~*~", "%3d" with the code page, the text.
std::string EncodeTagged(unsigned codePage, std::string_view text);
// Reads an item string; malformed tags end the parts read so far, never reading past the end.
CandidateItem DecodeItem(std::string_view item, int charSet);

class CNListBox {
 public:
  static constexpr int kCharSetJapanese = 128;
  static constexpr int kCharSetKorean = 129;

  void AddCandidate(std::string_view text1, unsigned cp1, std::string_view text2, unsigned cp2,
                    const char* text3 = nullptr, unsigned cp3 = 0);
  void AddPlainItem(std::string_view text) { items_.emplace_back(text); }
  void AddNumberedItem(unsigned codePage, std::string_view text) {
    items_.push_back(EncodeTagged(codePage, text));
  }
  void SetCharSet(int charSet) { charSet_ = charSet; }
  void ResetContent() { items_.clear(); }
  // The text of an item: a candidate's first part, a tagged text without its head, a plain
  // item as it is; "" for a missing item.
  std::string GetItemText(int index) const;
  int GetTextCount() const { return static_cast<int>(items_.size()); }
  // The parts to draw for an item, each with the code page whose font draws it.
  CandidateItem ItemParts(int index) const;
  const std::string& ItemString(int index) const { return items_.at(index); }

 private:
  std::vector<std::string> items_;
  int charSet_ = kCharSetJapanese;
};

}  // namespace tav::win
