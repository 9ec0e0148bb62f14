// Look-ups by class letter, and the specialist dictionaries searched before the main one.
#include <algorithm>
#include <vector>

#include "engines/common/dict_message.h"
#include "engines/k2j/dict/trie_record_jis.h"

namespace {

int DigitValue(char x) { return x >= 'A' ? x - 'A' + 10 : x - '0'; }

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Links the nodes in order; returns the head.
CRecList Link(std::vector<CRecList>& nodes) {
  CRecList head;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    (*it)->next = std::move(head);
    head = std::move(*it);
  }
  return head;
}

}  // namespace

int trie_record_jis::RetrieveRecords(char m, std::string key, CRecList* out, int a, int b) {
  const std::string searched = key;
  CRecList head = SearchRecord(key, m);
  out->reset();
  if (!head) return 0;

  auto selected = [&](const CRecData& hit) {
    if (hit.P.size() < 2 || hit.P[1] != m) return false;
    if (sc_filter_ && Contains(hit.G, "Sc")) return false;
    if (m == 'N') {
      return hit.P.size() >= 4 && DigitValue(hit.P[2]) == a + 1 && DigitValue(hit.P[3]) == b;
    }
    return true;
  };

  std::vector<CRecList> nodes;
  bool done = false;
  if (selected(*head)) {
    done = m == 'N';
    nodes.push_back(std::move(head));
    head = nullptr;
  }
  std::int32_t next = nodes.empty() ? head->nextNum : nodes.back()->nextNum;
  ChainWalk walk(*this);
  walk.Visit(nodes.empty() ? head->recNum : nodes.back()->recNum);
  while (next != 0 && !done) {
    if (!walk.Visit(next)) break;
    auto rec = GetRecInfo(next);
    if (!rec) break;
    auto hit = std::make_unique<CRecData>(key, *rec);
    hit->recNum = next;
    next = rec->next;
    if (selected(*hit)) {
      done = m == 'N';
      nodes.push_back(std::move(hit));
    }
  }
  if (nodes.empty()) return 0;
  const int count = static_cast<int>(nodes.size());
  if (m != 'N' && m != 'J') {
    std::stable_partition(nodes.begin(), nodes.end(),
                          [](const CRecList& n) { return Contains(n->M, "XXX"); });
  }
  if (!prior_list_.empty() && prior_list_ != "GN" && (m == 'P' || m == 'A')) {
    std::stable_partition(nodes.begin(), nodes.end(),
                          [this](const CRecList& n) { return n->F == prior_list_; });
  }
  *out = Link(nodes);
  return count;
}

int trie_record_jis::SearchRecords(char m, const std::string& key, CRecList* out, int a, int b) {
  out->reset();
  int count = 0;
  for (const auto& dic : pro_dics()) {
    SetDaInfo(*dic);
    count = RetrieveRecords(m, key, out, a, b);
    RestoreDaInfo();
    if (count > 0) break;
  }
  return count;
}
