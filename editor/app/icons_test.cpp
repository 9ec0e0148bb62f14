// The editor's icons: every picture is drawn, at both sizes, and no two look alike.
#include "editor/app/icons.h"

#include <gtest/gtest.h>

namespace tav::app {
namespace {

TEST(Icons, EachIconIsDrawnAtBothSizesAndNoTwoAreAlike) {
  EXPECT_EQ(DrawIcon(Icon::kNone, 16).OpaqueCount(), 0);
  std::vector<Raster> small;
  for (int i = static_cast<int>(Icon::kSeparator); i < static_cast<int>(Icon::kCount); ++i) {
    const Icon icon = static_cast<Icon>(i);
    const Raster s = DrawIcon(icon, 16), l = DrawIcon(icon, 24);
    ASSERT_EQ(s.width, 16);
    ASSERT_EQ(l.height, 24);
    // Drawn, and not a filled square: some of the picture is left transparent or light.
    EXPECT_GT(s.OpaqueCount(), 10) << i;
    EXPECT_LT(s.OpaqueCount(), 16 * 16) << i;
    // The large picture is the small one to scale: about 2.25 times its pixels.
    const double ratio = static_cast<double>(l.OpaqueCount()) / s.OpaqueCount();
    EXPECT_GT(ratio, 1.6) << i;
    EXPECT_LT(ratio, 3.0) << i;
    for (std::size_t j = 0; j < small.size(); ++j)
      EXPECT_NE(small[j].pixels, s.pixels) << i << " looks like " << j + 1;
    small.push_back(s);
  }
}

}  // namespace
}  // namespace tav::app
