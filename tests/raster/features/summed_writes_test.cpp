#include "raster/features/summed_writes.h"

#include <gtest/gtest.h>

#include <random>

#include "raster/cell_weights.h"

namespace pondra {
namespace {

CellRange RandomRange(std::mt19937& random, int32_t size) {
  std::uniform_int_distribution<int32_t> cell(1, size);
  const int32_t a = cell(random);
  const int32_t b = cell(random);
  return {std::min(a, b), std::max(a, b)};
}

/// Overlapping rectangles of either sign, some of them reaching the last row, added up against the same written cell
/// by cell; several rounds through one sum, and a raster of another size.
TEST(SummedWrites, LeaveTheRasterAsTheWritesOneByOne) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int32_t> value(-70000, 70000);
  SummedWrites summed;
  for (const auto& [columns, rows] : {std::pair{9, 40}, std::pair{9, 40}, std::pair{4, 60}}) {
    RasterGrid plain;
    plain.Allocate(columns, rows);
    RasterGrid fast = plain;
    for (int round = 0; round < 4; ++round) {
      for (int write = 0; write < 6; ++write) {
        const CellRect cells = CellRect::Of(RandomRange(random, columns), RandomRange(random, rows));
        const int32_t weight = value(random);
        AddRasterRect(plain, cells, weight);
        summed.Add(fast, cells, weight);
      }
      summed.Add(fast, CellRect::Of({2, 2}, {rows, rows}), 65535);
      AddRasterRect(plain, CellRect::Of({2, 2}, {rows, rows}), 65535);
      summed.WriteInto(fast);
      ASSERT_EQ(fast, plain) << columns << " by " << rows << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace pondra
