// The record file under the trie, chain walks and the specialist dictionaries.
#include "engines/common/record_trie.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engines/common/dict_message.h"
#include "platform/files.h"

namespace tav {
namespace {

// Ties a double-array trie to a file of fixed-size records numbered from 1, and lets specialist
// dictionaries stand in for the main one. Opening the main dictionary maps the record file, loads
// the index, then checks the records against it, dropping the arrays if they do not match. Record
// reads and writes go through active_rec_, which points at the main file or at that of the
// installed specialist dictionary. An installed dictionary must be taken out again before another
// goes in, because installing swaps arrays instead of copying them.
struct SpecialistEntry {
  const char* code;
  // File name without folder or extension: "IT" leads to "computer.inf" in the main dictionary's
  // folder.
  const char* stem;
};

// Searched down the first column, then the second, then the third. "PH" and "MM" share one
// pair of files.
constexpr SpecialistEntry kSpecialists[] = {
    {"IT", "computer"}, {"EL", "elec"},    {"MA", "mecha"},   {"BL", "archi"},
    {"MT", "metal"},    {"PH", "math"},    {"WT", "weather"}, {"SP", "aero"},
    {"BZ", "business"}, {"MM", "math"},    {"PN", "name"},    {"MD", "medical"},
    {"EV", "ecology"},  {"MI", "defence"}, {"AG", "bio"},     {"CH", "chemical"},
    {"EG", "energy"},   {"LW", "law"},     {"CA", "car"},     {"JI", "jis"},
    {"OC", "ocean"},    {"PL", "plant"},   {"FI", "finance"}, {"TR", "trade"},
    {"OP", "optical"},  {"SO", "sports"},
};

// Takes the last three characters to be ".da" without looking: "main.da" gives "main.inf". A path
// shorter than three characters gives just ".inf".
std::string RecordPathOf(std::string_view daPath) {
  std::string p(daPath.substr(0, daPath.size() >= 3 ? daPath.size() - 3 : 0));
  return p + ".inf";
}

}  // namespace

const char* SpecialistStem(std::string_view code) {
  for (const SpecialistEntry& e : kSpecialists) {
    if (code == e.code) return e.stem;
  }
  return nullptr;
}

// Keeps the closing separator so that a stem can be appended directly: "dict/main.da" gives
// "dict/". A bare file name gives an empty folder.
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

RecordTrie::RecordTrie(const RecordTrieLayout& layout) : layout_(layout) {
  set_placement_code_max(layout.placement_code_max);
}

RecordTrie::RecordTrie(const RecordTrieLayout& layout, OpenedLater)
    : DoubleArrayTrie(OpenedLater{}), layout_(layout) {
  set_placement_code_max(layout.placement_code_max);
}

RecordTrie::~RecordTrie() { RemoveProDicList(); }

void RecordTrie::OpenDictionary(const std::string& daPath) {
  data_folder_ = FolderOf(daPath);
  main_rec_.path = RecordPathOf(daPath);
  const bool indexThere = !plat::FindPath(daPath).empty();
  if (!indexThere || !main_rec_.view.Open(main_rec_.path)) {
    // The file that is missing, so that whoever reads the message knows what to put back.
    ShowDictMessage(std::string(kMsgCannotOpenDictionary) +
                    plat::NormalizePath(indexThere ? main_rec_.path : daPath));
    if (!HasArrays()) ResetArrays();
    return;
  }
  loaded_ = FirstLoadDatabase(daPath);
  if (!HasArrays()) ResetArrays();  // the ".da" file could not be opened
  // RecordsFit has to pass before RecordsSound runs, since the latter reads through the raw
  // mapping with no bounds checks of its own. Both need the count that the loaded index supplies.
  if (loaded_ && !RecordsFit(main_rec_.view, layout_.record_size)) {
    // The words the record file lacks would stop translating without a word said.
    ShowDictMessage(kMsgCannotMapDictionary);
    ResetArrays();
    loaded_ = 0;
  } else if (loaded_ && !RecordsSound()) {
    // A broken chain would send every look-up round it.
    ShowDictMessage(kMsgBrokenChain);
    ResetArrays();
    loaded_ = 0;
  }
}

bool RecordTrie::RecordsSound() const {
  const std::int64_t count = rec_count();
  // A dictionary of no records (what a rebuild makes of an empty source) is sound; an empty
  // file under an index that counts records never gets here.
  if (count <= 0 || layout_.link_offset + 4 > layout_.record_size) return count >= 0;
  const std::uint8_t* base = main_rec_.view.data();
  const std::size_t size = layout_.record_size;
  auto linkOf = [&](std::int64_t r) {
    std::int32_t link;
    // Copied out because nothing here promises that the link is aligned for a 32-bit read.
    std::memcpy(&link, base + static_cast<std::size_t>(r - 1) * size + layout_.link_offset, 4);
    return link;
  };
  for (std::int64_t r = 1; r <= count; ++r) {
    const std::int32_t link = linkOf(r);
    // Zero ends a chain. The range is checked for all links before the walks below, which use
    // links as indexes into state.
    if (link < 0 || link > count) return false;
    const std::uint8_t* rec = base + static_cast<std::size_t>(r - 1) * size;
    for (std::size_t f = 0; f < layout_.text_field_count; ++f) {
      const RecordTextField& field = layout_.text_fields[f];
      // Without a zero inside the field, code reading it as a C string would run on into the bytes
      // behind it.
      if (std::memchr(rec + field.offset, 0, field.size) == nullptr) return false;
    }
  }
  // Each record has one link: follow each chain once, marking the records of the walk under
  // way; meeting one of them again is a loop.
  std::vector<std::uint8_t> state(static_cast<std::size_t>(count) + 1, 0);  // 1 walking, 2 done
  // With links 1→2→3→2, the walk from 1 marks 1, 2 and 3, then meets 2 still marked 1: a loop. Two
  // chains sharing a tail are fine, as the second walk stops at a record already marked 2.
  for (std::int64_t start = 1; start <= count; ++start) {
    std::int64_t r = start;
    while (r != 0 && state[static_cast<std::size_t>(r)] == 0) {
      state[static_cast<std::size_t>(r)] = 1;
      r = linkOf(r);
    }
    if (r != 0 && state[static_cast<std::size_t>(r)] == 1) return false;
    for (r = start; r != 0 && state[static_cast<std::size_t>(r)] == 1; r = linkOf(r))
      state[static_cast<std::size_t>(r)] = 2;
  }
  return true;
}

// The file may be longer than the index needs, but not shorter: 3 records of 100 bytes need 300. A
// negative count is refused before the cast would turn it into a huge one.
bool RecordTrie::RecordsFit(const plat::MappedFile& view, std::size_t recordSize) const {
  const std::int64_t count = rec_count();
  if (count < 0) return false;
  return static_cast<std::uint64_t>(count) * recordSize <= view.size();
}

bool RecordTrie::OnDaFileOpened(char mode, std::string_view daPath) {
  const std::string rp = RecordPathOf(daPath);
  RecordFile& cur = *active_rec_;
  if (rp == cur.path) return true;
  if (mode == 'w' && !cur.path.empty()) {
    // The records go with the trie: copy them under the new name first, so that a failure
    // leaves the ".da" file untouched.
    std::string bytes;
    if (!plat::ReadWholeFile(cur.path, &bytes) || !plat::WriteFileAtomic(rp, bytes)) {
      ShowDictMessage("사전 정보 파일 처리가 잘못 되었습니다.");
      return false;
    }
  }
  cur.path = rp;
  cur.building = false;
  // A failed open is not reported here; RecordBytesMapped tries again at a read if the view is not
  // open.
  cur.view.Open(rp);
  return true;
}

// With create, the file is emptied and marked as building, which makes WriteRecord change it in
// place instead of replacing it whole at each record.
bool RecordTrie::SetRecordFile(const std::string& path, bool create) {
  Touch();
  if (create && !plat::WriteFileAtomic(path, {})) return false;
  active_rec_->path = path;
  active_rec_->building = create;
  return active_rec_->view.Open(path);
}

bool RecordTrie::ReadRecord(void* bytes, std::size_t size, std::int32_t r) {
  const std::uint8_t* stored = RecordBytes(r, size);
  if (stored == nullptr) return false;
  std::memcpy(bytes, stored, size);
  return true;
}

// The size is also the distance between records, so callers must pass the full record size. The
// pointer leads into the mapping and is to be used before the view is refreshed or reopened.
const std::uint8_t* RecordTrie::RecordBytesMapped(std::int32_t r, std::size_t size) {
  if (r < 1 || r > rec_count()) return nullptr;
  plat::MappedFile& view = active_rec_->view;
  if (!view.is_open() && !view.Open(active_rec_->path)) return nullptr;
  const std::uint64_t at = static_cast<std::uint64_t>(r - 1) * size;
  // Testing `at` first keeps the subtraction from wrapping. In a view of 250 bytes, record 3 of
  // size 100 starts at 200 with 50 left, so it is refused unless Refresh brings in a longer file.
  const auto within = [&] { return at <= view.size() && size <= view.size() - at; };
  if (!within() && (!view.Refresh() || !within())) return nullptr;
  return view.data() + at;
}

bool RecordTrie::WriteRecord(const void* bytes, std::size_t size, std::int32_t r) {
  Touch();
  if (r < 1) return false;
  // Held over the whole read, change and replace; otherwise two writers could start from the same
  // image and one change would be lost.
  std::lock_guard<plat::CriticalSection> lock(write_lock_);
  RecordFile& file = *active_rec_;
  const std::uint64_t at = static_cast<std::uint64_t>(r - 1) * size;
  if (!file.building) {
    std::string image;
    if (!plat::ReadWholeFile(file.path, &image)) {
      err_exit(-1, "사전 정보 파일을 열 수 없습니다.");
      return false;
    }
    // Writing record 5 of size 100 to a file of 200 bytes grows it to 500, leaving records 3 and 4
    // all zeros.
    if (image.size() < at + size) image.resize(at + size, '\0');
    std::memcpy(image.data() + at, bytes, size);
    if (!plat::WriteFileAtomic(file.path, image)) {
      err_exit(-1, "GetRecInfo 함수에서 사전 정보 파일에 쓸 수 없습니다.");
      return false;
    }
    // The mapping still shows the file that was replaced.
    file.view.Open(file.path);
    return true;
  }
  std::FILE* f = plat::OpenFile(file.path, "rb+");
  if (!f) {
    err_exit(-1, "사전 정보 파일을 열 수 없습니다.");
    return false;
  }
  bool ok = std::fseek(f, static_cast<long>((r - 1) * static_cast<long>(size)), SEEK_SET) == 0;
  if (!ok) err_exit(-1, "PutRecInfo에서 사전 정보 파일 억세스 중 오류가 발생하였습니다.");
  if (ok && std::fwrite(bytes, size, 1, f) != 1) {
    err_exit(-1, "GetRecInfo 함수에서 사전 정보 파일에 쓸 수 없습니다.");
    ok = false;
  }
  // Buffered bytes may reach the file only at the close, so its failure counts as a failed write.
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

// True at the first visit to a record, false when the chain comes back to it, which tells the
// caller to stop. The damage message is shown once per trie, however many walks meet a loop.
bool RecordTrie::ChainWalk::VisitBehind(std::int32_t r) {
  bool again;
  const auto seenEnd = seen_.begin() + static_cast<std::ptrdiff_t>(seenCount_);
  if (!many_ && seenCount_ < kShortChain) {
    again = std::find(seen_.begin(), seenEnd, r) != seenEnd;
    if (!again) seen_[seenCount_++] = r;
  } else {
    // Once the small array is full, its records move into a set, so long chains avoid a linear
    // search at each step.
    if (!many_) many_ = std::make_unique<std::unordered_set<std::int32_t>>(seen_.begin(), seenEnd);
    again = !many_->insert(r).second;
  }
  if (again && !trie_.chain_damage_reported_) {
    trie_.chain_damage_reported_ = true;
    ShowDictMessage(kMsgBrokenChain);
  }
  return !again;
}

// ---------------------------------------------------------------------------------------------
// Specialist dictionaries

void RecordTrie::SetDaInfo(SpecialistDic& dic) {
  SwapArrays(dic.arrays);
  active_rec_ = &dic.rec;
  pro_code_ = dic.code;
  installed_ = &dic;
}

void RecordTrie::RestoreDaInfo() {
  if (!installed_) return;
  SwapArrays(installed_->arrays);
  active_rec_ = &main_rec_;
  pro_code_.clear();
  installed_ = nullptr;
}

// The list is two-letter codes run together: "ITMD" loads "computer", then "medical". An odd last
// letter is ignored, and a code that cannot be loaded does not stop the rest.
void RecordTrie::SetUserPriorDict(const std::string& list) {
  Touch();
  prior_list_ = list;
  RemoveProDicList();
  if (list.empty() || list == "GN") {
    prior_list_.clear();
    return;
  }
  for (std::size_t i = 0; i + 2 <= list.size(); i += 2) SetUserPriorDict2(list.substr(i, 2));
}

int RecordTrie::SetUserPriorDict2(const std::string& code) {
  const char* stem = SpecialistStem(code);
  if (!stem) return 0;
  return LoadProDic(data_folder_ + stem, code);
}

// Answers 1 only after the dictionary has passed each check and joined the list; a failure adds
// nothing. Files that cannot be opened are passed over silently, while damaged ones bring up a
// message.
int RecordTrie::LoadProDic(const std::string& pathStem, const std::string& code) {
  Touch();
  auto dic = std::make_unique<SpecialistDic>();
  dic->code = code;
  dic->rec.path = pathStem + ".inf";
  if (!dic->rec.view.Open(dic->rec.path)) return 0;
  plat::MappedFile da;
  if (!da.Open(pathStem + layout_.specialist_index_ext)) return 0;
  if (!ParseDa(da.data(), da.size(), &dic->arrays)) {
    ShowDictMessage("사전 데이터 파일에 오류가 생겼습니다.");
    return 0;
  }
  // Taken from the arrays just parsed, because rec_count(), which RecordsFit relies on, speaks for
  // the trie's own arrays.
  const std::int64_t count = dic->arrays.rec_la.empty() ? 0 : dic->arrays.rec_la[0];
  if (count < 0 || static_cast<std::uint64_t>(count) * layout_.specialist_record_size >
                       dic->rec.view.size()) {
    ShowDictMessage(kMsgCannotMapDictionary);
    return 0;
  }
  pro_dics_.push_back(std::move(dic));
  return 1;
}

void RecordTrie::RemoveProDicList() {
  Touch();
  // Must come before the clear: an installed dictionary holds the main arrays, which would be
  // destroyed with it, and installed_ would be left dangling.
  RestoreDaInfo();
  pro_dics_.clear();
}

}  // namespace tav
