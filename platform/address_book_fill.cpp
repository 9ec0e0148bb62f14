// A test helper: adds contacts to the default address book of the desktop's address-book
// service, starting the service through the session bus when it is not running.
//   address_book_fill REPORT NAME=ADDRESS... [--list NAME]...
// A "--list" entry is a contact list. Exits 0 when all were added, 2 when the service cannot
// be reached or has no default book, 1 on any other failure; the reason goes into REPORT.
#include <libebook/libebook.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Fail(const char* report, int code, const std::string& why, GError* error) {
  if (FILE* f = std::fopen(report, "w")) {
    std::fprintf(f, "%s%s%s\n", why.c_str(), error ? ": " : "", error ? error->message : "");
    std::fclose(f);
  }
  if (error) g_error_free(error);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const char* report = argv[1];
  GError* error = nullptr;
  ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
  if (!registry) return Fail(report, 2, "the address-book service cannot be started", error);
  ESource* source = e_source_registry_ref_default_address_book(registry);
  if (!source) return Fail(report, 2, "the address-book service has no default book", nullptr);
  EClient* client = e_book_client_connect_sync(source, static_cast<guint32>(-1), nullptr, &error);
  if (!client) return Fail(report, 2, "the default address book cannot be opened", error);
  for (int i = 2; i < argc; ++i) {
    EContact* contact = e_contact_new();
    if (std::strcmp(argv[i], "--list") == 0 && i + 1 < argc) {
      e_contact_set(contact, E_CONTACT_IS_LIST, GINT_TO_POINTER(TRUE));
      e_contact_set(contact, E_CONTACT_FULL_NAME, argv[++i]);
      e_contact_set(contact, E_CONTACT_EMAIL_1, "list@example.org");
    } else {
      const std::string entry = argv[i];
      const std::size_t equals = entry.find('=');
      e_contact_set(contact, E_CONTACT_FULL_NAME, entry.substr(0, equals).c_str());
      if (equals != std::string::npos && equals + 1 < entry.size())
        e_contact_set(contact, E_CONTACT_EMAIL_1, entry.substr(equals + 1).c_str());
    }
    const gboolean added = e_book_client_add_contact_sync(E_BOOK_CLIENT(client), contact,
                                                          E_BOOK_OPERATION_FLAG_NONE, nullptr,
                                                          nullptr, &error);
    g_object_unref(contact);
    if (!added) return Fail(report, 1, std::string("cannot add ") + argv[i], error);
  }
  g_object_unref(client);
  g_object_unref(source);
  g_object_unref(registry);
  return 0;
}
