// The Japanese-to-Korean dictionary object: its files, record access and exact look-ups.
#include "engines/j2k/dict/trie_record_jis.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <ctime>

#include "engines/common/fixed_field.h"
#include "engines/common/trie_code.h"

namespace j2k {
namespace {

// Opens the dictionary with its two user lists, converts records between their stored and clear
// forms, and answers exact look-ups. A key goes through the trie to its first record number,
// ReadRecInfo copies that record out of the mapping and puts its texts in clear, and the links
// lead to the key's other records. PutRecInfo goes the opposite way. SearchRecord also leaves the
// number it found in last_found_, which the record maintenance uses afterwards.
constexpr tav::RecordTextField kTextFields[] = {
    {offsetof(CRecInfo, surface), sizeof(CRecInfo::surface)},
    {offsetof(CRecInfo, korean), sizeof(CRecInfo::korean)},
    {offsetof(CRecInfo, class_code), sizeof(CRecInfo::class_code)},
    {offsetof(CRecInfo, semantic), sizeof(CRecInfo::semantic)},
    {offsetof(CRecInfo, features), sizeof(CRecInfo::features)},
    {offsetof(CRecInfo, dic_code), sizeof(CRecInfo::dic_code)},
};
constexpr tav::RecordTrieLayout kLayout{sizeof(CRecInfo), sizeof(CRecInfo), ".jk", tav::kCodeMax,
                                        offsetof(CRecInfo, link), kTextFields, std::size(kTextFields)};
constexpr const char* kUserDictName = "UserDict.jk";
constexpr const char* kUserDict2Name = "EJKUserDict.jk";

// Closes every text field of a record read from a file at its last byte.
void TerminateFields(CRecInfo* rec) {
  // Fields are later read as C strings, so a field filled to its end by the file must not run into
  // the next one; its last byte is given up for the NUL.
  rec->surface[sizeof(rec->surface) - 1] = '\0';
  rec->korean[sizeof(rec->korean) - 1] = '\0';
  rec->class_code[sizeof(rec->class_code) - 1] = '\0';
  rec->semantic[sizeof(rec->semantic) - 1] = '\0';
  rec->features[sizeof(rec->features) - 1] = '\0';
  rec->dic_code[sizeof(rec->dic_code) - 1] = '\0';
}

}  // namespace

trie_record_jis::trie_record_jis()
    : tav::RecordTrie(kLayout),
      user_list_(std::make_unique<CUserWordList>()),
      user_list2_(std::make_unique<CUserWordList2>()) {}

trie_record_jis::trie_record_jis(const std::string& daPath)
    : tav::RecordTrie(kLayout, OpenedLater{}) {
  // Must come first: whether the record file is mapped, and which folder the user dictionaries are
  // in, is asked of the opened dictionary.
  OpenDictionary(daPath);
  if (record_file_mapped()) {
    user_list_ = std::make_unique<CUserWordList>(data_folder() + kUserDictName);
    user_list2_ = std::make_unique<CUserWordList2>(data_folder() + kUserDict2Name);
  } else {
    // A dictionary that did not open answers nothing, not even from the user dictionaries.
    user_list_ = std::make_unique<CUserWordList>();
    user_list2_ = std::make_unique<CUserWordList2>();
  }
}

trie_record_jis::~trie_record_jis() = default;

std::uint64_t trie_record_jis::NextIdentity() {
  static std::atomic<std::uint64_t> made{0};
  // Counts up atomically, so objects made on different threads get different numbers; the first
  // gets 1.
  return ++made;
}

// ---------------------------------------------------------------------------------------------
// Records

std::unique_ptr<CRecInfo> trie_record_jis::GetRecInfoData(std::int32_t r) {
  auto rec = std::make_unique<CRecInfo>();
  if (!ReadRecInfo(r, rec.get())) return nullptr;
  return rec;
}

bool trie_record_jis::ReadRecInfo(std::int32_t r, CRecInfo* rec) {
  const CRecInfo* stored = RecordInPlace(r);
  if (stored == nullptr) return false;
  // The changes below are made to this copy; the mapping keeps the stored form.
  std::memcpy(static_cast<void*>(rec), stored, kRecSize);
  if (!specialist_code().empty()) {
    // Records of a specialist dictionary answer with that dictionary's own code, whatever the file
    // holds. Two characters and the NUL fill the three-byte field, so a code of another length is
    // not put in.
    if (specialist_code().size() == 2) tav::PutField(rec->dic_code, specialist_code());
    // A specialist record is handed out without a selection rule.
    rec->rule = 0;
  }
  tav::ComplementField(rec->surface, sizeof(rec->surface));
  tav::ComplementField(rec->korean, sizeof(rec->korean));
  // Done after the texts are back in clear, so the last byte of each is NUL whatever was stored
  // there.
  TerminateFields(rec);
  rec->stamp = r;
  return true;
}

int trie_record_jis::PutRecInfo(CRecInfo* rec, std::int32_t r) {
  if (!rec) return 0;
  // Complementing is its own reverse: putting the same record twice without reading it again would
  // store its texts in clear.
  tav::ComplementField(rec->surface, sizeof(rec->surface));
  tav::ComplementField(rec->korean, sizeof(rec->korean));
  rec->stamp = static_cast<std::int32_t>(std::time(nullptr));
  return WriteRecord(rec, kRecSize, r) ? 1 : 0;
}

std::int32_t trie_record_jis::NextIndex(std::int32_t r) {
  auto rec = GetRecInfoData(r);
  // An unreadable record answers 0, just like the end of a chain.
  return rec ? rec->link : 0;
}

CRecList trie_record_jis::SearchRecord(std::string_view key) {
  // The end mark makes the match exact: looking up "ab" does not find a key "abc".
  const std::int32_t r = P_DA_SEAR(std::string(key) + static_cast<char>(tav::kKeyEnd), tav::kTrieFind);
  // Set even when nothing is found, so a number from an earlier search does not linger.
  last_found_ = r;
  if (r == 0) return nullptr;
  auto rec = GetRecInfoData(r);
  if (!rec) return nullptr;
  auto hit = std::make_unique<CRecData>(std::string(key), *rec);
  hit->rec_num = r;
  return hit;
}

CRecList trie_record_jis::RetrieveRecords(std::string_view key) {
  CRecList head = SearchRecord(key);
  if (!head) return nullptr;
  CRecData* last = head.get();
  ChainWalk walk(*this);
  // The head is entered in the walk too, so that the walk knows every record already in the list.
  walk.Visit(head->rec_num);
  while (last->link != 0) {
    std::unique_ptr<CRecInfo> rec;
    // A refused or unreadable record leaves `rec` null, and both cases end the list the same way.
    if (walk.Visit(last->link)) rec = GetRecInfoData(last->link);
    if (!rec) {
      // The last hit must not name a record that is missing from the list: if link 7 cannot be
      // read, the hits before it are still returned and the last one's link becomes 0.
      last->link = 0;
      break;
    }
    auto node = std::make_unique<CRecData>(std::string(key), *rec);
    node->rec_num = last->link;
    last->next = std::move(node);
    last = last->next.get();
  }
  return head;
}

int trie_record_jis::RetrieveRecords(std::string_view key, CRecList* out, int filter) {
  if (key.empty()) {
    // An empty key stands for a fixed key of the filter; under any other filter it stays empty and
    // is looked up as such.
    if (filter == kFilterU) key = "D";
    if (filter == kFilterT) key = "I";
    if (filter == kFilterS) key = "V";
  }
  *out = RetrieveRecords(key);
  // Counts the nodes of the finished list, so hits before a broken link are included.
  return *out ? (*out)->Count() : 0;
}

// ---------------------------------------------------------------------------------------------
// User dictionaries

int trie_record_jis::DeleteUserDict(int, const char* source) {
  // A null source marks nothing and answers 0.
  return source ? user_list_->MarkDeleted(source) : 0;
}

bool trie_record_jis::UserDicSearch(int flag, std::string_view text, CUserRecord* out) const {
  // Either branch writes `out` only when a record is found; otherwise the caller's record keeps
  // its old contents.
  if (flag != 0) {
    const CUserRecord2* rec = user_list2_->FindBySource(text);
    if (rec) std::memcpy(out, rec, sizeof(CUserRecord));  // the leading fields are the same
    return rec != nullptr;
  }
  const CUserRecord* rec = user_list_->FindBySource(text);
  if (rec) *out = *rec;
  return rec != nullptr;
}

}  // namespace j2k
