// Korean sentence lists through libostrel.so on the built data folder, each line compared
// with the Japanese a reader accepts: everyday sentences (sentences.tsv) and program text
// (program_sentences.tsv: labels, messages, confirmations, counters, loanwords).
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
#include "engines/k2j/output/korean_readings.h"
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

std::vector<Sentence> ReadSentences(const char* path) {
  std::vector<Sentence> out;
  std::ifstream in(path);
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

// Each list is one parameter: the path of its file.
class SentenceLists : public ::testing::TestWithParam<const char*> {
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

// The engine's syllable-by-syllable katakana of a Korean word (UTF-8), or empty.
std::string SyllableKatakana(const std::string& utf8Word) {
  const std::string ks = plat::Utf8ToKs(utf8Word);
  std::string sjis;
  for (std::size_t i = 0; i + 1 < ks.size(); i += 2) {
    const std::string* r = HangulSyllableReading(static_cast<unsigned char>(ks[i]),
                                                 static_cast<unsigned char>(ks[i + 1]));
    if (r == nullptr) return std::string();
    sjis += *r;
  }
  return plat::SjisToUtf8(sjis);
}

// The Korean words (runs of Hangul between blanks and other characters) of a UTF-8 text.
std::vector<std::string> KoreanWords(const std::string& utf8) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string ch = utf8.substr(i, len);
    const bool hangul = len == 3 && ch >= "\xEA\xB0\x80" && ch <= "\xED\x9E\xA3";
    if (hangul) {
      word += ch;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
    i += len;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A word counts as left in katakana when the engine's syllable reading of its stem (all
// syllables but a last one that may be a particle or ending; the whole of a one-syllable
// word) stands in the translation: 폴더를 → ポルドを. A translated loanword (フォルダー) does
// not match its syllable reading.
bool LeftInKatakana(const std::string& word, const std::string& translation) {
  const std::size_t syllables = word.size() / 3;
  const std::string stem = syllables > 2 ? word.substr(0, word.size() - 3) : word;
  const std::string reading = SyllableKatakana(stem);
  return reading.size() >= 6 && translation.find(reading) != std::string::npos;
}

struct ListRun {
  int asserted = 0, passed = 0, pending = 0, pendingPassing = 0;
  int words = 0, katakanaWords = 0;
};

TEST_P(SentenceLists, TranslateAsExpected) {
  const char* path = GetParam();
  const std::vector<Sentence> sentences = ReadSentences(path);
  ASSERT_FALSE(sentences.empty()) << "no sentences in " << path;
  ListRun run;
  for (const Sentence& s : sentences) {
    ASSERT_FALSE(s.category.empty()) << "malformed line " << s.line << ": " << s.korean;
    const std::string got = Translate(s.korean);
    for (const std::string& w : KoreanWords(s.korean)) {
      ++run.words;
      run.katakanaWords += LeftInKatakana(w, got);
    }
    const bool same = NormalizeMarks(got) == NormalizeMarks(s.japanese);
    if (s.Pending()) {
      ++run.pending;
      run.pendingPassing += same;
      std::cout << (same ? "[ pending, now passes ] " : "[ pending ] ") << s.korean << " -> "
                << got << " (expected " << s.japanese << ")\n";
      continue;
    }
    ++run.asserted;
    run.passed += same;
    EXPECT_TRUE(same) << "line " << s.line << " (" << s.category << "): " << s.korean
                      << "\n  got:      " << got << "\n  expected: " << s.japanese;
  }
  std::cout << fs::path(path).filename().string() << ": " << run.passed << " of "
            << run.asserted << " asserted sentences pass; " << run.pending << " pending ("
            << run.pendingPassing << " of them now pass); " << run.katakanaWords << " of "
            << run.words << " Korean words left in katakana\n";
}

INSTANTIATE_TEST_SUITE_P(Lists, SentenceLists,
                         ::testing::Values(K2J_SENTENCES, K2J_PROGRAM_SENTENCES));

}  // namespace
