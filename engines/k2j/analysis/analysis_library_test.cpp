// Whole sentences through libostrel.so over the fixture dictionaries: noun + particle +
// predicate + ending in the present, past, polite, negative and connective forms, and bad
// input that must give a result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engines/k2j/include/k2j_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

struct Api {
  K2J_InitializeEx_t InitializeEx = nullptr;
  K2J_Terminate_t Terminate = nullptr;
  K2J_TranslateMMNT_t TranslateMMNT = nullptr;
  K2J_FreeMem_t FreeMem = nullptr;
};

Api& Bound() {
  static plat::SharedLibrary lib;
  static Api api;
  static bool done = false;
  if (done) return api;
  done = true;
  if (!lib.Load(TAV_BIN_DIR, "libostrel.so")) return api;
  bool ok = lib.Bind("K2J_InitializeEx", api.InitializeEx);
  ok = lib.Bind("K2J_Terminate", api.Terminate) && ok;
  ok = lib.Bind("K2J_TranslateMMNT", api.TranslateMMNT) && ok;
  ok = lib.Bind("K2J_FreeMem", api.FreeMem) && ok;
  if (!ok) api = Api{};
  return api;
}

class SentenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api = &Bound();
    ASSERT_NE(api->InitializeEx, nullptr) << "libostrel.so not loaded";
    folder = fs::temp_directory_path() /
             ("k2j_analysis_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& f : fs::directory_iterator(K2J_ANALYSIS_TESTDAT))
      fs::copy_file(f.path(), folder / f.path().filename());
    ASSERT_NE(api->InitializeEx((folder.string() + "/").c_str()), 0);
  }
  void TearDown() override {
    if (api != nullptr && api->Terminate != nullptr) api->Terminate();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // The Japanese of a Korean text, both in UTF-8.
  std::string Translate(const std::string& korean) {
    const std::string ks = plat::Utf8ToKs(korean);
    char* out = api->TranslateMMNT(0, ks.c_str(), 0, 0);
    if (out == nullptr) return "<null>";
    std::string s = out;
    api->FreeMem(out);
    return plat::SjisToUtf8(s);
  }
  std::string TranslateBytes(const std::string& bytes) {
    char* out = api->TranslateMMNT(0, bytes.c_str(), 0, 0);
    if (out == nullptr) return "<null>";
    std::string s = out;
    api->FreeMem(out);
    return s;
  }

  struct Case {
    const char* korean;
    const char* japanese;
  };
  // Every case translates to its Japanese.
  template <std::size_t N>
  void ExpectTranslations(const Case (&cases)[N]) {
    for (const Case& c : cases) EXPECT_EQ(Translate(c.korean), c.japanese) << c.korean;
  }

  Api* api = nullptr;
  fs::path folder;
};

TEST_F(SentenceTest, ShortSentences) {
  const Case cases[] = {
      {"학생이 밥을 먹습니다.", "学生がご飯を食べます。"},
      {"학생이 밥을 먹는다.", "学生がご飯を食べる。"},
      {"친구가 물을 마셨다.", "友達が水を飲んだ。"},
      {"친구가 밥을 먹었어요.", "友達がご飯を食べました。"},
      {"학생은 학교에 가요.", "学生は学校に行きます。"},
      {"나는 밥을 안먹어요.", "私はご飯を食べません。"},
      {"친구가 못해.", "友達ができない。"},
      {"친구가 책을 써요.", "友達が本を書きます。"},
      {"학생이 밥을 먹어서 학교에 갔다.", "学生がご飯を食べて学校に行った。"},
      {"친구를 도와서 학교에 갔다.", "友達を助けて学校に行った。"},
      {"밥을 먹고 학교에 갔다.", "ご飯を食べて学校に行った。"},
      {"학교예요.", "学校です。"},
      {"학생이 밥을 먹고있다.", "学生がご飯を食べている。"},
      {"이걸로 대학병원에 갔다.", "これで大学病院に行った。"},
      {"학생들이 밥을 먹었다.", "学生たちがご飯を食べた。"},
      {"친구가 바빠요.", "友達が忙しいです。"},
      // Irregular stems whose written syllables lead to no stem of their own.
      {"친구를 불렀다.", "友達を呼んだ。"},
      {"친구를 불러요.", "友達を呼びます。"},
      {"책이 파래요.", "本が青いです。"},
      {"친구가 빨라요.", "友達が速いです。"},
      {"친구가 빨랐다.", "友達が速かった。"},
  };
  ExpectTranslations(cases);
}

// A word read both as a noun and otherwise: predicate readings push the noun out unless the
// dictionary marks it as preferred ("XXX") and no predicate's stem begins with it; a reading
// that is only a particle never does.
TEST_F(SentenceTest, NounReadingsBesideOtherReadings) {
  const Case cases[] = {
      {"이 책을 써요.", "この本を書きます。"},    // 이 alone is also the particle 이
      {"물 마셨다.", "水飲んだ。"},               // 물 is also 물다 + ㄹ; the noun is preferred
      {"살 사람이 왔다.", "住む人が来た。"},      // 살 is also 살다 + ㄹ; no preference
      {"친구하고 학교에 갔다.", "友達と学校に行った。"},  // not 친구 + 하다 + 고
      {"노래하고 갔다.", "歌って行った。"},       // 노래 + 하고 beside the stem 노래하: not preferred
      {"참을 사람이 왔다.", "我慢する人が来た。"},  // the adverb 참 takes no particle
      {"친구가 자요.", "友達が寝ます。"},         // 자 + 요 is also 자다 + 아요
      {"자 봤다.", "定規見た。"},                 // 자 alone stays the preferred noun
      {"교만이에요.", "高慢です。"},              // a word before the copula keeps its 만
      {"학생만이에요.", "学生だけです。"},        // 학생만 is no word: 학생 + 만
  };
  ExpectTranslations(cases);
}

// A single syllable before "." or "?" is read as a predicate too when it has the shape of a
// contracted stem + 아/어 (no final consonant): casual speech ends in 해, 와, 가 as often as a
// noun stands alone there. With a final consonant it stays a noun.
TEST_F(SentenceTest, SingleSyllableAtSentenceEnd) {
  const Case cases[] = {
      {"친구가 해.", "友達がする。"},  // 해 is also the noun 太陽
      {"친구가 해?", "友達がする？"},
      {"친구는 살.", "友達は歳。"},    // 살 is also 살다 + ㄹ, but has a final consonant
  };
  ExpectTranslations(cases);
}

TEST_F(SentenceTest, BadInputGivesAResult) {
  std::string longWord;
  for (int i = 0; i < 300; ++i) longWord += i % 3 == 0 ? "학" : i % 3 == 1 ? "교" : "생";
  EXPECT_NE(Translate(longWord), "<null>");
  EXPECT_NE(Translate("ㄱㄴㄷㅏㅓ ㅎㅎㅎ"), "<null>");
  EXPECT_NE(Translate("學校에 갔다 韓國語"), "<null>");
  // A lone lead byte at the end, and one inside a word.
  EXPECT_NE(TranslateBytes(plat::Utf8ToKs("학교") + "\xB0"), "<null>");
  EXPECT_NE(TranslateBytes(plat::Utf8ToKs("학") + "\xB0" + plat::Utf8ToKs("교에")), "<null>");
  // Still translating afterwards.
  EXPECT_EQ(Translate("학교예요."), "学校です。");
}

}  // namespace
