// The dictionary manager: the main and user dictionaries, caches and look-ups.
#include "engines/k2j/dict/dic_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engines/common/dict_message.h"
#include "engines/common/trie_code.h"
#include "engines/k2j/hangul/hangul.h"
#include "engines/k2j/dict/data_folder.h"
#include "platform/files.h"

namespace k2j {
std::string g_preferredTagPattern;
}  // namespace k2j

namespace {

// 들 and 등 (KS X 1001), the plural and "and so on" endings of nouns.
constexpr std::string_view kPluralEndings = "\xB5\xE9\xB5\xEE";

bool HasGroupTag(const std::string& m) {
  return m.find("Z0") != std::string::npos || m.find("Z1") != std::string::npos ||
         m.find("Z2") != std::string::npos || m.find("Z3") != std::string::npos;
}

}  // namespace

namespace {
// The manager whose lock the calling thread holds for its sentence (CDicManager::Hold), if
// any. Read by every look-up. (Default model: see t_current in recycled_storage.cpp.)
thread_local const CDicManager* t_holding = nullptr;
}  // namespace

// The dictionary lock over one look-up, unless the calling thread holds it for its sentence.
class LookupLock {
 public:
  explicit LookupLock(const CDicManager& m)
      : cs_(m.lock_ != nullptr && t_holding != &m ? m.lock_ : nullptr) {
    if (cs_) cs_->Lock();
  }
  ~LookupLock() {
    if (cs_) cs_->Unlock();
  }
  LookupLock(const LookupLock&) = delete;
  LookupLock& operator=(const LookupLock&) = delete;

 private:
  plat::CriticalSection* cs_;
};

void CDicManager::Hold::TakeLock() {
  if (manager_->lock_ == nullptr) return;
  held_ = manager_->lock_;
  held_->Lock();
  before_ = t_holding;
  t_holding = manager_;
}

void CDicManager::Hold::ReleaseLock() {
  t_holding = before_;
  held_->Unlock();
  held_ = nullptr;
}

CDicManager::CDicManager(std::string dataFolder)
    : ugan2_(std::make_unique<CUgan2Cache>()),
      ugan1_(std::make_unique<CUgan1Cache>()),
      pre_josa_(std::make_unique<CPreJosaCache>()),
      yang_sang_(std::make_unique<CYangSangCache>()) {
  if (!dataFolder.empty()) k2j::SetDataFolder(std::move(dataFolder));
}

CDicManager::~CDicManager() {
  ClearCursor();
  Unload();
}

int CDicManager::Load(int readCache) {
  ClearCursor();
  cache_.Clear();
  walked_ = WalkedText{};
  phrase_starts_.Clear();
  derived_.reset();
  dic_ = std::make_unique<trie_record_jis>(k2j::DataFolder() + "jiskj.da");
  if (readCache) {
    std::FILE* f = plat::OpenFile(k2j::CacheFilePath(), "rb");
    if (f) {
      CCacheFiles files;
      if (!files.ReadCacheFiles(dic_.get(), f, ugan2_.get(), ugan1_.get(), pre_josa_.get(),
                                yang_sang_.get())) {
        tav::ShowDictMessage("\"사전 캐쉬 화일을 읽을 수 없습니다.\"");
      }
      std::fclose(f);
      // The table of phrase and particle keys is made with the dictionary, not by the first
      // sentence; it is made again only when the dictionary changes.
      if (dic_->loaded()) phrase_starts_.Build(*dic_);
      loaded_ = 1;
      return 1;
    }
  }
  loaded_ = 0;
  return 0;
}

int CDicManager::Unload() {
  ClearCursor();
  cache_.Clear();
  walked_ = WalkedText{};
  phrase_starts_.Clear();
  derived_.reset();
  dic_.reset();
  loaded_ = 0;
  return 1;
}

int& CDicManager::Counter(char mode) {
  if (mode == 'A') return count_a_;
  if (mode == 'B') return count_b_;
  return count_other_;
}

void CDicManager::CopyHit(const CRecData& hit, TWord* word) {
  word->SetS(hit.S);
  word->SetD(hit.D);
  word->SetP(hit.P);
  word->SetM(hit.M);
  word->SetG(hit.G);
  word->SetF(hit.F);
  word->SetRuleNumber(hit.T);
  word->SetT(std::string());
}

