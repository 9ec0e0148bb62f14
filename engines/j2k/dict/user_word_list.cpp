// Searches of the user dictionaries, and the file of the second user dictionary.
#include "engines/j2k/dict/user_word_list.h"

#include <cstring>

namespace j2k {
namespace {

constexpr const char* kUserClassCode = "A9D0";
constexpr const char* kGeneralCode = "GN";
constexpr const char* kPreferredMark = "XXX";
// Attributes up to this length get the preferred mark.
constexpr std::size_t kMarkableAttributes = 16;

// Works for both record layouts because they name these fields alike.
template <typename Record>
CRecList MakeUserHit(const Record& rec) {
  auto hit = std::make_unique<CRecData>();
  hit->surface = tav::GetField(rec.source);
  hit->korean = tav::GetField(rec.translation);
  hit->class_code = kUserClassCode;
  hit->semantic = tav::GetField(rec.attributes);
  // A 16-byte text grows to 19 bytes, a 17-byte one stays unmarked, and an empty one becomes the
  // mark alone.
  if (hit->semantic.size() <= kMarkableAttributes) hit->semantic += kPreferredMark;
  hit->features = tav::GetField(rec.features);
  hit->dic_code = kGeneralCode;
  return hit;
}

// Inserts before the first hit whose class letter is greater, or equal with a shorter
// surface; else at the end.
void InsertUserHit(CRecList* list, CRecList hit) {
  // Compared as signed, as Letter does in word_info.cpp, so Merge later meets the order it
  // expects; bytes from 0x80 up sort before the letters.
  const signed char letter = static_cast<signed char>(hit->class_code[0]);
  CRecList* at = list;
  while (*at) {
    const std::string& c = (*at)->class_code;
    const signed char other = static_cast<signed char>(c.empty() ? 0 : c[0]);
    // The strict size test puts a new hit behind those of equal length: with surfaces of 4 and 2
    // bytes listed, a new 2 goes last and a new 3 between them.
    if (other > letter || (other == letter && (*at)->surface.size() < hit->surface.size())) break;
    at = &(*at)->next;
  }
  // The rest of the list must move into the new hit first, since the next assignment overwrites
  // the link that owns it.
  hit->next = std::move(*at);
  *at = std::move(hit);
}

// An empty source would begin every text, so it must never match.
template <typename Record>
bool Valid(const Record& rec) { return rec.status == 0 && rec.source[0] != '\0'; }

}  // namespace

int CUserWordList::Search(std::string_view text, CRecList* list) const {
  if (size() == 0) return 0;  // most look-ups meet an empty user dictionary
  const std::vector<int> matches = PrefixMatches(text);
  for (int i : matches) InsertUserHit(list, MakeUserHit(at(i)));
  return static_cast<int>(matches.size());
}

CUserWordList2::CUserWordList2(std::string path) : path_(std::move(path)) { Load(); }

// Appends to records_ without clearing it, so a repeated load has to go through Reload.
bool CUserWordList2::Load() {
  unreadable_ = false;
  if (path_.empty()) return true;
  std::string bytes;
  bool damaged = false;
  if (!tav::user_files::ReadRecords(path_, sizeof(CUserRecord2), &bytes, &damaged)) {
    unreadable_ = true;
    return false;
  }
  CUserRecord2 rec;
  // A partial record at the end is left out: 300 bytes give records at 0 and 141, and 18 bytes
  // remain.
  for (std::size_t at = 0; at + sizeof(rec) <= bytes.size(); at += sizeof(rec)) {
    std::memcpy(&rec, bytes.data() + at, sizeof(rec));
    // Deleted records are dropped before the terminator check, so they never count as damage, and
    // the next Write leaves them out of the file.
    if (rec.status != 0) continue;
    if (rec.Terminated())
      records_.push_back(rec);
    else
      damaged = true;
  }
  if (damaged) tav::user_files::ReportDamage();
  return true;
}

bool CUserWordList2::Write() {
  // Without a path the list lives in memory only; reporting success lets Put and Remove keep their
  // changes.
  if (path_.empty()) return true;
  if (unreadable_) {
    tav::ShowDictMessage(tav::kMsgCannotSaveUserDict);
    return false;
  }
  return tav::user_files::WriteRecords(
      path_, std::string_view(reinterpret_cast<const char*>(records_.data()),
                              records_.size() * sizeof(CUserRecord2)));
}

bool CUserWordList2::Reload() {
  records_.clear();
  return Load();
}

int CUserWordList2::Search(std::string_view text, CRecList* list) const {
  int n = 0;
  for (const CUserRecord2& rec : records_) {
    if (!Valid(rec)) continue;
    const std::string source = tav::GetField(rec.source);
    // substr stops at the end of the text, so a source longer than the text compares unequal.
    if (text.substr(0, source.size()) != source) continue;
    InsertUserHit(list, MakeUserHit(rec));
    ++n;
  }
  return n;
}

int CUserWordList2::IndexOf(std::string_view key2) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (tav::GetField(records_[i].key2) == key2) return static_cast<int>(i);
  }
  return -1;
}

int CUserWordList2::Put(const CUserRecord2* rec) {
  if (!rec || !rec->Terminated()) return 0;
  // Write saves records_ itself, so the edit comes first and this copy undoes it on failure.
  const std::vector<CUserRecord2> before = records_;
  const int i = IndexOf(tav::GetField(rec->key2));
  if (i < 0)
    records_.push_back(*rec);
  else
    records_[static_cast<std::size_t>(i)] = *rec;
  if (Write()) return 1;
  records_ = before;
  return 0;
}

int CUserWordList2::Remove(std::string_view key2) {
  const int i = IndexOf(key2);
  if (i < 0) return 0;
  const std::vector<CUserRecord2> before = records_;
  records_.erase(records_.begin() + i);
  if (Write()) return 1;
  records_ = before;
  return 0;
}

// The pointer refers into records_ and may dangle after Put, Remove or Reload.
const CUserRecord2* CUserWordList2::FindBySource(std::string_view text) const {
  for (const CUserRecord2& rec : records_) {
    if (Valid(rec) && tav::user_files::EqualIgnoringAsciiCase(tav::GetField(rec.key2), text)) {
      return &rec;
    }
  }
  return nullptr;
}

}  // namespace j2k
