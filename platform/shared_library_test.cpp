/*
 * Loads a small plugin from the test folder through SharedLibrary and calls into it, then checks
 * that failed lookups and loads give null or false and name what was missing.
 */
#include "platform/shared_library.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(SharedLibrary, LoadsByNameWhateverItsCaseAndBindsAnEntry) {
  SharedLibrary lib;
  ASSERT_TRUE(lib.Load(TAV_TEST_PLUGIN_DIR, "LIBTESTPLUGIN.SO")) << lib.error();
  int (*add)(int, int) = nullptr;
  ASSERT_TRUE(lib.Bind("TestPlugin_Add", add)) << lib.error();
  EXPECT_EQ(add(2, 3), 5);
}

TEST(SharedLibrary, MissingEntriesAndLibrariesAreReported) {
  SharedLibrary lib;
  ASSERT_TRUE(lib.Load(TAV_TEST_PLUGIN_DIR, "libTestPlugin.so"));
  // The library stays loaded after a failed lookup, so the next one still searches it.
  EXPECT_EQ(lib.Entry("K2J_Nothing"), nullptr);
  EXPECT_NE(lib.error().find("K2J_Nothing"), std::string::npos);
  // Hidden symbols stay hidden.
  EXPECT_EQ(lib.Entry("TestPlugin_Hidden"), nullptr);

  SharedLibrary missing;
  EXPECT_FALSE(missing.Load(TAV_TEST_PLUGIN_DIR, "libNotThere.so"));
  EXPECT_NE(missing.error().find("libNotThere.so"), std::string::npos);
  // The failed load left no handle, so even a name the plugin does export gives null.
  EXPECT_EQ(missing.Entry("TestPlugin_Add"), nullptr);
}

}  // namespace
}  // namespace plat