int CDicManager::Search(char m, const std::string& key, CRecList* out, int a, int b) {
  const SharedHits hits = Hits(m, key, a, b);
  *out = CopyChain(hits->head.get());
  return hits->count;
}

namespace {
const SharedHits& NoHits() {
  static const SharedHits none = std::make_shared<const HitChain>();
  return none;
}
}  // namespace

SharedHits CDicManager::Hits(char m, std::string_view key, int a, int b) {
  if (!dic_) return NoHits();
  LookupLock lock(*this);
  // A beginning of the word being read that its walk ruled out has no user word and no
  // record under any class letter: the answer of a look-up that finds nothing.
  if (m != 'P' && m != 'Q' && RuledOut(key)) return NoHits();
  if (m == 'A' || m == 'P') {
    // Exact look-ups take only a user word equal to the key; the run look-up takes the
    // first user word that begins it. Most users have no user words: an empty list is not
    // searched.
    const CUserWordList& users = *dic_->user_list();
    CUserRecord rec;
    if (users.size() != 0 && users.Find(key, &rec, m == 'P')) {
      auto user = std::make_shared<HitChain>();
      user->head = std::make_unique<CRecData>();
      user->head->S = k2j::GetField(rec.source);
      user->head->D = k2j::GetField(rec.translation);
      user->head->P = k2j::GetField(rec.pos);
      user->head->M = k2j::GetField(rec.attributes);
      user->head->G = k2j::GetField(rec.reserved);
      user->count = 1;
      return user;
    }
  }
  return DictionaryHits(m, key, a, b);
}

SharedHits CDicManager::DictionaryHits(char m, std::string_view key, int a, int b) {
  LookupKey lookup{m, dic_->sc_filter(), a, b, key};
  const std::uint64_t revision = dic_->revision();
  // The longest-prefix look-ups take a run of running text as their key: it seldom comes
  // again, and kept, it would push out the answers that do. Their answer is kept under the
  // bytes that decide it instead (the key up to where the dictionary has no longer word, with
  // the end mark when the key ends there), which repeat as words do.
  char decided[LookupCache::kMaxKey];
  bool keep = true;
  if (m == 'P' || m == 'Q') {
    const std::size_t n = dic_->PrefixDecidingBytes(key);
    keep = n != 0 && n <= sizeof decided;
    if (keep) {
      const std::size_t fromKey = std::min(n, key.size());
      std::memcpy(decided, key.data(), fromKey);
      if (n > key.size()) decided[key.size()] = static_cast<char>(tav::kKeyEnd);
      lookup.key = std::string_view(decided, n);
    }
  }
  std::uint64_t hash = 0;
  if (keep) {
    hash = LookupCache::HashOf(lookup);
    if (SharedHits kept = cache_.Find(lookup, hash, revision)) return kept;
  }
  CRecList specialist;
  CRecList main;
  int count = 0;
  if (m == 'A') count = dic_->SearchRecords('A', key, &specialist, a, b);
  count += dic_->RetrieveRecords(m, key, &main, a, b);
  if (specialist) {
    specialist->Last()->next = std::move(main);
    main = std::move(specialist);
  }
  SharedHits hits = NoHits();
  if (main || count != 0) {
    auto found = std::make_shared<HitChain>();
    found->head = std::move(main);
    found->count = count;
    hits = std::move(found);
  }
  if (keep) cache_.Store(lookup, hash, hits, revision);
  return hits;
}

bool CDicManager::PhraseMayBegin(std::string_view key) {
  // Asked for every word of the text, and mostly answered by the table alone.
  if (!dic_) return false;
  ClearCursor();
  // Without the look-up caches every question goes to the trie, this one too.
  if (!k2j::LookupCaching()) return true;
  LookupLock lock(*this);
  if (!phrase_starts_.Current(*dic_)) phrase_starts_.Build(*dic_);
  if (phrase_starts_.MayBegin(key)) return true;
  // Most users have no user words: an empty list is not searched.
  const CUserWordList& users = *dic_->user_list();
  if (users.size() == 0) return false;
  CUserRecord rec;
  return users.Find(key, &rec, true) != 0;
}

