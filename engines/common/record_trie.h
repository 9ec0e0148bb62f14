// The dictionary of both engines: the double-array trie over a record file of fixed-size
// records (record r at (r - 1) * size, no header), and the specialist dictionaries chosen by
// two-letter codes, whose arrays and record files are installed in place of the main ones
// while they are searched. The engines derive from it with their record layouts and
// look-ups; what tells them apart is a RecordTrieLayout.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engines/common/double_array_trie.h"
#include "engines/common/engine_export.h"
#include "platform/mapped_file.h"
#include "platform/threads.h"

namespace tav {

// A record file: its path and a read-only mapping of it. A file being built (made empty by
// SetRecordFile for a rebuild, nobody else's yet) takes its records in place; any other is
// replaced whole on each record written, so that neither a crash nor another reader of the
// file ever meets a half-written record.
struct RecordFile {
  std::string path;
  plat::MappedFile view;
  bool building = false;
};

// One loaded specialist dictionary.
struct SpecialistDic {
  virtual ~SpecialistDic() = default;
  TrieArrays arrays;
  std::string code;
  RecordFile rec;
};

// A text field of a record: where it starts and how many bytes it has, its terminator among
// them.
struct RecordTextField {
  std::size_t offset;
  std::size_t size;
};

struct RecordTrieLayout {
  std::size_t record_size;           // main records
  std::size_t specialist_record_size;
  const char* specialist_index_ext;  // the specialist double array: stem + this
  int placement_code_max;            // largest transition code the node placement reckons with
  std::size_t link_offset;           // the little-endian int32 link of a main record
  // The text fields of a main record, checked for their terminator at load.
  const RecordTextField* text_fields;
  std::size_t text_field_count;
};

// The file stem of a specialist code ("IT" -> "computer"), or null for an unknown code.
const char* SpecialistStem(std::string_view code);

// Messages of the record files (the first followed by the path of the file missing).
inline constexpr const char* kMsgCannotOpenDictionary = "사전 파일을 열 수 없습니다: ";
inline constexpr const char* kMsgCannotMapDictionary = "사전 파일을 mapping 할 수 없습니다.";
inline constexpr const char* kMsgBrokenChain = "사전 정보 파일의 레코드 연결에 오류가 있습니다.";

class TAV_ENGINE_EXPORT RecordTrie : public DoubleArrayTrie {
 public:
  explicit RecordTrie(const RecordTrieLayout& layout);
  ~RecordTrie() override;

  const RecordTrieLayout& layout() const { return layout_; }
  // 1 when the dictionary was opened and its ".da" file loaded.
  int loaded() const { return loaded_; }
  // The folder of the dictionary files, with its final separator (empty for none).
  const std::string& data_folder() const { return data_folder_; }
  void set_data_folder(std::string folder) { data_folder_ = std::move(folder); }

  // Makes `path` the current record file (created empty when asked: a file being built).
  bool SetRecordFile(const std::string& path, bool create);
  const std::string& record_path() const { return active_rec_->path; }
  bool record_file_mapped() const { return active_rec_->view.is_open(); }

  // Copies record r (1..rec_count()) of the current record file; false when it is out of
  // range or the file does not hold it.
  bool ReadRecord(void* bytes, std::size_t size, std::int32_t r);
  // Record r in place in the mapping, or null where ReadRecord would fail. The bytes stay
  // valid until the next record read or write.
  const std::uint8_t* RecordBytes(std::int32_t r, std::size_t size) {
    // Look-ups read records by the dozen: a record the mapping already shows is answered here,
    // without a call.
    const plat::MappedFile& view = active_rec_->view;
    if (r >= 1 && r <= rec_count() && view.is_open()) {
      const std::uint64_t at = static_cast<std::uint64_t>(r - 1) * size;
      if (at <= view.size() && size <= view.size() - at) return view.data() + at;
    }
    return RecordBytesMapped(r, size);
  }
  // How many records from record 1 on the mapping shows whole (no more than rec_count()), and
  // in *first where record 1 begins: RecordBytes of such a record is *first + (r - 1) * size.
  // Valid as long as what RecordBytes answers.
  std::int32_t ShownRecords(std::size_t size, const std::uint8_t** first) const {
    const plat::MappedFile& view = active_rec_->view;
    *first = view.data();
    if (!view.is_open() || size == 0) return 0;
    const std::uint64_t whole = view.size() / size;
    const std::int32_t count = rec_count();
    return count < 1 ? 0 : static_cast<std::int32_t>(std::min<std::uint64_t>(whole, static_cast<std::uint64_t>(count)));
  }
  // Writes record r under the write lock: in place in a file being built, else by replacing
  // the file whole (a temporary file renamed over it), so that the edit is all there or not
  // at all. r may be one past the records the file holds.
  bool WriteRecord(const void* bytes, std::size_t size, std::int32_t r);

