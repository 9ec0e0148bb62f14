// The double-array trie's ".da" files: the arrays serialised and parsed back with every value
// checked, loaded through a mapping and saved atomically.
#include "engines/common/double_array_trie.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engines/common/dict_message.h"
#include "engines/common/double_array_cells.h"
#include "platform/files.h"
#include "platform/mapped_file.h"

// Writes the record links, the link array and both double arrays as consecutive sections, each led
// by its last index, and reads them back with checks. ParseDa builds a separate set of arrays and
// hands it over only when counts, links and free lists agree, so a refused image does not touch
// the arrays in use. LoadFile maps the file, tells the engine and takes over the parsed set, or
// resets to an empty trie if parsing fails. Saving asks the engine first and then replaces the
// file in one step.
static_assert(std::endian::native == std::endian::little,
              "the .da sections are copied as little-endian int32");

namespace tav {

using trie::InitDoubleArray;

namespace {

constexpr char kMsgDamaged[] = "사전 데이터 파일에 오류가 생겼습니다.";

void PutInt(std::string* out, std::int32_t v) {
  out->append(reinterpret_cast<const char*>(&v), 4);
}

void PutRange(std::string* out, const std::vector<std::int32_t>& v, std::int32_t last) {
  // last is an index, not a count: last = 2 writes three values, 12 bytes. Values the vector lacks
  // are written as zeros, so the section keeps the length its count announces.
  const std::size_t count = static_cast<std::size_t>(last) + 1;
  const std::size_t have = std::min(count, v.size());
  out->append(reinterpret_cast<const char*>(v.data()), have * 4);
  out->append((count - have) * 4, '\0');
}

// Reads int32 values from a byte image, refusing to read past its end.
class SectionReader {
 public:
  SectionReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Int(std::int32_t* v) {
    // pos_ moves only after a successful check and so never passes size_; the unsigned subtraction
    // cannot wrap.
    if (size_ - pos_ < 4) return false;
    std::memcpy(v, data_ + pos_, 4);
    pos_ += 4;
    return true;
  }
  // The caller must have sized the vector to hold last + 1 values, because memcpy writes straight
  // into it.
  bool Range(std::vector<std::int32_t>* v, std::int32_t last) {
    const std::size_t count = static_cast<std::size_t>(last) + 1;
    if ((size_ - pos_) / 4 < count) return false;
    std::memcpy(v->data(), data_ + pos_, count * 4);
    pos_ += count * 4;
    return true;
  }
  bool AtEnd() const { return pos_ == size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Returns a size for which last is a valid index: with 40000 for both initial and step, last =
// 39999 gives 40000 and last = 40000 gives 80000.
std::size_t CapacityFor(std::int64_t last, std::size_t initial, std::size_t step) {
  std::size_t size = initial;
  while (static_cast<std::size_t>(last) >= size) size += step;
  return size;
}

// Checks one double array as loaded: every value within the array, free cells listed in
// ascending order, so that no walk leaves the array or runs in a circle.
bool DoubleArraySound(const DoubleArray& da, std::int32_t max, bool prefix, std::int32_t recCap) {
  const std::int64_t limit = static_cast<std::int64_t>(da.base.size());
  if (da.check[1] != max) return false;
  for (std::int32_t i = 0; i <= max; ++i) {
    const std::int32_t b = da.base[i];
    const std::int32_t c = da.check[i];
    if (i >= 2) {
      if (c > max) return false;
      // A free link must point forward; x_check relies on this to move on through the list.
      if (c < 0 && -std::int64_t{c} <= i) return false;
      if (c == 0) return false;
    }
    if (i == 0 && (c >= 0 || -std::int64_t{c} < 2)) return false;
    // A link equal to limit is valid: it ends the list by naming the first cell that Grow would
    // add.
    if (c < 0 && -std::int64_t{c} > limit) return false;
    if (b > 0 && std::int64_t{b} + kCodeMax >= limit + DoubleArrayTrie::kDaStep) return false;
    // Only the prefix array may hold negative bases, and the record named must have a cell in
    // rec_la.
    if (b < 0 && (!prefix || -std::int64_t{b} >= recCap)) return false;
  }
  return true;
}

}  // namespace

std::string DoubleArrayTrie::SerializeDa() const {
  std::string out;
  const std::int32_t n = arrays_.rec_la[0];
  const std::int32_t m = arrays_.LA[1];
  const std::int32_t mp = arrays_.P.check[1];
  const std::int32_t ms = arrays_.S.check[1];
  // The 12 stands for six leading values (four last indexes and two statistics) plus one extra
  // value for each of the six ranges, which include their last index.
  out.reserve((std::size_t(n) + m + 2 * std::size_t(mp) + 2 * std::size_t(ms) + 12) * 4);
  PutInt(&out, n);
  PutRange(&out, arrays_.rec_la, n);
  PutInt(&out, m);
  PutRange(&out, arrays_.LA, m);
  PutInt(&out, arrays_.P.stat);
  PutInt(&out, mp);
  PutRange(&out, arrays_.P.base, mp);
  PutRange(&out, arrays_.P.check, mp);
  PutInt(&out, arrays_.S.stat);
  PutInt(&out, ms);
  PutRange(&out, arrays_.S.base, ms);
  PutRange(&out, arrays_.S.check, ms);
  return out;
}

bool DoubleArrayTrie::ParseDa(const std::uint8_t* data, std::size_t size, TrieArrays* out) const {
  SectionReader in(data, size);
  TrieArrays a;  // every array is sized below, from the file's counts
  std::int32_t n, m, mp, ms;
  // Every count is checked against what the file still holds before anything grows.
  auto fits = [&](std::int32_t last, int copies) {
    // This compares with the size of the whole image, which bounds the allocation; Range then
    // checks the bytes actually left.
    return last >= 0 && std::int64_t{last} < kMaxCells &&
           (std::uint64_t(last) + 1) * 4 * copies <= size;
  };
  if (!in.Int(&n) || !fits(n, 1)) return false;
  a.rec_la.assign(CapacityFor(n, kRecStep, kRecStep), 0);
  // The count is stored twice, before the section and in its cell 0, and both must agree.
  if (!in.Range(&a.rec_la, n) || a.rec_la[0] != n) return false;
  if (!in.Int(&m) || m < 1 || !fits(m, 1)) return false;
  a.LA.assign(CapacityFor(m, kLaStep, kLaStep), 0);
  if (!in.Range(&a.LA, m) || a.LA[1] != m) return false;
  std::int32_t pstat;
  if (!in.Int(&pstat) || !in.Int(&mp) || mp < 1 || !fits(mp, 2)) return false;
  // The file ends at cell mp. The cells above it keep the free links set here and continue the
  // list that was read.
  InitDoubleArray(a.P, CapacityFor(mp, kDaStep, kDaStep));
  a.P.stat = pstat;
  if (!in.Range(&a.P.base, mp) || !in.Range(&a.P.check, mp)) return false;
  std::int32_t sstat;
  if (!in.Int(&sstat) || !in.Int(&ms) || ms < 1 || !fits(ms, 2)) return false;
  InitDoubleArray(a.S, CapacityFor(ms, kDaStep, kDaStep));
  a.S.stat = sstat;
  if (!in.Range(&a.S.base, ms) || !in.Range(&a.S.check, ms)) return false;

  const std::int32_t recCap = static_cast<std::int32_t>(a.rec_la.size());
  for (std::int32_t r = 1; r <= n; ++r) {
    // Link 0 is accepted; get_LA_cont answers 0 for it, so ReadTail finds no tail.
    if (a.rec_la[r] < 0 || a.rec_la[r] > m) return false;
  }
  for (std::int32_t i = 2; i <= m; ++i) {
    if (a.LA[i] < 1 || a.LA[i] > ms) return false;
  }
  if (!DoubleArraySound(a.P, mp, true, recCap) || !DoubleArraySound(a.S, ms, false, recCap))
    return false;
  *out = std::move(a);
  return true;
}

int DoubleArrayTrie::LoadFile(std::string_view path) {
  Touch();
  plat::MappedFile file;
  // A file that cannot be opened leaves the arrays alone and the engine untold.
  if (!file.Open(path)) return 0;
  OnDaFileOpened('r', path);
  TrieArrays loaded;
  if (!ParseDa(file.data(), file.size(), &loaded)) {
    ResetArrays();
    ShowDictMessage(kMsgDamaged);
    return 0;
  }
  arrays_ = std::move(loaded);
  InvalidateLaIndex();
  return 1;
}

int DoubleArrayTrie::FirstLoadDatabase(std::string_view path) { return LoadFile(path); }

int DoubleArrayTrie::loadDatabase(std::string_view path) {
  // Resetting first means that a missing file leaves an empty trie instead of the previous
  // dictionary.
  ResetArrays();
  return LoadFile(path);
}

int DoubleArrayTrie::saveDatabase(std::string_view path) {
  // The path is stored before the hook runs, so da_path() already names the target there.
  da_path_.assign(path);
  if (!OnDaFileOpened('w', path)) return 0;
  return plat::WriteFileAtomic(path, SerializeDa()) ? 1 : 0;
}

}  // namespace tav
