// The view's mail commands: a message file handed to the desktop's mail program, or the
// reply's table put on the clipboard.
#include "editor/app/wx/mail_command_handlers.h"

#include <wx/menu.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

#include "editor/app/menu_table.h"
#include "editor/app/wx/main_frame.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_table.h"
#include "editor/document/text_file.h"
#include "editor/print_mail/mail_file.h"
#include "editor/print_mail/mail_message.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/wx/clipboard.h"

namespace tav::app::wxui {
namespace {

constexpr char kHtmlClipFormat[] = "HTML Format";
constexpr char kDesktopHtmlFormat[] = "text/html";

// What the mail commands keep: the mail file's folder is made once and used by every mail.
struct Mailer {
  explicit Mailer(MailCommandSetup s)
      : setup(std::move(s)), writer(setup.folderBase), opener(setup.opener), recipients(setup.addressBook) {}
  MailCommandSetup setup;
  print::MailFileWriter writer;
  print::MailOpener opener;
  RecipientHistory recipients;
  int fixedItems = -1;  // the mail popup's own items, before the recipients
};

// The frames' mail state, for the menu rebuild asked from outside.
std::map<MainFrame*, std::shared_ptr<Mailer>>& Mailers() {
  static std::map<MainFrame*, std::shared_ptr<Mailer>> mailers;
  return mailers;
}

// The mail popup of the tools menu.
wxMenu* MailPopup(MainFrame& frame) {
  wxMenuBar* bar = frame.GetMenuBar();
  if (!bar) return nullptr;
  const wxString title = wxString::FromUTF8(MailPopupTitle());
  for (std::size_t m = 0; m < bar->GetMenuCount(); ++m)
    for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
      if (item->IsSubMenu() && item->GetItemLabel() == title) return item->GetSubMenu();
  return nullptr;
}

// The recipient items after the popup's own: one per recipient of a fresh list.
void Rebuild(MainFrame& frame, Mailer& mailer) {
  mailer.recipients.Reset();
  RecipientList& list = mailer.recipients.Prepare();
  std::vector<win::wxui::MailRecipient> shown;
  const int count = std::min(list.GetSize(), kMenuRecipientLast - kMenuRecipientFirst + 1);
  for (int i = 0; i < count; ++i) shown.push_back({list.GetAt(i).name, list.GetAt(i).used != 0});
  frame.Canvas().SetMailRecipients(shown);
  wxMenu* popup = MailPopup(frame);
  if (!popup) return;
  if (mailer.fixedItems < 0) mailer.fixedItems = static_cast<int>(popup->GetMenuItemCount());
  while (static_cast<int>(popup->GetMenuItemCount()) > mailer.fixedItems)
    popup->Destroy(popup->FindItemByPosition(popup->GetMenuItemCount() - 1));
  for (int i = 0; i < count; ++i) {
    auto* item = new wxMenuItem(popup, MainFrame::MenuIdOf(kMenuRecipientFirst + i),
                                wxString::FromUTF8(shown[i].name));
    item->SetBitmap(frame.Canvas().Images().Menu(shown[i].used ? win::wxui::MenuImage::kRecipientUsed
                                                               : win::wxui::MenuImage::kRecipient));
    popup->Append(item);
  }
}

class WaitCursor {
 public:
  explicit WaitCursor(MainFrame& frame) : frame_(frame) { frame_.ShowWaitCursor(true); }
  ~WaitCursor() { frame_.ShowWaitCursor(false); }

