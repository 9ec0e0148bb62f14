#include "editor/app/wx/mail_command_handlers.h"

#include <ctime>
#include <memory>

#include "editor/app/menu_table.h"
#include "editor/app/wx/main_frame.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_table.h"
#include "editor/print_mail/mail_file.h"
#include "editor/print_mail/mail_message.h"
#include "platform/message_box.h"

namespace tav::app::wxui {
namespace {

// What the mail commands keep: the mail file's folder is made once and used by every mail.
struct Mailer {
  explicit Mailer(MailCommandSetup s)
      : setup(std::move(s)), writer(setup.folderBase), opener(setup.opener) {}
  MailCommandSetup setup;
  print::MailFileWriter writer;
  print::MailOpener opener;
};

class WaitCursor {
 public:
  explicit WaitCursor(MainFrame& frame) : frame_(frame) { frame_.ShowWaitCursor(true); }
  ~WaitCursor() { frame_.ShowWaitCursor(false); }

 private:
  MainFrame& frame_;
};

// The mail of the open document, without a recipient. A file that cannot be written or a
// handler that cannot be started ends the command quietly: the mail program is outside.
void SendMail(MainFrame& frame, Mailer& mailer, print::MailKind kind) {
  WaitCursor wait(frame);
  print::MailRequest request;
  request.kind = kind;
  request.mode = frame.TranslationMode();
  request.date = mailer.setup.date ? mailer.setup.date() : print::FormatMailDate(std::time(nullptr));
  win::CPaneEdit& edit = frame.Editor();
  request.texts.kind0 = edit.GetSideTexts(doc::kKindJapanese);
  request.texts.kind1 = edit.GetSideTexts(doc::kKindKorean);
  request.texts.kind12 = edit.GetSideTexts(doc::kKindBack);
  print::DeliverMail(request, mailer.writer, mailer.opener);
}

}  // namespace

void InstallMailCommands(MainFrame& frame, MailCommandSetup setup) {
  auto mailer = std::make_shared<Mailer>(std::move(setup));
  frame.SetCommandHandler(kMenuMailTranslation, [&frame, mailer] {
    SendMail(frame, *mailer, print::TranslationMailKind(frame.TranslationMode()));
  });
  frame.SetCommandHandler(kMenuMailBoth,
                          [&frame, mailer] { SendMail(frame, *mailer, print::kMailBoth); });
  frame.SetCommandHandler(kMenuMailReply, [&frame] {
    doc::AppMessageBoxById(frame, print::kMsgReplyUnavailable, plat::MB_OK);
  });
}

}  // namespace tav::app::wxui
