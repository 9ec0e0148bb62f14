// Writing a mail into a private temporary folder and opening it with the desktop.
#include "editor/print_mail/mail_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "platform/process_launch.h"

namespace tav::print {
namespace {

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The folder the mail folders are made in: `base`, else the temporary folder.
std::string MailBase(std::string base) { return base.empty() ? plat::TemporaryFolder() : base; }

}  // namespace

MailFileWriter::MailFileWriter(std::string base) : base_(MailBase(std::move(base))) {}

bool MailFileWriter::EnsureFolder(std::string* error) {
  // The folder made before is used again only while it is still ours alone.
  if (folder_ && folder_->StillPrivate()) return true;
  auto made = std::make_unique<plat::PrivateFolder>(kMailFolderPrefix, base_);
  if (made->Path().empty()) {
    if (error) *error = Reason("cannot make the mail folder");
    return false;
  }
  made->Keep();
  folderPath_ = made->Path().substr(0, made->Path().size() - 1);
  folder_ = std::move(made);
  return true;
}

std::string MailFileWriter::Write(std::string_view bytes, std::string* error) {
  if (!EnsureFolder(error)) return {};
  const std::string path = folder_->Path() + kMailFileName;
  // Only this user can enter the folder; still, a link at the mail's name is never followed.
  std::error_code ignored;
  if (std::filesystem::is_symlink(path, ignored)) std::filesystem::remove(path, ignored);
  if (!plat::WritePrivateFileAtomic(path, bytes)) {
    if (error) *error = Reason("cannot write the mail file");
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
