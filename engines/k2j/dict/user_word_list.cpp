/*
 * Keeps learned words and user words in one vector, learned ones first, with learned_count_ as the
 * border between them. Loading reads the learned file, then the user file, and drops deleted
 * records; saving cuts the vector at the border and writes each part back to its own file.
 * Look-ups scan in list order, so a learned word wins over a user word with the same source. Edits
 * replace a record in place or append at the end, so the border moves only on loading.
 */
#include "engines/k2j/dict/user_word_list.h"

#include <cstdio>
#include <cstring>

#include "engines/k2j/dict/rec_info.h"
#include "platform/files.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Appends the valid records of one file; false when it neither opens nor can be created.
bool LoadFile(const std::string& path, std::vector<CUserRecord>* records, int* count) {
  std::FILE* f = plat::OpenFile(path, "rb");
  if (!f) {
    f = plat::OpenFile(path, "wb");
    if (!f) return false;
    std::fclose(f);
    return true;
  }
  CUserRecord rec;
  for (;;) {
    std::memset(&rec, 0, sizeof(rec));
    // A tail shorter than one record ends the loop: 400 bytes give two records of 170 and the last
    // 60 are ignored.
    if (std::fread(&rec, sizeof(rec), 1, f) != 1) break;
    if (rec.source[0] == '\0' || rec.status != 0) continue;
    // The file may fill a field to its last byte; later readers of the text need a terminator.
    rec.source[sizeof(rec.source) - 1] = '\0';
    rec.translation[sizeof(rec.translation) - 1] = '\0';
    records->push_back(rec);
    ++*count;
  }
  std::fclose(f);
  return true;
}

}  // namespace

CUserWordList::CUserWordList() = default;

CUserWordList::CUserWordList(std::string userDictPath) : user_path_(std::move(userDictPath)) {
  Load();
}

std::string CUserWordList::study_path() const {
  return user_path_.empty() ? std::string() : FolderOf(user_path_) + "study.kj";
}

// Appends to records_, so the list must be empty on entry. The learned file has to come first,
// because its count becomes the border.
void CUserWordList::Load() {
  learned_count_ = 0;
  if (user_path_.empty()) return;
  int learned = 0;
  if (!LoadFile(study_path(), &records_, &learned)) return;
  learned_count_ = learned;
  int users = 0;
  LoadFile(user_path_, &records_, &users);
}

bool CUserWordList::Save() {
  // An empty list writes nothing and leaves both files as they are.
  if (records_.empty() || user_path_.empty()) return true;
  const std::size_t learned = static_cast<std::size_t>(learned_count_);
  auto bytes = [this](std::size_t from, std::size_t to) {
    return std::string_view(reinterpret_cast<const char*>(records_.data() + from),
                            (to - from) * sizeof(CUserRecord));
  };
  if (!plat::WriteFileAtomic(study_path(), bytes(0, learned))) return false;
  return plat::WriteFileAtomic(user_path_, bytes(learned, records_.size()));
}

void CUserWordList::Reload() {
  records_.clear();
  Load();
}

int CUserWordList::IndexOf(std::string_view source) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (k2j::GetField(records_[i].source) == source) return static_cast<int>(i);
  }
  return -1;
}

int CUserWordList::Put(const CUserRecord* rec) {
  if (!rec) return 1;
  CUserRecord copy = *rec;
  copy.source[sizeof(copy.source) - 1] = '\0';
  copy.translation[sizeof(copy.translation) - 1] = '\0';
  // The search ignores status, so putting a deleted word again reuses its slot.
  const int i = IndexOf(k2j::GetField(copy.source));
  if (i < 0)
    records_.push_back(copy);
  else
    records_[static_cast<std::size_t>(i)] = copy;
  Save();
  return 1;
}

int CUserWordList::MarkDeleted(std::string_view source) {
  const int i = IndexOf(source);
  if (i < 0) return 0;
  records_[static_cast<std::size_t>(i)].status = 1;
  Save();
  return 1;
}

int CUserWordList::Find(std::string_view key, CUserRecord* out, bool prefix) const {
  for (const CUserRecord& rec : records_) {
    if (rec.status != 0) continue;
    const std::string source = k2j::GetField(rec.source);
    if (source.empty()) continue;
    // The first hit in list order wins, not the longest; a key shorter than the source cannot
    // match.
    const bool hit = prefix ? key.substr(0, source.size()) == source : key == source;
    if (hit) {
      *out = rec;
      return 1;
    }
  }
  return 0;
}

int CUserWordList::GetWordDicType(std::string_view source, std::string_view translation) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (k2j::GetField(records_[i].source) == source &&
        k2j::GetField(records_[i].translation) == translation) {
      // With learned_count_ 3, index 2 gives 2 (learned) and index 3 gives 1 (user).
      return static_cast<int>(i) < learned_count_ ? 2 : 1;
    }
  }
  return -1;
}
