// Reading a shared library's exported symbols and checking an engine's exports.
#include "engines/common/exported_symbols.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace tav::test {

namespace {

// With no output buffer given, __cxa_demangle allocates the text with malloc, so it is copied into
// a string and released with free. A name that does not demangle, such as a plain C entry, comes
// back unchanged.
std::string Demangle(const std::string& name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status != 0 || text == nullptr) return name;
  std::string out = text;
  std::free(text);
  return out;
}

// Copies a structure out of the file's bytes. The offset is compared with the size first, because
// the unsigned subtraction would wrap if it lay past the end. Using memcpy avoids reading through
// a pointer not aligned for T. On false, *out is left untouched.
template <class T>
bool ReadAt(const std::string& bytes, std::size_t offset, T* out) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(out, bytes.data() + offset, sizeof(T));
  return true;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The class a demangled symbol belongs to ("vtable for C", "C::f(...)"), if it is one of them.
bool BelongsToClass(const std::string& demangled, const std::string& cls) {
  // These labels stand before the class name, so they are cut off first. What is left must equal
  // the name or go on with "::" or "<": "vtable for CRuleFldObject" leaves "CRuleFldObject", which
  // does not count as CRuleFld.
  for (const char* prefix : {"vtable for ", "typeinfo for ", "typeinfo name for ",
                             "non-virtual thunk to ", "virtual thunk to "}) {
    if (StartsWith(demangled, prefix)) {
      std::string rest = demangled.substr(std::strlen(prefix));
      return rest == cls || StartsWith(rest, cls + "::") || StartsWith(rest, cls + "<");
    }
  }
  return StartsWith(demangled, cls + "::") || StartsWith(demangled, cls + "<");
}

}  // namespace

// Walks the section headers to the dynamic symbol table, then its entries. A structure that runs
// past the end of the file gives an empty list, not the symbols gathered so far.
std::vector<ExportedSymbol> ReadExportedSymbols(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  // A file that could not be opened leaves no bytes and fails at this first read. The header entry
  // size must match because the loop below steps by sizeof(Elf64_Shdr).
  if (!ReadAt(bytes, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
    return {};
  std::vector<ExportedSymbol> out;
  for (int i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section, strings;
    if (!ReadAt(bytes, header.e_shoff + i * sizeof(Elf64_Shdr), &section)) return {};
    if (section.sh_type != SHT_DYNSYM) continue;
    // A symbol table's sh_link is the section index of the string table that holds its names.
    if (!ReadAt(bytes, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr), &strings))
      return {};
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      if (!ReadAt(bytes, section.sh_offset + at, &sym)) return {};
      const int binding = ELF64_ST_BIND(sym.st_info);
      // Undefined symbols are imports, not exports. The name offset is held against the string
      // table's size before it is used.
      if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK) ||
          ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT || sym.st_name >= strings.sh_size)
        continue;
      std::string name(bytes.c_str() + strings.sh_offset + sym.st_name);
      out.push_back({name, Demangle(name)});
    }
  }
  return out;
}

namespace {

// The program headers of a 64-bit ELF shared library, with the file's bytes; empty when the file
// cannot be read as one.
struct SharedObject {
  std::string bytes;
  std::vector<Elf64_Phdr> segments;
};

// Reads program headers, where ReadExportedSymbols reads section headers: the loader works from
// these, and they remain when the section headers are stripped.
std::optional<SharedObject> ReadSharedObject(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  SharedObject object;
  object.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  if (!ReadAt(object.bytes, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN ||
      header.e_phentsize != sizeof(Elf64_Phdr))
    return std::nullopt;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!ReadAt(object.bytes, header.e_phoff + i * sizeof(Elf64_Phdr), &segment))
      return std::nullopt;
    object.segments.push_back(segment);
  }
  return object;
}

}  // namespace

