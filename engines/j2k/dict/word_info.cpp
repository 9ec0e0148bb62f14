// The all-prefix look-up of the Japanese analysis: every entry whose surface begins the text,
// from the user dictionary, the specialist dictionaries and the main dictionary, in one list.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engines/common/trie_code.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {
namespace {

constexpr const char* kPreferredMark = "XXX";
// Stored under these one-letter keys: the records of an empty surface, by filter.
constexpr const char* kEmptySurfaceKeys[] = {"", "D", "I", "V"};
// The class letter kept by filters 1..4.
constexpr char kFilterLetter[] = {0, 'U', 'T', 'S', 'V'};

signed char Letter(const CRecData& hit) {
  return static_cast<signed char>(hit.class_code.empty() ? 0 : hit.class_code[0]);
}

bool Kept(char letter, int filter) {
  switch (filter) {
    case kFilterAll:
      return letter < 'S' || letter > 'V';
    case kFilterU:
    case kFilterT:
    case kFilterS:
    case kFilterV:
      return letter == kFilterLetter[filter];
    default:
      return true;
  }
}

void MarkPreferred(CRecData* hit) {
  if (hit->semantic.find(kPreferredMark) == std::string::npos) hit->semantic += kPreferredMark;
}

// A field is read eight bytes at a time: a mask of the bytes of a word that are NUL, exact for
// its lowest such byte (the first in the field), and the index of that byte.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;
std::uint64_t NulBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }
std::size_t FirstMarked(std::uint64_t mask) { return static_cast<std::size_t>(std::countr_zero(mask)) / 8; }

// The text of a stored field read in place: up to its first NUL, never its last byte. Every
// hit reads four fields, so they are counted here rather than by a call, the whole words of
// the longer ones at once.
template <std::size_t N>
[[gnu::always_inline]] inline std::string_view Stored(const char (&field)[N]) {
  if constexpr (N - 1 == 4) {
    // The class code: its four bytes at once.
    std::uint32_t word;
    std::memcpy(&word, field, 4);
    const std::uint32_t end = (word - 0x01010101u) & ~word & 0x80808080u;
    return {field, end != 0 ? static_cast<std::size_t>(std::countr_zero(end)) / 8 : 4};
  }
  std::size_t n = 0;
  for (; n + 8 <= N - 1; n += 8) {
    std::uint64_t word;
    std::memcpy(&word, field + n, 8);
    if (const std::uint64_t end = NulBytes(word)) return {field, n + FirstMarked(end)};
  }
  while (n < N - 1 && field[n] != '\0') ++n;
  return {field, n};
}

// A complemented field read in place, given back in clear into `clear`: up to its
// terminator, never its last byte, and ending before a byte whose complement is NUL.
template <std::size_t N>
std::string_view Uncomplemented(const char (&field)[N], char (&clear)[N]) {
  std::size_t n = 0;
  for (; n + 8 <= N - 1; n += 8) {
    std::uint64_t word;
    std::memcpy(&word, field + n, 8);
    const std::uint64_t complement = ~word;
    std::memcpy(clear + n, &complement, 8);
    if (const std::uint64_t end = NulBytes(word) | NulBytes(complement)) return {clear, n + FirstMarked(end)};
  }
  for (; n < N - 1 && field[n] != '\0' && field[n] != '\xFF'; ++n) clear[n] = static_cast<char>(~field[n]);
  return {clear, n};
}

// Links `hit` in place of *at and returns the link after it.
CRecList* LinkAt(CRecList* at, CRecList hit) {
  hit->next = std::move(*at);
  *at = std::move(hit);
  return &(*at)->next;
}

// The same for a hit just made, whose own link is empty: two exchanges of pointers, with no
// test for something to free on either side. `hit` is left empty.
[[gnu::always_inline]] inline CRecList* LinkMade(CRecList* at, CRecList& hit) {
  CRecData* made = hit.get();
  made->next.swap(*at);
  at->swap(hit);
  return &made->next;
}

}  // namespace

