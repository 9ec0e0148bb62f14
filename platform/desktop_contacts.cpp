// Reading the desktop's address book through the client module, never waiting past a limit.
#include "platform/desktop_contacts.h"

#include <dlfcn.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/contacts_module.h"
#include "platform/shared_library.h"

namespace plat {
namespace {

// The folder of this library: the module is built and installed beside it.
std::string PlatformFolder() {
  Dl_info info;
  if (::dladdr(reinterpret_cast<void*>(&PlatformFolder), &info) == 0 || info.dli_fname == nullptr)
    return ".";
  const std::string self = info.dli_fname;
  const std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

struct ContactsModule {
  SharedLibrary library;
  TavReadAddressBookFn* read = nullptr;
};

// Loaded at the first read and kept for the process: the client library registers types that
// cannot be taken back.
const ContactsModule& LoadContactsModule() {
  static ContactsModule* module = [] {
    auto* m = new ContactsModule;
    if (m->library.Load(PlatformFolder(), kContactsModuleFile))
      m->library.Bind(kReadAddressBookEntry, m->read);
    return m;
  }();
  return *module;
}

// A read on its own thread; the caller waits for it up to its limit.
struct PendingRead {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  AddressBookRead result;
};

std::mutex gReadGate;
std::shared_ptr<PendingRead> gReadInFlight;  // guarded by gReadGate

void CollectContact(void* context, const char* name, const char* address, const char* uid) {
  static_cast<std::vector<DesktopContact>*>(context)->push_back({name, address, uid});
}

bool HasEnded(PendingRead& read) {
  std::lock_guard<std::mutex> lock(read.mutex);
  return read.done;
}

}  // namespace

AddressBookRead ReadDesktopAddressBook(const std::string& book, std::chrono::milliseconds limit) {
  AddressBookRead refused;
  const ContactsModule& module = LoadContactsModule();
  if (module.read == nullptr) {
    refused.error = "no address-book client: " + module.library.error();
    return refused;
  }
  auto pending = std::make_shared<PendingRead>();
  {
    std::lock_guard<std::mutex> gate(gReadGate);
    if (gReadInFlight && !HasEnded(*gReadInFlight)) {
      refused.state = AddressBookRead::kNoAnswer;
      refused.error = "the address-book service has not answered an earlier request yet";
      return refused;
    }
    gReadInFlight = pending;
  }
  std::thread([pending, book, read = module.read] {
    AddressBookRead result;
    char error[512] = "";
    if (read(book.c_str(), &CollectContact, &result.contacts, error, sizeof error) == 1)
      result.state = AddressBookRead::kRead;
    else
      result.error = error;
    std::lock_guard<std::mutex> lock(pending->mutex);
    pending->result = std::move(result);
    pending->done = true;
    pending->ended.notify_all();
  }).detach();

  std::unique_lock<std::mutex> lock(pending->mutex);
  if (!pending->ended.wait_for(lock, limit, [&] { return pending->done; })) {
    // The read goes on by itself and refuses later ones until it ends.
    AddressBookRead late;
    late.state = AddressBookRead::kNoAnswer;
    late.error = "the address-book service did not answer within " +
                 std::to_string(limit.count()) + " ms";
    return late;
  }
  return std::move(pending->result);
}

}  // namespace plat
