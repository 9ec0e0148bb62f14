// Look-ups by class letter, and the specialist dictionaries searched before the main one.
#include <algorithm>
#include <vector>

#include "engines/common/dict_message.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "platform/mapped_file.h"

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

struct ProDicEntry {
  const char* code;
  const char* stem;
};

// Searched down the first column, then the second, then the third.
constexpr ProDicEntry kProDicTable[] = {
    {"IT", "computer"}, {"EL", "elec"},    {"MA", "mecha"},   {"BL", "archi"},
    {"MT", "metal"},    {"PH", "math"},    {"WT", "weather"}, {"SP", "aero"},
    {"BZ", "business"}, {"MM", "math"},    {"PN", "name"},    {"MD", "medical"},
    {"EV", "ecology"},  {"MI", "defence"}, {"AG", "bio"},     {"CH", "chemical"},
    {"EG", "energy"},   {"LW", "law"},     {"CA", "car"},     {"JI", "jis"},
    {"OC", "ocean"},    {"PL", "plant"},   {"FI", "finance"}, {"TR", "trade"},
    {"OP", "optical"},  {"SO", "sports"},
};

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
  for (std::int32_t steps = 0; next != 0 && !done; ++steps) {
    if (steps >= rec_count()) {
      tav::ShowDictMessage("사전 정보 파일의 레코드 연결에 오류가 있습니다.");
      break;
    }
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

void trie_record_jis::SetDaInfo(CProdicDA& dic) {
  SwapArrays(dic.arrays);
  active_rec_ = &dic.rec;
  pro_code_ = dic.code;
  installed_ = &dic;
}

void trie_record_jis::RestoreDaInfo() {
  if (!installed_) return;
  SwapArrays(installed_->arrays);
  active_rec_ = &main_rec_;
  pro_code_.clear();
  installed_ = nullptr;
}

int trie_record_jis::SearchRecords(char m, const std::string& key, CRecList* out, int a, int b) {
  out->reset();
  int count = 0;
  for (auto& dic : pro_dics_) {
    SetDaInfo(*dic);
    count = RetrieveRecords(m, key, out, a, b);
    RestoreDaInfo();
    if (count > 0) break;
  }
  return count;
}

const char* trie_record_jis::ProDicStem(std::string_view code) {
  for (const ProDicEntry& e : kProDicTable) {
    if (code == e.code) return e.stem;
  }
  return nullptr;
}

void trie_record_jis::SetUserPriorDict(const std::string& list) {
  prior_list_ = list;
  RemoveProDicList();
  if (list.empty() || list == "GN") {
    prior_list_.clear();
    return;
  }
  for (std::size_t i = 0; i + 2 <= list.size(); i += 2) SetUserPriorDict2(list.substr(i, 2));
}

int trie_record_jis::SetUserPriorDict2(const std::string& code) {
  const char* stem = ProDicStem(code);
  if (!stem) return 0;
  return LoadProDic(data_folder_ + stem, code);
}

int trie_record_jis::LoadProDic(const std::string& pathStem, const std::string& code) {
  auto dic = std::make_unique<CProdicDA>();
  dic->code = code;
  dic->rec.path = pathStem + ".inf";
  if (!dic->rec.view.Open(dic->rec.path)) return 0;
  plat::MappedFile da;
  if (!da.Open(pathStem + ".kj")) return 0;
  if (!ParseDa(da.data(), da.size(), &dic->arrays)) {
    tav::ShowDictMessage("사전 데이터 파일에 오류가 생겼습니다.");
    return 0;
  }
  pro_dics_.push_back(std::move(dic));
  return 1;
}

void trie_record_jis::RemoveProDicList() {
  RestoreDaInfo();
  pro_dics_.clear();
}
