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

// A column taken in blocks of several cells and a remainder: every cell of the run wraps on its own, and the cells
// just above and below it are left alone.
TEST(CellWeights, AddToEachCellOfALongRunAndNoOther) {
  RasterGrid raster;
  raster.Allocate(2, 21);
  for (int32_t row = 1; row <= 21; ++row) raster.Cell(2, row) = static_cast<uint16_t>(65514 + row);
  AddRasterRect(raster, {2, 2, 2, 20}, 9);
  for (int32_t row = 1; row <= 21; ++row) {
    const int32_t before = 65514 + row;
    const int32_t expected = row == 1 || row == 21 ? before : (before + 9) % 65536;
    EXPECT_EQ(raster.Cell(2, row), expected) << row;
    EXPECT_EQ(raster.Cell(1, row), 0) << row;
  }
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
