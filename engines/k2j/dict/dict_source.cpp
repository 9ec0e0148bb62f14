// Source texts of the main dictionary and of the cache file: dumps (GenSrcJ, GenSrcY) and
// rebuilds (GenDicJ, GenDicY). Lines hold TAB-terminated fields and end in CR LF; lines the
// rebuild does not accept are copied unchanged to an ".err" file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engines/common/dict_message.h"
#include "engines/k2j/dict/cache_file.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "platform/files.h"

namespace {

// Compared with the whole line as Lines returns it, so CR LF counts: at most 2,045 bytes of fields
// and TABs fit before the break.
constexpr std::size_t kMaxLine = 2047;
constexpr std::size_t kMaxField = 1023;

// Used to cut a four-character extension: "x/jiskj.inf" becomes "x/jiskj". A path shorter than `n`
// gives an empty string.
std::string WithoutLast(const std::string& path, std::size_t n) {
  return path.substr(0, path.size() >= n ? path.size() - n : 0);
}

// Splits off `count` TAB-terminated fields; false when the line has fewer or one of them is
// 1,024 bytes or longer.
bool SplitFields(const std::string& line, int count, std::vector<std::string>* fields) {
  fields->clear();
  int start = 0;
  for (int k = 0; k < count; ++k) {
    // The search works on a C string, so a zero byte ends the line early and TABs behind it are
    // not found. Two TABs in a row give an empty field, and whatever follows the last wanted TAB,
    // such as CR LF, is ignored.
    const int tab = trie_record_jis::FindStrChrAt(line.c_str(), '\t', start);
    if (tab < 0) return false;
    if (static_cast<std::size_t>(tab - start) > kMaxField) return false;
    fields->push_back(line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(tab - start)));
    start = tab + 1;
  }
  return true;
}

// Reads the lines of a file with their line breaks.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // `end` moves past the '\n' so that a rejected line can be copied out byte for byte. A last
    // line without a break is still returned.
    end = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Strictly less, to leave room for a terminating zero: a text of N bytes does not fit in
// `char[N]`.
template <std::size_t N>
bool Fits(const char (&)[N], const std::string& text) {
  return text.size() < N;
}

// The last field gets its TAB too, because SplitFields accepts a field only when a TAB ends it.
void AppendLine(std::string* out, std::initializer_list<std::string> fields) {
  for (const std::string& f : fields) {
    *out += f;
    *out += '\t';
  }
  *out += "\r\n";
}

}  // namespace

// `*count` is both the length kept from `out` and the running total. With count 2, "xyz--" and the
// letter "--", an empty `out` becomes two zero bytes plus "xyz", count becomes 5 and the result is
// 1. The result is 0 when the letter is missing or the total is below 2.
int trie_record_jis::search_letter(int* count, const char* text, std::string* out,
                                   const char* letter) {
  if (count == nullptr || text == nullptr || out == nullptr || letter == nullptr || *count < 0 ||
      letter[0] == '\0' || letter[1] == '\0')
    return 0;
  out->resize(static_cast<std::size_t>(*count), '\0');
  for (const char* p = text; *p != '\0'; ++p) {
    // Reading `p[1]` is fine on the last byte: it is then the terminator, which cannot match
    // because both letter bytes were checked to be non-zero.
    if (p[0] == letter[0] && p[1] == letter[1]) return *count > 1 ? 1 : 0;
    out->push_back(*p);
    ++*count;
  }
  return 0;
}

void trie_record_jis::WordChange(const char* text, std::string* out) {
  if (text == nullptr || out == nullptr) return;
  const auto byte = [](const char* p) { return static_cast<unsigned char>(*p); };
  for (const char* p = text; *p != '\0' && byte(p) != 0xA0;) {
    GetWordInfo(p, nullptr, 0);
    // A lead byte takes its trail byte along, so a trail byte of 0xA0 does not end the copy. A
    // lead byte at the end counts as one, which keeps `p` from stepping over the terminator.
    const std::size_t width = byte(p) >= 0x80 && p[1] != '\0' ? 2 : 1;
    out->append(p, width);
    p += width;
  }
}

int trie_record_jis::GetWordInfo(const char* /*text*/, CRecList* /*out*/, int /*mode*/) {
  return 0;
}

