// What the tests of the desktop's address book share: filling the default book of a private
// session bus (see with_private_session.sh) through the helper program "address_book_fill",
// never waiting for it past a limit.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process_launch.h"

namespace plat::test {

struct BookFill {
  enum Outcome { kFilled, kNoService, kFailed };
  Outcome outcome = kFailed;
  std::string why;
};

// Adds the contacts ("name=address", or "--list" and a name) with the helper at `helper`,
// reporting into `report`. kNoService when the test does not run on a private session bus, or
// the address-book service cannot be started there within a minute.
inline BookFill FillAddressBook(const std::string& helper, const std::string& report,
                                const std::vector<std::string>& contacts) {
  BookFill fill;
  const char* session = std::getenv("TAV_PRIVATE_SESSION");
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!session || !*session || !bus || !*bus) {
    fill.outcome = BookFill::kNoService;
    fill.why = "no private session bus (the test runs through platform/with_private_session.sh, "
               "which needs dbus-run-session)";
    return fill;
  }
  std::vector<std::string> argv{helper, report};
  argv.insert(argv.end(), contacts.begin(), contacts.end());
  std::string error;
  auto child = LaunchProcess(argv, {}, &error);
  if (!child) {
    fill.why = "cannot start " + helper + ": " + error;
    return fill;
  }
  if (!child->Wait(60000)) {
    child->Kill();
    child->Wait(5000);
    fill.outcome = BookFill::kNoService;
    fill.why = "the address-book service did not answer within a minute";
    return fill;
  }
  std::ifstream in(report);
  std::ostringstream text;
  text << in.rdbuf();
  fill.why = text.str();
  const int code = child->ExitCode().value_or(1);
  fill.outcome = code == 0 ? BookFill::kFilled : code == 2 ? BookFill::kNoService : BookFill::kFailed;
  return fill;
}

}  // namespace plat::test
