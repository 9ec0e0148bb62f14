// The address book the mail commands offer recipients from. The desktop has no address book
// the editor can read, so the one backend is the empty one: it never opens, lists nobody, and
// the mail menus offer no recipient.
#pragma once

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

// Opens the address book of `fileName` (empty: the user's default book).
std::unique_ptr<AddressBook> OpenAddressBook(const std::string& fileName);

}  // namespace tav::print