// Only the first PT_DYNAMIC segment is read. Its entries run to DT_NULL, which may come before the
// end of the segment; reaching it without the flag gives false, while an entry cut off by the end
// of the file gives an empty result.
std::optional<bool> NeedsStaticThreadStorage(const std::string& libraryPath) {
  const std::optional<SharedObject> object = ReadSharedObject(libraryPath);
  if (!object) return std::nullopt;
  for (const Elf64_Phdr& segment : object->segments) {
    if (segment.p_type != PT_DYNAMIC) continue;
    for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= segment.p_filesz; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      if (!ReadAt(object->bytes, segment.p_offset + at, &entry)) return std::nullopt;
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_FLAGS && (entry.d_un.d_val & DF_STATIC_TLS) != 0) return true;
    }
    return false;
  }
  return std::nullopt;  // no dynamic section: not a shared library the loader could open
}

// p_memsz is the size in memory and includes zero-initialised variables, which take no room in the
// file; p_filesz would leave them out.
std::optional<std::uint64_t> ThreadStorageSize(const std::string& libraryPath) {
  const std::optional<SharedObject> object = ReadSharedObject(libraryPath);
  if (!object) return std::nullopt;
  for (const Elf64_Phdr& segment : object->segments)
    if (segment.p_type == PT_TLS) return segment.p_memsz;
  return 0;
}

// Names come in table order: the entries, then for each class its vtable and type information
// before its members. A library that cannot be loaded gives a single message instead.
std::vector<std::string> MissingExports(const std::string& libraryPath,
                                        const std::vector<const char*>& entries,
                                        const std::vector<ExportedClass>& classes) {
  std::vector<std::string> missing;
  // RTLD_NOW resolves function references at once, so a library with an unresolved one fails here
  // and not at a later call. The handle must stay open until the last dlsym below.
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {std::string("cannot load ") + libraryPath};
  const std::vector<ExportedSymbol> symbols = ReadExportedSymbols(libraryPath);
  // Found in the table of the file and by the loader in the loaded library.
  auto exported = [&](auto&& matches) {
    // Both tests are needed: dlsym on a handle also searches the library's dependencies, so the
    // file's own table has to show that the symbol is defined here.
    for (const ExportedSymbol& s : symbols)
      if (matches(s) && dlsym(handle, s.mangled.c_str()) != nullptr) return true;
    return false;
  };
  for (const char* entry : entries)
    if (!exported([&](const ExportedSymbol& s) { return s.mangled == entry; }))
      missing.push_back(entry);
  for (const ExportedClass& c : classes) {
    const std::string name = c.name;
    if (c.polymorphic) {
      for (const char* what : {"vtable for ", "typeinfo for "})
        if (!exported([&](const ExportedSymbol& s) { return s.demangled == what + name; }))
          missing.push_back(what + name);
    }
    for (const char* member : c.members) {
      // "C::f(...)", or "C::f[abi:cxx11](...)" for a member returning a string.
      const std::string prefix = name + "::" + member;
      // The character after the name keeps a longer name from matching: "REC_LA_ADD(" does not
      // accept "REC_LA_ADD2(...)". One matching overload is enough for the member to count as
      // exported.
      auto named = [&](const ExportedSymbol& s) {
        return StartsWith(s.demangled, prefix + "(") || StartsWith(s.demangled, prefix + "[abi:");
      };
      if (!exported(named))
        missing.push_back(name + "::" + member);
    }
  }
  dlclose(handle);
  return missing;
}

// Works from the file alone, without loading it. The set sorts the names and drops repeats, as
// when two constructor variants of a class demangle to the same text. A file that cannot be read
// has no symbols and so gives an empty list.
std::vector<std::string> UnlistedExports(const std::string& libraryPath,
                                         const std::vector<const char*>& entries,
                                         const std::vector<ExportedClass>& classes) {
  std::set<std::string> unlisted;
  for (const ExportedSymbol& s : ReadExportedSymbols(libraryPath)) {
    bool listed = false;
    for (const char* entry : entries) listed = listed || s.mangled == entry;
    for (const ExportedClass& c : classes) listed = listed || BelongsToClass(s.demangled, c.name);
    if (!listed) unlisted.insert(s.demangled);
  }
  return {unlisted.begin(), unlisted.end()};
}

