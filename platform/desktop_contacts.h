// The desktop's address book: the people of the user's default book of Evolution Data Server,
// the address-book service of the Linux desktops, read over the session bus. The service's
// client library is loaded only when a book is read (from "libtvcontacts.so" beside this
// library), so programs that never read one do not carry it, and a system without it only
// finds no book.
//
// A read never waits longer than its limit: a service that does not answer in time leaves the
// read unanswered, and until that read has ended on its own every later one is refused at once
// instead of waiting again.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/export.h"

namespace plat {

// A person of the book (a contact that is not a list).
struct DesktopContact {
  std::string name;     // the full name, else the name it is filed under, else the address
  std::string address;  // the first e-mail address, or empty
  std::string uid;      // the contact's identifier in its book
};

struct AddressBookRead {
  enum State {
    kRead,         // the book answered: `contacts` holds its people
    kUnavailable,  // no service, no such book, or the client library missing: `error` says
    kNoAnswer,     // the service did not answer within the limit (or an earlier read is
                   // still waiting for it)
  };
  State state = kUnavailable;
  std::vector<DesktopContact> contacts;  // sorted by name, then address
  std::string error;
};

// Reads the people of the address book whose identifier is `book` (empty: the user's default
// book), waiting at most `limit`.
PLAT_API AddressBookRead ReadDesktopAddressBook(const std::string& book,
                                                std::chrono::milliseconds limit);

}  // namespace plat
