// The bus of the address-book service going away under a program that has read the book. The
// test starts a bus of its own (killing the private session's bus would end the test with it).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/desktop_contacts.h"
#include "platform/process_launch.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The client library's connection to the session bus outlives a read. When that bus goes away
// (the desktop session's bus restarting), the program must go on: by default the connection
// would end the whole process, and with it whatever the user has not saved.
TEST(DesktopContactsSession, TheSessionBusGoingAwayAfterAReadDoesNotEndTheProgram) {
  // The services the bus starts keep their data in the private session's home folder.
  const char* home = std::getenv("TAV_PRIVATE_SESSION");
  if (!home || !*home)
    GTEST_SKIP() << "not in a home folder of its own (run through platform/with_private_session.sh)";
  const fs::path socket = fs::path(home) / "own-bus";
  std::string error;
  auto daemon = LaunchProcess({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                               "--address=unix:path=" + socket.string()},
                              {}, &error);
  if (!daemon) GTEST_SKIP() << "no session bus can be started: " << error;
  for (int i = 0; i < 200 && !fs::exists(socket) && !daemon->HasEnded(); ++i)
    std::this_thread::sleep_for(milliseconds(50));
  if (!fs::exists(socket)) {
    daemon->Kill();
    GTEST_SKIP() << "dbus-daemon did not start";
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket.string()).c_str(), 1);
  const AddressBookRead read = ReadDesktopAddressBook("", milliseconds(30000));
  if (read.state != AddressBookRead::kRead) {
    daemon->Kill();
    daemon->Wait(5000);
    GTEST_SKIP() << "the address-book service cannot be started: " << read.error;
  }

  ASSERT_TRUE(daemon->Kill());
  ASSERT_TRUE(daemon->Wait(5000));
  // Once a read finds the bus gone the connection has seen it close; a process that would end
  // on that has had the signal by then.
  AddressBookRead after;
  for (int i = 0; i < 100; ++i) {
    after = ReadDesktopAddressBook("", milliseconds(20000));
    if (after.state == AddressBookRead::kUnavailable) break;
    std::this_thread::sleep_for(milliseconds(50));
  }
  EXPECT_EQ(after.state, AddressBookRead::kUnavailable) << after.error;
  std::this_thread::sleep_for(milliseconds(500));
  SUCCEED() << "still running";
}

}  // namespace
}  // namespace plat