// The table is built at the first call and kept, so the reference stays valid. Names are written
// as the demangler prints them, hence "tav::" on some. A row with false and no members asks
// nothing of MissingExports, yet still makes the class's symbols count as listed in
// UnlistedExports.
const std::vector<ExportedClass>& SharedEngineClasses() {
  static const std::vector<ExportedClass> classes = {
      {"CObject", true, {}},
      {"CObjectContainer", false, {}},
      {"CHierarchicalObject", true,
       {"InsertChild", "SetNodeInfo", "GetNodeInfo", "SetFlag", "GetFlag", "SetBitFlag", "ClearBitFlag",
        "GetXlated"}},
      {"CLayerData", true, {}},
      {"CSemanticData", true, {}},
      {"CLayerDataContainer", false, {}},
      {"CRuleTbl", true, {"Init", "LoadFromString", "LoadFromFile", "AppendItem", "DecryptLine"}},
      {"CRuleRec", true, {"LoadFromString", "AppendItem", "GetHeader", "GetComment"}},
      {"CDefRuleRec", true, {}},
      {"CSemanticRuleRec", true, {"GetHeader"}},
      {"CRuleFld", true, {"LoadFromString"}},
      {"CDefRuleFld", true, {}},
      {"CParser", true, {}},
      {"CDefParser", true, {"GetNextToken", "Emit"}},
      {"CRuleFldObjectFactory", true, {}},
      {"CLocInfo", false, {"GetData", "GetTopLayerValue", "GetValue"}},
      {"CRuleFldObject", true, {}},
      {"CRFOOperator", true, {}},
      {"CRFOValue", true, {}},
      {"CRFOLeftValue", true, {"GetVarName", "GetLocInfo"}},
      {"CRFORightValue", true, {}},
      {"CRFOValueSet", true, {}},
      {"CRFOTempResult", true, {"GetValue", "SetValue"}},
      {"COperator", true, {"Evaluate"}},
      {"CDefOrOperator", true, {}},
      {"CDefAndOperator", true, {}},
      {"CDefEqualOperator", true, {}},
      {"CDefNotEqualOperator", true, {}},
      {"CWIArray", true,
       {"GetLValueObj", "SetBaseIndex", "InitRecLevelEnv", "GetBaseIndex", "GetOperatorArray"}},
      {"CValidator", true,
       {"ValidateRecLevel", "ValidateFldLevel", "SetWIArray", "SetRuleTbl", "GetWIArray", "GetRuleTbl",
        "FindFirstMatch", "FindNextMatch", "GetRuleScope"}},
      {"CDefValidator", true, {"ValidateFldLevel"}},
      {"CValidityRule", false, {"GetValidityRuleMem", "Encrypt"}},
      {"CValidityRuleMem", false, {"GetValidityRule"}},
      {"tav::CTrieParameters", false, {}},
      {"tav::DoubleArrayTrie", true,
       {"FirstLoadDatabase", "loadDatabase", "saveDatabase", "P_DA_SEAR", "zuvP_DA_SEAR",
        "S_DA_ADD", "REC_LA_ADD", "REC_LA_ADD2", "LA_change", "suf_sear", "code", "inv_code"}},
      {"tav::RecordTrie", true, {}},
      {"tav::GuardedEngine", true, {}},
  };
  return classes;
}

namespace {

std::vector<ExportedClass> WithSharedClasses(const std::vector<ExportedClass>& engineClasses) {
  std::vector<ExportedClass> all = engineClasses;
  all.insert(all.end(), SharedEngineClasses().begin(), SharedEngineClasses().end());
  return all;
}

// Each name ends with a newline, the last one too, and no names give an empty string.
std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + "\n";
  return out;
}

}  // namespace

// An engine passes only its own classes; the shared rows are added here, so the same shared table
// applies to each engine checked.
std::string MissingEngineExports(const std::string& libraryPath,
                                 const std::vector<const char*>& entries,
                                 const std::vector<ExportedClass>& engineClasses) {
  return Joined(MissingExports(libraryPath, entries, WithSharedClasses(engineClasses)));
}

std::string UnlistedEngineExports(const std::string& libraryPath,
                                  const std::vector<const char*>& entries,
                                  const std::vector<ExportedClass>& engineClasses) {
  return Joined(UnlistedExports(libraryPath, entries, WithSharedClasses(engineClasses)));
}

}  // namespace tav::test
