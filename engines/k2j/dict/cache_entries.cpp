// Entries of the analysis caches and their lists.
#include "engines/k2j/dict/cache_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engines/k2j/dict/cache_file.h"
#include "platform/files.h"

namespace {

// Copies at most N - 1 bytes over a zeroed field, so a terminating zero remains: a 40-byte text in
// a char[32] keeps 31 bytes.
template <std::size_t N>
void CutField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Writes one record: appended (the count raised) when `pos` is 0, else over the record at pos.
void WriteCacheRecord(k2j::CacheRecord& rec, std::int32_t* pos) {
  // This changes the caller's record in place, so a record is built afresh for each write.
  k2j::ComplementField(rec.S, sizeof(rec.S));
  k2j::ComplementField(rec.D, sizeof(rec.D));
  std::FILE* f = plat::OpenFile(k2j::CacheFilePath(), "rb+");
  if (!f) return;
  if (*pos == 0) {
    std::int32_t count = 0;
    if (std::fseek(f, k2j::kCacheCountOffset, SEEK_SET) == 0 && std::fread(&count, 4, 1, f) == 1 &&
        count >= 0) {
      const long at = k2j::kCacheFirstRecord + static_cast<long>(count) * 264;
      ++count;
      // The record goes in before the raised count: if its write fails, the count still excludes
      // it and the next append reuses the place. The position is handed back only after both
      // writes report success; until then it stays 0 and a later save appends again.
      if (std::fseek(f, at, SEEK_SET) == 0 && std::fwrite(&rec, sizeof(rec), 1, f) == 1 &&
          std::fseek(f, k2j::kCacheCountOffset, SEEK_SET) == 0 && std::fwrite(&count, 4, 1, f) == 1) {
        *pos = static_cast<std::int32_t>(at);
      }
    }
  } else if (*pos >= k2j::kCacheFirstRecord && (*pos - k2j::kCacheFirstRecord) % 264 == 0) {
    // Only a position on a record boundary gets here: 528 bytes past the first record is the third
    // one, while 500 past it writes nothing.
    if (std::fseek(f, *pos, SEEK_SET) == 0) std::fwrite(&rec, sizeof(rec), 1, f);
  }
  std::fclose(f);
}

void FillCommon(k2j::CacheRecord& rec, const TWord& w) {
  // Clears the members not set here too, so a plain entry's record has zeros in code, the parts
  // and tail.
  std::memset(&rec, 0, sizeof(rec));
  rec.ID = w.GetID();
  CutField(rec.S, w.GetS());
  CutField(rec.D, w.GetD());
  CutField(rec.P, w.GetP());
  CutField(rec.M, w.GetM());
  CutField(rec.G, w.GetG());
  CutField(rec.F, w.GetF());
  rec.rule = w.GetRuleNumber();
}

}  // namespace

void CCWord::GetRecInfoEx(CRecInfoEx* ex) const {
  *ex = CRecInfoEx(S, D, P, M, G, F.str(), T.str(), filePos, 0, 0);
}

// A record number without leading digits gives a filePos of 0, which SaveFile takes as an entry
// not yet in the file.
void CCWord::SetRecInfoEx(const CRecInfoEx& ex) {
  S = k2j::GetField(ex.S);
  D = k2j::GetField(ex.D);
  P = k2j::GetField(ex.P);
  M = k2j::GetField(ex.M);
  G = k2j::GetField(ex.G);
  F = k2j::GetField(ex.F);
  T = k2j::GetField(ex.rule);
  filePos = std::atoi(k2j::GetField(ex.recNum).c_str());
}

// Packs the entry's own members into S, each closed by a caret: ID 7, code "ab" and parts x, y, z
// give "7^ab^x^y^z^".
void CCYang::GetRecInfoExYang(CRecInfoEx* ex) const {
  const std::string s =
      std::to_string(ID) + "^" + code + "^" + part1 + "^" + part2 + "^" + part3 + "^";
  *ex = CRecInfoEx(S, D, P, M, G, F.str(), T.str(), filePos, 0, 0);
  // A text longer than the field keeps the whole characters that fit.
  std::size_t end = 0;
  for (std::size_t i = 0; i < s.size();) {
    // A byte from 0x80 up leads a two-byte character, which is taken whole or not at all.
    const std::size_t next = i + (static_cast<unsigned char>(s[i]) >= 0x80 ? 2 : 1);
    if (next > sizeof(ex->S) - 1 || next > s.size()) break;
    end = i = next;
  }
  k2j::PutField(ex->S, std::string_view(s).substr(0, end));
}

void CCYang::SetRecInfoExYang(const CRecInfoEx& ex) {
  const std::string s = k2j::GetField(ex.S);
  std::string* targets[] = {nullptr, &code, &part1, &part2, &part3};
  std::size_t start = 0;
  // Only a piece closed by a caret is taken; where the text was cut short, the remaining members
  // keep their former values.
  for (int k = 0; k < 5; ++k) {
    const std::size_t caret = s.find('^', start);
    if (caret == std::string::npos) break;
    const std::string piece = s.substr(start, caret - start);
    if (k == 0)
      ID = std::atoi(piece.c_str());
    else
      *targets[k] = piece;
    start = caret + 1;
  }
  S = part1 + part2 + part3;
  D = k2j::GetField(ex.D);
  P = k2j::GetField(ex.P);
  M = k2j::GetField(ex.M);
  G = k2j::GetField(ex.G);
  F = k2j::GetField(ex.F);
  T = k2j::GetField(ex.rule);
  tail = std::string(1, reinterpret_cast<const char*>(&ex)[105]);
  // A zero byte stands for no tail, not for a string holding a zero.
  if (tail[0] == '\0') tail.clear();
  filePos = std::atoi(k2j::GetField(ex.recNum).c_str());
}

// Keeps the list in descending order of S, then of W. The copy's W is 0, so it follows equal texts
// of W 0 or more: adding b to c, b, b, a returns 3.
int CCacheItem::Add(const CCWord& entry) {
  CCWord copy = entry;
  copy.SetW(0);
  const std::string& s = copy.GetS();
  std::size_t i = 0;
  while (i < items_.size() && items_[i].GetS() > s) ++i;
  while (i < items_.size() && items_[i].GetS() == s && items_[i].GetW() >= copy.GetW()) ++i;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), copy);
  return static_cast<int>(i);
}

void CCacheItem::SaveFile(CCWord& entry, int cache, int deleted) {
  k2j::CacheRecord rec;
  FillCommon(rec, entry);
  rec.flags = static_cast<std::uint32_t>(cache & 7) | static_cast<std::uint32_t>(deleted & 7) << 28;
  WriteCacheRecord(rec, &entry.filePos);
}

void CCacheYItem::SaveFile(CCYang& entry, int cache, int kind, int further, int deleted) {
  k2j::CacheRecord rec;
  FillCommon(rec, entry);
  // Bits 0-2 hold cache, 3-7 kind, 8-14 further and 28-30 deleted; 2, 3, 1 and 1 give 0x1000011A.
  // Higher bits of an argument are dropped.
  rec.flags = static_cast<std::uint32_t>(cache & 7) | static_cast<std::uint32_t>(kind & 31) << 3 |
              static_cast<std::uint32_t>(further & 127) << 8 |
              static_cast<std::uint32_t>(deleted & 7) << 28;
  CutField(rec.code, entry.code);
  CutField(rec.part1, entry.part1);
  CutField(rec.part2, entry.part2);
  CutField(rec.part3, entry.part3);
  CutField(rec.tail, entry.tail);
  WriteCacheRecord(rec, &entry.filePos);
}
