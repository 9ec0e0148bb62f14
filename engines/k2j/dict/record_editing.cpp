// Record maintenance of the main dictionary: insertion, bundles from an editing client,
// deletion of one record of a key, chain surgery and specialist-dictionary insertion.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engines/common/dict_message.h"
#include "engines/common/trie_code.h"
#include "engines/k2j/dict/trie_record_jis.h"

namespace {

// A key that the trie can hold: non-empty, no terminator or control bytes.
bool StorableKey(std::string_view s) {
  // Callers append the end mark to the key, so an empty one would leave nothing but that mark to
  // store.
  if (s.empty()) return false;
  for (unsigned char b : s) {
    // The end mark inside a key would cut it short, since the search reads the mark as the key's
    // end. A byte whose trie code is 0 is refused too, as in "k\x01".
    if (b == tav::kKeyEnd || tav::TrieCode(b) == 0) return false;
  }
  return true;
}

// Fills a record from six texts; false when one does not fit its field.
bool FillRecord(CRecInfo* rec, std::string_view s, std::string_view d, std::string_view p,
                std::string_view m, std::string_view g, std::string_view f) {
  std::memset(rec, 0, sizeof(*rec));
  // The chain stops at the first text that does not fit and leaves the record half filled, so
  // callers drop it on false. S has 51 bytes including the terminator: 50 fit, 51 are refused.
  return k2j::PutField(rec->S, s) && k2j::PutField(rec->D, d) && k2j::PutField(rec->P, p) &&
         k2j::PutField(rec->M, m) && k2j::PutField(rec->G, g) && k2j::PutCode(rec->F, f);
}

bool FillProRecord(CProRecInfo* rec, std::string_view s, std::string_view d, std::string_view p,
                   std::string_view m, std::string_view g, std::string_view f) {
  std::memset(rec, 0, sizeof(*rec));
  return k2j::PutField(rec->S, s) && k2j::PutField(rec->D, d) && k2j::PutField(rec->P, p) &&
         k2j::PutField(rec->M, m) && k2j::PutField(rec->G, g) && k2j::PutCode(rec->F, f);
}

std::int32_t LeadingNumber(std::string_view t) {
  // The copy supplies the terminator that atoi needs and a string_view lacks. "12 rest" gives 12,
  // and a text without a leading number gives 0.
  return static_cast<std::int32_t>(std::atoi(std::string(t).c_str()));
}

}  // namespace

int trie_record_jis::SaveMainDa() {
  if (saveDatabase(data_folder() + "jiskj.da")) return 1;
  tav::ShowDictMessage("사전 파일에 저장할 수 없습니다.");
  return 0;
}

int trie_record_jis::InsertRecord(std::string_view s, std::string_view d, std::string_view p,
                                  std::string_view m, std::string_view g, std::string_view f,
                                  std::string_view t) {
  CRecInfo rec;
  // All checks come before the trie is touched, so refused texts leave no key behind.
  if (!StorableKey(s) || !FillRecord(&rec, s, d, p, m, g, f)) return 0;
  rec.T = LeadingNumber(t);
  // A search result of 0 means a new key, so a failed insertion is recognised by the error count
  // having moved.
  const int errorsBefore = error_count();
  const std::int32_t r = P_DA_SEAR(std::string(s) + '\x7F', tav::kTrieInsert);
  if (error_count() != errorsBefore) return 0;
  const std::int32_t n = rec_count();
  auto next = [this](std::int32_t i) { return NextIndex(i); };
  // Called with the number of the chain's last record and the number it must point to.
  auto link = [this](std::int32_t last, std::int32_t to) {
    auto tail = GetRecInfo(last);
    if (!tail) return false;
    tail->next = to;
    return PutRecInfo(tail.get(), last) != 0;
  };
  // An existing key keeps its first record and the new one goes to the end: with 4 records and the
  // chain 1, 2, 3, record 3 gets next = 5. A new key has no chain to extend.
  if (r != 0 && !AppendToChain(r, n + 1, next, link)) return 0;
  w_rec(0, n + 1);
  if (!PutRecInfo(&rec, n + 1)) return 0;
  return 1;
}