int trie_record_jis::GetGobiInfValue(char c) {
  switch (c) {
    case '0': return 97;
    case '1': return 96;
    case '2': return 95;
    case '3': return 94;
    case '4': return 93;
    case '5': return 92;
    case '6': return 91;
    case '7': return 88;
    case '8': return 90;
    case '9': return 99;
    case ':': return 99;
    case ';': return 98;
    case '<': return 89;
    case '=': return 98;
    default: return 100;
  }
}

template <class Step>
int trie_record_jis::SearchInOrder(std::string_view text, CRecList* user, Step step) {
  int count = trans_mode_ != 0 ? user_list2_->Search(text, user) : user_list_->Search(text, user);
  for (const auto& dic : pro_dics()) {
    SetDaInfo(*dic);
    count += step();
    RestoreDaInfo();
  }
  return count + step();
}

std::size_t trie_record_jis::ReadExtent(std::string_view text, int filter) {
  // User hits come first in a list and depend on more of the text than the walks read.
  if (filter < kFilterAll || filter > kFilterV || (trans_mode_ != 0 ? user_list2_->size() : user_list_->size()) != 0)
    return std::string_view::npos;
  CJ2KTrieParameters& params = search_;
  const std::string_view searched =
      text.empty() && filter >= kFilterU && filter <= kFilterS ? kEmptySurfaceKeys[filter] : text;
  std::size_t extent = 0;
  CRecList none;
  SearchInOrder(text, &none, [&] {
    params.Start(searched, filter, true);
    params.extent_only = true;
    EnumeratePrefixes(&params);
    params.extent_only = false;
    // The walk stopped at the byte after those it matched, or at the end of the text.
    extent = std::max(extent, static_cast<std::size_t>(params.matched_length) + 1);
    return 0;
  });
  return std::min(extent, text.size());
}

int trie_record_jis::GetWordInfo(std::string_view text, CRecList* out, int filter) {
  out->reset();
  if (filter == kFilterAll) return SearchInOrder(text, out, [&] { return GetWordInfo2(text, out, filter); });
  // Under a filter the hits of every dictionary are gathered apart: when there are any, they
  // take the place of the user hits.
  CRecList found;
  const int count = SearchInOrder(text, out, [&] { return GetWordInfo2(text, &found, filter); });
  if (found) *out = std::move(found);
  return count;
}

const CRecData* trie_record_jis::DefaultEndingHits() {
  const std::uint64_t user = user_list_ ? user_list_->revision() : 0;
  if (!default_endings_kept_ || default_endings_revision_ != revision() ||
      default_endings_user_revision_ != user || default_endings_mode_ != trans_mode_) {
    GetWordInfo({}, &default_endings_, kFilterS);
    default_endings_kept_ = true;
    default_endings_revision_ = revision();
    default_endings_user_revision_ = user;
    default_endings_mode_ = trans_mode_;
  }
  return default_endings_.get();
}

namespace {

// Empties the lists of the letters the last search left hits in. Apart from Start: a search
// that took all its hits leaves none, and Start itself then needs no frame for freeing them.
[[gnu::noinline]] void DropLeftHits(CJ2KTrieParameters& params) {
  for (; params.used != 0; params.used &= params.used - 1) {
    const int l = std::countr_zero(params.used);
    params.lists[l].reset();
    params.priority[l].reset();
  }
}

}  // namespace

void CJ2KTrieParameters::Start(std::string_view searched, int filterCode, bool lengthsOnly) {
  // Only the letters of the last search can hold hits.
  if (used != 0) DropLeftHits(*this);
  filter = filterCode;
  matched_length = 0;
  count = 0;
  text = searched;
  last_node = 0;
  lengths_only = lengthsOnly;
  longest = -1;
}

