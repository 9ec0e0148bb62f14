// The address book the mail commands offer recipients from: the desktop's address book (the
// user's default book of the desktop's address-book service). Where no service answers, the
// book is not open, lists nobody, and the mail menus offer no recipient.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav::print {

// A mail user of the address book.
struct Contact {
  std::string name;
  std::string address;  // empty when the entry has none
  std::vector<std::uint8_t> entryId;
};

class AddressBook {
 public:
  virtual ~AddressBook() = default;
  virtual bool IsOpen() const = 0;
  // Appends every mail user in the book's order (distribution lists and other entries are
  // passed over). False, with nothing appended, when the book is not open.
  virtual bool LoadContacts(std::vector<Contact>* contacts) = 0;
};

// The book when there is none.
class NoAddressBook final : public AddressBook {
 public:
  bool IsOpen() const override { return false; }
  bool LoadContacts(std::vector<Contact>*) override { return false; }
};

// How long opening the desktop's book may keep the menu waiting for the service.
constexpr std::chrono::milliseconds kAddressBookWait{3000};

// The desktop's book, read when it is opened: its people in name order, each with the
// contact's identifier as its entry id. Not open when the service did not answer in time,
// has no such book, or is not there at all.
class DesktopAddressBook final : public AddressBook {
 public:
  DesktopAddressBook(const std::string& book, std::chrono::milliseconds wait);
  bool IsOpen() const override { return open_; }
  bool LoadContacts(std::vector<Contact>* contacts) override;
  // Why the book is not open.
  const std::string& error() const { return error_; }

 private:
  bool open_ = false;
  std::vector<Contact> contacts_;
  std::string error_;
};

// Opens the address book of `fileName`: the identifier of a book of the desktop's address-book
// service, empty for the user's default book.
std::unique_ptr<AddressBook> OpenAddressBook(const std::string& fileName);

}  // namespace tav::print
