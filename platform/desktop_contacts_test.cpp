// Reading the desktop's address book when the service is missing or never answers: the read
// says so instead of listing nobody as if the book were empty, and no read waits past its limit.
#include "platform/desktop_contacts.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

namespace plat {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class DesktopContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavbook-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    if (server_ >= 0) ::close(server_);
    fs::remove_all(root_);
  }
  // The session bus the reads use.
  static void UseBus(const fs::path& socket) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket.string()).c_str(), 1);
  }
  // A bus that takes connections and never says a word.
  void SilentBus(const fs::path& socket) {
    server_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::bind(server_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server_, 8), 0);
  }

  fs::path root_;
  int server_ = -1;
};

TEST_F(DesktopContactsTest, WithoutAServiceTheBookIsUnavailable) {
  UseBus(root_ / "no-bus");
  const AddressBookRead read = ReadDesktopAddressBook("", milliseconds(20000));
  EXPECT_EQ(read.state, AddressBookRead::kUnavailable) << read.error;
  EXPECT_NE(read.error.find("no address-book service"), std::string::npos) << read.error;
  EXPECT_TRUE(read.contacts.empty());
}

// A service that never answers is given up after the limit, and while that read still waits
// the next one is refused at once instead of waiting again; once the bus goes, reads end.
TEST_F(DesktopContactsTest, AServiceThatNeverAnswersIsNotWaitedForTwice) {
  SilentBus(root_ / "silent-bus");
  UseBus(root_ / "silent-bus");
  const AddressBookRead first = ReadDesktopAddressBook("", milliseconds(300));
  EXPECT_EQ(first.state, AddressBookRead::kNoAnswer);
  EXPECT_NE(first.error.find("did not answer within 300 ms"), std::string::npos) << first.error;
  const AddressBookRead second = ReadDesktopAddressBook("", milliseconds(60000));
  EXPECT_EQ(second.state, AddressBookRead::kNoAnswer);
  EXPECT_NE(second.error.find("earlier request"), std::string::npos) << second.error;

  ::close(server_);
  server_ = -1;
  AddressBookRead after;
  for (int i = 0; i < 200; ++i) {
    after = ReadDesktopAddressBook("", milliseconds(20000));
    if (after.state != AddressBookRead::kNoAnswer) break;
    std::this_thread::sleep_for(milliseconds(50));
  }
  EXPECT_EQ(after.state, AddressBookRead::kUnavailable) << after.error;
}

}  // namespace
}  // namespace plat
