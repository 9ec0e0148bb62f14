// Handing a mail to the desktop: the message file is written into a private temporary folder
// of this process and opened with the desktop's default handler for it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/print_mail/mail_message.h"
#include "platform/files.h"

namespace tav::print {

constexpr char kMailFileName[] = "~TavlinV2Email.eml";
// The mail folders are named by this, the editor's process id and six characters.
constexpr char kMailFolderPrefix[] = "tavlin-mail-";

// Writes "~TavlinV2Email.eml", replacing the one before, in a folder that only this user can
// enter, made once under the temporary folder (TMPDIR, else /tmp) or under `base` and made
// again when it is no longer ours alone. It stays after the editor ends, for the mail program
// that may still read it; the next start of an editor removes it. The file is written whole
// and then put in place, so that a reader never sees half a mail; a link planted at its name
// is replaced, not followed.
class MailFileWriter {
 public:
  explicit MailFileWriter(std::string base = {});
  // The path of the written file, or empty with the reason in *error.
  std::string Write(std::string_view bytes, std::string* error = nullptr);
  // The private folder (empty before the first write).
  const std::string& Folder() const { return folderPath_; }

 private:
  bool EnsureFolder(std::string* error);
  std::string base_;
  std::unique_ptr<plat::PrivateFolder> folder_;
  std::string folderPath_;  // without its final '/'
};

// Opens a file with the desktop's default handler: the command ("xdg-open" unless set) with
// the path as its last argument, started directly, never through a shell.
class MailOpener {
 public:
  MailOpener() : command_{"xdg-open"} {}
  explicit MailOpener(std::vector<std::string> command) : command_(std::move(command)) {}
  // Starts the handler; false with the reason in *error when it cannot be started. The
  // handler runs on its own: its outcome is not awaited.
  bool Open(const std::string& path, std::string* error = nullptr) const;
  const std::vector<std::string>& Command() const { return command_; }

 private:
  std::vector<std::string> command_;
};

// Removes the mail folders that editors left in the temporary folder (TMPDIR, else /tmp) or in
// `base`: those of editors no longer running, and any whose last mail is `age` old. Only this
// user's folders; answers how many went. The editor calls it as it starts.
int RemoveStaleMailFolders(std::string base = {}, std::chrono::seconds age = std::chrono::hours(24));

// A mail handed over: the file written (empty path when it could not be) and the handler
// started. Neither failure is shown to the user: the mail command ends quietly.
struct MailDelivery {
  std::string path;
  bool opened = false;
  std::string error;
};
MailDelivery DeliverMail(const MailRequest& request, MailFileWriter& writer,
                         const MailOpener& opener);

}  // namespace tav::print
