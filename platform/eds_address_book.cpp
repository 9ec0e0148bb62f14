// "libtvcontacts.so": reads an address book of Evolution Data Server, the desktop's address-book
// service, through its client library. The platform library loads this module when a book is
// read and bounds the wait; everything here blocks until the service answers.
#include <libebook/libebook.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/contacts_module.h"

namespace {

// Everything made here is let go when the read ends, whichever way it ends.
struct EdsRead {
  GMainContext* context = g_main_context_new();
  GDBusConnection* bus = nullptr;
  ESourceRegistry* registry = nullptr;
  ESource* source = nullptr;
  EClient* client = nullptr;
  GSList* contacts = nullptr;
  GError* error = nullptr;

  EdsRead() { g_main_context_push_thread_default(context); }
  ~EdsRead() {
    g_slist_free_full(contacts, g_object_unref);
    if (client) g_object_unref(client);
    if (source) g_object_unref(source);
    if (registry) g_object_unref(registry);
    if (bus) g_object_unref(bus);
    if (error) g_error_free(error);
    // What the objects left for this thread's loop goes with them.
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }
  EdsRead(const EdsRead&) = delete;
  EdsRead& operator=(const EdsRead&) = delete;
};

struct EdsPerson {
  std::string name, address, uid;
  std::string key;  // the name's collation key
};

std::string EdsField(EContact* contact, EContactField field) {
  const auto* text = static_cast<const char*>(e_contact_get_const(contact, field));
  return text ? text : "";
}

// The people of the book: contacts that are not lists, in name order.
std::vector<EdsPerson> EdsPeople(GSList* contacts) {
  std::vector<EdsPerson> people;
  for (GSList* item = contacts; item != nullptr; item = item->next) {
    auto* contact = E_CONTACT(item->data);
    if (GPOINTER_TO_INT(e_contact_get(contact, E_CONTACT_IS_LIST))) continue;
    EdsPerson person;
    person.address = EdsField(contact, E_CONTACT_EMAIL_1);
    person.name = EdsField(contact, E_CONTACT_FULL_NAME);
    if (person.name.empty()) person.name = EdsField(contact, E_CONTACT_FILE_AS);
    if (person.name.empty()) person.name = person.address;
    person.uid = EdsField(contact, E_CONTACT_UID);
    gchar* key = g_utf8_collate_key(person.name.c_str(), -1);
    person.key = key;
    g_free(key);
    people.push_back(std::move(person));
  }
  std::stable_sort(people.begin(), people.end(), [](const EdsPerson& a, const EdsPerson& b) {
    return a.key != b.key ? a.key < b.key : a.address < b.address;
  });
  return people;
}

void EdsSetError(char* error, std::size_t size, const std::string& text) {
  if (error == nullptr || size == 0) return;
  const std::size_t n = std::min(size - 1, text.size());
  std::memcpy(error, text.data(), n);
  error[n] = '\0';
}

int EdsReadBook(const char* book, TavContactSink* sink, void* context, char* error,
                std::size_t errorSize) {
  EdsRead read;
  // The process's one connection to the session bus, which the client library uses too (and
  // may keep after the read): by default a bus that goes away would end the whole program.
  read.bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &read.error);
  if (read.bus != nullptr) {
    g_dbus_connection_set_exit_on_close(read.bus, FALSE);
    read.registry = e_source_registry_new_sync(nullptr, &read.error);
  }
  if (read.registry == nullptr) {
    EdsSetError(error, errorSize, std::string("no address-book service: ") + read.error->message);
    return 0;
  }
  const bool named = book != nullptr && *book != '\0';
  read.source = named ? e_source_registry_ref_source(read.registry, book)
                      : e_source_registry_ref_default_address_book(read.registry);
  if (read.source == nullptr || !e_source_has_extension(read.source, E_SOURCE_EXTENSION_ADDRESS_BOOK)) {
    EdsSetError(error, errorSize, std::string("no address book ") + (named ? book : "by default"));
    return 0;
  }
  // No wait for a remote book to come online: what it holds already is read.
  read.client = e_book_client_connect_sync(read.source, static_cast<guint32>(-1), nullptr, &read.error);
  if (read.client == nullptr) {
    EdsSetError(error, errorSize, std::string("cannot open the address book: ") + read.error->message);
    return 0;
  }
  EBookQuery* everyone = e_book_query_any_field_contains("");
  gchar* query = e_book_query_to_string(everyone);
  e_book_query_unref(everyone);
  const gboolean listed = e_book_client_get_contacts_sync(E_BOOK_CLIENT(read.client), query,
                                                          &read.contacts, nullptr, &read.error);
  g_free(query);
  if (!listed) {
    EdsSetError(error, errorSize, std::string("cannot list the address book: ") + read.error->message);
    return 0;
  }
  for (const EdsPerson& person : EdsPeople(read.contacts))
    sink(context, person.name.c_str(), person.address.c_str(), person.uid.c_str());
  return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) TavReadAddressBookFn TavReadAddressBook;

int TavReadAddressBook(const char* book, TavContactSink* sink, void* context, char* error,
                       std::size_t errorSize) {
  try {
    return EdsReadBook(book, sink, context, error, errorSize);
  } catch (const std::exception& e) {
    EdsSetError(error, errorSize, e.what());
  } catch (...) {
    EdsSetError(error, errorSize, "the address book could not be read");
  }
  return 0;
}