// Returns an index from the beginning of `text`, not from `start`. A `start` at or past the end
// gives -1.
int trie_record_jis::FindStrChrAt(const char* text, char c, int start) {
  if (!text || start < 0) return -1;
  const std::size_t len = std::strlen(text);
  for (std::size_t i = static_cast<std::size_t>(start); i < len; ++i) {
    if (text[i] == c) return static_cast<int>(i);
  }
  return -1;
}

// The result has no closing slash, so callers add one: "data/jiskj.inf" gives "data".
std::string trie_record_jis::GetModuleDir(std::string path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {};
  path.resize(slash);
  return path;
}

void trie_record_jis::GenSrcJ(const std::string& infPath) {
  std::string bytes;
  if (!plat::ReadWholeFile(infPath, &bytes)) {
    tav::ShowDictMessage("inf file open error!");
    return;
  }
  std::string out;
  // Division drops an incomplete record at the end of the file.
  const std::size_t count = bytes.size() / kRecSize;
  for (std::size_t i = 0; i < count; ++i) {
    CRecInfo rec;
    std::memcpy(&rec, bytes.data() + i * kRecSize, kRecSize);
    // Skipped records leave no gap, so a rebuild renumbers what follows: with record 3 of 5
    // deleted, the old record 5 comes back as 4.
    if (rec.flag != 0) continue;
    // Only S is stored complemented in this record; the cache record has D complemented as well.
    k2j::UncomplementField(rec.S, sizeof(rec.S));
    AppendLine(&out, {k2j::GetField(rec.S), k2j::GetField(rec.D), k2j::GetField(rec.P),
                      k2j::GetField(rec.M), k2j::GetField(rec.G), k2j::GetField(rec.F),
                      std::to_string(rec.T)});
  }
  plat::WriteFileAtomic(WithoutLast(infPath, 4) + ".src", out);
}

void trie_record_jis::GenSrcY(const std::string& cachePath) {
  std::string bytes;
  if (!plat::ReadWholeFile(cachePath, &bytes)) {
    tav::ShowDictMessage("inf file open error!");
    return;
  }
  std::string out;
  std::int32_t count = 0;
  // The records start at 48, after a 44-byte signature and this four-byte count. A shorter file
  // keeps the count at 0 and gives an empty dump.
  if (bytes.size() >= 48) std::memcpy(&count, bytes.data() + 44, 4);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = 48 + static_cast<std::size_t>(i) * sizeof(k2j::CacheRecord);
    // The stored count may promise more records than the file holds; the dump ends with the last
    // whole one.
    if (at + sizeof(k2j::CacheRecord) > bytes.size()) break;
    k2j::CacheRecord rec;
    std::memcpy(&rec, bytes.data() + at, sizeof(rec));
    if (rec.flags & k2j::kCacheDeletedMask) continue;
    k2j::UncomplementField(rec.S, sizeof(rec.S));
    k2j::UncomplementField(rec.D, sizeof(rec.D));
    // Six numbers share bits 0 to 27, in widths 3, 5, 7, 5, 3 and 5. For 25620 the first three
    // come out as 4, 2 and 100. GenDicY packs them with the same shifts, so both places must
    // change together.
    const std::uint32_t f = rec.flags;
    AppendLine(&out, {std::to_string(rec.ID), k2j::GetField(rec.S), k2j::GetField(rec.D),
                      k2j::GetField(rec.P), k2j::GetField(rec.M), k2j::GetField(rec.G),
                      k2j::GetField(rec.F), std::to_string(rec.rule), k2j::GetField(rec.code),
                      k2j::GetField(rec.part1), k2j::GetField(rec.part2), k2j::GetField(rec.part3),
                      k2j::GetField(rec.tail), std::to_string(f & 7), std::to_string(f >> 3 & 31),
                      std::to_string(f >> 8 & 127), std::to_string(f >> 15 & 31),
                      std::to_string(f >> 20 & 7), std::to_string(f >> 23 & 31)});
  }
  plat::WriteFileAtomic(WithoutLast(cachePath, 4) + ".src", out);
}

