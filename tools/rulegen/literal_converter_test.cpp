#include "tools/rulegen/literal_converter.h"

#include <gtest/gtest.h>

namespace rulegen {
namespace {

TEST(ConvertLiteral, ByField) {
  const struct {
    char field;
    const char* utf8;
    bool ok;
    const char* bytes;
  } cases[] = {
      {'S', "R대", true, "R\xB4\xEB"},
      {'S', "FIFA", true, "FIFA"},
      {'S', "", true, ""},
      {'S', "똠", false, nullptr},        // a syllable of code page 949 outside KS X 1001
      {'S', "\xF0\x9F\x98\x80", false, nullptr},  // no Korean code at all
      {'D', "hから", true, "h\x82\xA9\x82\xE7"},
      {'D', "髙", true, "\xFB\xFC"},     // code page 932 only
      {'D', "한", false, nullptr},
      {'P', "KA**", true, "KA**"},
      {'M', "ＱＣＴ", false, nullptr},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(ConvertLiteral(c.field, c.utf8, out), c.ok) << c.field << " " << c.utf8;
    if (c.ok) {
      EXPECT_EQ(out, c.bytes) << c.utf8;
    }
  }
}

}  // namespace
}  // namespace rulegen
