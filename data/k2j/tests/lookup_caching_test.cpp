// The look-up caches change nothing a translation says: the sentence lists and thousands of
// varied lines, translated on the built data folder with the caches on (first pass, then
// again with every answer kept) and off, come out byte for byte the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/tests/varied_text.h"
#include "engines/k2j/dict/lookup_cache.h"
#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/ostrel/file_names.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

class LookupCaching : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the data folder: the engine may write its user files there.
    folder = fs::temp_directory_path() / ("k2j_caching_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& f : fs::directory_iterator(TAV_DATA_DIR))
      fs::copy_file(f.path(), folder / f.path().filename());
    CGetFileNames::SetDataFolder(folder.string() + "/");
  }
  void TearDown() override {
    k2j::SetLookupCaching(true);
    CGetFileNames::ClearDataFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Each line through a fresh engine, in KS X 1001.
  static std::vector<std::string> TranslateAll(const std::vector<std::string>& lines) {
    CK2J_Engine engine;
    EXPECT_NE(engine.K2J_Initialize(), 0);
    std::vector<std::string> out;
    for (const std::string& line : lines) out.push_back(engine.ZUVK2J_Translate(line));
    // The same engine again: every answer it asks for now comes from the caches.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (engine.ZUVK2J_Translate(lines[i]) != out[i]) out[i] += " <differs when warm>";
    engine.K2J_Terminate();
    return out;
  }

  fs::path folder;
};

TEST_F(LookupCaching, TranslationsAreTheSameWithTheCachesOnAndOff) {
  const std::vector<std::string> utf8 = sentence_lists::VariedLines(
      {K2J_SENTENCES, K2J_PROGRAM_SENTENCES}, sentence_lists::SourceLanguage::kKorean, 2500);
  ASSERT_GE(utf8.size(), 2500u);
  std::vector<std::string> lines;
  for (const std::string& line : utf8) lines.push_back(plat::Utf8ToKs(line));
  // One long text too: the caches live across its sentences.
  std::string whole;
  for (const std::string& line : lines) whole += line + "\r\n";
  lines.push_back(whole);

  const std::vector<std::string> cached = TranslateAll(lines);
  k2j::SetLookupCaching(false);
  const std::vector<std::string> uncached = TranslateAll(lines);
  k2j::SetLookupCaching(true);
  ASSERT_EQ(cached.size(), uncached.size());
  int differing = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (cached[i] == uncached[i]) continue;
    if (++differing <= 10)
      ADD_FAILURE() << "line " << i << ": " << utf8[std::min(i, utf8.size() - 1)].substr(0, 200)
                    << "\n  cached:   " << plat::SjisToUtf8(cached[i]).substr(0, 300)
                    << "\n  uncached: " << plat::SjisToUtf8(uncached[i]).substr(0, 300);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
