// The C boundary between the platform library and "libtvcontacts.so", the module that reads
// the desktop's address book through the address-book service's client library.
#pragma once

#include <cstddef>

extern "C" {

// Receives one person: UTF-8 texts, never null (empty when the contact has none).
typedef void TavContactSink(void* context, const char* name, const char* address, const char* uid);
// Reads the people of the book `book` (empty: the default book) in name order: 1 with each
// passed to `sink`, 0 with the reason in `error` (cut to `errorSize` bytes, zero-terminated).
// Blocks until the service has answered.
typedef int TavReadAddressBookFn(const char* book, TavContactSink* sink, void* context,
                                 char* error, std::size_t errorSize);
}

namespace plat {
inline constexpr char kContactsModuleFile[] = "libtvcontacts.so";
inline constexpr char kReadAddressBookEntry[] = "TavReadAddressBook";
}  // namespace plat
