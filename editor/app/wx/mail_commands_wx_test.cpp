// The mail commands on the real main window: each one writes the open document's mail and
// hands it to the opener; the reply puts the table on the clipboard.
#include <gtest/gtest.h>

#include "editor/print_mail/print_mail_test_support.h"
#include <stdlib.h>
#include <wx/app.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <wx/menu.h>

#include "editor/app/menu_table.h"
#include "editor/app/wx/mail_command_handlers.h"
#include "editor/app/wx/mail_test_support.h"
#include "editor/app/wx/frame_test_support.h"
#include "editor/app/wx/main_frame.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_table.h"
#include "editor/print_mail/mail_message.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/wx/clipboard.h"
#include "editor/document/text_file.h"
#include "editor/app/app_settings.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;

// Runs menu commands on a live main window and checks what leaves the editor: the file a separate
// opener process receives, the clipboard and the message box texts. The fixture fills the document
// store from fixed rows, and the expected mail is composed from those same rows, so whole files
// can be compared byte for byte; that works only because the date is fixed too. The opener runs on
// its own, so tests wait for its copy to appear before reading it. Tests that loop close the
// window and clear the leftovers before the next round.
constexpr char kDate[] = "Tue, 15 Dec 2026 02:30:00 +0900";

using win::wxui::WaitFor;

// Binary mode keeps CR LF as written. A file that cannot be opened gives an empty string, not an
// error.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A main window whose mail commands hand the mail to a stand-in opener: it copies the file it
// is given into the test's folder and notes the path it was given.
class MailCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavmail-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs the string's own
    // writable buffer; root_ is taken from it afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "tmp");
    // Each box is answered with its default button, so no modal dialog halts the test, and its
    // text is kept for the checks.
    previousHook_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::DefaultButton(r.type);
    });
    settings_.SetProgramFolder(std::string(TAV_BIN_DIR) + "/");
  }
  // The window closes while the hook is still set, so a box shown during the close is answered
  // too. This also closes a window left open when an assertion ended the test early.
  void TearDown() override {
    if (frame_) CloseFrame();
    plat::SetMessageBoxHook(previousHook_);
    fs::remove_all(root_);
  }
  void CloseFrame() {
    // The frame's close handler asks about unsaved changes and stays open if refused, so the
    // modified mark is cleared first.
    frame_->Editor().Store().ClearModified();
    CloseAndWait(frame_);
    // The frame destroys itself when it closes; it is never deleted here, and the null pointer
    // tells TearDown that nothing is left to close.
    frame_ = nullptr;
  }
  MainFrame& Open(int mode, std::vector<std::string> opener = {},
                  std::vector<print::Contact> book = {}) {
    frame_ = new MainFrame(settings_, mode);
    frame_->Show();
    MailCommandSetup setup;
    // The mail's path comes after the script, so the shell sees it as $0. printf adds no newline,
    // which lets the noted path be read back exactly. The copy is made under the name "part" and
    // then renamed, so opened.eml appears only when complete, and after "given" has been written.
    const std::string copy = "printf %s \"$0\" > '" + (root_ / "given").string() + "' && cp \"$0\" '" +
                             (root_ / "part").string() + "' && mv '" + (root_ / "part").string() +
                             "' '" + Opened().string() + "'";
    setup.opener = opener.empty() ? std::vector<std::string>{"/bin/sh", "-c", copy} : opener;
    setup.folderBase = (root_ / "tmp").string();
    setup.date = [] { return std::string(kDate); };
    // The desktop's own address book is never read here.
    if (book.empty())
      setup.addressBook = [](const std::string&) { return std::make_unique<print::NoAddressBook>(); };
    else
      setup.addressBook = [book](const std::string&) { return std::make_unique<print::ListedAddressBook>(book); };
    // The frame's constructor has already installed the handlers with the default setup, which
    // opens mail with xdg-open; this call replaces them before any command runs.
    InstallMailCommands(*frame_, setup);
    WaitFor([] { return false; }, 200);
    return *frame_;
  }
  fs::path Opened() const { return root_ / "opened.eml"; }
  // Three rows: Japanese, Korean and back-translation texts, the second row empty.
  void FillDocument() {
    doc::CSentenceStore& store = frame_->Editor().Store();
    store.Clear(false, false);
    // Adding at the current row count appends, so the rows keep the order of Rows().
    for (const Row& row : Rows())
      store.AddSentence(store.GetRowCount(), row.kind0.c_str(), row.kind1.c_str(),
                        row.kind12.c_str(), 0, 0, doc::kByRow, nullptr, false);
    // The rows went straight into the store, not through the panes, so the panes are reset
    // afterwards.
    frame_->Editor().ResetPanes();
  }
  // Texts as bytes in the document's code pages: Shift-JIS for kind0 and kind12, the Korean code
  // page for kind1.
  struct Row {
    std::string kind0, kind1, kind12;
  };
  // Filling and expectation both read these rows, so they cannot drift apart. The texts include <,
  // > and &, which have a meaning in HTML.
  static std::vector<Row> Rows() {
    return {{plat::Utf8ToSjis("今日は<晴れ>"), plat::Utf8ToKs("오늘은 맑음"), plat::Utf8ToSjis("今日は晴れ")},
            {"", "", ""},
            {"A&B=C", plat::Utf8ToKs("내일"), plat::Utf8ToSjis("明日")}};
  }
  // The mail the document of FillDocument makes.
  print::ComposedMail Expected(print::MailKind kind, int mode) { return print::ComposeMail(ExpectedRequest(kind, mode)); }
  // Needs an open, filled frame for the one-language kinds, because their joined translation is
  // read from the editor. For kMailBoth the translation stays unset.
  print::MailRequest ExpectedRequest(print::MailKind kind, int mode) {
    print::MailRequest request;
    request.kind = kind;
    request.mode = mode;
    request.date = kDate;
    for (const Row& row : Rows()) {
      // An empty cell is expected as a bare line end: the second row gives "\r\n" in all three
      // lists, while "A&B=C" passes unchanged.
      const auto side = [](const std::string& text) { return text.empty() ? std::string("\r\n") : text; };
      request.texts.kind0.push_back(side(row.kind0));
      request.texts.kind1.push_back(side(row.kind1));
      request.texts.kind12.push_back(side(row.kind12));
    }
    if (kind != print::kMailBoth)
      request.texts.translation = frame_->Editor().JoinedText(
          kind == print::kMailKorean ? doc::kKindKorean : doc::kKindBack);
    return request;
  }

  AppSettings settings_;
  MainFrame* frame_ = nullptr;
  fs::path root_;
  // Texts in the order shown. They pile up over the rounds of a loop, so a test that counts them
  // must clear them itself.
  std::vector<std::string> boxes_;
  plat::MessageBoxHook previousHook_;
};

