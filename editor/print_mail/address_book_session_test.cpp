// The mail commands' address book against the real address-book service, on a session bus of
// the test's own: the service is started through the bus and filled by the test.
#include <gtest/gtest.h>

#include <set>

#include "editor/print_mail/address_book.h"
#include "editor/print_mail/print_mail_test_support.h"
#include "platform/contacts_test_support.h"

namespace tav::print {
namespace {

using AddressBookSessionTest = TempFolderTest;

std::string Uid(const Contact& c) { return std::string(c.entryId.begin(), c.entryId.end()); }

TEST_F(AddressBookSessionTest, TheDefaultBookListsItsPeopleByName) {
  const plat::test::BookFill fill = plat::test::FillAddressBook(
      TAV_CONTACTS_FILL, (root_ / "report").string(),
      {"Park Jisoo=park@example.org", "김민준=minjun@example.org", "--list", "Team",
       "Choi Yuna=", "Ahn Hyun=ahn@example.org"});
  if (fill.outcome == plat::test::BookFill::kNoService) GTEST_SKIP() << fill.why;
  ASSERT_EQ(fill.outcome, plat::test::BookFill::kFilled) << fill.why;

  auto book = OpenAddressBook("");
  ASSERT_TRUE(book->IsOpen()) << static_cast<DesktopAddressBook&>(*book).error();
  std::vector<Contact> contacts = {{"kept", "kept@example.org", {}}};
  ASSERT_TRUE(book->LoadContacts(&contacts));
  // Appended after what the list held; the contact list passed over; no address kept empty.
  ASSERT_EQ(contacts.size(), 5u);
  EXPECT_EQ(contacts[0].name, "kept");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Ahn Hyun", "ahn@example.org"},
      {"Choi Yuna", ""},
      {"Park Jisoo", "park@example.org"},
      {"김민준", "minjun@example.org"}};
  std::set<std::string> uids;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(contacts[i + 1].name, expected[i].first);
    EXPECT_EQ(contacts[i + 1].address, expected[i].second);
    EXPECT_FALSE(Uid(contacts[i + 1]).empty());
    uids.insert(Uid(contacts[i + 1]));
  }
  EXPECT_EQ(uids.size(), expected.size());
}

TEST_F(AddressBookSessionTest, ABookTheServiceDoesNotHaveIsNotOpen) {
  const plat::test::BookFill fill =
      plat::test::FillAddressBook(TAV_CONTACTS_FILL, (root_ / "report").string(), {});
  if (fill.outcome == plat::test::BookFill::kNoService) GTEST_SKIP() << fill.why;
  ASSERT_EQ(fill.outcome, plat::test::BookFill::kFilled) << fill.why;
  DesktopAddressBook book("no-such-book", kAddressBookWait);
  EXPECT_FALSE(book.IsOpen());
  EXPECT_NE(book.error().find("no address book no-such-book"), std::string::npos) << book.error();
  std::vector<Contact> contacts;
  EXPECT_FALSE(book.LoadContacts(&contacts));
  EXPECT_TRUE(DesktopAddressBook("", kAddressBookWait).IsOpen());
}

}  // namespace
}  // namespace tav::print
