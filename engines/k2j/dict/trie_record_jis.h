// The dictionary of the Korean-to-Japanese engine: the double-array trie over a record file
// (".inf", 188-byte CRecInfo records, record number r at (r - 1) * 188). All records of one
// key form a chain through their `next` fields; the trie gives the first.
//
// The object also holds the user dictionary and learned words, and the specialist
// dictionaries chosen by two-letter codes, whose arrays and record files are installed in
// place of the main ones while they are searched.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/record_trie.h"
#include "engines/k2j/dict/rec_data.h"
#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/dict/user_word_list.h"
#include "engines/k2j/include/k2j_export.h"

// One loaded specialist dictionary.
using CProdicDA = tav::SpecialistDic;

class K2J_EXPORT trie_record_jis : public tav::RecordTrie {
 public:
  static constexpr std::size_t kRecSize = sizeof(CRecInfo);
  static constexpr std::size_t kProRecSize = sizeof(CProRecInfo);

  // An empty dictionary with a user list without files (the scratch dictionary of a rebuild).
  trie_record_jis();
  // The dictionary of a ".da" file and its record file; the user dictionary of its folder.
  explicit trie_record_jis(const std::string& daPath);
  ~trie_record_jis() override;

  // ---- record file ----
  std::unique_ptr<CRecInfo> GetRecInfo(std::int32_t r);
  // The same into `rec`; false when record r cannot be read.
  bool ReadRecInfo(std::int32_t r, CRecInfo* rec);
  // Writes record r; the S bytes of `rec` are complemented in place (the record is consumed).
  int PutRecInfo(CRecInfo* rec, std::int32_t r);
  std::unique_ptr<CProRecInfo> GetProRecInfo(std::int32_t r);
  int PutProRecInfo(CProRecInfo* rec, std::int32_t r);
  std::int32_t NextIndex(std::int32_t r);
  std::int32_t NextProIndex(std::int32_t r);
  // One hit: the key's first record. Modes 'P' and 'Q' take the longest stored prefix and
  // rewrite `key` to it.
  CRecList SearchRecord(std::string& key, char mode);
  // The number of the key's first record (0: none), as SearchRecord finds it.
  std::int32_t FindFirstRecord(std::string& key, char mode);
  // The same without rewriting the key: *matched is the length of the key's part that was
  // found (the whole key but for modes 'P' and 'Q').
  std::int32_t FindFirstRecord(std::string_view key, char mode, std::size_t* matched);
  // How many bytes of `key` followed by its end mark decide its longest-prefix search (modes
  // 'P' and 'Q'), when the walk of the array decides it: up to and with the first byte that
  // has no branch there, or the end mark, or as far as a stored tail that the walk comes to
  // reaches. 0 when the arrays do not lead to an answer. Keys with the same deciding bytes
  // have the same answer.
  std::size_t PrefixDecidingBytes(std::string_view key);
  // The lengths in bytes of the stored keys that begin `text` (bit n for a key of n bytes),
  // from one walk of the arrays; keys of 64 bytes and more are left out.
  std::uint64_t StoredKeyLengths(std::string_view text);
  // The key's whole chain, in chain order.
  CRecList RetrieveRecords(const std::string& key);
  void INFFileFlush() {}
  std::int32_t last_found() const { return last_found_; }

  // ---- look-up modes ----
  // The key's records of class letter `mode` (see the dictionary manager), reordered.
  int RetrieveRecords(char mode, std::string_view key, CRecList* out, int a, int b);
  // The ending record that RetrieveRecords('N', key, out, a, b) gives for the first b of
  // `forms` that has one, from one walk of the key's chain: 1 with it in `out`, else 0.
  int RetrieveFirstEnding(std::string_view key, int a, std::initializer_list<int> forms,
                          CRecList* out);
  // The same over the specialist dictionaries in use: the first that has hits.
  int SearchRecords(char mode, std::string_view key, CRecList* out, int a, int b);
  // A specialist dictionary's arrays and records are the live ones (during SearchRecords).
  bool specialist_installed() const { return !specialist_code().empty(); }
  void set_sc_filter(bool on) { sc_filter_ = on; }
  bool sc_filter() const { return sc_filter_; }