TEST_F(MailCommandTest, EachMailCommandOpensTheDocumentsMail) {
  // The same translation command makes a different kind of mail depending on the mode:
  // kMailTranslation from Korean to Japanese, kMailKorean in the mode with back-translation.
  const struct {
    int command, mode;
    print::MailKind kind;
    const char* charset;
  } cases[] = {
      {kMenuMailTranslation, doc::kModeKoreanToJapanese, print::kMailTranslation, "iso-2022-jp"},
      {kMenuMailTranslation, doc::kModeJapaneseKoreanJapanese, print::kMailKorean, "ks_c_5601-1987"},
      {kMenuMailBoth, doc::kModeKoreanToJapanese, print::kMailBoth, "utf-8"},
      {kMenuMailBoth, doc::kModeJapaneseToKorean, print::kMailBoth, "utf-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    SCOPED_TRACE(c.mode);
    MainFrame& frame = Open(c.mode);
    FillDocument();
    frame.UpdateMenus();
    ASSERT_TRUE(frame.CommandStateOf(c.command).enabled);
    frame.OnCommand(c.command);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(Opened()); }));
    // Composed before CloseFrame, since the one-language kinds read the editor's text.
    const print::ComposedMail expected = Expected(c.kind, c.mode);
    EXPECT_EQ(expected.charset, c.charset);
    EXPECT_EQ(Slurp(Opened()), expected.file);
    // The opener was given the mail file in the private folder under the temporary folder.
    const fs::path given = Slurp(root_ / "given");
    EXPECT_EQ(given.filename(), "~TavlinV2Email.eml");
    // Two steps up from the file: the first parent is the private folder, the second the base
    // folder given in the setup.
    EXPECT_EQ(given.parent_path().parent_path(), root_ / "tmp");
    EXPECT_TRUE(boxes_.empty());
    CloseFrame();
    // A copy left here would satisfy the next round's wait at once, and the old mail would be
    // compared.
    fs::remove(Opened());
  }
}

