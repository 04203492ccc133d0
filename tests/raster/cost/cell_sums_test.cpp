#include "raster/cost/cell_sums.h"

#include <gtest/gtest.h>

#include "raster/cell_weights.h"

namespace pondra {
namespace {

// A raster far wider than high, as a map of odd shape gives, read the way the rectangle of a label larger than the
// map is read: whole columns end to end, or part of each column.
TEST(RectSums, AgreeWithTheCellByCellSumAndStopOnlyOnceTheySaturate) {
  RasterGrid raster;
  raster.Allocate(70'000, 2);
  RasterAddRect(raster, 3, {1, 1, 70'000, 2});
  RasterAddRect(raster, 65'000, {5, 2, 6, 2});
  const CellRect cases[] = {{1, 1, 70'000, 2}, {2, 2, 69'999, 2}, {4, 1, 7, 2}, {8, 1, 7, 2}, {70'000, 1, 70'000, 2}};
  for (const CellRect& cells : cases) {
    EXPECT_EQ(Raster_SumRectUpTo(raster, cells, INT64_MAX), Raster_SumRect(raster, cells)) << cells.firstColumn;
    EXPECT_EQ(RasterRectSum(raster, cells), SaturateScore(Raster_SumRect(raster, cells))) << cells.firstColumn;
  }

  raster.SetLevelShift(14);  // each unit now weighs 16384, and the whole raster far more than a score holds
  EXPECT_EQ(RasterRectSum(raster, {1, 1, 70'000, 2}), c_maxScore);
  const int64_t early = Raster_SumRectUpTo(raster, {1, 1, 70'000, 2}, 1000);
  EXPECT_GE(early, 1000);
  EXPECT_LT(early, Raster_SumRect(raster, {1, 1, 70'000, 2})) << "read the whole raster after the sum was known";
}

}  // namespace
}  // namespace pondra
