// Binding the engines against stand-in libraries: the messages of a missing library, a missing
// entry and a refused initialisation, the order of the two bindings, the counted release, and
// the wrappers' fallbacks.
#include "editor/app/engine_binding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace tav::app {
namespace {

namespace fs = std::filesystem;

// A program folder holding the chosen variants of the two stand-in libraries.
class ProgramFolder {
 public:
  // A null variant leaves that library out of the folder, which is how a missing file is produced.
  // The "dat" folder is always made.
  ProgramFolder(const char* j2k, const char* k2j) {
    // The process id keeps parallel test runs apart, and the counter keeps folders within one run
    // apart.
    path_ = fs::temp_directory_path() /
            ("tavbind" + std::to_string(::getpid()) + "_" + std::to_string(++counter_));
    fs::create_directories(path_ / "dat");
    if (j2k) fs::copy_file(fs::path(TAV_STUB_ENGINES) / j2k / kJ2KLibrary, path_ / kJ2KLibrary);
    if (k2j) fs::copy_file(fs::path(TAV_STUB_ENGINES) / k2j / kK2JLibrary, path_ / kK2JLibrary);
  }
  ~ProgramFolder() { fs::remove_all(path_); }
  std::string Path() const { return path_.string() + "/"; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// The test libraries append their calls to a log file named by an environment variable, and the
// message-box hook records each box as "caption|text". A test can thus check both what the engines
// were asked and what the user would see.
class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = fs::temp_directory_path() / ("tavbindlog" + std::to_string(::getpid()));
    // A log left by an earlier test of this process has the same name and would mix into the
    // comparisons.
    fs::remove(log_);
    ::setenv("TAV_STUB_LOG", log_.c_str(), 1);
    ::unsetenv("TAV_STUB_FAIL_INIT");
    // The hook captures this fixture, so TearDown must put the previous one back before the
    // fixture is destroyed.
    previous_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.caption + "|" + r.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    plat::SetMessageBoxHook(previous_);
    ::unsetenv("TAV_STUB_LOG");
    ::unsetenv("TAV_STUB_FAIL_INIT");
    fs::remove(log_);
  }
  // A log that was never written reads as an empty string, so a test need not check that the file
  // exists.
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> boxes_;
  fs::path log_;
  plat::MessageBoxHook previous_;
};

constexpr const char* kFailure = "エンジン初期化|エンジン初期化に失敗しました。";

TEST_F(BindingTest, EachFailedStartShowsItsMessagesAndLeavesNothingBound) {
  struct Case {
    const char* name;
    const char* j2k;  // variant folder, or null for no library
    const char* k2j;
    const char* failInit;
    // Compared in full and in order: the engine's own message, if it has one, comes before the
    // general failure box.
    std::vector<std::string> boxes;
    bool k2jTried;
  };
  const Case cases[] = {
      {"no Japanese-to-Korean library", nullptr, "full", nullptr,
       {"Error|Not found \"Pyrand.Dll\" ", kFailure}, false},
      {"no Korean-to-Japanese library", "full", nullptr, nullptr,
       {"Error|Not found \"Ostrel.Dll\" ", kFailure}, false},
      {"Japanese-to-Korean entry missing", "missing", "full", nullptr, {kFailure}, false},
      {"Korean-to-Japanese entry missing", "full", "missing", nullptr,
       {"Error| Initialize Error Ostrel.", kFailure}, false},
      {"Japanese-to-Korean refuses", "full", "full", "J2K",
       {"Error| Initialize Error Pyrand.", kFailure}, false},
      {"Korean-to-Japanese refuses", "full", "full", "K2J",
       {"Error| Initialize Error Ostrel.", kFailure}, true},
  };
  // The cases share the process-wide bindings, so each must end with both counts at 0 or it would
  // change the next one's result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    fs::remove(log_);
    // The variable names the engine whose initialisation is to return 0. It is cleared otherwise,
    // since the previous case may have set it.
    if (c.failInit) ::setenv("TAV_STUB_FAIL_INIT", c.failInit, 1);
    else ::unsetenv("TAV_STUB_FAIL_INIT");
    ProgramFolder folder(c.j2k, c.k2j);
    EXPECT_FALSE(BindEngines(folder.Path()));
    EXPECT_EQ(boxes_, c.boxes);
    const std::string log = Log();
    // The call is logged even though it is refused, which shows that the second engine was
    // reached.
    if (c.k2jTried) { EXPECT_NE(log.find("K2J InitializeEx"), std::string::npos); }
    // Ostrel is tried only after Pyrand is bound.
    if (!c.k2jTried && c.j2k && std::strcmp(c.j2k, "full") != 0) {
      EXPECT_EQ(log.find("K2J"), std::string::npos);
    }
    // Must hold for every kind of failure: a missing library leaves a count to release, while a
    // missing entry or a refusal has already given its count back.
    UnbindEngines();
    EXPECT_FALSE(J2KEngine().Bound());
    EXPECT_FALSE(K2JEngine().Bound());
    EXPECT_EQ(J2KEngine().RefCount(), 0);
    EXPECT_EQ(K2JEngine().RefCount(), 0);
  }
}

