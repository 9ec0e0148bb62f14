#include "engines/k2j/dict/trie_record_jis.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engines/common/dict_message.h"
#include "platform/files.h"

namespace {

std::string RecordPathOf(std::string_view daPath) {
  std::string p(daPath.substr(0, daPath.size() >= 3 ? daPath.size() - 3 : 0));
  return p + ".inf";
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

trie_record_jis::trie_record_jis() : user_list_(std::make_unique<CUserWordList>()) {}

trie_record_jis::trie_record_jis(const std::string& daPath) : data_folder_(FolderOf(daPath)) {
  main_rec_.path = RecordPathOf(daPath);
  if (!main_rec_.view.Open(main_rec_.path)) {
    tav::ShowDictMessage("사전 파일을 열 수 없습니다.");
  } else {
    loaded_ = FirstLoadDatabase(daPath);
  }
  user_list_ = std::make_unique<CUserWordList>(data_folder_ + "userdict.kj");
}

trie_record_jis::~trie_record_jis() { RemoveProDicList(); }

bool trie_record_jis::OnDaFileOpened(char mode, std::string_view daPath) {
  const std::string rp = RecordPathOf(daPath);
  CRecordFile& cur = *active_rec_;
  if (rp == cur.path) return true;
  if (mode == 'w' && !cur.path.empty()) {
    // The records go with the trie: copy them under the new name first, so that a failure
    // leaves the ".da" file untouched.
    std::string bytes;
    if (!plat::ReadWholeFile(cur.path, &bytes) || !plat::WriteFileAtomic(rp, bytes)) {
      tav::ShowDictMessage("사전 정보 파일 처리가 잘못 되었습니다.");
      return false;
    }
  }
  cur.path = rp;
  cur.view.Open(rp);
  return true;
}

bool trie_record_jis::SetRecordFile(const std::string& path, bool create) {
  if (create && !plat::WriteFileAtomic(path, {})) return false;
  active_rec_->path = path;
  return active_rec_->view.Open(path);
}

// ---------------------------------------------------------------------------------------------
// Records

bool trie_record_jis::ReadRecord(void* bytes, std::size_t size, std::int32_t r) {
  if (r < 1 || r > rec_count()) return false;
  CRecordFile& f = *active_rec_;
  if (!f.view.is_open() && !f.view.Open(f.path)) return false;
  return f.view.ReadAt(static_cast<std::uint64_t>(r - 1) * size, bytes, size);
}

bool trie_record_jis::WriteRecord(const void* bytes, std::size_t size, std::int32_t r) {
  if (r < 1) return false;
  std::lock_guard<plat::CriticalSection> lock(write_lock_);
  std::FILE* f = plat::OpenFile(active_rec_->path, "rb+");
  if (!f) {
    err_exit(-1, "사전 정보 파일을 열 수 없습니다.");
    return false;
  }
  bool ok = std::fseek(f, static_cast<long>((r - 1) * static_cast<long>(size)), SEEK_SET) == 0;
  if (!ok) err_exit(-1, "PutRecInfo에서 사전 정보 파일 억세스 중 오류가 발생하였습니다.");
  if (ok && std::fwrite(bytes, size, 1, f) != 1) {
    err_exit(-1, "GetRecInfo 함수에서 사전 정보 파일에 쓸 수 없습니다.");
    ok = false;
  }
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

std::unique_ptr<CRecInfo> trie_record_jis::GetRecInfo(std::int32_t r) {
  if (!pro_code_.empty()) {
    auto pro = GetProRecInfo(r);
    if (!pro) return nullptr;
    auto rec = std::make_unique<CRecInfo>();
    std::memset(rec.get(), 0, sizeof(CRecInfo));
    rec->flag = pro->flag;
    k2j::PutField(rec->S, k2j::GetField(pro->S));
    k2j::PutField(rec->D, k2j::GetField(pro->D));
    k2j::PutField(rec->P, "KA10");
    k2j::PutField(rec->M, k2j::GetField(pro->M));
    k2j::PutCode(rec->F, k2j::GetField(pro->F));
    rec->next = pro->next;
    return rec;
  }
  auto rec = std::make_unique<CRecInfo>();
  std::memset(rec.get(), 0, sizeof(CRecInfo));
  if (!ReadRecord(rec.get(), kRecSize, r)) return nullptr;
  k2j::UncomplementField(rec->S, sizeof(rec->S));
  rec->S[sizeof(rec->S) - 1] = '\0';
  return rec;
}

int trie_record_jis::PutRecInfo(CRecInfo* rec, std::int32_t r) {
  if (!rec) return 0;
  k2j::ComplementField(rec->S, sizeof(rec->S));
  rec->time = static_cast<std::int32_t>(std::time(nullptr));
  return WriteRecord(rec, kRecSize, r) ? 1 : 0;
}

std::unique_ptr<CProRecInfo> trie_record_jis::GetProRecInfo(std::int32_t r) {
  auto rec = std::make_unique<CProRecInfo>();
  std::memset(rec.get(), 0, sizeof(CProRecInfo));
  if (!ReadRecord(rec.get(), kProRecSize, r)) return nullptr;
  k2j::UncomplementField(rec->S, sizeof(rec->S));
  k2j::UncomplementField(rec->D, sizeof(rec->D));
  rec->S[sizeof(rec->S) - 1] = '\0';
  rec->D[sizeof(rec->D) - 1] = '\0';
  if (prior_list_.size() == 2) k2j::PutCode(rec->F, prior_list_);
  return rec;
}

int trie_record_jis::PutProRecInfo(CProRecInfo* rec, std::int32_t r) {
  if (!rec) return 0;
  k2j::ComplementField(rec->S, sizeof(rec->S));
  k2j::ComplementField(rec->D, sizeof(rec->D));
  rec->time = static_cast<std::int32_t>(std::time(nullptr));
  return WriteRecord(rec, kProRecSize, r) ? 1 : 0;
}

std::int32_t trie_record_jis::NextIndex(std::int32_t r) {
  auto rec = GetRecInfo(r);
  return rec ? rec->next : 0;
}

std::int32_t trie_record_jis::NextProIndex(std::int32_t r) {
  auto rec = GetProRecInfo(r);
  if (!rec || rec->next < 0 || rec->next > rec_count()) return 0;
  return rec->next;
}

CRecList trie_record_jis::SearchRecord(std::string& key, char mode) {
  std::string k = key + '\x7F';
  std::int32_t r;
  std::string matched;
  if (mode == 'P' || mode == 'Q')
    r = zuvP_DA_SEAR(k, tav::kTrieFind, matched);
  else
    r = P_DA_SEAR(k, tav::kTrieFind);
  last_found_ = r;
  if (r == 0) return nullptr;
  auto rec = GetRecInfo(r);
  if (!rec) return nullptr;
  if (mode == 'P' || mode == 'Q') key = matched;
  auto hit = std::make_unique<CRecData>(key, *rec);
  hit->recNum = r;
  return hit;
}

CRecList trie_record_jis::RetrieveRecords(const std::string& key) {
  std::string k = key;
  CRecList head = SearchRecord(k, 0);
  if (!head) return nullptr;
  CRecData* last = head.get();
  // A sound chain visits each record once; a longer walk has met a cycle.
  for (std::int32_t steps = 0; last->nextNum != 0; ++steps) {
    if (steps >= rec_count()) {
      tav::ShowDictMessage("사전 정보 파일의 레코드 연결에 오류가 있습니다.");
      last->nextNum = 0;
      break;
    }
    auto rec = GetRecInfo(last->nextNum);
    if (!rec) {
      last->nextNum = 0;
      break;
    }
    auto node = std::make_unique<CRecData>(key, *rec);
    node->recNum = last->nextNum;
    last->next = std::move(node);
    last = last->next.get();
  }
  return head;
}

// ---------------------------------------------------------------------------------------------
// User dictionary

int trie_record_jis::InsertUserDict(int, const CUserRecord* rec) { return user_list_->Put(rec); }

int trie_record_jis::DeleteUserDict(int, const char* source) {
  return source ? user_list_->MarkDeleted(source) : 0;
}