int trie_record_jis::GetWordInfo2(std::string_view text, CRecList* out, int filter) {
  CJ2KTrieParameters& params = search_;
  params.Start(text.empty() && filter >= kFilterU && filter <= kFilterS ? kEmptySurfaceKeys[filter] : text,
               filter, false);
  EnumeratePrefixes(&params);

  // A filter keeps one letter: only its lists are taken.
  std::uint32_t taken = params.used;
  if (filter != kFilterAll) {
    const int list = filter <= kFilterV ? kFilterLetter[filter] - 'A' : filter;
    taken &= list >= 0 && list < kClassLetters ? 1u << list : 0u;
  }
  if (taken == 0) return params.count;
  // Only the letters this search used hold hits, taken by letter as before.
  CRecList* tail = out;
  while (*tail) tail = &(*tail)->next;
  for (std::uint32_t used = taken; used != 0; used &= used - 1) {
    CRecList& list = params.priority[std::countr_zero(used)];
    if (!list) continue;
    *tail = std::move(list);
    while (*tail) tail = &(*tail)->next;
  }
  for (std::uint32_t used = taken; used != 0; used &= used - 1) {
    CRecList& list = params.lists[std::countr_zero(used)];
    if (list) Merge(out, std::move(list));
  }
  // The letters taken hold no hits any more: the next search need not look at them.
  params.used &= ~taken;
  return params.count;
}

int trie_record_jis::LongestWordInfo(std::string_view text) {
  CJ2KTrieParameters& params = search_;
  params.Start(text, kFilterAll, true);
  CRecList user;
  SearchInOrder(text, &user, [&] {
    params.matched_length = 0;
    EnumeratePrefixes(&params);
    return 0;
  });
  int longest = -1;
  for (const CRecData* hit = user.get(); hit; hit = hit->next.get())
    longest = std::max(longest, static_cast<int>(hit->surface.size()));
  return std::max(longest, params.longest);
}

bool trie_record_jis::InPriority(const std::string& dicCode) const {
  return !dicCode.empty() && prior_list_.find(dicCode) != std::string::npos;
}

void trie_record_jis::Merge(CRecList* out, CRecList list) {
  CRecList* at = out;
  while (list) {
    if (!*at) {
      *at = std::move(list);
      return;
    }
    CRecData& mine = **at;
    const signed char a = Letter(mine), b = Letter(*list);
    bool takeList;
    if (a != b) {
      takeList = b < a;
    } else if (mine.surface.size() != list->surface.size()) {
      takeList = list->surface.size() > mine.surface.size();
    } else if (InPriority(mine.dic_code)) {
      MarkPreferred(&mine);
      takeList = false;
    } else if (InPriority(list->dic_code)) {
      MarkPreferred(list.get());
      takeList = true;
    } else {
      takeList = false;
    }
    if (takeList) {
      CRecList rest = std::move(list->next);
      at = LinkAt(at, std::move(list));
      list = std::move(rest);
    } else {
      at = &(*at)->next;
    }
  }
}

// The records of a key's chain that a filter keeps, in chain order. The walk stops where the
// chain loops back or a record cannot be read; a record without a class letter breaks it off.
class trie_record_jis::KeptRecords {
 public:
  KeptRecords(trie_record_jis& trie, std::int32_t head, int filter)
      : trie_(trie), walk_(trie), cur_(head), filter_(filter), records_(trie.rec_count()) {
    const std::uint8_t* first = nullptr;
    shown_ = trie.ShownRecords(kRecSize, &first);
    first_ = reinterpret_cast<const CRecInfo*>(first);
  }

  // The next kept record with its number and class letter; false at the end of the walk.
  // Inlined into the walks: it is called once per record of every chain looked up.
  [[gnu::always_inline]] bool Next(const CRecInfo** rec, std::int32_t* number, char* letter) {
    while (cur_ != 0 && walk_.Visit(cur_)) {
      // Read in place: most records of a walk become no hit. The records the mapping shows are
      // read here; any other as RecordInPlace reads it.
      const CRecInfo* r = cur_ >= 1 && cur_ <= shown_ ? first_ + (cur_ - 1) : trie_.RecordInPlace(cur_);
      if (r == nullptr || r->link < 0 || r->link > records_) break;
      const std::int32_t here = cur_;
      cur_ = r->link;
      const char l = r->class_code[0];
      if (l < 'A' || l > 'Z') {
        brokenOff_ = true;
        break;
      }
      if (l > 'V' || !Kept(l, filter_)) continue;
      *rec = r;
      *number = here;
      *letter = l;
      return true;
    }
    cur_ = 0;
    return false;
  }
  bool BrokenOff() const { return brokenOff_; }

