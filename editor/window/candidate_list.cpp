// Encoding and decoding of the candidate list's item strings.
#include "editor/window/candidate_list.h"

#include <cstdio>

#include "platform/codepage.h"

namespace tav::win {

namespace {
// Both heads are three bytes long; DecodeItem tells the item forms apart by them.
constexpr std::string_view kCandidateHead = "^*^";
constexpr std::string_view kTaggedHead = "~*~";
// The length field has two digits, so a record cannot hold more.
constexpr std::size_t kMaxRecord = 99;
constexpr std::size_t kRecordHead = 5;  // "%03d%02d"

// True for an empty string as well, so a caller that needs a number has to test for that
// separately.
bool Digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects digits only, checked beforehand with Digits; the fields passed in have at most three, so
// the sum cannot overflow.
int Number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}
}  // namespace

std::string EncodeCandidate(const std::vector<CandidatePart>& parts) {
  std::string out(kCandidateHead);
  char head[16];
  for (const CandidatePart& part : parts) {
    std::string_view rest = part.text;
    // The body runs at least once, so an empty part still writes a record of length 00 and keeps
    // its place among the parts.
    do {
      std::size_t take = 0;
      while (take < rest.size()) {
        // A lead byte at the very end of the text has no partner and counts as a single byte.
        const bool wide = take + 1 < rest.size() &&
                          plat::IsLeadByte(part.codePage, static_cast<unsigned char>(rest[take]));
        const std::size_t len = wide ? 2 : 1;
        // A double-byte character that would reach byte 100 goes to the next record whole, leaving
        // this one at 98.
        if (take + len > kMaxRecord) break;
        take += len;
      }
      // The remainder keeps the code page within its three-digit field, which the decoder reads by
      // position.
      std::snprintf(head, sizeof head, "%03u%02zu", part.codePage % 1000, take);
      out += head;
      out += rest.substr(0, take);
      rest.remove_prefix(take);
    } while (!rest.empty());
  }
  return out;
}

std::string EncodeTagged(unsigned codePage, std::string_view text) {
  char head[8];
  std::snprintf(head, sizeof head, "%3u", codePage % 1000);
  return std::string(kTaggedHead) + head + std::string(text);
}

CandidateItem DecodeItem(std::string_view item, int charSet) {
  CandidateItem out;
  if (item.substr(0, kCandidateHead.size()) == kCandidateHead) {
    out.kind = CandidateItem::Kind::kCandidate;
    std::string_view rest = item.substr(kCandidateHead.size());
    // Length of the latest record alone, not of the joined part: after 98 + 70 bytes it is 70, so
    // a further record starts a new part.
    std::size_t lastRecord = 0;
    while (rest.size() >= kRecordHead && Digits(rest.substr(0, kRecordHead))) {
      const auto codePage = static_cast<unsigned>(Number(rest.substr(0, 3)));
      const auto length = static_cast<std::size_t>(Number(rest.substr(3, 2)));
      // A length beyond the remaining bytes ends the reading; parts already read are kept.
      if (length > rest.size() - kRecordHead) break;
      const std::string_view text = rest.substr(kRecordHead, length);
      // A full record (99 bytes, or 98 before a double-byte character) followed by one of the
      // same code page is a long part carried on.
      if (!out.parts.empty() && out.parts.back().codePage == codePage && lastRecord + 1 >= kMaxRecord)
        out.parts.back().text.append(text);
      else
        out.parts.push_back({codePage, std::string(text)});
      lastRecord = length;
      rest.remove_prefix(kRecordHead + length);
    }
    return out;
  }
  // Six bytes are the head and the code page field. Anything shorter falls through and is taken as
  // a plain item.
  if (item.substr(0, kTaggedHead.size()) == kTaggedHead && item.size() >= 6) {
    out.kind = CandidateItem::Kind::kTagged;
    std::string_view digits = item.substr(3, 3);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    // A blank or non-numeric field counts as 932, and so does any number other than 949 in the
    // next step.
    const unsigned codePage = Digits(digits) && !digits.empty() ? Number(digits) : 932;
    out.parts.push_back({codePage == 949 ? 949u : 932u, std::string(item.substr(6))});
    return out;
  }
  out.parts.push_back({charSet == CNListBox::kCharSetKorean ? 949u : 932u, std::string(item)});
  return out;
}

void CNListBox::AddCandidate(std::string_view text1, unsigned cp1, std::string_view text2,
                             unsigned cp2, const char* text3, unsigned cp3) {
  std::vector<CandidatePart> parts{{cp1, std::string(text1)}, {cp2, std::string(text2)}};
  // A null text3 means two parts; an empty string would add a third, empty one.
  if (text3) parts.push_back({cp3, text3});
  items_.push_back(EncodeCandidate(parts));
}

CandidateItem CNListBox::ItemParts(int index) const {
  // An index out of range gives an item with no parts, which GetItemText turns into "".
  if (index < 0 || index >= GetTextCount()) return {};
  return DecodeItem(items_[index], charSet_);
}

std::string CNListBox::GetItemText(int index) const {
  const CandidateItem item = ItemParts(index);
  return item.parts.empty() ? std::string() : item.parts.front().text;
}

}  // namespace tav::win
