#include "editor/print_mail/mail_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "editor/print_mail/address_book.h"
#include "editor/print_mail/print_mail_test_support.h"

namespace tav::print {
namespace {

namespace fs = std::filesystem;


using MailFileTest = TempFolderTest;

TEST_F(MailFileTest, EveryMailReplacesTheFileInAPrivateFolder) {
  MailFileWriter writer(root_.string());
  std::string error;
  const std::string first = writer.Write("first mail, longer than the second", &error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(fs::path(first).filename(), "~TavlinV2Email.eml");
  EXPECT_EQ(fs::path(first).parent_path(), fs::path(writer.Folder()));
  EXPECT_EQ(fs::path(writer.Folder()).parent_path(), root_);
  struct stat st{};
  ASSERT_EQ(::stat(writer.Folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(first.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);

  const std::string second = writer.Write("second", &error);
  EXPECT_EQ(second, first);
  EXPECT_EQ(ReadFile(second), "second");
  // Nothing but the mail file stays in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(writer.Folder()), fs::directory_iterator()), 1);
}

// The mail program may open the file after the editor has ended: the folder stays, and only
// the cleanup of a later start removes it.
TEST_F(MailFileTest, TheMailOutlivesItsWriterUntilTheCleanup) {
  std::string path;
  {
    MailFileWriter writer(root_.string());
    path = writer.Write("mail");
    ASSERT_FALSE(path.empty());
  }
  EXPECT_EQ(ReadFile(path), "mail");
  EXPECT_EQ(RemoveStaleMailFolders(root_.string(), std::chrono::seconds(-60)), 1);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(MailFileTest, ALinkPlantedAtTheMailFileIsNotFollowed) {
  MailFileWriter writer(root_.string());
  const std::string path = writer.Write("mail");
  ASSERT_FALSE(path.empty());
  const fs::path victim = root_ / "victim";
  std::ofstream(victim) << "keep me";
  fs::remove(path);
  fs::create_symlink(victim, path);
  EXPECT_EQ(writer.Write("new mail"), path);
  EXPECT_EQ(ReadFile(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadFile(path), "new mail");
}

TEST_F(MailFileTest, AFolderOthersCanEnterIsNotUsedAgain) {
  MailFileWriter writer(root_.string());
  const std::string first = writer.Write("mail");
  ASSERT_FALSE(first.empty());
  const std::string firstFolder = writer.Folder();
  fs::permissions(firstFolder, fs::perms::group_all | fs::perms::others_all, fs::perm_options::add);
  const std::string second = writer.Write("mail");
  ASSERT_FALSE(second.empty());
  EXPECT_NE(writer.Folder(), firstFolder);
  // A folder that went away is made again too.
  fs::remove_all(writer.Folder());
  EXPECT_FALSE(writer.Write("mail").empty());
}

TEST_F(MailFileTest, AFolderThatCannotBeMadeFailsWithAReason) {
  MailFileWriter writer((root_ / "missing" / "deeper").string());
  std::string error;
  EXPECT_EQ(writer.Write("mail", &error), "");
  EXPECT_NE(error.find("mail folder"), std::string::npos) << error;
}

TEST_F(MailFileTest, TheHandlerGetsThePathAsOneArgument) {
  // A folder name a shell would split or expand stays one argument.
  const fs::path base = root_ / "it's a $(touch pwned) folder";
  fs::create_directory(base);
  MailFileWriter writer(base.string());
  const fs::path copy = root_ / "opened";
  MailOpener opener({"/bin/sh", "-c", "cp \"$0\" \"" + copy.string() + "\""});
  MailRequest request;
  request.kind = kMailKorean;
  request.texts.kind1 = {"abc"};
  const MailDelivery delivery = DeliverMail(request, writer, opener);
  ASSERT_FALSE(delivery.path.empty()) << delivery.error;
  EXPECT_TRUE(delivery.opened) << delivery.error;
  // The handler runs on its own: its copy may be seen while it is still being written.
  const std::string expected = ComposeMail(request).file;
  for (int i = 0; i < 1000 && ReadFile(copy) != expected; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadFile(copy), expected);
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(base / "pwned"));
}

TEST_F(MailFileTest, AHandlerThatCannotStartIsReported) {
  MailFileWriter writer(root_.string());
  const MailDelivery delivery =
      DeliverMail({}, writer, MailOpener({(root_ / "no-such-program").string()}));
  EXPECT_FALSE(delivery.path.empty());  // the file is written all the same
  EXPECT_FALSE(delivery.opened);
  EXPECT_FALSE(delivery.error.empty());
  EXPECT_EQ(MailOpener().Command(), std::vector<std::string>{"xdg-open"});
}

// Where no address-book service can be reached the book is not open and offers nobody.
TEST_F(MailFileTest, WithoutAnAddressBookServiceNobodyIsOffered) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (root_ / "no-bus").string()).c_str(), 1);
  auto book = OpenAddressBook("");
  EXPECT_FALSE(book->IsOpen());
  std::vector<Contact> contacts = {{"kept", "kept@example.org", {}}};
  EXPECT_FALSE(book->LoadContacts(&contacts));
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].name, "kept");
}

}  // namespace
}  // namespace tav::print