 private:
  trie_record_jis& trie_;
  ChainWalk walk_;
  std::int32_t cur_;
  int filter_;
  std::int32_t records_;  // rec_count() of the walk's dictionary
  std::int32_t shown_ = 0;
  const CRecInfo* first_ = nullptr;
  bool brokenOff_ = false;
};

void trie_record_jis::SaveMatchRec(std::int32_t r, tav::CTrieParameters* base) {
  auto* params = static_cast<CJ2KTrieParameters*>(base);
  std::string_view surface = params->text.substr(0, static_cast<std::size_t>(params->matched_length));
  if (surface == "D" || surface == "I" || surface == "V") surface = {};
  if (params->lengths_only) {
    if (!params->extent_only) SaveMatchLength(r, surface, params);
    return;
  }
  // What the walk reads of the dictionary and of the search is read once, before it: a hit's
  // allocation could change them for all the compiler knows, so each hit would read them again.
  const std::string& specialist = specialist_code();
  // A specialist dictionary's hits carry its code and no selection rule.
  const bool ownCode = specialist.size() == 2;
  const bool keepRule = specialist.empty();
  const std::string_view prior = prior_list_;
  int made = 0;             // hits made, added to the search's count at the end
  std::uint32_t used = 0;   // letters given hits, added to the search's at the end

  CRecList endings;                      // 'M' records, by ending rank
  CRecList* behind[kClassLetters];       // where the next hit of a letter goes in this walk,
  std::uint32_t behindSet = 0;           // for the letters whose bit is set here
  KeptRecords kept(*this, r, params->filter);
  const CRecInfo* rec = nullptr;
  std::int32_t here = 0;
  char letter = 0;
  while (kept.Next(&rec, &here, &letter)) {
    char korean[sizeof(rec->korean)];
    auto hit = std::make_unique<CRecData>(
        surface, Uncomplemented(rec->korean, korean), Stored(rec->class_code), Stored(rec->semantic),
        Stored(rec->features), ownCode ? std::string_view(specialist) : Stored(rec->dic_code),
        rec->link, keepRule ? rec->rule : 0, here);
    ++made;
    if (letter == 'M') {
      const int rank = GetGobiInfValue(hit->class_code.size() >= 4 ? hit->class_code[3] : 0);
      CRecList* at = &endings;
      while (*at && GetGobiInfValue((*at)->class_code.size() >= 4 ? (*at)->class_code[3] : 0) >= rank) {
        at = &(*at)->next;
      }
      LinkAt(at, std::move(hit));
      continue;
    }
    const int l = letter - 'A';
    const std::uint32_t bit = 1u << l;
    used |= bit;
    if (!prior.empty() && prior == hit->dic_code) {
      LinkMade(&params->priority[l], hit);
    } else {
      behind[l] = LinkMade((behindSet & bit) != 0 ? behind[l] : &params->lists[l], hit);
      behindSet |= bit;
    }
  }
  params->count += made;
  params->used |= used;
  // A walk broken off by a record without a class letter loses its endings.
  if (kept.BrokenOff() || !endings) return;
  CRecList* tail = &endings;
  while (*tail) tail = &(*tail)->next;
  *tail = std::move(params->lists['M' - 'A']);
  params->lists['M' - 'A'] = std::move(endings);
  params->used |= 1u << ('M' - 'A');
}

// The walk of SaveMatchRec, keeping only whether the key would give a hit: the same records
// are kept, and endings are lost the same way.
void trie_record_jis::SaveMatchLength(std::int32_t r, std::string_view surface, CJ2KTrieParameters* params) {
  bool ending = false;
  KeptRecords kept(*this, r, params->filter);
  const CRecInfo* rec = nullptr;
  std::int32_t here = 0;
  char letter = 0;
  while (kept.Next(&rec, &here, &letter)) {
    if (letter == 'M') {
      ending = true;
    } else {
      params->longest = std::max(params->longest, static_cast<int>(surface.size()));
    }
  }
  if (ending && !kept.BrokenOff()) params->longest = std::max(params->longest, static_cast<int>(surface.size()));
}

}  // namespace j2k
