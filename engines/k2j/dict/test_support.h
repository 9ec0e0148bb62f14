// Helpers of the dictionary tests and benchmarks: scratch folders, recorded message boxes,
// and small dictionaries written from tables.
#pragma once

#include <string>
#include <vector>

#include "engines/k2j/dict/trie_record_jis.h"
#include "platform/message_box.h"

namespace k2j::test {

// KS X 1001 (or Shift_JIS) bytes of a UTF-8 literal.
std::string Ks(const char* utf8);
std::string Sj(const char* utf8);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder with a final '/'.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  std::vector<std::string> texts;  // UTF-8

 private:
  plat::MessageBoxHook old_;
};

struct Entry {
  std::string s, d, p, m, g, f;
  int t = 0;
};

// Writes "jiskj.da" and "jiskj.inf" of the entries into the folder (records in table order),
// an empty "rulekj.dat" and a cache file with no records.
void WriteDictionary(const std::string& folder, const std::vector<Entry>& entries);
void WriteEmptyCacheFile(const std::string& folder);

}  // namespace k2j::test
