#include "raster/features/street_footprint.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pondra {
namespace {

constexpr int32_t c_size = 24;

/// The runs found cell by cell, as the footprint's index must give them.
std::vector<CellRange> RunsCellByCell(const StreetFootprint& footprint, LineKind kind, int32_t line, CellRange cells) {
  std::vector<CellRange> runs;
  ForEachRunWhere(
      cells.ClippedTo(footprint.MarkedRange(kind, line)),
      [&](int32_t cell) { return footprint.IsMarked(kind, line, cell); }, [&](CellRange run) { runs.push_back(run); });
  return runs;
}

std::vector<CellRange> IndexedRuns(const StreetFootprint& footprint, LineKind kind, int32_t line, CellRange cells) {
  std::vector<CellRange> runs;
  footprint.ForEachMarkedRun(kind, line, cells, [&](CellRange run) { runs.push_back(run); });
  return runs;
}

void ExpectRunsOfEveryLine(const StreetFootprint& footprint, std::mt19937& random) {
  std::uniform_int_distribution<int32_t> cell(0, c_size + 1);
  for (const LineKind kind : {LineKind::Column, LineKind::Row}) {
    for (int32_t line = 1; line <= c_size; ++line) {
      const int32_t a = cell(random);
      const int32_t b = cell(random);
      for (const CellRange cells : {CellRange{1, c_size}, CellRange{std::min(a, b), std::max(a, b)}}) {
        EXPECT_EQ(IndexedRuns(footprint, kind, line, cells), RunsCellByCell(footprint, kind, line, cells))
            << (kind == LineKind::Column ? "column " : "row ") << line << ", cells " << cells.first << " to "
            << cells.last;
      }
    }
  }
}

// Runs with gaps in one line, asked for before and after further marks and after a clear.
TEST(StreetFootprint, GivesTheMarkedRunsOfALineAsItsCellsDo) {
  RasterGrid raster;
  raster.Allocate(c_size, c_size);
  StreetFootprint footprint;
  std::mt19937 random(5);
  std::uniform_int_distribution<int32_t> corner(1, c_size);
  const auto markSome = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int32_t column = corner(random);
      const int32_t row = corner(random);
      footprint.Mark(raster, {column, row, std::min(column + corner(random) / 6, c_size),
                              std::min(row + corner(random) / 4, c_size)});
    }
  };

  markSome(12);
  ExpectRunsOfEveryLine(footprint, random);
  markSome(12);
  ExpectRunsOfEveryLine(footprint, random);
  footprint.Clear();
  EXPECT_TRUE(IndexedRuns(footprint, LineKind::Column, 3, {1, c_size}).empty());
  markSome(3);
  ExpectRunsOfEveryLine(footprint, random);
}

}  // namespace
}  // namespace pondra
