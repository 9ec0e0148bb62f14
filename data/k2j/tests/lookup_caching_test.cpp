// What the engine keeps from one translation for the next changes nothing a translation says:
// the sentence lists and thousands of varied lines, translated on the built data folder with
// the look-up caches on (first pass, then again with every answer kept) and off, come out byte
// for byte the same; and a text translated after others, on the translation context they
// used, comes out as on a fresh engine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/tests/varied_text.h"
#include "engines/k2j/dict/lookup_cache.h"
#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/ostrel/data_folder.h"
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

// The synchronous entries run each text on the context the text before used: nothing the
// driver noted of an earlier text (an untranslated noun, a number before a word) may carry
// over.
using KeptTranslationState = LookupCaching;

TEST_F(KeptTranslationState, EachTextTranslatesAsOnAFreshEngine) {
  const std::vector<std::string> texts = {
      "부부 싸움을 했어요.", "강아지를 산책시켰어요.", "벌써 봄이군요.", "벌써 봄이군.",
      "사과 3", "개 주세요.", "파일을 열어 주세요."};
  std::vector<std::string> fresh;
  for (const std::string& text : texts) {
    CK2J_Engine engine;
    ASSERT_NE(engine.K2J_Initialize(), 0);
    fresh.push_back(plat::SjisToUtf8(engine.K2J_TranslateMM_NoThread(0, plat::Utf8ToKs(text), 0)));
    engine.K2J_Terminate();
  }
  CK2J_Engine engine;
  ASSERT_NE(engine.K2J_Initialize(), 0);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string ks = plat::Utf8ToKs(texts[i]);
      EXPECT_EQ(plat::SjisToUtf8(engine.K2J_TranslateMM_NoThread(0, ks, 0)), fresh[i])
          << texts[i] << " (pass " << pass << ")";
      EXPECT_EQ(plat::SjisToUtf8(engine.ZUVK2J_Translate(ks)), fresh[i]) << texts[i];
    }
  }
  engine.K2J_Terminate();
}

}  // namespace