int trie_record_jis::SaveRecDataBundle(const CRecInfoEx* ex) {
  if (!ex) return 0;
  const std::string recNum = k2j::GetField(ex->recNum);
  const std::string rule = k2j::GetField(ex->rule);
  if (rule.size() >= sizeof(ex->rule)) return 0;  // no terminator: does not fit a slot
  if (recNum != "0") {
    const std::int32_t r = std::atoi(recNum.c_str());
    // Reading the stored record first proves that the number exists and supplies the chain link
    // and rule slot to carry over.
    auto stored = GetRecInfo(r);
    if (!stored) return 0;
    CRecInfo rec;
    if (!FillRecord(&rec, k2j::GetField(ex->S), k2j::GetField(ex->D), k2j::GetField(ex->P),
                    k2j::GetField(ex->M), k2j::GetField(ex->G), k2j::GetField(ex->F))) {
      return 0;
    }
    rec.next = stored->next;  // a save never changes the chain
    // Only the reference is dropped; the text stays in its slot of the rule file.
    if (rule.empty()) {
      rec.T = 0;
    } else if (stored->T != 0) {
      // The slot is overwritten in place, so T keeps its value and the rule file does not grow.
      WriteRule(rule, stored->T);
      rec.T = stored->T;
    } else {
      // AppendRule returns 0 when it cannot add a slot, and the record is then saved without a
      // rule.
      rec.T = AppendRule(rule);
    }
    // The key still leads to the same record number, so the trie needs no saving here.
    return PutRecInfo(&rec, r);
  }
  if (!InsertRecord(k2j::GetField(ex->S), k2j::GetField(ex->D), k2j::GetField(ex->P),
                    k2j::GetField(ex->M), k2j::GetField(ex->G), k2j::GetField(ex->F), rule)) {
    return 0;
  }
  // Insertion may have added a key to the trie in memory, so the trie file is written as well and
  // its result decides the return value.
  return SaveMainDa();
}

// Finds the node whose P base holds the key's first record number, negated; callers rewrite that
// base to give the key another first record.
std::int32_t trie_record_jis::GetPBASEOf(const std::string& key) {
  return P_DA_SEAR(key + '\x7F', tav::kTriePrefixNode);
}

int trie_record_jis::DeleteRecordsWithSrcAndRecNum(const std::string& key, std::int32_t r) {
  std::string k = key;
  CRecList head = SearchRecord(k, 0);
  if (!head) return 0;
  if (head->recNum == r) {
    const std::int32_t f = head->nextNum;
    if (f != 0) {
      // The first record is reached from the trie, not from another record, so the trie must point
      // to its successor. Deleting 1 from 1, 2, 3 sets the base to -2, and entry 2 takes over
      // entry 1's tail reference. That copy must precede the clearing of entry 1.
      set_P_BASE(GetPBASEOf(key), -f);
      w_rec(f, ch_rec_la(r));
      w_rec(r, 0);
    } else {
      // With no successor the key itself leaves the trie.
      P_DA_SEAR(key + '\x7F', tav::kTrieDelete);
    }
    SaveMainDa();
    auto rec = GetRecInfo(r);
    if (rec) {
      // The record keeps its place and number, so the numbers of other records stay valid.
      rec->flag = 1;
      PutRecInfo(rec.get(), r);
    }
    return 1;
  }
  std::int32_t prev = head->recNum;
  std::int32_t cur = head->nextNum;
  ChainWalk walk(*this);
  walk.Visit(prev);
  while (cur != 0 && cur != r) {
    // A record met twice means the chain loops; nothing has been changed at this point.
    if (!walk.Visit(cur)) return 0;
    prev = cur;
    cur = NextIndex(cur);
  }
  if (cur != r) return 0;
  auto prevRec = GetRecInfo(prev);
  auto rec = GetRecInfo(r);
  // Both records are read before either is written, so a failed read leaves the chain whole.
  if (!prevRec || !rec) return 0;
  // Deleting 2 from 1, 2, 3 makes record 1 point to 3.
  prevRec->next = rec->next;
  PutRecInfo(prevRec.get(), prev);
  rec->flag = 1;
  PutRecInfo(rec.get(), r);
  w_rec(r, 0);
  SaveMainDa();
  return 1;
}

void trie_record_jis::DeleteAllRec(const std::string& key) {
  P_DA_SEAR(key + '\x7F', tav::kTrieDelete);
}

void trie_record_jis::DeleteFirstRec(std::int32_t f) {
  // Works on the node and record of the last search, so a successful search for the key must come
  // directly before it, and f must be the found record's successor.
  set_P_BASE(last_node(), -f);
  w_rec(f, ch_rec_la(last_found_));
  w_rec(last_found_, 0);
  // Keeps the shared state on the new first record, not on the one just unlinked.
  last_found_ = f;
}

std::int32_t trie_record_jis::AppendRecord(std::int32_t r, CRecInfo* rec) {
  const std::int32_t n = rec_count();
  auto prev = GetRecInfo(r);
  if (!prev || !rec) return 0;
  // Overwrites the link of r, so r must be the last record of its chain, or the records after it
  // are cut off.
  prev->next = n + 1;
  PutRecInfo(prev.get(), r);
  w_rec(0, n + 1);
  PutRecInfo(rec, n + 1);
  return n + 1;
}

