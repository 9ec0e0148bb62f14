// j2k_korean_tables: writes the generated tables of the Japanese-to-Korean Korean generation.
//
//   j2k_korean_tables conjugation <groups.txt> <out.h> <out.cpp>
//   j2k_korean_tables hangul <hanja.txt> <UnicodeData.txt> <out.h> <out.cpp>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/j2k_korean_tables/conjugation_groups.h"
#include "tools/j2k_korean_tables/hangul_tables.h"

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "conjugation" && argc == 5) {
      gen::WriteConjugationTables(argv[2], argv[3], argv[4]);
      return 0;
    }
    if (mode == "hangul" && argc == 6) {
      gen::WriteHangulTables(argv[2], argv[3], argv[4], argv[5]);
      return 0;
    }
    std::fprintf(stderr,
                 "usage: j2k_korean_tables conjugation GROUPS.txt OUT.h OUT.cpp\n"
                 "       j2k_korean_tables hangul HANJA.txt UNICODEDATA OUT.h OUT.cpp\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "j2k_korean_tables: %s\n", e.what());
    return 1;
  }
}
