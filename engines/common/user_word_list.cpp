// Files of the user dictionaries: whole-file reads and writes, and the leftovers of saves
// that a crash interrupted.
#include "engines/common/user_word_list.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <system_error>

#include "engines/common/dict_message.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace tav::user_files {
namespace {

// "<name>.tmp" and the six characters that the temporary-file maker adds.
constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kTempSuffix = 6;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool ReadRecords(const std::string& path, std::size_t size, std::string* bytes, bool* damaged,
                 std::uint64_t* print) {
  bytes->clear();
  if (print) *print = Fingerprint({});
  if (plat::FindPath(path).empty()) {
    // A folder that cannot take the file now is reported when a word is saved to it.
    std::FILE* f = plat::OpenFile(path, "wb");
    if (f) std::fclose(f);
    return true;
  }
  if (!plat::ReadWholeFile(path, bytes)) {
    if (print) *print = kUnreadable;
    ShowDictMessage(kMsgCannotReadUserDict);
    return false;
  }
  if (print) *print = Fingerprint(*bytes);
  if (bytes->size() % size != 0) *damaged = true;
  bytes->resize(bytes->size() - bytes->size() % size);
  return true;
}

void ReportDamage() { ShowDictMessage(kMsgDamagedUserDict); }

std::uint64_t Fingerprint(std::string_view bytes) {
  // The size apart from the hash: a file that grew or shrank never looks the same. Never
  // kUnreadable.
  const std::uint64_t print = std::hash<std::string_view>{}(bytes) ^ (bytes.size() * 0x9E3779B97F4A7C15ull);
  return print == kUnreadable ? print + 1 : print;
}

std::uint64_t FileFingerprint(const std::string& path) {
  std::string bytes;
  int error = 0;
  if (plat::ReadWholeFile(path, &bytes, &error)) return Fingerprint(bytes);
  return error == ENOENT ? Fingerprint({}) : kUnreadable;
}

ChangeLock::ChangeLock(std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    if (auto lock = plat::FileLock::Acquire(plat::LockPathFor(path))) locks_.push_back(std::move(*lock));
  }
}

ChangeLock::~ChangeLock() {
  // Let go in the reverse order of taking.
  while (!locks_.empty()) locks_.pop_back();
}

bool WriteRecords(const std::string& path, std::string_view bytes) {
  if (plat::WriteFileAtomic(path, bytes)) return true;
  ShowDictMessage(kMsgCannotSaveUserDict);
  return false;
}

bool WriteRecordsTogether(const std::vector<std::pair<std::string, std::string_view>>& files) {
  std::vector<plat::StagedFile> staged(files.size());
  bool ok = true;
  for (std::size_t i = 0; ok && i < files.size(); ++i)
    ok = plat::StageFile(files[i].first, files[i].second, &staged[i]);
  if (ok) ok = plat::CommitStaged(&staged);
  for (plat::StagedFile& f : staged) plat::DiscardStaged(&f);
  if (!ok) ShowDictMessage(kMsgCannotSaveUserDict);
  return ok;
}

void RemoveLeftovers(const std::string& path) {
  const std::string target = plat::PathForCreate(path);
  if (target.empty()) return;
  const std::filesystem::path p(target);
  const std::string stem = p.filename().string() + std::string(kTempMark);
  std::error_code ec;
  std::filesystem::directory_iterator it(p.parent_path().empty() ? "." : p.parent_path(), ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == stem.size() + kTempSuffix && name.compare(0, stem.size(), stem) == 0 &&
        it->is_regular_file(ec)) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

std::string Beside(const std::string& path, const char* name) {
  const std::size_t slash = path.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (static_cast<unsigned char>(a[i]) >= 0x80) {
      // A two-byte character: both bytes must be equal as they are.
      if (a[i] != b[i]) return false;
      if (++i < a.size() && a[i] != b[i]) return false;
      continue;
    }
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace tav::user_files
