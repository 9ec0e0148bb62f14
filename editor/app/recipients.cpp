// The mail recipients offered: the address book's users and the five last used.
#include "editor/app/recipients.h"

#include <algorithm>

#include "editor/app/app_settings.h"

namespace tav::app {
namespace {

// Merges the stored history into the address book's list and writes it back after a send. Prepare
// builds the list when there is none, then pulls remembered contacts forward and marks them used.
// Sent marks the chosen recipient, moves it first and saves the leading used entries. Indexes mean
// positions in the current order, so a move changes what they refer to.
constexpr const char* kRecipientSection = "UsedEMailAdr";
constexpr int kKept = 5;

}  // namespace

RecipientList::RecipientList(const AddressBookOpener& open) : book_(open(std::string())) {
  std::vector<print::Contact> contacts;
  if (!book_ || !book_->LoadContacts(&contacts)) return;
  for (print::Contact& c : contacts)
    items_.push_back(Recipient{0, std::move(c.name), std::move(c.address), std::move(c.entryId)});
}

RecipientList& RecipientHistory::Prepare() {
  if (!list_) list_ = std::make_unique<RecipientList>(open_);
  LoadRecipients();
  return *list_;
}

void RecipientHistory::LoadRecipients() {
  if (!list_) return;
  const int count = AppSettings::GetUserInt(kRecipientSection, "Count", 0);
  // Entries move to the front in history order; one whose contact is gone leaves no gap.
  int front = 0;
  for (int k = 0; k < count; ++k) {
    const std::string entry = AppSettings::GetUserString(kRecipientSection, std::to_string(k), "");
    // Splitting at the last colon lets a name hold colons: "Dept: Sales:sales@x" gives "Dept:
    // Sales" and "sales@x".
    const std::size_t colon = entry.rfind(':');
    if (entry.empty() || colon == std::string::npos) continue;
    const std::string name = entry.substr(0, colon), address = entry.substr(colon + 1);
    for (int i = 0; i < list_->GetSize(); ++i) {
      const Recipient& r = list_->GetAt(i);
      if (r.name != name || r.address != address) continue;
      // Copied first, because r refers into the list and the removal would leave it pointing at
      // another element or past the end.
      Recipient moved = list_->CopyAt(i);
      moved.used = 1;
      list_->RemoveAt(i);
      // A repeated entry can push front past the shortened list: a sole contact matched twice
      // would go to 1 in an empty list, so the index is held to 0.
      list_->InsertAt(std::min(front++, list_->GetSize()), moved);
      break;
    }
  }
}

void RecipientHistory::SaveRecipients() {
  // Without an address book nothing was offered, and the history stays as it is.
  if (!list_ || !list_->BookOpen()) return;
  int written = 0;
  for (int k = 0; k < list_->GetSize() && k < kKept; ++k) {
    const Recipient& r = list_->GetAt(k);
    // Only the leading run of used recipients is history; the first unused one ends it.
    if (r.used == 0) break;
    AppSettings::WriteUserString(kRecipientSection, std::to_string(k), r.name + ":" + r.address);
    ++written;
  }
  // Loading reads only this many entries, so higher-numbered values left from a longer history are
  // ignored.
  AppSettings::WriteUserInt(kRecipientSection, "Count", written);
}

void RecipientHistory::SetRecipientUsed(int index, int mark) {
  if (Valid(index)) list_->GetAt(index).used = mark;
}

void RecipientHistory::MoveRecipientToFront(int index) {
  if (!Valid(index)) return;
  const Recipient r = list_->CopyAt(index);
  list_->RemoveAt(index);
  list_->InsertFirst(r);
}

std::string RecipientHistory::GetRecipientAddress(int index) const {
  if (!Valid(index)) return std::string();
  return "\"" + list_->CopyAt(index).address + "\"";
}

std::string RecipientHistory::Sent(int index) {
  if (!Valid(index)) return std::string();
  SetRecipientUsed(index, 1);
  // Read before the move, after which this index may name a different recipient.
  const std::string address = GetRecipientAddress(index);
  MoveRecipientToFront(index);
  SaveRecipients();
  return address;
}

}  // namespace tav::app