// The reply puts the table on the clipboard in the three forms together, says so in one
// message, and writes no mail file.
TEST_F(MailCommandTest, TheReplyPutsTheTableOnTheClipboardAndSaysSo) {
  for (int mode : {doc::kModeJapaneseToKorean, doc::kModeKoreanToJapanese}) {
    SCOPED_TRACE(mode);
    MainFrame& frame = Open(mode);
    FillDocument();
    {
      plat::gui::Clipboard clipboard;
      ASSERT_TRUE(clipboard.Open());
      // Known text goes in first, so the later checks show that the command replaced it. The block
      // ends this clipboard object before the command needs the clipboard.
      clipboard.SetText("before", plat::kCpUtf8);
    }
    frame.UpdateMenus();
    ASSERT_TRUE(frame.CommandStateOf(kMenuMailReply).enabled);
    frame.OnCommand(kMenuMailReply);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], plat::SjisToUtf8(doc::FormatMessageById(print::kMsgReplyOnClipboard)));
    // The reply is composed from the same three columns as the mail with both texts, hence
    // kMailBoth.
    const print::ReplyTable expected = print::ComposeReply(ExpectedRequest(print::kMailBoth, mode));
    plat::gui::Clipboard clipboard;
    EXPECT_EQ(clipboard.GetPrivate("HTML Format"), doc::BuildHtmlClipboardText(expected.fragment));
    EXPECT_EQ(clipboard.GetPrivate("text/html"), expected.html);
    EXPECT_EQ(clipboard.GetText(plat::kCpUtf8), expected.plain);
    // The expected values come from the same composer as the real ones, so this looks for the
    // Korean language mark directly.
    EXPECT_NE(expected.fragment.find("<span lang=\"ko\">"), std::string::npos);
    // The condition never holds, so the wait runs its full time and an opener started by mistake
    // has a chance to leave its file.
    WaitFor([] { return false; }, 200);
    EXPECT_FALSE(fs::exists(Opened()));
    EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
    CloseFrame();
    boxes_.clear();
  }
}

// Without the desktop's handler the user is told that the mail program could not be started
// and where the mail file is, to open it by hand.
TEST_F(MailCommandTest, AnOpenerThatCannotStartSaysWhereTheMailIs) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese, {(root_ / "no-such-program").string()});
  FillDocument();
  frame.OnCommand(kMenuMailBoth);
  // Checked as fatal because the next line dereferences the first entry, which must exist.
  ASSERT_EQ(std::distance(fs::directory_iterator(root_ / "tmp"), fs::directory_iterator()), 1);
  const fs::path folder = fs::directory_iterator(root_ / "tmp")->path();
  EXPECT_EQ(Slurp(folder / "~TavlinV2Email.eml"), Expected(print::kMailBoth, doc::kModeKoreanToJapanese).file);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("メールプログラムを起動できませんでした"), std::string::npos) << boxes_[0];
  EXPECT_NE(boxes_[0].find((folder / "~TavlinV2Email.eml").string()), std::string::npos) << boxes_[0];
}

// A mail file that cannot be written is told, and nothing is opened.
TEST_F(MailCommandTest, AMailFileThatCannotBeWrittenIsTold) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  FillDocument();
  fs::remove_all(root_ / "tmp");
  // A plain file now holds the folder's name, so no private folder can be made beneath it.
  std::ofstream(root_ / "tmp") << "a file where the folder should be";
  frame.OnCommand(kMenuMailBoth);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("メールのファイルを書き込めませんでした"), std::string::npos) << boxes_[0];
  WaitFor([] { return false; }, 200);
  EXPECT_FALSE(fs::exists(Opened()));
}

