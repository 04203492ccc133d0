/*
 * Pins down the storage order, resizing and growth of BoundedArray, and how PerItemVector fills
 * gaps. Most checks compare the cells in storage order, so a wrong stride or a stale value shows
 * up as a misplaced number.
 */
#include "support/bounded_array.h"

#include <gmock/gmock.h>

#include "support/per_item_vector.h"

namespace pondra {
namespace {

using namespace testing;

template <class T, size_t Rank>
std::vector<T> Cells(const BoundedArray<T, Rank>& array) {
  return {array.cells().begin(), array.cells().end()};
}

TEST(BoundedArray, StoresTheFirstIndexFastestFromItsOwnLowerBounds) {
  BoundedArray<int32_t, 3> array(ArrayRange{0, 1}, ArrayRange{-1, 1}, ArrayRange{5, 6});
  array.At(0, -1, 5) = 1;
  array.At(1, -1, 5) = 2;
  array.At(0, 0, 5) = 3;
  // Offset 1 + 2 * 2 + 6 * 1 = 11, the last of the 12 cells.
  array.At(1, 1, 6) = 4;
  EXPECT_THAT(Cells(array), ElementsAre(1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 4));
}

TEST(BoundedArray, ResizingKeepsTheCellsThatRemainAndClearsTheRest) {
  BoundedArray<int32_t, 2> grid(ArrayRange{0, 1}, ArrayRange{1, 4});
  SetArrayRowOf4(grid, 0, 1, 2, 3, 4);
  SetArrayRowOf4(grid, 1, 5, 6, 7, 8);
  grid.Resize(3, 2);
  EXPECT_THAT(Cells(grid), ElementsAre(1, 5, 0, 2, 6, 0));
  // The third column once held 3, but the resize to two columns dropped it, so it returns as 0.
  grid.Resize(1, 3);
  EXPECT_THAT(Cells(grid), ElementsAre(1, 2, 0));

  grid.Free();
  EXPECT_EQ(grid.count(), 0u);
  grid.Resize(2, 2);
  // The lower bounds 0 and 1 outlive Free, so this is still the first cell.
  grid.At(0, 1) = 9;
  EXPECT_THAT(Cells(grid), ElementsAre(9, 0, 0, 0));
}

TEST(BoundedArray, GrowsButNeverShrinks) {
  BoundedArray<double> list;
  list.Grow(2);
  list.Fill(7.0);
  list.Grow(3);
  list.Grow(1);
  EXPECT_THAT(Cells(list), ElementsAre(7.0, 7.0, 0.0));
}

TEST(BoundedArray, RefusesAShapeTooLargeToCountAndKeepsItsCells) {
  // 65536 to the fourth is 2^64, which wraps to 0 in a 64-bit count. The resize below has a count
  // that fits, but not once multiplied by the 8 bytes of a double.
  EXPECT_THROW((BoundedArray<uint8_t, 4>(65536, 65536, 65536, 65536)), std::bad_alloc);
  BoundedArray<double, 2> grid(1, 1);
  grid.At(1, 1) = 7.0;
  EXPECT_THROW(grid.Resize(INT32_MAX, INT32_MAX), std::bad_alloc);
  EXPECT_THAT(Cells(grid), ElementsAre(7.0));
}

TEST(PerItemVector, FillsSkippedItemsWithTheValueSetOrWithZero) {
  PerItemVector<int32_t> values(2, 1);
  // Items count from 1. Setting item 4 also gives the skipped item 3 the value 7, whereas
  // GrowTo(6) leaves the skipped item 5 at 0.
  values.Set(4, 7);
  values.Set(1, 3);
  values.GrowTo(6) = 9;
  EXPECT_THAT(std::vector(values.begin(), values.end()), ElementsAre(3, 1, 7, 7, 0, 9));
  EXPECT_EQ(values.GetOr(0, -1), -1);
  EXPECT_EQ(values.GetOr(6, -1), 9);
  EXPECT_EQ(values.GetOr(7, -1), -1);
}

}  // namespace
}  // namespace pondra
