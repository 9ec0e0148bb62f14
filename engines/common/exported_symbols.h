// What a shared library exports: the symbols defined in its dynamic symbol table, read from the
// file, with their demangled names; and a table-driven check that an engine library exports
// every C entry and every member of its exported classes that a host relies on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav::test {

struct ExportedSymbol {
  std::string mangled;
  std::string demangled;  // the mangled name again when it is no C++ name
};

// The defined global and weak symbols of default visibility in the ELF file's dynamic symbol
// table; empty when the file cannot be read as a 64-bit ELF shared library.
std::vector<ExportedSymbol> ReadExportedSymbols(const std::string& path);

// One exported class as a host sees it: its qualified name, whether it has a vtable and type
// information, and the members called by name.
struct ExportedClass {
  const char* name;
  bool polymorphic;
  std::vector<const char*> members;
};

// The names of the table's members, vtables and type information the library does not export
// ("Class::Member", "vtable for Class", ...); each exported one must also be found by dlsym in
// the loaded library. Empty when the library exports them all.
std::vector<std::string> MissingExports(const std::string& libraryPath,
                                        const std::vector<const char*>& entries,
                                        const std::vector<ExportedClass>& classes);

// The names the library exports beyond the entries and the classes of the table.
std::vector<std::string> UnlistedExports(const std::string& libraryPath,
                                         const std::vector<const char*>& entries,
                                         const std::vector<ExportedClass>& classes);

// The rule-definition framework and the dictionary core that both engine libraries carry and
// export alike.
const std::vector<ExportedClass>& SharedEngineClasses();

// The checks above for an engine library: its own classes with the shared ones, the names
// one a line (empty when none).
std::string MissingEngineExports(const std::string& libraryPath,
                                 const std::vector<const char*>& entries,
                                 const std::vector<ExportedClass>& engineClasses);
std::string UnlistedEngineExports(const std::string& libraryPath,
                                  const std::vector<const char*>& entries,
                                  const std::vector<ExportedClass>& engineClasses);

// Whether the ELF shared library asks the loader for static thread storage (the DF_STATIC_TLS
// flag, set when any of its thread-local variables uses the initial-exec model): such a library
// takes its whole thread storage from the small room kept for libraries opened at run time, and
// fails to load once a host has used that room up. Empty when the file cannot be read as one.
std::optional<bool> NeedsStaticThreadStorage(const std::string& libraryPath);

// The size of the ELF shared library's thread storage block (0 without one); empty when the file
// cannot be read as one.
std::optional<std::uint64_t> ThreadStorageSize(const std::string& libraryPath);

// The most thread storage an engine library may have. The loader keeps 512 bytes for the thread
// storage of libraries opened at run time, which a library built with TLS descriptors reads at a
// fixed offset when its block fits; both engines, loaded by one host, fit when each stays within
// half of it. A library that does not fit still loads, but every thread-local access becomes a
// call into the loader.
inline constexpr std::uint64_t kEngineThreadStorageRoom = 256;

}  // namespace tav::test