  // A walk along one key's chain. Visit(r) is false for a record met before in this walk: the
  // chain loops back, the walk must stop there; the damage is reported once per dictionary.
  class ChainWalk {
   public:
    explicit ChainWalk(RecordTrie& trie) : trie_(trie) {}
    bool Visit(std::int32_t r) {
      // A record above every one seen is new (chains mostly run on through the file): only
      // noted, not searched for.
      if (r > highest_ && !many_ && seenCount_ < kShortChain) {
        seen_[seenCount_++] = r;
        highest_ = r;
        return true;
      }
      return VisitBehind(r);
    }

   private:
    // Visit of a record at or below the highest seen, or of a long chain.
    bool VisitBehind(std::int32_t r);
    // The records of a short chain are kept in place (no allocation, and no set made, for most
    // walks); a long one moves them to the set.
    static constexpr std::size_t kShortChain = 32;
    RecordTrie& trie_;
    std::array<std::int32_t, kShortChain> seen_;
    std::size_t seenCount_ = 0;
    // The highest record seen while the chain is short.
    std::int32_t highest_ = std::numeric_limits<std::int32_t>::min();
    std::unique_ptr<std::unordered_set<std::int32_t>> many_;
  };

  // Appends `record` to the end of the chain that starts at `head`: `next(r)` reads the link of
  // record r, `link(last, record)` points the chain's last record at the new one. False when
  // the chain loops back or `link` fails.
  template <class Next, class Link>
  bool AppendToChain(std::int32_t head, std::int32_t record, Next next, Link link) {
    std::int32_t last = head;
    ChainWalk walk(*this);
    walk.Visit(head);
    for (std::int32_t n = next(last); n != 0; n = next(last)) {
      if (!walk.Visit(n)) return false;
      last = n;
    }
    return link(last, record);
  }

  // ---- specialist dictionaries ----
  // Unloads them all, then loads one for each two-letter code of the list ("" or "GN": none).
  void SetUserPriorDict(const std::string& list);
  int SetUserPriorDict2(const std::string& code);
  int LoadProDic(const std::string& pathStem, const std::string& code);
  void RemoveProDicList();
  const std::string& GetUserPriorDict() const { return prior_list_; }
  int pro_dic_count() const { return static_cast<int>(pro_dics_.size()); }
  static const char* ProDicStem(std::string_view code) { return SpecialistStem(code); }

 protected:
  // A trie made to open a dictionary at once (OpenDictionary, before anything else).
  RecordTrie(const RecordTrieLayout& layout, OpenedLater);
  // Opens the record file of `daPath` (its name without the last three characters, plus
  // ".inf") and loads the trie; refuses a record file that cannot hold the records the trie
  // counts. Sets loaded() and the data folder. The trie is empty when nothing loaded.
  void OpenDictionary(const std::string& daPath);
  bool OnDaFileOpened(char mode, std::string_view daPath) override;

  // Makes a specialist's arrays and record file the live ones, and back.
  void SetDaInfo(SpecialistDic& dic);
  void RestoreDaInfo();
  const std::vector<std::unique_ptr<SpecialistDic>>& pro_dics() const { return pro_dics_; }
  // The code of the specialist dictionary being searched, empty for the main one.
  const std::string& specialist_code() const { return pro_code_; }
  std::string prior_list_;

 private:
  // RecordBytes of a record the mapping does not show as it stands: the file opened or
  // mapped again first.
  const std::uint8_t* RecordBytesMapped(std::int32_t r, std::size_t size);
  // True when the record file can hold every record the live arrays count.
  bool RecordsFit(const plat::MappedFile& view, std::size_t recordSize) const;
  // True when the dictionary holds records and every one is whole: its link 0 or a record,
  // no chain loops back, each text field holds its terminator. Linear in the records.
  bool RecordsSound() const;

  RecordTrieLayout layout_;
  int loaded_ = 0;
  std::string data_folder_;
  RecordFile main_rec_;
  RecordFile* active_rec_ = &main_rec_;
  plat::CriticalSection write_lock_;
  bool chain_damage_reported_ = false;
  std::vector<std::unique_ptr<SpecialistDic>> pro_dics_;
  std::string pro_code_;
  SpecialistDic* installed_ = nullptr;
};

// The folder part of a path, with its final separator (empty when there is none).
std::string FolderOf(std::string_view path);

}  // namespace tav
