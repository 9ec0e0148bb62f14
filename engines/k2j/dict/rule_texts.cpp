// Rule texts of the main dictionary's records: "rulekj.dat" holds an int32 count and then
// 1,024-byte slots, slot n at 4 + (n - 1) * 1024, each text stored complemented.
#include <cstdio>
#include <cstring>

#include "engines/common/dict_message.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "platform/files.h"

namespace {

constexpr std::size_t kSlot = 1024;

long SlotOffset(std::int32_t n) { return 4 + static_cast<long>(n - 1) * static_cast<long>(kSlot); }

struct File {
  std::FILE* f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

bool ReadCount(std::FILE* f, std::int32_t* count) {
  return std::fseek(f, 0, SEEK_SET) == 0 && std::fread(count, 4, 1, f) == 1;
}

// Reads rule text n (1-based) of an open rule file into `slot`; false when there is none.
bool ReadSlot(std::FILE* f, std::int32_t n, char* slot) {
  std::int32_t count = 0;
  return ReadCount(f, &count) && n >= 1 && n <= count &&
         std::fseek(f, SlotOffset(n), SEEK_SET) == 0 && std::fread(slot, kSlot, 1, f) == 1;
}

}  // namespace

int trie_record_jis::AppendRule(std::string_view text) {
  if (text.empty() || text.size() >= kSlot) return 0;
  File file{plat::OpenFile(rule_path(), "rb+")};
  if (!file.f) {
    tav::ShowDictMessage("RuleKJ.dat를 열 수 없습니다.");
    return 0;
  }
  std::int32_t count = 0;
  if (!ReadCount(file.f, &count) || count < 0) return 0;
  char slot[kSlot] = {};
  std::memcpy(slot, text.data(), text.size());
  k2j::ComplementField(slot, kSlot);
  ++count;
  // The slot first, then the count that makes it part of the file.
  if (std::fseek(file.f, SlotOffset(count), SEEK_SET) != 0 ||
      std::fwrite(slot, kSlot, 1, file.f) != 1 || std::fseek(file.f, 0, SEEK_SET) != 0 ||
      std::fwrite(&count, 4, 1, file.f) != 1) {
    return 0;
  }
  return count;
}

void trie_record_jis::WriteRule(std::string_view text, std::int32_t n) {
  if (text.empty() || text.size() >= kSlot) return;
  File file{plat::OpenFile(rule_path(), "rb+")};
  if (!file.f) {
    tav::ShowDictMessage("RuleKJ.dat를 열 수 없습니다.");
    return;
  }
  std::int32_t count = 0;
  if (!ReadCount(file.f, &count) || n < 1 || n > count) return;
  char slot[kSlot] = {};
  std::memcpy(slot, text.data(), text.size());
  k2j::ComplementField(slot, kSlot);
  if (std::fseek(file.f, SlotOffset(n), SEEK_SET) == 0) std::fwrite(slot, kSlot, 1, file.f);
}

std::string trie_record_jis::ReadRule(std::int32_t n) {
  File file{plat::OpenFile(rule_path(), "rb")};
  if (!file.f) {
    tav::ShowDictMessage("RuleKJ.dat를 열 수 없습니다.");
    return {};
  }
  char slot[kSlot + 1] = {};
  if (!ReadSlot(file.f, n, slot)) return {};
  k2j::UncomplementField(slot, kSlot);
  return std::string(slot, strnlen(slot, kSlot));
}

std::string trie_record_jis::RetOldRule(std::int32_t n) {
  File file{plat::OpenFile(rule_path() + "old", "rb")};
  if (!file.f) {
    tav::ShowDictMessage("RuleKJ.datold를 열 수 없습니다.");
    return {};
  }
  char slot[kSlot + 1] = {};
  if (!ReadSlot(file.f, n, slot)) return {};
  return std::string(slot, strnlen(slot, kSlot));
}
