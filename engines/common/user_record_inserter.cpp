// A second host of an engine for the user-dictionary tests, in a process of its own: it loads
// the engine library, initialises it on a data folder and inserts the records of a file one by
// one, as a program of the user's would while another does the same.
//
//   user_record_inserter <library folder> <library file> <prefix K2J or J2K> <data folder>
//                        <records file> <record size>
//
// Exits with 0 when every insert answered 1, 1 when one did not, 2 on wrong arguments and 3
// when the engine could not be loaded or initialised.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/shared_library.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s library-folder library prefix data-folder records record-size\n",
                 argv[0]);
    return 2;
  }
  const std::string prefix = argv[3];
  const std::size_t size = std::strtoul(argv[6], nullptr, 10);
  std::string records;
  if (size == 0 || !plat::ReadWholeFile(argv[5], &records) || records.size() % size != 0) return 2;
  plat::SharedLibrary library;
  int (*initialize)(const char*) = nullptr;
  int (*insert)(const void*) = nullptr;
  int (*terminate)() = nullptr;
  if (!library.Load(argv[1], argv[2]) || !library.Bind((prefix + "_InitializeEx").c_str(), initialize) ||
      !library.Bind((prefix + "_InsertUserRecord").c_str(), insert) ||
      !library.Bind((prefix + "_Terminate").c_str(), terminate) || initialize(argv[4]) == 0) {
    std::fprintf(stderr, "%s\n", library.error().c_str());
    return 3;
  }
  int refused = 0;
  for (std::size_t at = 0; at < records.size(); at += size) refused += insert(records.data() + at) != 1;
  terminate();
  if (refused != 0) std::fprintf(stderr, "%d inserts refused\n", refused);
  return refused == 0 ? 0 : 1;
}
