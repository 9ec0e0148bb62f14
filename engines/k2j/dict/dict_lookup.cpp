// Look-ups by class letter, and the specialist dictionaries searched before the main one.
#include <algorithm>
#include <cstring>
#include <string_view>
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

int trie_record_jis::RetrieveRecords(char m, std::string_view key, CRecList* out, int a, int b) {
  out->reset();
  std::size_t matched = key.size();
  const std::int32_t first = FindFirstRecord(key, m, &matched);
  if (first == 0) return 0;
  key = key.substr(0, matched);

  // Records are chosen on their raw fields: a hit is made only for those selected.
  auto selected = [&](const CRecInfo& rec) {
    const std::string_view p(rec.P, strnlen(rec.P, sizeof rec.P));
    if (p.size() < 2 || p[1] != m) return false;
    if (sc_filter_ && std::string_view(rec.G, strnlen(rec.G, sizeof rec.G)).find("Sc") !=
                          std::string_view::npos) {
      return false;
    }
    if (m == 'N') return p.size() >= 4 && DigitValue(p[2]) == a + 1 && DigitValue(p[3]) == b;
    return true;
  };

  std::vector<CRecList> nodes;
  ChainWalk walk(*this);
  CRecInfo rec;
  for (std::int32_t r = first; r != 0;) {
    if (!walk.Visit(r)) break;
    if (!ReadRecInfo(r, &rec)) break;
    if (selected(rec)) {
      auto hit = std::make_unique<CRecData>(std::string(key), rec);
      hit->recNum = r;
      nodes.push_back(std::move(hit));
      if (m == 'N') break;  // the first match ends the walk
    }
    r = rec.next;
  }
  if (nodes.empty()) return 0;
  const int count = static_cast<int>(nodes.size());
  // One hit has no order to change (and the partition would take a buffer for it).
  if (count > 1 && m != 'N' && m != 'J') {
    std::stable_partition(nodes.begin(), nodes.end(),
                          [](const CRecList& n) { return Contains(n->M, "XXX"); });
  }
  if (count > 1 && !prior_list_.empty() && prior_list_ != "GN" && (m == 'P' || m == 'A')) {
    std::stable_partition(nodes.begin(), nodes.end(),
                          [this](const CRecList& n) { return n->F == prior_list_; });
  }
  *out = Link(nodes);
  return count;
}

int trie_record_jis::RetrieveFirstEnding(std::string_view key, int a,
                                         std::initializer_list<int> forms, CRecList* out) {
  out->reset();
  std::size_t matched = key.size();
  const std::int32_t first = FindFirstRecord(key, 'N', &matched);
  if (first == 0) return 0;
  key = key.substr(0, matched);
  // The walk goes as far as the walk of each form would: to the first record of the first
  // form, else to the chain's end (or a record that cannot be read, or a link back).
  std::size_t best = forms.size();
  std::int32_t bestNumber = 0;
  CRecInfo bestRec;
  ChainWalk walk(*this);
  CRecInfo rec;
  for (std::int32_t r = first; r != 0 && best != 0;) {
    if (!walk.Visit(r)) break;
    if (!ReadRecInfo(r, &rec)) break;
    const std::string_view p(rec.P, strnlen(rec.P, sizeof rec.P));
    const bool filtered =
        sc_filter_ &&
        std::string_view(rec.G, strnlen(rec.G, sizeof rec.G)).find("Sc") != std::string_view::npos;
    if (p.size() >= 4 && p[1] == 'N' && !filtered && DigitValue(p[2]) == a + 1) {
      const int b = DigitValue(p[3]);
      for (std::size_t i = 0; i < best; ++i) {
        if (forms.begin()[i] != b) continue;
        best = i;
        bestNumber = r;
        bestRec = rec;
        break;
      }
    }
    r = rec.next;
  }
  if (bestNumber == 0) return 0;
  *out = std::make_unique<CRecData>(std::string(key), bestRec);
  (*out)->recNum = bestNumber;
  return 1;
}

int trie_record_jis::SearchRecords(char m, std::string_view key, CRecList* out, int a, int b) {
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
