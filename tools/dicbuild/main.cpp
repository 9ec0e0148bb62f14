// dicbuild [--j2k] SOURCE_FOLDER DATA_FOLDER
// Builds the dictionaries of the data folder from the readable source texts of SOURCE_FOLDER
// with the engines' own rebuild code: the Korean-to-Japanese dictionary and cache file, or
// with --j2k the Japanese-to-Korean dictionary.
#include <cstdio>
#include <cstring>
#include <string>

#include "engines/j2k/dict/dict_build.h"
#include "engines/k2j/dict/dict_build.h"

namespace {

int Finish(bool ok, const std::string& report) {
  if (ok) return 0;
  std::fprintf(stderr, "dicbuild: %s", report.c_str());
  return 1;
}

int BuildK2j(const char* source, const char* data) {
  std::string report;
  k2j::BuildCounts counts;
  const bool ok = k2j::BuildDataFolder(source, data, &report, &counts);
  std::printf("dicbuild: main dictionary %d lines accepted, %d rejected; "
              "cache %d lines accepted, %d rejected\n",
              counts.mainLines - counts.mainRejected, counts.mainRejected,
              counts.cacheLines - counts.cacheRejected, counts.cacheRejected);
  return Finish(ok, report);
}

int BuildJ2k(const char* source, const char* data) {
  std::string report;
  j2k::BuildCounts counts;
  const bool ok = j2k::BuildDataFolder(source, data, &report, &counts);
  std::printf("dicbuild: Japanese-to-Korean dictionary %d lines accepted, %d rejected\n",
              counts.lines - counts.rejected, counts.rejected);
  return Finish(ok, report);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--j2k") == 0) return BuildJ2k(argv[2], argv[3]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s [--j2k] SOURCE_FOLDER DATA_FOLDER\n", argv[0]);
    return 2;
  }
  return BuildK2j(argv[1], argv[2]);
}
