// The address book of the mail commands: an empty one, as the desktop offers none.
#include "editor/print_mail/address_book.h"

namespace tav::print {

std::unique_ptr<AddressBook> OpenAddressBook(const std::string&) {
  return std::make_unique<NoAddressBook>();
}

}  // namespace tav::print