 private:
  MainFrame& frame_;
};

// The texts of the table: one element per sentence of each kind.
void SetSentenceTexts(win::CPaneEdit& edit, print::MailTexts* texts) {
  texts->kind0 = edit.GetSentenceTexts(doc::kKindJapanese);
  texts->kind1 = edit.GetSentenceTexts(doc::kKindKorean);
  texts->kind12 = edit.GetSentenceTexts(doc::kKindBack);
}

// Puts the reply's table on the clipboard in one go: as "HTML Format" (with its header of
// offsets), as "text/html" (what the desktop's mail programs paste) and as text.
bool PutReplyOnClipboard(const print::ReplyTable& reply) {
  plat::gui::Clipboard clipboard;
  if (!clipboard.Open()) return false;
  const bool put = clipboard.SetPrivate(kHtmlClipFormat, doc::BuildHtmlClipboardText(reply.fragment)) &&
                   clipboard.SetPrivate(kDesktopHtmlFormat, reply.html) &&
                   clipboard.SetText(reply.plain, plat::kCpUtf8);
  clipboard.Close();
  return put;
}

// The reply: the document's table goes on the clipboard and the user is told to paste it
// into the reply the mail program has open. No mail file is written.
void CopyReply(MainFrame& frame, Mailer& mailer) {
  WaitCursor wait(frame);
  mailer.recipients.Reset();
  print::MailRequest request;
  request.mode = frame.TranslationMode();
  SetSentenceTexts(frame.Editor(), &request.texts);
  if (PutReplyOnClipboard(print::ComposeReply(request)))
    doc::InfoBoxById(frame, print::kMsgReplyOnClipboard);
  else
    doc::WarningBoxById(frame, print::kMsgReplyNotCopied);
}

// The mail of the open document. A file that cannot be written, or a handler that cannot be
// started, is told: the second with the place of the mail file, for the user to open it.
void SendMail(MainFrame& frame, Mailer& mailer, print::MailKind kind, int recipient = -1) {
  WaitCursor wait(frame);
  print::MailRequest request;
  if (recipient >= 0) {
    // The recipient becomes the history's first entry; the list is made again next time.
    if (!mailer.recipients.List()) mailer.recipients.Prepare();
    request.to = mailer.recipients.Sent(recipient);
  }
  mailer.recipients.Reset();
  request.kind = kind;
  request.mode = frame.TranslationMode();
  request.date = mailer.setup.date ? mailer.setup.date() : print::FormatMailDate(std::time(nullptr));
  win::CPaneEdit& edit = frame.Editor();
  if (kind == print::kMailBoth) {
    SetSentenceTexts(edit, &request.texts);
  } else {
    const int textKind = kind == print::kMailKorean ? doc::kKindKorean : doc::kKindBack;
    (textKind == doc::kKindKorean ? request.texts.kind1 : request.texts.kind12) =
        edit.GetSideTexts(textKind);
    request.texts.translation = edit.JoinedText(textKind);
  }
  const print::MailDelivery delivery = print::DeliverMail(request, mailer.writer, mailer.opener);
  if (delivery.path.empty()) {
    doc::WarningBoxById(frame, print::kMsgMailFileNotWritten, plat::Utf8ToSjis(delivery.error).c_str());
  } else if (!delivery.opened) {
    doc::WarningBoxById(frame, print::kMsgMailProgramNotStarted, plat::Utf8ToSjis(delivery.path).c_str());
  }
}

}  // namespace

void InstallMailCommands(MainFrame& frame, MailCommandSetup setup) {
  auto mailer = std::make_shared<Mailer>(std::move(setup));
  frame.SetCommandHandler(kMenuMailTranslation, [&frame, mailer] {
    SendMail(frame, *mailer, print::TranslationMailKind(frame.TranslationMode()));
  });
  frame.SetCommandHandler(kMenuMailBoth,
                          [&frame, mailer] { SendMail(frame, *mailer, print::kMailBoth); });
  frame.SetCommandHandler(kMenuMailReply, [&frame, mailer] { CopyReply(frame, *mailer); });
  for (int command = kMenuRecipientFirst; command <= kMenuRecipientLast; ++command)
    frame.SetCommandHandler(command, [&frame, mailer, command] {
      SendMail(frame, *mailer, print::kMailBoth, command - kMenuRecipientFirst);
    });
  Mailers()[&frame] = mailer;
  frame.Bind(wxEVT_DESTROY, [&frame](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == &frame) Mailers().erase(&frame);
    e.Skip();
  });
  frame.Bind(wxEVT_MENU_OPEN, [&frame, mailer](wxMenuEvent& e) {
    e.Skip();
    if (!frame.IsTranslating()) Rebuild(frame, *mailer);
  });
  Rebuild(frame, *mailer);
}

void RebuildRecipientItems(MainFrame& frame) {
  if (auto it = Mailers().find(&frame); it != Mailers().end()) Rebuild(frame, *it->second);
}

}  // namespace tav::app::wxui