std::uint64_t CDicManager::ParticleEndings(std::string_view word) {
  if (!dic_) return 0;
  if (!k2j::LookupCaching()) return ~std::uint64_t{0};
  LookupLock lock(*this);
  if (!phrase_starts_.Current(*dic_)) phrase_starts_.Build(*dic_);
  std::uint64_t may = 0;
  const std::size_t syllables = std::min<std::size_t>(word.size() / 2, 64);
  for (std::size_t i = 0; i < syllables; ++i)
    if (phrase_starts_.MayBeParticle(word.substr(2 * i))) may |= std::uint64_t{1} << i;
  return may;
}

CRecList CDicManager::RetrieveAll(const std::string& key) {
  if (!dic_) return nullptr;
  LookupLock lock(*this);
  return dic_->RetrieveRecords(key);
}

int CDicManager::LookupWord(char m, std::string_view key, TWord* word, TAnalysisContext* context,
                            int scFilter) {
  if (!dic_) return 0;
  if (m == 'B') {
    if (count_b_ != 0) {
      count_b_ = 0;
      return 0;
    }
    dic_->set_sc_filter(scFilter != 0);
    ClearCursor();
    const SharedHits hits = Hits(m, key);
    count_b_ = hits->count;
    dic_->set_sc_filter(false);
    if (!hits->head) return 0;
    CopyHit(*hits->head, word);
    return 1;
  }
  if (m == 'P') return PhraseMayBegin(key) && FindPhrase(key, word) ? 1 : 0;
  ClearCursor();
  const SharedHits hits = Hits(m, key);
  if (hits->count == 0 || !hits->head) return 0;
  if (m == 'A') {
    TSenseWord sense;
    for (const CRecData* hit = hits->head.get(); hit; hit = hit->next.get()) {
      CopyHit(*hit, word);
      sense.AddSense(*word);
    }
    sense.SetS(word->GetS());
    if (placer_) placer_(sense, context);
  } else {
    CopyHit(*hits->head, word);
  }
  Counter(m) = 0;
  return 1;
}

int CDicManager::FindPhrase(std::string_view key, TWord* word) {
  if (!dic_) return 0;
  const SharedHits hits = Hits('P', key);
  if (hits->count == 0 || !hits->head) return 0;
  CopyHit(*hits->head, word);
  Counter('P') = 0;
  return 1;
}

int CDicManager::NextHit(char m, char comparison, const std::string& key, TWord* word) {
  if (m != last_mode_ || key != last_key_) {
    Counter(m) = 0;
    last_key_ = key;
    last_mode_ = m;
    ClearCursor();
  }
  int& counter = Counter(m);
  if (counter != 0) {
    if (cursor_) cursor_ = cursor_->next.get();
    --counter;
    if (!cursor_) {
      counter = 0;
      return 0;
    }
    CopyHit(*cursor_, word);
    if (comparison == '=') return 1;
    tav::ShowDictMessage("비교문 연산자 오류!!!");
    return 0;
  }
  if (comparison != '=') {
    tav::ShowDictMessage("비교문 연산자 오류!!!");
    return 0;
  }
  cursor_chain_ = Hits(m, key);
  cursor_ = cursor_chain_->head.get();
  counter = cursor_chain_->count;
  if (counter == 0 || !cursor_) {
    counter = 0;
    return 0;
  }
  CopyHit(*cursor_, word);
  return 1;
}

int CDicManager::LookupExact(const std::string& key, TWord* word) {
  return NextHit('A', '=', key, word);
}

SharedHits CDicManager::ExactHits(std::string_view key) {
  // No walk of class 'A' is under way after it, so the next NextHit starts afresh whatever key
  // it was last given: the key need not be kept.
  count_a_ = 0;
  last_mode_ = 'A';
  ClearCursor();
  SharedHits hits = Hits('A', key);
  if (hits->count == 0) return NoHits();
  return hits;
}

std::uint64_t CDicManager::ExactHitLengths(std::string_view text) { return WalkLengths(text, true); }

