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

/// The lowest to the highest cell of a line over all the marked rectangles, worked out rectangle by rectangle.
CellRange HullOfLine(const std::vector<CellRect>& marked, LineKind kind, int32_t line) {
  CellRange hull;
  for (const CellRect& rect : marked) {
    const CellRange lines = kind == LineKind::Column ? rect.Columns() : rect.Rows();
    const CellRange cells = kind == LineKind::Column ? rect.Rows() : rect.Columns();
    if (!lines.Contains(line)) continue;
    hull = hull.Empty() ? cells : CellRange{std::min(hull.first, cells.first), std::max(hull.last, cells.last)};
  }
  return hull;
}

// Long runs across many lines of the other table, as a wide street's discs and bands are, with lines asked for between
// the marks, after a clear and for lines that no run reaches.
TEST(StreetFootprint, GivesEachLineTheRangeThatItsMarksSpan) {
  constexpr int32_t c_wide = 60;
  RasterGrid raster;
  raster.Allocate(c_wide, c_wide);
  StreetFootprint footprint;
  std::vector<CellRect> marked;
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> cell(1, c_wide);
  const auto markRuns = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int32_t line = cell(random);
      const int32_t a = cell(random);
      const int32_t b = cell(random);
      const CellRect rect = i % 2 == 0 ? CellRect{line, std::min(a, b), line, std::max(a, b)}
                                       : CellRect{std::min(a, b), line, std::max(a, b), line};
      footprint.Mark(raster, rect);
      marked.push_back(rect);
    }
  };
  const auto expectRanges = [&] {
    for (const LineKind kind : {LineKind::Column, LineKind::Row}) {
      for (int32_t line = 0; line <= c_wide + 1; ++line) {
        EXPECT_EQ(footprint.MarkedRange(kind, line), HullOfLine(marked, kind, line))
            << (kind == LineKind::Column ? "column " : "row ") << line << " after " << marked.size() << " marks";
      }
    }
  };

  markRuns(1);
  expectRanges();
  markRuns(40);
  expectRanges();
  markRuns(3);
  expectRanges();
  footprint.Clear();
  marked.clear();
  expectRanges();
  markRuns(25);
  expectRanges();
  footprint.Mark(raster, {5, 7, 9, 8});
  marked.push_back({5, 7, 9, 8});
  EXPECT_EQ(footprint.MarkedRange(LineKind::Row, 7), HullOfLine(marked, LineKind::Row, 7));
  expectRanges();
}

}  // namespace
}  // namespace pondra