// The folder comes from the record path, so SetRecordFile has to be called first, even when that
// file plays no part in the rebuild.
int trie_record_jis::GenDicJ() {
  const std::string folder = GetModuleDir(record_path()) + "/";
  std::string source;
  if (!plat::ReadWholeFile(folder + "JisKJ.src", &source)) {
    tav::ShowDictMessage("source file open error!");
    return 0;
  }
  // The records are written to a scratch file; saving the new trie copies them under their
  // final name ("JisKJ_NEW.inf") and then writes "JisKJ_NEW.da", each by rename.
  const std::string scratch = folder + "JisKJ_NEW.inf.build";
  // A separate object takes the new records, leaving the dictionary this one has loaded untouched.
  trie_record_jis dic;
  dic.set_data_folder(folder);
  if (!dic.SetRecordFile(scratch, true)) {
    tav::ShowDictMessage("source file open error!");
    return 0;
  }
  std::string errors;
  std::vector<std::string> f;
  for (const std::string& line : Lines(source)) {
    CRecInfo probe;
    // The order matters: SplitFields must succeed before any `f[k]` is read, and InsertRecord
    // comes last so that a line failing a check adds nothing.
    const bool ok = line.size() <= kMaxLine && SplitFields(line, 7, &f) && !f[0].empty() &&
                    f[2].size() == 4 && Fits(probe.S, f[0]) && Fits(probe.D, f[1]) &&
                    Fits(probe.M, f[3]) && Fits(probe.G, f[4]) && f[5].size() <= 2 &&
                    dic.InsertRecord(f[0], f[1], f[2], f[3], f[4], f[5], f[6]) == 1;
    if (!ok) errors += line;
  }
  const int saved = dic.saveDatabase(folder + "JisKJ_NEW.da");
  // The scratch file can go only now, since saveDatabase copies the records from it.
  plat::RemoveFile(scratch);
  plat::WriteFileAtomic(folder + "JisKJ_NEW.err", errors);
  return saved;
}

// Unlike GenDicJ this uses the data folder, not the record path, and builds the whole file in
// memory.
int trie_record_jis::GenDicY() {
  const std::string folder = data_folder();
  std::string source;
  if (!plat::ReadWholeFile(folder + "YongUnKJ.src", &source)) {
    tav::ShowDictMessage("source file open error!");
    return 0;
  }
  std::string out(k2j::kCacheSignature);
  // Holds the place of the record count, which is known only after the loop.
  out.append(4, '\0');
  std::string errors;
  std::int32_t count = 0;
  std::vector<std::string> f;
  for (const std::string& line : Lines(source)) {
    k2j::CacheRecord rec;
    // The whole struct is written out as bytes, so the parts no field fills must be zero and not
    // leftovers.
    std::memset(&rec, 0, sizeof(rec));
    const bool ok = line.size() <= kMaxLine && SplitFields(line, 19, &f) && !f[1].empty() &&
                    f[3].size() == 4 && k2j::PutField(rec.S, f[1]) && k2j::PutField(rec.D, f[2]) &&
                    k2j::PutField(rec.P, f[3]) && k2j::PutField(rec.M, f[4]) &&
                    k2j::PutField(rec.G, f[5]) && k2j::PutField(rec.F, f[6]) &&
                    k2j::PutField(rec.code, f[8]) && k2j::PutField(rec.part1, f[9]) &&
                    k2j::PutField(rec.part2, f[10]) && k2j::PutField(rec.part3, f[11]) &&
                    k2j::PutField(rec.tail, f[12]);
    if (!ok) {
      errors += line;
      continue;
    }
    rec.ID = std::atoi(f[0].c_str());
    rec.rule = std::atoi(f[7].c_str());
    auto bits = [&](int k, int width, int shift) {
      // Values too wide for their place lose their high bits and cannot spill into a neighbour:
      // "9" in three bits becomes 1. Text without a number gives 0.
      return (static_cast<std::uint32_t>(std::atoi(f[k].c_str())) & ((1u << width) - 1)) << shift;
    };
    // The highest place ends at bit 27, so the deleted mark is never set and each rebuilt record
    // is live.
    rec.flags = bits(13, 3, 0) | bits(14, 5, 3) | bits(15, 7, 8) | bits(16, 5, 15) |
                bits(17, 3, 20) | bits(18, 5, 23);
    // Done after the checks, because PutField has to fill the fields with plain text first.
    k2j::ComplementField(rec.S, sizeof(rec.S));
    k2j::ComplementField(rec.D, sizeof(rec.D));
    out.append(reinterpret_cast<const char*>(&rec), sizeof(rec));
    ++count;
  }
  std::memcpy(out.data() + 44, &count, 4);
  const bool ok = plat::WriteFileAtomic(folder + "YongUnKJ_NEW.dat", out);
  plat::WriteFileAtomic(folder + "YongUnKJ_NEW.err", errors);
  // Only the data file decides the result; rejected lines do not make it 0, so callers must look
  // at the ".err" file.
  return ok ? 1 : 0;
}