std::uint64_t CDicManager::WalkLengths(std::string_view text, bool remember) {
  if (!dic_) return 0;
  // Without the look-up caches every question goes to the trie, this one too. The specialist
  // dictionaries are other arrays, and a key cannot hold the end mark.
  if (!k2j::LookupCaching() || dic_->pro_dic_count() != 0 ||
      text.find(static_cast<char>(tav::kKeyEnd)) != std::string_view::npos)
    return ~std::uint64_t{0};
  LookupLock lock(*this);
  const CUserWordList& user = *dic_->user_list();
  const std::uint64_t revision = dic_->revision();
  const std::uint64_t userRevision = user.revision();
  WalkedText& walked = walked_;
  const bool current =
      walked.valid && walked.revision == revision && walked.user_revision == userRevision;
  // A beginning of the text walked last: the keys that begin it are those of that walk that
  // are no longer than it (the walk reads no more than 63 bytes).
  if (current && text.size() <= walked.text.size() &&
      std::memcmp(walked.text.data(), text.data(), text.size()) == 0) {
    return text.size() >= 63 ? walked.lengths
                             : walked.lengths & ((std::uint64_t{2} << text.size()) - 1);
  }
  std::uint64_t may = dic_->StoredKeyLengths(text);
  if (user.size() > 0) {
    CUserRecord rec;
    for (std::size_t n = 1; n < 64 && n <= text.size(); ++n)
      if (!(may >> n & 1) && user.Find(text.substr(0, n), &rec, false))
        may |= std::uint64_t{1} << n;
  }
  // A part inside the word (a compound's later parts) leaves the word's walk in place for
  // the look-ups of the word that follow. Inside a very long text it is not looked for: the
  // search would cost more than the walk, once for each of its parts.
  constexpr std::size_t kLongestSearched = 256;
  if (remember && (!current || walked.text.size() > kLongestSearched ||
                   std::string_view(walked.text).find(text) == std::string_view::npos)) {
    walked.text.assign(text);
    walked.lengths = may;
    walked.revision = revision;
    walked.user_revision = userRevision;
    walked.valid = true;
  }
  return may;
}

bool CDicManager::RuledOut(std::string_view key) const {
  const WalkedText& walked = walked_;
  if (!walked.valid || key.empty() || key.size() >= 64 || key.size() > walked.text.size() ||
      (walked.lengths >> key.size() & 1))
    return false;
  // The conditions of ExactHitLengths' walk: without them it rules nothing out.
  return std::memcmp(walked.text.data(), key.data(), key.size()) == 0 &&
         k2j::LookupCaching() && dic_->pro_dic_count() == 0 &&
         walked.revision == dic_->revision() &&
         walked.user_revision == dic_->user_list()->revision();
}

SharedHits CDicManager::ExactHits(std::string_view key, std::uint64_t lengths) {
  if (key.size() >= 64 || (lengths >> key.size() & 1)) return ExactHits(key);
  // The walks as ExactHits leaves them.
  count_a_ = 0;
  last_mode_ = 'A';
  ClearCursor();
  return NoHits();
}

int CDicManager::ExistsWord(const std::string& key, std::string* m, int wantM) {
  count_a_ = 0;
  count_b_ = 0;
  ClearCursor();
  const SharedHits hits = Hits('A', key);
  if (hits->count == 0 || !hits->head) return 0;
  if (wantM && m) *m = hits->head->M;
  return 1;
}

int CDicManager::IsKnownNoun(const std::string& key, int strict) {
  const std::size_t n = key.size();
  auto exists = [this](const std::string& k) { return ExistsWord(k, nullptr, 0) == 1; };
  // The last syllables of the key are seldom beginnings of the word walked last: a walk of
  // their own tells first whether they are a key at all (most are not), costing less than the
  // look-up that finds nothing. The word's walk is left in place.
  auto existsInside = [this, &exists](const std::string& k) {
    if (k.size() < 64 && !(WalkLengths(k, false) >> k.size() & 1)) {
      // The walks as ExistsWord leaves them.
      count_a_ = 0;
      count_b_ = 0;
      ClearCursor();
      return false;
    }
    return exists(k);
  };
  auto existsGroup = [this](const std::string& k) {
    std::string m;
    return ExistsWord(k, &m, 1) == 1 && HasGroupTag(m);
  };
  if (exists(key)) return 1;
  if (strict) return 0;
  if (n >= 6 && kPluralEndings.find(key.substr(n - 2)) != std::string_view::npos) {
    if (exists(key.substr(n - 6, 4))) return 1;
    if (n >= 8) {
      if (exists(key.substr(n - 8, 6))) return 1;
    } else if (existsGroup(key.substr(n - 4, 2))) {
      return 1;
    }
  }
  if (n < 4) return 0;
  if (existsInside(key.substr(n - 4))) return 1;
  if (n >= 6) return existsInside(key.substr(n - 6)) ? 1 : 0;
  return existsGroup(key.substr(n - 2)) ? 1 : 0;
}

