/*
 * Checks the options against the registry itself and the build stamp against worked dates. The
 * options tests rely on the fixture for a fresh key and a dropped options object, plant raw values
 * first, and only then call GetPaletteOptions, whose first call does the loading. The stamp tests
 * need no fixture, as the encoders are pure functions.
 */
#include "palette/palette_options.h"

#include <gtest/gtest.h>

#include "palette/palette_test_support.h"

namespace gremmit {
namespace {

using testing::PaletteTest;

class PaletteOptionsTest : public PaletteTest {
 protected:
  // Goes to the hive directly instead of through the store, so a section or name mixed up in Load
  // cannot be hidden by the same mix-up here.
  void Set(const std::string& section, const std::string& name, plat::RegValue value) {
    plat::RegistryRoot(plat::RegRoot::kCurrentUser)->SetValue(RegistryKey() + "\\" + section, name, value);
  }
  std::optional<plat::RegValue> Get(const std::string& section, const std::string& name) {
    return plat::RegistryRoot(plat::RegRoot::kCurrentUser)->QueryValue(RegistryKey() + "\\" + section, name);
  }
};

TEST_F(PaletteOptionsTest, DefaultsWithoutAnyKey) {
  const PaletteOptions& options = GetPaletteOptions();
  EXPECT_FALSE(options.vertical);
  EXPECT_EQ(options.x, 0);
  EXPECT_EQ(options.y, 0);
  EXPECT_TRUE(options.keepPosition);
  EXPECT_TRUE(options.quitDictTool);
  EXPECT_EQ(options.activePage, -1);
}

TEST_F(PaletteOptionsTest, EachValueFromItsOwnSectionAndFlagsSavedAsOneOrZero) {
  Set("BROWSER", "BUTTONKEEP", plat::RegValue::Dword(5));
  Set("BROWSER", "VERT", plat::RegValue::Dword(1));  // not where VERT is read
  Set("BROWSER", "BTNX", plat::RegValue::Dword(static_cast<std::uint32_t>(-20)));
  Set("BROWSER", "BTNY", plat::RegValue::String("300"));  // another type: the default
  Set("DISPLAY", "ZELKEXET", plat::RegValue::Dword(0));
  // Must follow the Set calls: values planted after this first call would not be seen.
  PaletteOptions& options = GetPaletteOptions();
  EXPECT_TRUE(options.keepPosition);
  EXPECT_FALSE(options.vertical);
  EXPECT_EQ(options.x, -20);
  EXPECT_EQ(options.y, 0);
  EXPECT_FALSE(options.quitDictTool);

  options.vertical = true;
  options.Save();
  // The 5 planted above was loaded as true, so Save writes it back as 1.
  EXPECT_EQ(Get("BROWSER", "BUTTONKEEP"), plat::RegValue::Dword(1));
  EXPECT_EQ(Get("OPTION", "VERT"), plat::RegValue::Dword(1));
  EXPECT_EQ(Get("DISPLAY", "ZELKEXET"), plat::RegValue::Dword(0));
  EXPECT_EQ(Get("BROWSER", "BTNX"), plat::RegValue::Dword(static_cast<std::uint32_t>(-20)));
  // The string 300 was replaced by a DWORD holding the default that Load had fallen back to.
  EXPECT_EQ(Get("BROWSER", "BTNY"), plat::RegValue::Dword(0));
}

TEST(BuildStampTest, DatesToFourLetters) {
  const struct {
    std::string date;
    std::string stamp;
  } cases[] = {
      {"2004-01-09 16:00:00", "MGSN"},
      {"1990-01-01 00:00:00", "AAAA"},
      {"90-01-01 00:00:00", "AAAA"},  // a two-digit year is of the 1900s
      {"2021-01-01 00:00:00", "AAAA"},  // past the range: counted as 1990
      {"2030-05-05 05:00:00", "AFVV"},  // only the year falls back
      {"", "AAAA"},
      {"2020-12-31 23:59:59", EncodeBase23(((30L * 12 + 11) * 31 + 30) * 24 + 23, 4)},
      {"1990/13/32 24", "AAAA"},  // each part out of range becomes the first
      {"99999999999999999999-01-01", "AAAA"},  // digits beyond any date do not overflow
  };
  for (const auto& c : cases) EXPECT_EQ(BuildStamp(c.date), c.stamp) << c.date;
  EXPECT_EQ(EncodeBuildHours(2004, 1, 9, 16), "MGSN");
  EXPECT_EQ(EncodeBase23(125200, 4), "MGSN");
  // The highest hour count the encoder can reach: 22, 17, 4 and 8 are Z, U, E and J.
  EXPECT_EQ(EncodeBase23(276767, 4), "ZUEJ");
  EXPECT_EQ(Base23Letter(8), 'J');  // no I
}

}  // namespace
}  // namespace gremmit
