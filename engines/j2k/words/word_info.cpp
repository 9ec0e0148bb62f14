// Punctuation classes of the text after a word, and the ending candidates' Korean texts.
#include "engines/j2k/words/word_info.h"

#include "engines/common/kept_blocks.h"

namespace j2k {
namespace {

// The block every kind of word information is kept in: room for the inflecting kinds of the
// analysis, which add a few fields or a text to TYougoWord.
struct alignas(alignof(std::max_align_t)) InfoBlock {
  unsigned char bytes[256];
};
static_assert(sizeof(TYougoWord) + 64 <= sizeof(InfoBlock), "the kinds of the analysis fit a block");
// More than the inflecting words of a long line hold at once.
using KeptInfos = tav::KeptBlocks<InfoBlock, 1024>;

int AsciiClass(unsigned char c) {
  switch (c) {
    case ',': return 1;
    case '.': return 2;
    case '?': return 3;
    case '!': return 4;
    case ')': return 5;
    case '"': case '>': case ']': case '}': return 6;
    case ':': case '<': return 7;
    default: return 0;
  }
}

// Japanese sentence punctuation in Shift_JIS: 、，。．？！
int SjisPunctuationClass(const std::string& t) {
  if (t.size() < 2 || static_cast<unsigned char>(t[0]) != 0x81) return 0;
  switch (static_cast<unsigned char>(t[1])) {
    case 0x41: case 0x43: return 1;
    case 0x42: case 0x44: return 2;
    case 0x48: return 3;
    case 0x49: return 4;
    default: return 0;
  }
}

constexpr int kTokenAsciiPunct = 3;
constexpr int kTokenClosing = 4;
constexpr int kTokenJapanesePunct = 17;

}  // namespace

void* TWordInfo::operator new(std::size_t size) {
  return size <= sizeof(InfoBlock) ? KeptInfos::Take(sizeof(InfoBlock)) : ::operator new(size);
}

void TWordInfo::operator delete(void* memory, std::size_t size) noexcept {
  if (size <= sizeof(InfoBlock)) {
    KeptInfos::Give(memory, sizeof(InfoBlock));
  } else {
    ::operator delete(memory);
  }
}

int TWordInfo::GetPunctuationClass(const std::string& text) const {
  if (!text.empty()) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first == 0xA1 && text.size() >= 2) {
      switch (static_cast<unsigned char>(text[1])) {
        case 0xB3: case 0xB5: case 0xB7: case 0xB9: case 0xBB: case 0xBD: return 6;
        default: return 0;
      }
    }
    return AsciiClass(first);
  }
  if (nextTokenType == kTokenAsciiPunct || nextTokenType == kTokenClosing ||
      nextTokenType == kTokenJapanesePunct) {
    if (!nextTokenText || !nextTokenText[0]) return 0;
    const std::string next(nextTokenText);
    if (static_cast<unsigned char>(next[0]) < 0x80) return AsciiClass(static_cast<unsigned char>(next[0]));
    return SjisPunctuationClass(next);
  }
  return 2;
}

void TYougoWord::ResetEndingMarks(int punct) {
  endingEnabled.fill(1);
  punctClass = punct;
}

int TYougoWord::SetCandidateKorean(int i, const std::string& text) {
  if (endings) endings->SetKorean(i, text);
  return 1;
}

}  // namespace j2k
