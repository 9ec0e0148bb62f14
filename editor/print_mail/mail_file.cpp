// Writing a mail into a private temporary folder and opening it with the desktop.
#include "editor/print_mail/mail_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/process_launch.h"

namespace tav::print {
namespace {

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The folder the mail folders are made in: `base`, else TMPDIR, else /tmp.
std::string MailBase(std::string base) {
  if (!base.empty()) return base;
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

}  // namespace

MailFileWriter::MailFileWriter(std::string base) : base_(MailBase(std::move(base))) {}

bool MailFileWriter::EnsureFolder(std::string* error) {
  if (!folder_.empty()) {
    // The folder made before is used again only while it is still ours alone.
    struct stat st{};
    if (::lstat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0)
      return true;
    folder_.clear();
  }
  std::string pattern = base_ + "/" + kMailFolderPrefix + std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    if (error) *error = Reason("cannot make the mail folder");
    return false;
  }
  folder_ = pattern;
  return true;
}

std::string MailFileWriter::Write(std::string_view bytes, std::string* error) {
  if (!EnsureFolder(error)) return {};
  const std::string path = folder_ + "/" + kMailFileName;
  std::string partial = path + ".XXXXXX";
  const int fd = ::mkostemp(partial.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = Reason("cannot write the mail file");
    return {};
  }
  const bool written = WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(partial.c_str(), path.c_str()) != 0) {
    if (error) *error = Reason("cannot write the mail file");
    ::unlink(partial.c_str());
    return {};
  }
  return path;
}

bool MailOpener::Open(const std::string& path, std::string* error) const {
  if (command_.empty()) {
    if (error) *error = "no program opens mail files";
    return false;
  }
  std::vector<std::string> argv = command_;
  argv.push_back(path);
  return plat::LaunchProcess(argv, {}, error) != nullptr;
}

int RemoveStaleMailFolders(std::string base, std::chrono::seconds age) {
  const std::time_t oldest = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - age);
  return plat::RemoveFoldersWhere(MailBase(std::move(base)), kMailFolderPrefix,
                                  [oldest](pid_t editor, std::time_t written) {
                                    return (editor != 0 && !plat::ProcessRuns(editor)) || written <= oldest;
                                  });
}

MailDelivery DeliverMail(const MailRequest& request, MailFileWriter& writer,
                         const MailOpener& opener) {
  MailDelivery delivery;
  delivery.path = writer.Write(ComposeMail(request).file, &delivery.error);
  if (!delivery.path.empty()) delivery.opened = opener.Open(delivery.path, &delivery.error);
  return delivery;
}

}  // namespace tav::print
