// The address book of the mail commands: the desktop's, read through the platform.
#include "editor/print_mail/address_book.h"

#include "platform/desktop_contacts.h"

namespace tav::print {

DesktopAddressBook::DesktopAddressBook(const std::string& book, std::chrono::milliseconds wait) {
  // The service is asked only here; IsOpen and LoadContacts answer from what this one read left
  // behind.
  plat::AddressBookRead read = plat::ReadDesktopAddressBook(book, wait);
  open_ = read.state == plat::AddressBookRead::kRead;
  error_ = std::move(read.error);
  // The uid is kept byte for byte, so copying entryId back into a string gives the same
  // identifier.
  for (plat::DesktopContact& person : read.contacts)
    contacts_.push_back({std::move(person.name), std::move(person.address),
                         std::vector<std::uint8_t>(person.uid.begin(), person.uid.end())});
}

// Copies the stored people, so a second call appends them again.
bool DesktopAddressBook::LoadContacts(std::vector<Contact>* contacts) {
  if (!open_) return false;
  contacts->insert(contacts->end(), contacts_.begin(), contacts_.end());
  return true;
}

std::unique_ptr<AddressBook> OpenAddressBook(const std::string& fileName) {
  return std::make_unique<DesktopAddressBook>(fileName, kAddressBookWait);
}

}  // namespace tav::print
