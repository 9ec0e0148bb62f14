// dicbuild SOURCE_FOLDER DATA_FOLDER
// Builds the Korean-to-Japanese dictionary and cache file of the data folder from the
// readable source texts of SOURCE_FOLDER, with the engine's own rebuild code.
#include <cstdio>
#include <string>

#include "engines/k2j/dict/dict_build.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_FOLDER DATA_FOLDER\n", argv[0]);
    return 2;
  }
  std::string report;
  if (!k2j::BuildDataFolder(argv[1], argv[2], &report)) {
    std::fprintf(stderr, "dicbuild: %s", report.c_str());
    return 1;
  }
  return 0;
}
