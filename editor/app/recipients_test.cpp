// The mail recipients' history: the history moved to the front of the address book's list, a
// send writing the leading used recipients (at most five), names and addresses with colons,
// contacts that are gone, and no address book at all.
#include "editor/app/recipients.h"

#include <gtest/gtest.h>

#include "editor/print_mail/print_mail_test_support.h"

#include "editor/app/app_settings.h"

namespace tav::app {
namespace {

class RecipientsTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteHistory({}); }
  RecipientHistory With(std::vector<print::Contact> book) {
    return RecipientHistory([book](const std::string&) { return std::make_unique<print::ListedAddressBook>(book); });
  }
  static void WriteHistory(const std::vector<std::string>& entries) {
    for (int k = 0; k < 8; ++k) AppSettings::DeleteUserValue("UsedEMailAdr", std::to_string(k));
    for (std::size_t k = 0; k < entries.size(); ++k)
      AppSettings::WriteUserString("UsedEMailAdr", std::to_string(k), entries[k]);
    AppSettings::WriteUserInt("UsedEMailAdr", "Count", static_cast<int>(entries.size()));
  }
  static std::vector<std::string> History() {
    std::vector<std::string> out;
    const int count = AppSettings::GetUserInt("UsedEMailAdr", "Count", -1);
    for (int k = 0; k < count; ++k) out.push_back(AppSettings::GetUserString("UsedEMailAdr", std::to_string(k), "?"));
    return out;
  }
  // The menu's rows: name, with "*" for a used one.
  static std::vector<std::string> Menu(RecipientList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list.GetAt(i).name + (list.GetAt(i).used ? "*" : ""));
    return out;
  }
};

TEST_F(RecipientsTest, TheHistoryComesFirstAndASendWritesTheLeadingUsedRecipients) {
  // Three remembered, two of them still in the book.
  WriteHistory({"Kim:kim@example.org", "Gone:gone@example.org", "Lee:lee@example.org"});
  RecipientHistory history = With({{"Park", "park@example.org", {}}, {"Lee", "lee@example.org", {}},
                                   {"Kim", "kim@example.org", {}}});
  RecipientList& list = history.Prepare();
  EXPECT_EQ(Menu(list), (std::vector<std::string>{"Kim*", "Lee*", "Park"}));
  EXPECT_EQ(history.Sent(1), "\"lee@example.org\"");
  EXPECT_EQ(History(), (std::vector<std::string>{"Lee:lee@example.org", "Kim:kim@example.org"}));
  history.Reset();
  EXPECT_EQ(history.GetRecipientAddress(0), "");
  // A send to an unused one puts it first; the used ones follow.
  RecipientList& again = history.Prepare();
  EXPECT_EQ(Menu(again), (std::vector<std::string>{"Lee*", "Kim*", "Park"}));
  history.Sent(2);
  EXPECT_EQ(History(), (std::vector<std::string>{"Park:park@example.org", "Lee:lee@example.org",
                                                 "Kim:kim@example.org"}));
  // An index outside the list changes nothing.
  EXPECT_EQ(history.Sent(7), "");
  EXPECT_EQ(History().size(), 3u);
}

TEST_F(RecipientsTest, OnlyFiveAreKept) {
  std::vector<print::Contact> book;
  std::vector<std::string> entries;
  for (char c = 'a'; c <= 'g'; ++c) {
    book.push_back({std::string(1, c), std::string(1, c) + "@x", {}});
    entries.push_back(std::string(1, c) + ":" + c + "@x");
  }
  WriteHistory(entries);  // seven, all used
  RecipientHistory history = With(book);
  history.Prepare();
  history.Sent(6);
  EXPECT_EQ(History(), (std::vector<std::string>{"g:g@x", "a:a@x", "b:b@x", "c:c@x", "d:d@x"}));
}

TEST_F(RecipientsTest, EntriesAreSplitAtTheirLastColon) {
  struct Case {
    print::Contact contact;
    std::string written;
    bool foundAgain;
  } cases[] = {
      {{"Dept: Sales", "sales@x", {}}, "Dept: Sales:sales@x", true},
      {{"Odd", "odd:x", {}}, "Odd:odd:x", false},  // read back as "Odd:odd" and "x"
      {{"NoMail", "", {}}, "NoMail:", true},
  };
  for (const Case& c : cases) {
    WriteHistory({});
    RecipientHistory history = With({{"Other", "other@x", {}}, c.contact});
    history.Prepare();
    history.Sent(1);
    EXPECT_EQ(History(), std::vector<std::string>{c.written});
    history.Reset();
    EXPECT_EQ(Menu(history.Prepare())[0], c.foundAgain ? c.contact.name + "*" : "Other") << c.written;
  }
}

TEST_F(RecipientsTest, AGoneFirstEntryLeavesTheOnlyContactUsedAndNoBookWritesNothing) {
  WriteHistory({"Gone:gone@x", "Only:only@x"});
  RecipientHistory history = With({{"Only", "only@x", {}}});
  EXPECT_EQ(Menu(history.Prepare()), std::vector<std::string>{"Only*"});
  RecipientHistory none([](const std::string&) { return std::make_unique<print::NoAddressBook>(); });
  EXPECT_EQ(none.Prepare().GetSize(), 0);
  none.SaveRecipients();
  EXPECT_EQ(none.Sent(0), "");
  EXPECT_EQ(History(), (std::vector<std::string>{"Gone:gone@x", "Only:only@x"}));
}

}  // namespace
}  // namespace tav::app
