#include "raster/cell_weights.h"

#include <gtest/gtest.h>

namespace pondra {
namespace {

TEST(CellWeights, AreScaledDownWithTheirMagnitudeRoundedUp) {
  RasterGrid raster;
  raster.SetLevelShift(3);
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {-1, -1}, {-9, -2}};
  for (const auto& [weight, units] : cases) EXPECT_EQ(EncodeRasterWeight(raster, weight), units) << weight;
}

TEST(CellWeights, WrapRoundSoThatAnEraseIsAlwaysUndone) {
  RasterGrid raster;
  raster.Allocate(4, 3);
  const RasterGrid empty = raster;
  RasterAddRect(raster, -3, {2, 2, 3, 3});
  RasterAddRect(raster, 7, {9, 2, 8, 3});
  EXPECT_EQ(raster.Cell(3, 3), 65533);
  EXPECT_EQ(MaxRasterRect(raster, {1, 1, 4, 2}), 65533);
  EXPECT_EQ(MaxRasterRect(raster, {1, 1, 4, 1}), 0);
  RasterAddRect(raster, 3, {2, 2, 3, 3});
  EXPECT_EQ(raster, empty);
}

TEST(LevelShift, IsTheSmallestAtWhichTheWeightFits) {
  const std::pair<int64_t, int32_t> cases[] = {{-5, 0}, {65534, 0}, {65535, 1}, {2 * 65534, 1}, {2 * 65534 + 1, 2}};
  for (const auto& [weight, shift] : cases) {
    RasterGrid raster;
    SetRasterLevelShift(raster, weight);
    EXPECT_EQ(raster.LevelShift(), shift) << weight;
  }
}

}  // namespace
}  // namespace pondra
