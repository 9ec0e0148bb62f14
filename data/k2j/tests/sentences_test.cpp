// Everyday Korean sentences (sentences.tsv) through libostrel.so on the built data folder,
// each compared with the Japanese a reader accepts.
//
// Sentence marks are compared normalised: "?" and "!" stay as the source has them, so ".",
// "?" and "!" and their full-width forms count as one mark each. Everything else, the
// Japanese comma, ellipsis and blanks included, must match byte for byte.
//
// A line whose category begins with "pending-" is a sentence the engine does not yet
// translate as expected: it is translated and reported, but not asserted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engines/k2j/include/k2j_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

struct Sentence {
  int line = 0;
  std::string category;
  std::string korean;
  std::string japanese;
  bool Pending() const { return category.rfind("pending-", 0) == 0; }
};

std::vector<Sentence> ReadSentences() {
  std::vector<Sentence> out;
  std::ifstream in(K2J_SENTENCES);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    const auto t1 = text.find('\t');
    const auto t2 = t1 == std::string::npos ? t1 : text.find('\t', t1 + 1);
    Sentence s;
    s.line = line;
    if (t2 == std::string::npos) {  // reported by the test as a malformed line
      s.korean = text;
      out.push_back(s);
      continue;
    }
    s.category = text.substr(0, t1);
    s.korean = text.substr(t1 + 1, t2 - t1 - 1);
    s.japanese = text.substr(t2 + 1);
    out.push_back(s);
  }
  return out;
}

// Full-width and ASCII sentence marks made one.
std::string NormalizeMarks(std::string s) {
  static const std::pair<const char*, const char*> marks[] = {
      {"。", "."}, {"？", "?"}, {"！", "!"}, {"．", "."}};
  for (const auto& [wide, narrow] : marks) {
    const std::string w = wide;
    for (std::size_t at = s.find(w); at != std::string::npos; at = s.find(w, at))
      s.replace(at, w.size(), narrow);
  }
  return s;
}

class Sentences : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib.Load(TAV_BIN_DIR, "libostrel.so")) << lib.error();
    bool ok = lib.Bind("K2J_InitializeEx", initialize);
    ok = lib.Bind("K2J_Terminate", terminate) && ok;
    ok = lib.Bind("K2J_TranslateMMNT", translate) && ok;
    ok = lib.Bind("K2J_FreeMem", freeMem) && ok;
    ASSERT_TRUE(ok) << "libostrel.so lacks an entry point";
    // A copy of the data folder: the engine may write its user files there.
    folder = fs::temp_directory_path() / ("k2j_sentences_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& f : fs::directory_iterator(TAV_DATA_DIR))
      fs::copy_file(f.path(), folder / f.path().filename());
    ASSERT_NE(initialize((folder.string() + "/").c_str()), 0);
    initialized = true;
  }
  void TearDown() override {
    if (initialized) terminate();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string Translate(const std::string& korean) {
    char* out = translate(0, plat::Utf8ToKs(korean).c_str(), 0, 0);
    if (out == nullptr) return "<null>";
    std::string s = out;
    freeMem(out);
    return plat::SjisToUtf8(s);
  }

  plat::SharedLibrary lib;
  K2J_InitializeEx_t initialize = nullptr;
  K2J_Terminate_t terminate = nullptr;
  K2J_TranslateMMNT_t translate = nullptr;
  K2J_FreeMem_t freeMem = nullptr;
  fs::path folder;
  bool initialized = false;
};

TEST_F(Sentences, TranslateAsExpected) {
  const std::vector<Sentence> sentences = ReadSentences();
  ASSERT_FALSE(sentences.empty()) << "no sentences in " << K2J_SENTENCES;
  int asserted = 0, passed = 0, pending = 0, pendingPassing = 0;
  for (const Sentence& s : sentences) {
    ASSERT_FALSE(s.category.empty()) << "malformed line " << s.line << ": " << s.korean;
    const std::string got = Translate(s.korean);
    const bool same = NormalizeMarks(got) == NormalizeMarks(s.japanese);
    if (s.Pending()) {
      ++pending;
      pendingPassing += same;
      std::cout << (same ? "[ pending, now passes ] " : "[ pending ] ") << s.korean << " -> "
                << got << " (expected " << s.japanese << ")\n";
      continue;
    }
    ++asserted;
    passed += same;
    EXPECT_TRUE(same) << "line " << s.line << " (" << s.category << "): " << s.korean
                      << "\n  got:      " << got << "\n  expected: " << s.japanese;
  }
  std::cout << passed << " of " << asserted << " asserted sentences pass; " << pending
            << " pending (" << pendingPassing << " of them now pass)\n";
}

}  // namespace
