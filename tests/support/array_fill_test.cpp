/*
 * Checks which cells a rectangle fill and a run fill write in a small grid.
 */
#include "support/array_fill.h"

#include <gmock/gmock.h>

namespace pondra {
namespace {

TEST(ArrayFill, SetsRectanglesAndRunsAndIgnoresEmptyOnes) {
  BoundedArray<int32_t, 2> grid(3, 3);
  FillArrayRect(grid, {2, 3}, {2, 3}, 7);
  // Two cells from (3, 1): the run goes on into (1, 2), the next in storage.
  FillArrayRun(grid, 3, 1, 2, 5);
  FillArrayRect(grid, {4, 3}, {1, 3}, 9);
  FillArrayRect(grid, {1, 3}, {3, 2}, 9);
  FillArrayRun(grid, 1, 1, -1, 9);
  EXPECT_THAT(std::vector(grid.cells().begin(), grid.cells().end()), testing::ElementsAre(0, 0, 5, 5, 7, 7, 0, 7, 7));
}

}  // namespace
}  // namespace pondra