// A document read from a file, LF or CR LF at its line ends: row n of the table holds
// sentence n and its translation, and the plain-text part carries the same texts.
TEST_F(MailCommandTest, TheTablePairsEachSentenceWithItsTranslationWhateverTheLineEnds) {
  for (const char* lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd == std::string("\n") ? "LF" : "CR LF");
    MainFrame& frame = Open(doc::kModeJapaneseToKorean);
    std::string text;
    for (int i = 1; i <= 32; ++i) text += "これは" + std::to_string(i) + "番目の文です。" + lineEnd;
    const fs::path file = root_ / "ja.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // OpenFile reads it.
    std::ofstream(file, std::ios::binary) << plat::Utf8ToSjis(text);
    ASSERT_TRUE(frame.OpenFile(file.string()));
    doc::CSentenceStore& store = frame.Editor().Store();
    // The text ends with a line end after sentence 32, and that must not count as a further
    // sentence.
    ASSERT_EQ(store.GetSentenceCount(), 32);
    print::MailRequest request;
    request.kind = print::kMailBoth;
    request.mode = doc::kModeJapaneseToKorean;
    request.date = kDate;
    for (int s = 1; s <= 32; ++s) {
      const std::string korean = plat::Utf8ToKs(("번역 " + std::to_string(s)).c_str());
      ASSERT_EQ(store.SetText(s, doc::kKindKorean, korean.c_str(), doc::kBySentence, false), doc::kOk);
      // Read back from the store, so the request holds the sentence as the document keeps it after
      // loading. Sentence numbers start at 1 here.
      request.texts.kind0.push_back(store.GetText(s, doc::kKindJapanese, doc::kBySentence));
      request.texts.kind1.push_back(korean);
    }
    frame.OnCommand(kMenuMailBoth);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(Opened()); }));
    const print::ComposedMail expected = print::ComposeMail(request);
    EXPECT_EQ(Slurp(Opened()), expected.file);
    // A literal check of the pairing, independent of how the request was built: sentence 32 must
    // be followed directly by translation 32.
    EXPECT_NE(expected.plain.find("これは32番目の文です。\r\n번역 32\r\n"), std::string::npos);
    EXPECT_TRUE(boxes_.empty());
    CloseFrame();
    fs::remove(Opened());
  }
}

TEST_F(MailCommandTest, ARecipientItemMailsToItsRecipientAndPutsItFirstInTheHistory) {
  // The history lives in the user's settings, outside the frame, so entries 0 to 4 and the count
  // are reset to keep earlier use from changing the order.
  for (int k = 0; k < 5; ++k) AppSettings::DeleteUserValue("UsedEMailAdr", std::to_string(k));
  AppSettings::WriteUserInt("UsedEMailAdr", "Count", 0);
  MainFrame& frame = Open(doc::kModeKoreanToJapanese, {},
                          {{"Kim", "kim@example.org", {}}, {"Lee", "lee@example.org", {}}});
  FillDocument();
  RebuildRecipientItems(frame);
  EXPECT_EQ(RecipientItems(frame), (std::vector<std::string>{"Kim", "Lee"}));
  frame.UpdateMenus();
  ASSERT_TRUE(frame.CommandStateOf(kMenuRecipientFirst + 1).enabled);
  // With an empty history the items follow the book, so the first command plus 1 is Lee.
  frame.OnCommand(kMenuRecipientFirst + 1);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Opened()); }));
  const std::string mail = Slurp(Opened());
  EXPECT_NE(mail.find("To: \"lee@example.org\"\r\n"), std::string::npos) << mail.substr(0, 400);
  // A history entry is stored as name, colon, address, with the latest recipient at index 0.
  EXPECT_EQ(AppSettings::GetUserString("UsedEMailAdr", "0", ""), "Lee:lee@example.org");
  // The next menu lists the used recipient first.
  RebuildRecipientItems(frame);
  EXPECT_EQ(RecipientItems(frame), (std::vector<std::string>{"Lee", "Kim"}));
}

TEST_F(MailCommandTest, WithoutAnAddressBookThePopupListsNoRecipient) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  RebuildRecipientItems(frame);
  EXPECT_TRUE(RecipientItems(frame).empty());
  // A recipient command with nobody behind it mails without a recipient.
  FillDocument();
  frame.OnCommand(kMenuRecipientFirst);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Opened()); }));
  // The expected request names no recipient, so equal bytes show that the command added none.
  EXPECT_EQ(Slurp(Opened()), Expected(print::kMailBoth, doc::kModeKoreanToJapanese).file);
}

}  // namespace
}  // namespace tav::app::wxui
