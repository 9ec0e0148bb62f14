// The dictionary of the Japanese-to-Korean engine: the double-array trie of "JisJK.da" over
// its record file "JisJK.inf" of 128-byte CRecInfo records, joined with the user dictionaries
// and the specialist dictionaries behind one all-prefix look-up (GetWordInfo).
//
// Hit order of GetWordInfo: user-dictionary hits first (longest source first); then, by class
// letter, the hits of every double array merged, longer surfaces before shorter ones within a
// letter, ties won by the dictionaries of the priority codes (marked "XXX").
//
// One look-up at a time: a look-up switches the live arrays to each specialist dictionary and
// back, and the exact searches remember positions in the object.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engines/common/record_trie.h"
#include "engines/j2k/include/j2k_export.h"
#include "engines/j2k/dict/rec_data.h"
#include "engines/j2k/dict/rec_info.h"
#include "engines/j2k/dict/user_word_list.h"

namespace j2k {

// The number of class letters 'A'..'V', one hit list each.
inline constexpr int kClassLetters = 22;

// Filters of GetWordInfo: 0 every class but 'S'..'V'; 1 only 'U'; 2 only 'T'; 3 only 'S';
// 4 only 'V'.
enum WordInfoFilter : int {
  kFilterAll = 0,
  kFilterU = 1,
  kFilterT = 2,
  kFilterS = 3,
  kFilterV = 4,
};

// The state of one all-prefix search: the hit lists by class letter.
struct J2K_EXPORT CJ2KTrieParameters : tav::CTrieParameters {
  CRecList lists[kClassLetters];
  CRecList priority[kClassLetters];
  // Only the surface lengths are wanted: no hit is made, `longest` gets the longest
  // surface that would have become a hit (-1 for none).
  bool lengths_only = false;
  // With lengths_only: only how far the walk reads the text is wanted, no key it meets is
  // looked at.
  bool extent_only = false;
  int longest = -1;
  std::uint32_t used = 0;  // bit l: lists[l] or priority[l] may hold hits

  // Ready for a search of `text`: counters back to 0, every list empty.
  void Start(std::string_view searched, int filterCode, bool lengthsOnly);
};

class J2K_EXPORT trie_record_jis : public tav::RecordTrie {
 public:
  static constexpr std::size_t kRecSize = sizeof(CRecInfo);
  // Longest source field of a rebuild line; longer lines go to the error file.
  static constexpr std::size_t kMaxSourceField = 1023;

  // An empty dictionary with user lists without files (the scratch dictionary of a rebuild).
  trie_record_jis();
  // The translation dictionary: "JisJK.da" and its record file, the user dictionaries of its
  // folder.
  explicit trie_record_jis(const std::string& daPath);
  ~trie_record_jis() override;

  // ---- look-up ----
  // Every entry whose surface begins the text, from every source; the list is the caller's.
  int GetWordInfo(std::string_view text, CRecList* out, int filter);
  // How many bytes of the text the answer of GetWordInfo(text, filter) depends on: those the
  // walks of the double arrays read (a text that begins with the same bytes gets the same
  // list). npos when it may depend on more: the user dictionary of the translation mode holds
  // words, or the filter is none of WordInfoFilter.
  std::size_t ReadExtent(std::string_view text, int filter);
  // The same over the live double array only (hits merged into `out`).
  int GetWordInfo2(std::string_view text, CRecList* out, int filter);
  // The length of the longest hit GetWordInfo(text, filter 0) would give, or -1 when it
  // would give none; made without the hits.
  int LongestWordInfo(std::string_view text);
  // The hits GetWordInfo gives for the empty text under kFilterS (the endings a verb takes when
  // none follows it), kept from one call to the next while the dictionary, its specialist
  // dictionaries, the user dictionary and the translation mode stay as they were. Null for none;
  // valid until the next call or change.
  const CRecData* DefaultEndingHits();
  static int GetGobiInfValue(char c);
  // Near words. FindStartWith walks the text in the prefix array: when the text is a stored
  // key its records become the out list and the node before its terminator is returned; when
  // the walk stops at a missing transition, the last node reached is returned (the out list
  // stays empty); when it reaches the node where one key parts from all others, the out list
  // gets that key's records when it is the text, and 1 is returned.
  int FindStartWith(std::string_view text, CRecList* out);
  // Appends to the out list, in byte order of their surfaces, the records of every key below
  // the prefix-array node, which the prefix leads to (keys with a blank or "!" after the
  // prefix are left out).
  void CheckMatchAChar(std::string prefix, CRecList* out, std::int32_t node);
  // The records of the text, then those of every key that continues the longest part of the
  // text the prefix array holds (all the keys beginning with the text when it holds all of
  // it), in byte order; nothing when no key shares a first byte with the text.
  int GetNearWordInfo(std::string_view text, CRecList* out);
  // Different for every dictionary object made in the process (answers kept for one are never
  // taken for another made later at the same address).
  std::uint64_t identity() const { return identity_; }
  // Progress controls of a rebuild; no operation reads them.
  void SetProgressCtrl(void* label, void* bar) {
    progress_label_ = label;
    progress_bar_ = bar;
  }
  // 0 searches "UserDict.jk", nonzero "EJKUserDict.jk".
  void SetTransMode(int mode) { trans_mode_ = mode; }
  int trans_mode() const { return trans_mode_; }

  // ---- records ----
  // Record r (1..rec_count()), texts back in clear, stamp = r; null when it cannot be read.
  std::unique_ptr<CRecInfo> GetRecInfoData(std::int32_t r);
  std::unique_ptr<CRecInfo> GetRecInfo(std::int32_t r, int unused = 0) { return GetRecInfoData(r); }
  // Writes record r; the texts of `rec` are complemented in place (the record is consumed).
  int PutRecInfo(CRecInfo* rec, std::int32_t r);
  std::int32_t NextIndex(std::int32_t r);
  CRecList SearchRecord(std::string_view key);
  CRecList RetrieveRecords(std::string_view key);
  int RetrieveRecords(std::string_view key, CRecList* out, int filter);