int trie_record_jis::InsertProDic(std::string_view s, std::string_view d, std::string_view p,
                                  std::string_view m, std::string_view g, std::string_view f,
                                  std::string_view t) {
  CProRecInfo rec;
  if (!StorableKey(s) || !FillProRecord(&rec, s, d, p, m, g, f)) return 0;
  const int errorsBefore = error_count();
  const std::int32_t r = P_DA_SEAR(std::string(s) + '\x7F', tav::kTrieInsert);
  // For an existing key r is the first record of its chain, for a new one 0; negative results are
  // refused.
  if (r < 0 || error_count() != errorsBefore) return 0;
  const std::int32_t n = rec_count();
  auto next = [this](std::int32_t i) { return NextProIndex(i); };
  auto link = [this](std::int32_t last, std::int32_t to) {
    auto tail = GetProRecInfo(last);
    if (!tail) return false;
    tail->next = to;
    PutProRecInfo(tail.get(), last);
    return true;
  };
  if (r != 0 && !AppendToChain(r, n + 1, next, link)) return 0;
  // The new record is written for a new key too, so that the key leads to its text.
  w_rec(0, n + 1);
  PutProRecInfo(&rec, n + 1);
  return 1;
}

std::unique_ptr<CRecInfo> trie_record_jis::UserDicSearch(const std::string& key,
                                                         std::string_view tag) {
  // A failed search leaves both at 0, so UpdateARecord and DeleteUserRecord cannot act on an
  // earlier hit.
  user_found_ = user_found_prev_ = 0;
  std::string k = key;
  CRecList head = SearchRecord(k, 0);
  if (!head) return nullptr;
  std::int32_t prev = 0;
  std::int32_t cur = head->recNum;
  ChainWalk walk(*this);
  while (cur != 0 && walk.Visit(cur)) {
    auto rec = GetRecInfo(cur);
    if (!rec) return nullptr;
    // Only the first two bytes count, so "KA" matches "KA10"; a shorter tag matches nothing.
    if (tag.size() >= 2 && std::strncmp(rec->P, tag.data(), 2) == 0) {
      user_found_ = cur;
      user_found_prev_ = prev;
      return rec;
    }
    prev = cur;
    cur = rec->next;
  }
  return nullptr;
}

int trie_record_jis::UpdateARecord(std::string_view s, std::string_view d, std::string_view p,
                                   std::string_view m, std::string_view g, std::string_view f,
                                   std::string_view) {
  auto stored = GetRecInfo(user_found_);
  if (!stored) return 0;
  CRecInfo rec;
  if (!FillRecord(&rec, s, d, p, m, g, f)) return 0;
  // The link is carried over and the trie is not touched, so s has to be the key under which
  // UserDicSearch found the record.
  rec.next = stored->next;
  rec.T = 0;
  return PutRecInfo(&rec, user_found_);
}

int trie_record_jis::DeleteUserRecord(const std::string& key) {
  auto found = GetRecInfo(user_found_);
  if (!found) return 0;
  // A predecessor of 0 means that the found record is the first of its chain, and the trie has to
  // be changed instead of a record. The key must be the one given to UserDicSearch.
  if (user_found_prev_ != 0) {
    auto prev = GetRecInfo(user_found_prev_);
    if (!prev) return 0;
    prev->next = found->next;
    PutRecInfo(prev.get(), user_found_prev_);
    w_rec(user_found_, 0);
  } else if (found->next != 0) {
    set_P_BASE(GetPBASEOf(key), -found->next);
    w_rec(found->next, ch_rec_la(user_found_));
    w_rec(user_found_, 0);
  } else {
    P_DA_SEAR(key + '\x7F', tav::kTrieDelete);
  }
  return 1;
}

int trie_record_jis::RetrieveRecordsUGan(int, const std::string& key, CRecList* out) {
  out->reset();
  std::string k = key;
  CRecList head = SearchRecord(k, 0);
  if (!head) return 0;
  std::vector<CRecList> nodes;
  std::int32_t next = head->nextNum;
  // The first record is taken whatever its tag; the filter on P[1] applies to the later ones.
  nodes.push_back(std::move(head));
  ChainWalk walk(*this);
  walk.Visit(nodes.front()->recNum);
  while (next != 0 && walk.Visit(next)) {
    auto rec = GetRecInfo(next);
    if (!rec) break;
    auto hit = std::make_unique<CRecData>(key, *rec);
    hit->recNum = next;
    next = rec->next;
    if (hit->P.size() >= 2 && (hit->P[1] == 'D' || hit->P[1] == 'F')) nodes.push_back(std::move(hit));
  }
  const int count = static_cast<int>(nodes.size());
  // Each node after the first that is marked "XXX" becomes the new first node in turn.
  std::vector<CRecList> order;
  // Inserting at the front reverses the marked nodes: h, d1, x1, x2 with x1 and x2 marked gives
  // x2, x1, h, d1. The first node is not tested.
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    if (nodes[i]->M.find("XXX") != std::string::npos) order.insert(order.begin(), std::move(nodes[i]));
  }
  for (auto& n : nodes) {
    // Nodes already moved to the front are null here and are skipped.
    if (n) order.push_back(std::move(n));
  }
  // Each node owns its successor, so the list is built from the back.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    (*it)->next = std::move(*out);
    *out = std::move(*it);
  }
  return count;
}
