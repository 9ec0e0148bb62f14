// Entries of the analysis caches and their lists.
//
// CCWord is a word with the file position of its record in "YongUnKJ.dat" (0: not stored).
// CCYang is a modality entry: a word with a slot code ("0"-"9", "A", "B"), three surface
// parts (S is their concatenation), a tail text and its file position; its ID holds the
// modality kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/include/k2j_export.h"
#include "engines/k2j/words/word.h"

class K2J_EXPORT CCWord : public TWord {
 public:
  CCWord() = default;
  explicit CCWord(const TWord& w) : TWord(w) {}
  std::int32_t GetFilePos() const { return filePos; }
  void SetFilePos(std::int32_t pos) { filePos = pos; }
  // The record exchanged with an editing client.
  void GetRecInfoEx(CRecInfoEx* ex) const;
  void SetRecInfoEx(const CRecInfoEx& ex);

  std::int32_t filePos = 0;
};

class K2J_EXPORT CCYang : public TWord {
 public:
  void GetRecInfoExYang(CRecInfoEx* ex) const;
  void SetRecInfoExYang(const CRecInfoEx& ex);
  std::int32_t GetFilePos() const { return filePos; }
  void SetFilePos(std::int32_t pos) { filePos = pos; }
  void SetKind(int kind) { ID = kind; }

  std::string code;
  std::string part1, part2, part3;
  std::string tail;
  std::int32_t filePos = 0;
};

// A list of CCWord in descending byte order of S.
class K2J_EXPORT CCacheItem {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  CCWord GetAt(int i) const { return items_[static_cast<std::size_t>(i)]; }
  const CCWord& At(int i) const { return items_[static_cast<std::size_t>(i)]; }
  void SetAt(int i, const CCWord& w) { items_[static_cast<std::size_t>(i)] = w; }
  void RemoveAt(int i) { items_.erase(items_.begin() + i); }
  void RemoveAll() { items_.clear(); }
  // Sorted insertion (equal surfaces keep their order of arrival); returns the index.
  int Add(const CCWord& entry);
  // Writes the entry's record to the cache file (appending it when it has no position).
  static void SaveFile(CCWord& entry, int cache, int deleted);
  void WriteFile() {}

 private:
  std::vector<CCWord> items_;
};

class K2J_EXPORT CCacheYItem {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  CCYang GetAt(int i) const { return items_[static_cast<std::size_t>(i)]; }
  const CCYang& At(int i) const { return items_[static_cast<std::size_t>(i)]; }
  void SetAt(int i, const CCYang& w) { items_[static_cast<std::size_t>(i)] = w; }
  void InsertAt(int i, const CCYang& w, int count = 1) {
    items_.insert(items_.begin() + i, static_cast<std::size_t>(count), w);
  }
  void Add(const CCYang& w) { items_.push_back(w); }
  void RemoveAt(int i) { items_.erase(items_.begin() + i); }
  void RemoveAll() { items_.clear(); }
  static void SaveFile(CCYang& entry, int cache, int kind, int further, int deleted);

 private:
  std::vector<CCYang> items_;
};