int CDicManager::FindJosaSplit(const std::string& word, TWord* out) {
  const std::size_t syllables = word.size() / 2;
  const std::uint64_t may = ParticleEndings(word);
  for (std::size_t i = 0; i < syllables; ++i) {
    if (i < 64 && !(may >> i & 1)) continue;
    const SharedHits found = Hits('J', std::string_view(word).substr(2 * i));
    const CRecData* hits = found->head.get();
    if (found->count == 0 || !hits) continue;
    bool accept = i == 0;
    if (!accept) {
      const int fin = k2j::GetJamoCode(word, static_cast<int>(2 * i - 2), 3);
      const std::string& p = hits->P;
      const char k = p.size() >= 4 ? p[3] : '\0';
      const char third = p.size() >= 3 ? p[2] : '\0';
      accept = k == '0' || (k == '1' && fin > 1) ||
               (k == '2' && (fin < 2 || (fin == k2j::kFinalRieul && third != '5')));
    }
    if (accept) {
      CopyHit(*hits, out);
      return 1;
    }
  }
  return 0;
}

int CDicManager::LookupPreferred(int a, int b, const std::string& key, TWord* word) {
  const SharedHits hits = Hits('N', key, a, b);
  if (hits->count == 0 || !hits->head) return 0;
  const std::string& pattern = k2j::PreferredTagPattern();
  const CRecData* chosen = hits->head.get();
  if (!pattern.empty()) {
    for (const CRecData* h = chosen; h; h = h->next.get()) {
      if (h->G.find(pattern) != std::string::npos) {
        chosen = h;
        break;
      }
    }
  }
  CopyHit(*chosen, word);
  return 1;
}

int CDicManager::LookupPreferredOf(int a, std::initializer_list<int> forms, const std::string& key,
                                   TWord* word) {
  int packed = 0;
  for (const int b : forms) {
    if (forms.size() > 3 || b < 0 || b >= 64) {
      // Not a set the joint answer can be kept under: one look-up after another.
      int place = 0;
      for (const int form : forms) {
        if (LookupPreferred(a, form, key, word)) return place;
        ++place;
      }
      return -1;
    }
    packed = packed * 64 + b;
  }
  if (!dic_) return -1;
  SharedHits hits;
  {
    LookupLock lock(*this);
    if (RuledOut(key)) return -1;
    // Kept beside the answers of the single forms, under a b that none of them has.
    const LookupKey lookup{'N', dic_->sc_filter(), a, -1 - packed, key};
    const std::uint64_t revision = dic_->revision();
    const std::uint64_t hash = LookupCache::HashOf(lookup);
    hits = cache_.Find(lookup, hash, revision);
    if (!hits) {
      CRecList found;
      if (dic_->RetrieveFirstEnding(key, a, forms, &found) != 0) {
        auto chain = std::make_shared<HitChain>();
        chain->head = std::move(found);
        chain->count = 1;
        hits = std::move(chain);
      } else {
        hits = NoHits();
      }
      cache_.Store(lookup, hash, hits, revision);
    }
  }
  if (!hits->head) return -1;
  // One entry: the sentence-position tag has nothing to choose among.
  const CRecData& chosen = *hits->head;
  const char code = chosen.P.size() >= 4 ? chosen.P[3] : '\0';
  const int b = code >= 'A' ? code - 'A' + 10 : code - '0';
  int place = 0;
  for (const int form : forms) {
    if (form == b) break;
    ++place;
  }
  CopyHit(chosen, word);
  return place;
}

void CDicManager::SetUserPriorDict(const std::string& list) {
  if (dic_) dic_->SetUserPriorDict(list);
}

const std::string& CDicManager::GetUserPriorDict() const {
  static const std::string none;
  return dic_ ? dic_->GetUserPriorDict() : none;
}

int CDicManager::GetWordDicType(const std::string& source, const std::string& translation) const {
  return dic_ ? dic_->GetWordDicType(source, translation) : -1;
}
