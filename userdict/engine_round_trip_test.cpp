// What the program saves is what the engines read: a word added and saved here is used by
// each engine's next translation once it reloads its user dictionary (the reload the editor
// makes on the program's notice), through the built libraries on a copy of the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engines/j2k/include/j2k_api.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"
#include "userdict/record_list.h"
#include "userdict/services.h"

namespace soraby {
namespace {

namespace fs = std::filesystem;

// Gives each test its own fresh copy of the data folder, so the words one test saves reach neither
// the installed dictionaries nor the other test.
class EngineRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the name, so whatever is left there is removed first.
    folder_ = fs::temp_directory_path() / ("soraby_engines_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The walk does not descend, and copy_file throws on a directory, so the data folder must hold
    // plain files only.
    for (const auto& f : fs::directory_iterator(TAV_DATA_DIR)) {
      fs::copy_file(f.path(), folder_ / f.path().filename());
    }
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of the teardown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // The closing slash matters: file names are appended to this text directly.
  std::string Folder() const { return folder_.string() + "/"; }

  fs::path folder_;
};

TEST_F(EngineRoundTripTest, AKoreanWordSavedHereIsTranslatedByOstrelAfterItsReload) {
  plat::SharedLibrary lib;
  ASSERT_TRUE(lib.Load(TAV_BIN_DIR, "libostrel.so")) << lib.error();
  K2J_InitializeEx_t initialize = nullptr;
  K2J_Terminate_t terminate = nullptr;
  K2J_TranslateMMNT_t translate = nullptr;
  K2J_FreeMem_t freeMem = nullptr;
  K2J_ReloadUserDict_t reload = nullptr;
  // Stops the test here when an entry point is missing, before a null pointer could be called.
  ASSERT_TRUE(lib.Bind("K2J_InitializeEx", initialize) && lib.Bind("K2J_Terminate", terminate) &&
              lib.Bind("K2J_TranslateMMNT", translate) && lib.Bind("K2J_FreeMem", freeMem) &&
              lib.Bind("K2J_ReloadUserDict", reload));
  ASSERT_NE(initialize(Folder().c_str()), 0);
  // The reply is copied into a string before the engine's buffer goes back through its own
  // K2J_FreeMem. A null reply becomes "<null>", which the last check then shows.
  auto run = [&](const char* korean) {
    char* out = translate(0, plat::Utf8ToKs(korean).c_str(), 0, 0);
    std::string text = out ? plat::SjisToUtf8(out) : "<null>";
    if (out) freeMem(out);
    return text;
  };
  // The baseline: were the translation already known, finding it after the reload would prove
  // nothing.
  const std::string before = run("뽀롱뽀롱");
  EXPECT_EQ(before.find("ポロロン"), std::string::npos) << before;

  CUserRecordList list(kTabKJ);
  // Both kLoaded and kCreated will do; after kUnreadable, SaveRecords would answer kNotLoaded.
  ASSERT_NE(list.LoadRecords(Folder() + "userdict.kj").status, LoadStatus::kUnreadable);
  const int row = list.InsertNewRecord(plat::Utf8ToKs("뽀롱뽀롱"));
  list.SetTranslation(row, plat::Utf8ToSjis("ポロロン"));
  list.SetAttributes(row, "VAmVHnVPlVBlVNnQCTUMeUQfVPtVFd");  // ten codes, the most
  // The save must come before the reload. Plain kSaved also shows that the file still held what
  // LoadRecords had read.
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  reload();
  const std::string after = run("뽀롱뽀롱");
  // EXPECT rather than ASSERT, so that terminate still runs when the word is not found.
  EXPECT_NE(after.find("ポロロン"), std::string::npos) << after;
  terminate();
}

TEST_F(EngineRoundTripTest, AJapaneseWordSavedHereIsTranslatedByPyrandAfterItsReload) {
  plat::SharedLibrary lib;
  ASSERT_TRUE(lib.Load(TAV_BIN_DIR, "libpyrand.so")) << lib.error();
  J2K_InitializeEx_t initialize = nullptr;
  J2K_Terminate_t terminate = nullptr;
  J2K_TranslateMMNT_t translate = nullptr;
  J2K_FreeMem_t freeMem = nullptr;
  J2K_ReloadUserDict_t reload = nullptr;
  ASSERT_TRUE(lib.Bind("J2K_InitializeEx", initialize) && lib.Bind("J2K_Terminate", terminate) &&
              lib.Bind("J2K_TranslateMMNT", translate) && lib.Bind("J2K_FreeMem", freeMem) &&
              lib.Bind("J2K_ReloadUserDict", reload));
  ASSERT_NE(initialize(Folder().c_str()), 0);
  auto run = [&](const char* japanese) {
    // The code pages swap with the direction: Shift-JIS goes in and Korean comes out.
    char* out = translate(0, plat::Utf8ToSjis(japanese).c_str(), 0, 0);
    std::string text = out ? plat::KsToUtf8(out) : "<null>";
    if (out) freeMem(out);
    return text;
  };
  const std::string before = run("ポロロン");
  EXPECT_EQ(before.find("뽀로롱"), std::string::npos) << before;

  CUserRecordList list(kTabJK);
  ASSERT_NE(list.LoadRecords(Folder() + "userdict.jk").status, LoadStatus::kUnreadable);
  // The new row has no file record, so the save builds its bytes with EncodeRecord.
  const int row = list.InsertNewRecord(plat::Utf8ToSjis("ポロロン"));
  list.SetTranslation(row, plat::Utf8ToKs("뽀로롱"));
  // Seven codes fill the attribute field: the engine still takes the record.
  list.SetAttributes(row, "VAmVHnVPlVBlVNnQCTUMe");
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  reload();
  const std::string after = run("ポロロン");
  EXPECT_NE(after.find("뽀로롱"), std::string::npos) << after;
  terminate();
}

}  // namespace
}  // namespace soraby
