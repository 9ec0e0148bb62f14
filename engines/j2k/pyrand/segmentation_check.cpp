// Word boundaries of libpyrand.so measured against MeCab with IPAdic as the reference
// segmenter, over the authored Japanese sentence lists: a sentence holds a mis-cut when a
// boundary of the engine's words (told by its position map) falls inside a word MeCab keeps
// whole. Prints the share of sentences with a mis-cut, per list and in all, with the cuts
// found; not a test (MeCab's word is a reference, not a rule).
//
// Usage: pyrand_segmentation_check [LIBRARY_FOLDER [DATA_FOLDER]] (defaults: the build's
// bin folder and its "dat"), so that an older build of the engine can be measured the same way.
#include <mecab.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "data/tests/sentence_lists.h"
#include "engines/common/engine_notify.h"
#include "engines/common/notification_recorder.h"
#include "engines/j2k/include/j2k_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

const char* const kSentenceLists[] = {J2K_SENTENCES, J2K_PROGRAM_SENTENCES, J2K_KIND_SENTENCES};

// The Japanese sentences of a list: the source field of a sentence list, or each line of a
// plain list ("#" starts a comment).
std::vector<std::string> Sources(const std::string& path) {
  std::vector<std::string> sources;
  if (fs::path(path).extension() == ".tsv") {
    for (const sentence_lists::Sentence& s : sentence_lists::ReadSentences(path))
      if (!s.category.empty()) sources.push_back(s.source);
    return sources;
  }
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') sources.push_back(line);
  return sources;
}

// The Shift_JIS byte offsets inside MeCab's words.
struct Reference {
  std::set<int> inside;
};

Reference Segment(mecab_t* mecab, const std::string& utf8) {
  Reference r;
  const mecab_node_t* node = mecab_sparse_tonode(mecab, utf8.c_str());
  int at = 0;
  for (; node != nullptr; node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
    const std::string surface(node->surface, node->length);
    // The blanks MeCab skips before a word are in rlength - length.
    const std::string blanks(node->surface - (node->rlength - node->length), node->rlength - node->length);
    at += static_cast<int>(plat::Utf8ToSjis(blanks).size());
    const std::string sjis = plat::Utf8ToSjis(surface);
    for (std::size_t i = 0; i < sjis.size();) {
      const auto lead = static_cast<unsigned char>(sjis[i]);
      const std::size_t step = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
      i += step;
      if (i < sjis.size()) r.inside.insert(at + static_cast<int>(i));
    }
    at += static_cast<int>(sjis.size());
  }
  return r;
}

// The boundaries of the engine's words: the start and end of every span of the position map.
std::set<int> Boundaries(const std::string& positionMap) {
  std::set<int> cuts;
  for (std::size_t at = 0; at < positionMap.size();) {
    int start = 0, length = 0, target = 0, outLength = 0;
    if (std::sscanf(positionMap.c_str() + at, "%d,%d^%d,%d#", &start, &length, &target, &outLength) == 4) {
      cuts.insert(start);
      cuts.insert(start + length);
    }
    const std::size_t next = positionMap.find('#', at);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return cuts;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string libraryFolder = argc > 1 ? argv[1] : TAV_BIN_DIR;
  const std::string dataFolder = argc > 2 ? argv[2] : libraryFolder + "/dat";
  plat::SharedLibrary lib;
  J2K_InitializeEx_t init = nullptr;
  J2K_Terminate_t terminate = nullptr;
  J2K_TranslateMMNT_t translate = nullptr;
  J2K_FreeMem_t freeMem = nullptr;
  if (!lib.Load(libraryFolder, "libpyrand.so") || !lib.Bind("J2K_InitializeEx", init) ||
      !lib.Bind("J2K_Terminate", terminate) || !lib.Bind("J2K_TranslateMMNT", translate) ||
      !lib.Bind("J2K_FreeMem", freeMem)) {
    std::cerr << "libpyrand.so did not load from " << libraryFolder << ": " << lib.error() << "\n";
    return 1;
  }
  // A copy of the data folder: the engine may write its user files there.
  const fs::path folder = fs::temp_directory_path() / ("pyrand_segmentation_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& f : fs::directory_iterator(dataFolder))
    if (f.is_regular_file()) fs::copy_file(f.path(), folder / f.path().filename());
  if (init((folder.string() + "/").c_str()) == 0) {
    std::cerr << "the engine did not start on " << dataFolder << "\n";
    return 1;
  }
  mecab_t* mecab = mecab_new2("-d /var/lib/mecab/dic/ipadic-utf8");
  if (mecab == nullptr) {
    std::cerr << "MeCab did not start: " << mecab_strerror(nullptr) << "\n";
    return 1;
  }
  int allSentences = 0, allMiscut = 0;
  for (const char* path : kSentenceLists) {
    int sentences = 0, miscut = 0;
    for (const std::string& source : Sources(path)) {
      tav::test::Recorder window;
      const std::string sjis = plat::Utf8ToSjis(source);
      char* out = translate(window.hwnd(), sjis.c_str(), 0, 0);
      if (out != nullptr) freeMem(out);
      std::string positionMap;
      for (const std::string& map : window.Texts(tav::TRN_POSMAP)) positionMap += map;
      const Reference reference = Segment(mecab, source);
      std::string marked;  // the sentence with "|" at each cut inside a word
      std::size_t from = 0;
      for (int b : Boundaries(positionMap)) {
        if (reference.inside.count(b) == 0 || b <= 0 || b >= static_cast<int>(sjis.size())) continue;
        marked += sjis.substr(from, static_cast<std::size_t>(b) - from) + "|";
        from = static_cast<std::size_t>(b);
      }
      ++sentences;
      if (!marked.empty()) {
        ++miscut;
        std::cout << "mis-cut: " << plat::SjisToUtf8(marked + sjis.substr(from)) << "\n";
      }
    }
    std::cout << fs::path(path).filename().string() << ": " << miscut << " of " << sentences
              << " sentences hold a mis-cut (" << (sentences ? 100.0 * miscut / sentences : 0.0) << "%)\n";
    allSentences += sentences;
    allMiscut += miscut;
  }
  std::cout << "all: " << allMiscut << " of " << allSentences << " sentences hold a mis-cut ("
            << (allSentences ? 100.0 * allMiscut / allSentences : 0.0) << "%)\n";
  mecab_destroy(mecab);
  terminate();
  fs::remove_all(folder);
  return 0;
}