  // ---- user dictionary and learned words ----
  CUserWordList* user_list() { return user_list_.get(); }
  int InsertUserDict(int unused, const CUserRecord* rec);
  int ModifyUserDict(int unused, const CUserRecord* rec) { return InsertUserDict(unused, rec); }
  int DeleteUserDict(int unused, const char* source);
  const CUserRecord* GetWordListPtr() const { return user_list_->data(); }
  bool ReloadUserDict() { return user_list_->Reload(); }
  int GetWordDicType(std::string_view source, std::string_view translation) const {
    return user_list_->GetWordDicType(source, translation);
  }

  // ---- record editing ----
  // Adds a record (T from the leading decimal number of `t`); 0 when a text does not fit
  // its field or the key cannot be stored.
  int InsertRecord(std::string_view s, std::string_view d, std::string_view p, std::string_view m,
                   std::string_view g, std::string_view f, std::string_view t);
  int SaveRecDataBundle(const CRecInfoEx* ex);
  int DeleteRecordsWithSrcAndRecNum(const std::string& key, std::int32_t r);
  std::int32_t GetPBASEOf(const std::string& key);
  void DeleteAllRec(const std::string& key);
  void DeleteFirstRec(std::int32_t f);
  std::int32_t AppendRecord(std::int32_t r, CRecInfo* rec);
  int InsertProDic(std::string_view s, std::string_view d, std::string_view p, std::string_view m,
                   std::string_view g, std::string_view f, std::string_view t);
  std::unique_ptr<CRecInfo> UserDicSearch(const std::string& key, std::string_view tag);
  int UpdateARecord(std::string_view s, std::string_view d, std::string_view p, std::string_view m,
                    std::string_view g, std::string_view f, std::string_view t);
  int DeleteUserRecord(const std::string& key);
  int RetrieveRecordsUGan(int unused, const std::string& key, CRecList* out);

  // ---- rule texts ("rulekj.dat") ----
  int AppendRule(std::string_view text);
  void WriteRule(std::string_view text, std::int32_t n);
  std::string ReadRule(std::int32_t n);
  std::string RetOldRule(std::int32_t n);
  std::string rule_path() const { return data_folder() + "rulekj.dat"; }

  // ---- source dump and rebuild ----
  void GenSrcJ(const std::string& infPath);
  void GenSrcY(const std::string& cachePath);
  int GenDicJ();
  int GenDicY();
  static int FindStrChrAt(const char* text, char c, int start);
  // Copies the text's bytes to `out` from position *count on (adding 1 to *count for each)
  // until the two bytes of `letter` stand at the current text position. 1 when they were
  // found and *count is then above 1; 0 when the text ends first.
  static int search_letter(int* count, const char* text, std::string* out, const char* letter);
  static std::string GetModuleDir(std::string path);
  // Copies the text to `out` a character at a time (two bytes for a lead byte of 0x80 or more)
  // up to its first 0xA0 byte, nothing when it starts with one; before each character it asks
  // GetWordInfo for a word starting there.
  void WordChange(const char* text, std::string* out);
  // The words starting at the text: this dictionary has none to tell, so always 0 and nothing
  // added to `out`.
  int GetWordInfo(const char* text, CRecList* out, int mode);

 protected:
  void SaveMatchRec(std::int32_t r, tav::CTrieParameters* params) override;

 private:
  int SaveMainDa();

  std::int32_t last_found_ = 0;
  std::int32_t user_found_ = 0;       // UserDicSearch: the record found
  std::int32_t user_found_prev_ = 0;  // and its predecessor (0: first of its chain)
  std::unique_ptr<CUserWordList> user_list_;
  bool sc_filter_ = false;
  std::string prefix_;  // the longest-prefix search's answer, kept for its storage
  std::string tail_;    // a stored tail PrefixDecidingBytes read, likewise
};
