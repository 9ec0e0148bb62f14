// k2j_output_tables: writes the generated tables of the Korean-to-Japanese output stage.
//
//   k2j_output_tables codes <data dir> <Unihan dir> <UnicodeData.txt> <hanja.txt> <out.cpp>
//   k2j_output_tables texts <texts.txt> <out.h> <out.cpp>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/k2j_output_tables/code_tables.h"
#include "tools/k2j_output_tables/han_sources.h"
#include "tools/k2j_output_tables/text_tables.h"

// Runs one of two table writers, chosen by the first argument and an exact argument count. The
// codes mode gathers its input paths, loads the Han sources from them and passes these to the
// writer; the texts mode hands its paths straight on. Exceptions from either end up as a message
// and exit code 1.
int main(int argc, char** argv) {
  try {
    std::string mode = argc > 1 ? argv[1] : "";
    // argc counts the program name and the mode, so 7 means five paths.
    if (mode == "codes" && argc == 7) {
      const std::string dataDir = argv[2], unihanDir = argv[3];
      gen::HanSourcePaths paths;
      paths.unihanVariants = unihanDir + "/Unihan_Variants.txt";
      paths.unihanReadings = unihanDir + "/Unihan_Readings.txt";
      paths.unihanOtherMappings = unihanDir + "/Unihan_OtherMappings.txt";
      paths.unicodeData = argv[4];
      paths.hanjaList = argv[5];
      paths.japaneseForms = dataDir + "/hanja_japanese_forms.txt";
      gen::HanSources han(paths);
      gen::WriteCodeTables(dataDir, han, argv[6]);
      return 0;
    }
    if (mode == "texts" && argc == 5) {
      gen::WriteTextTables(argv[2], argv[3], argv[4]);
      return 0;
    }
    std::fprintf(stderr,
                 "usage: k2j_output_tables codes DATA_DIR UNIHAN_DIR UNICODEDATA HANJA OUT.cpp\n"
                 "       k2j_output_tables texts TEXTS.txt OUT.h OUT.cpp\n");
    // A known mode with the wrong number of paths also ends here, before any file is touched.
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "k2j_output_tables: %s\n", e.what());
    return 1;
  }
}