TEST_F(BindingTest, BothBindInOrderAndTheLastReleaseTerminatesAndUnloads) {
  ProgramFolder folder("full", "full");
  ASSERT_TRUE(BindEngines(folder.Path()));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Log(), "J2K InitializeEx\nK2J InitializeEx\n");
  // A second binding of Pyrand while it is loaded is refused with its message.
  EXPECT_EQ(J2KEngine().Bind(folder.Path(), folder.Path() + "dat"), 0);
  EXPECT_EQ(boxes_, std::vector<std::string>{"|hPyrandDll==NULL"});
  // The refused call still counted: 1 from BindEngines and 1 from the second Bind.
  EXPECT_EQ(J2KEngine().RefCount(), 2);
  // From 2 to 1, so nothing is terminated yet. UnbindEngines below takes it to 0.
  J2KEngine().Unbind();
  EXPECT_TRUE(J2KEngine().Bound());
  UnbindEngines();
  EXPECT_FALSE(J2KEngine().Loaded());
  EXPECT_FALSE(K2JEngine().Loaded());
  // One Terminate per engine, although the first was released twice.
  EXPECT_EQ(Log(), "J2K InitializeEx\nK2J InitializeEx\nJ2K Terminate\nK2J Terminate\n");
}

TEST_F(BindingTest, WrappersGiveTheirFallbacksUnboundAndWhenTheEngineFails) {
  // A local binding has its own count and entries, so this test leaves the shared ones alone.
  EngineBinding engine(EngineKind::kKoreanToJapanese);
  // Not bound: nothing is called and nothing leaks.
  EXPECT_EQ(engine.TranslateMMNT(0, "x", 0, 0), nullptr);
  EXPECT_EQ(engine.GetWordDicType("u", "v"), -1);
  // strdup allocates with malloc, which matches the std::free used while no engine is bound.
  engine.FreeMem(strdup("a block the editor frees itself"));
  engine.ReloadUserDict();
  engine.SetPriorDict("GN");
  EXPECT_FALSE(engine.Translate(0, "x", 0).has_value());

  ProgramFolder folder("full", "full");
  ASSERT_EQ(engine.Bind(folder.Path(), folder.Path() + "dat"), 1);
  // The test library puts "J:" before its input. The two special texts below make it return null
  // and throw, and both must come out as no value.
  EXPECT_EQ(engine.Translate(0, "abc", 0), "J:abc");
  EXPECT_FALSE(engine.Translate(0, "NULL!", 0).has_value());
  EXPECT_FALSE(engine.Translate(0, "THROW!", 0).has_value());
  EXPECT_EQ(engine.GetWordDicType("u", "v"), 1);
  engine.SetPriorDict("GNCP");
  engine.ReloadUserDict();
  // The two lines must be adjacent and in call order, so this also shows that the codes arrived
  // unchanged.
  EXPECT_NE(Log().find("K2J GNCP\nK2J ReloadUserDict\n"), std::string::npos);

  // Both kinds are bound at the same time here, and the "K:" prefix below shows that each calls
  // its own library.
  EngineBinding j2k(EngineKind::kJapaneseToKorean);
  ASSERT_EQ(j2k.Bind(folder.Path(), folder.Path() + "dat"), 1);
  EXPECT_EQ(j2k.GetWordDicType(nullptr, "v"), -1);
  EXPECT_EQ(j2k.Translate(0, "abc", 0), "K:abc");
  j2k.Unbind();
  engine.Unbind();
}

TEST_F(BindingTest, LibrariesAreLookedForInTheProgramFolderOnly) {
  // The libraries lie in the data folder, where they are not looked for.
  ProgramFolder folder(nullptr, nullptr);
  // The library is present and loadable, only one level too deep, so the failure can come only
  // from where Bind looks.
  fs::copy_file(fs::path(TAV_STUB_ENGINES) / "full" / kJ2KLibrary,
                fs::path(folder.Path()) / "dat" / kJ2KLibrary);
  EngineBinding engine(EngineKind::kJapaneseToKorean);
  EXPECT_EQ(engine.Bind(folder.Path(), folder.Path() + "dat"), 0);
  EXPECT_FALSE(engine.Loaded());
  // The failed load kept its count, and this releases it.
  engine.Unbind();
}

}  // namespace
}  // namespace tav::app
