// The recipients the mail commands offer: the address book's mail users for one pass through
// the mail menu, with the five most recently used kept in the registry section "UsedEMailAdr"
// ("Count" and "0" to "4", each "name:address"), so that they come first, marked as used,
// the next time. Without an address book the list is empty and the history stays as it is.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/print_mail/address_book.h"

namespace tav::app {

struct Recipient {
  int used = 0;  // taken from the history or just used
  std::string name;
  std::string address;
  std::vector<std::uint8_t> entryId;
};

// Opens an address book by file name (empty: the user's default book).
using AddressBookOpener = std::function<std::unique_ptr<print::AddressBook>(const std::string&)>;

class RecipientList {
 public:
  // Reads every mail user of the default address book, unused.
  explicit RecipientList(const AddressBookOpener& open = print::OpenAddressBook);

  int GetSize() const { return static_cast<int>(items_.size()); }
  Recipient& GetAt(int index) { return items_.at(index); }
  Recipient CopyAt(int index) const { return items_.at(index); }
  void RemoveAt(int index) { items_.erase(items_.begin() + index); }
  void InsertFirst(const Recipient& r) { items_.insert(items_.begin(), r); }
  void InsertAt(int index, const Recipient& r) { items_.insert(items_.begin() + index, r); }
  bool BookOpen() const { return book_ && book_->IsOpen(); }

 private:
  std::unique_ptr<print::AddressBook> book_;
  std::vector<Recipient> items_;
};

// The history's side of the settings: the current list (none until a mail menu is built) and
// its load and save.
class RecipientHistory {
 public:
  explicit RecipientHistory(AddressBookOpener open = print::OpenAddressBook) : open_(std::move(open)) {}

  // The list of the mail menu being built: made from the address book when there is none,
  // then the history moved to its front.
  RecipientList& Prepare();
  // Forgets the list (after every mail command; the next menu reads the book again).
  void Reset() { list_.reset(); }
  RecipientList* List() { return list_.get(); }

  void LoadRecipients();
  void SaveRecipients();
  void SetRecipientUsed(int index, int mark);
  void MoveRecipientToFront(int index);
  // The address in double quotes; empty while there is no list or no such recipient.
  std::string GetRecipientAddress(int index) const;
  // A mail sent to recipient `index` of the menu: it becomes the history's first entry.
  // Returns its address as GetRecipientAddress gives it.
  std::string Sent(int index);

 private:
  bool Valid(int index) const { return list_ && index >= 0 && index < list_->GetSize(); }

  AddressBookOpener open_;
  std::unique_ptr<RecipientList> list_;
};

}  // namespace tav::app
