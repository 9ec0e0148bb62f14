// codepage_tables: writes the generated code-page tables and the engines' text tables.
//
//   codepage_tables codes <data dir> <Unihan dir> <UnicodeData.txt> <hanja.txt> <forms> <out.cpp>
//   codepage_tables jis <data dir> <Unihan dir> <UnicodeData.txt> <hanja.txt> <forms> <out.cpp>
//   codepage_tables texts <texts.txt> <out.h> <out.cpp>
//
// <forms> is the list of Japanese standard forms of traditional characters.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/codepage_tables/code_tables.h"
#include "tools/codepage_tables/han_sources.h"
#include "tools/codepage_tables/text_tables.h"

int main(int argc, char** argv) {
  try {
    std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "codes" || mode == "jis") && argc == 8) {
      const std::string dataDir = argv[2], unihanDir = argv[3];
      gen::HanSourcePaths paths;
      paths.unihanVariants = unihanDir + "/Unihan_Variants.txt";
      paths.unihanReadings = unihanDir + "/Unihan_Readings.txt";
      paths.unihanOtherMappings = unihanDir + "/Unihan_OtherMappings.txt";
      paths.unicodeData = argv[4];
      paths.hanjaList = argv[5];
      paths.japaneseForms = argv[6];
      gen::HanSources han(paths);
      if (mode == "codes")
        gen::WriteCodeTables(dataDir, han, argv[7]);
      else
        gen::WriteJisToKsTables(dataDir, han, argv[7]);
      return 0;
    }
    if (mode == "texts" && argc == 5) {
      gen::WriteTextTables(argv[2], argv[3], argv[4]);
      return 0;
    }
    std::fprintf(stderr,
                 "usage: codepage_tables codes|jis DATA_DIR UNIHAN_DIR UNICODEDATA HANJA FORMS "
                 "OUT.cpp\n"
                 "       codepage_tables texts TEXTS.txt OUT.h OUT.cpp\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "codepage_tables: %s\n", e.what());
    return 1;
  }
}