  // ---- maintenance ----
  int InsertRecord(std::string_view surface, std::string_view korean, std::string_view classCode,
                   std::string_view semantic, std::string_view features,
                   std::string_view dicCode, std::string_view ruleText);
  std::int32_t AppendRecord(std::int32_t a, CRecInfo* rec);
  void DeleteFirstRec(std::int32_t i);
  std::unique_ptr<CRecInfo> UserDicSearch(std::string_view key, std::string_view twoChars);
  int UpdateARecord(std::string_view surface, std::string_view korean, std::string_view classCode,
                    std::string_view semantic, std::string_view features,
                    std::string_view dicCode, std::string_view ruleText);
  int DeleteUserRecord(std::string_view key);
  static void Data2Inf(const CRecData& hit, CRecInfo* rec);
  static int isCorrectPartCode(std::string_view classCode);
  // Word-for-word substitution of a text (ending at 0xFF or its end) into a file.
  void WordChange(std::string_view text, std::FILE* out);
  std::int32_t last_found() const { return last_found_; }

  // ---- user dictionaries ----
  // False when a user-dictionary file exists but could not be read (reported).
  bool ReloadUserDict() {
    const bool first = user_list_->Reload();
    return user_list2_->Reload() && first;
  }
  int InsertUserDict(int unused, const CUserRecord* rec) { return user_list_->Put(rec); }
  int ModifyUserDict(int unused, const CUserRecord* rec) { return user_list_->Modify(rec); }
  int DeleteUserDict(int unused, const char* source);
  const CUserRecord* GetWordListPtr() const { return user_list_->data(); }
  int GetWordDicType(std::string_view source, std::string_view translation) const {
    return user_list_->GetWordDicType(source, translation);
  }
  // The user record whose source equals the text, ASCII letters without regard to case (flag
  // nonzero: the second user dictionary, by its second key); false when there is none.
  bool UserDicSearch(int flag, std::string_view text, CUserRecord* out) const;
  std::string FindUserDict(std::string_view, std::string_view) const { return {}; }
  CUserWordList* user_list() { return user_list_.get(); }
  CUserWordList2* user_list2() { return user_list2_.get(); }

  // ---- source dump and rebuild ("JKDic.src" <-> "JisJK_NEW.da"/".inf", "JKDic.err") ----
  void GenSrc();
  void GenDic();

 protected:
  void SaveMatchRec(std::int32_t r, tav::CTrieParameters* params) override;

 private:
  std::unique_ptr<CRecInfo> ReadRecordAt(std::int32_t r);
  // The prefix-array node the byte leads to from node s, or 0.
  std::int32_t PrefixChild(std::int32_t s, unsigned char c) const;
  // The walk of FindStartWith; `consumed` receives how many bytes of the text lead to the
  // node returned, `partedKey` the key of the separate node the walk ended at (or empty).
  int WalkStartWith(std::string_view text, CRecList* out, std::size_t* consumed,
                    std::string* partedKey);
  // The whole key that parts from the others at separate node t reached by `prefix`.
  bool KeyAtSeparateNode(std::int32_t t, const std::string& prefix, std::string* key) const;
  // What GetRecInfoData answers, into the caller's record; false when it answers null.
  bool ReadRecInfo(std::int32_t r, CRecInfo* rec);
  // Record r as stored (texts complemented), in place in the mapping; null when it cannot be
  // read or its link leads outside the record file. Valid until the next record read or write.
  const CRecInfo* RecordInPlace(std::int32_t r) {
    const auto* rec = reinterpret_cast<const CRecInfo*>(RecordBytes(r, kRecSize));
    return rec == nullptr || rec->link < 0 || rec->link > rec_count() ? nullptr : rec;
  }
  // The records of a key's chain that a filter keeps, one at a time.
  class KeptRecords;
  // The sources of a look-up in their order: the user list of the translation mode (its hits
  // into *user), then step() over each specialist dictionary, installed for it, and over the
  // main one last. Answers the user list's count plus every step's.
  template <class Step>
  int SearchInOrder(std::string_view text, CRecList* user, Step step);
  // SaveMatchRec of a search that wants only the lengths of its hits.
  void SaveMatchLength(std::int32_t r, std::string_view surface, CJ2KTrieParameters* params);
  // Merges a class list into the out list (by letter, then length, then priority codes).
  void Merge(CRecList* out, CRecList list);
  bool InPriority(const std::string& dicCode) const;
  std::string SourceFolder() const;

  // The state of the search under way, kept from one look-up to the next with its lists
  // empty, so that a look-up does not make and free it.
  CJ2KTrieParameters search_;
  // What DefaultEndingHits answered last, and the state it was made in.
  CRecList default_endings_;
  bool default_endings_kept_ = false;
  std::uint64_t default_endings_revision_ = 0;
  std::uint64_t default_endings_user_revision_ = 0;
  int default_endings_mode_ = 0;
  int trans_mode_ = 0;
  const std::uint64_t identity_ = NextIdentity();
  static std::uint64_t NextIdentity();
  void* progress_label_ = nullptr;
  void* progress_bar_ = nullptr;
  std::int32_t last_found_ = 0;
  std::int32_t user_found_ = 0;
  std::int32_t user_found_prev_ = 0;
  std::unique_ptr<CUserWordList> user_list_;
  std::unique_ptr<CUserWordList2> user_list2_;
};

}  // namespace j2k
