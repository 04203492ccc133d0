#include "raster/column_run_sums.h"

#include <gtest/gtest.h>

#include <random>

#include "raster/cell_weights.h"
#include "raster/cost/cell_sums.h"

namespace pondra {
namespace {

// A 4 x 3 raster: 1 in every cell, 10 more in column 2 rows 2-3, and 65535 (so 16-bit sums would wrap) in cell (4, 1).
RasterGrid SmallRaster() {
  RasterGrid raster;
  raster.Allocate(4, 3);
  RasterAddRect(raster, 1, {1, 1, 4, 3});
  RasterAddRect(raster, 10, {2, 2, 2, 3});
  RasterAddCell(raster, 65'534, 4, 1);
  return raster;
}

struct RectCase {
  CellRect cells;
  int64_t sum;
};

// Sums worked out by hand from the fixture.
constexpr RectCase c_cases[] = {
    {{1, 1, 4, 3}, 12 + 20 + 65'534},  // all of it
    {{2, 2, 2, 3}, 22},                // the block of 11s
    {{1, 2, 3, 3}, 6 + 20},            // touches the last row, not the first column's neighbours
    {{4, 1, 4, 1}, 65'535},            // one cell
    {{3, 1, 4, 2}, 4 + 65'534},        // the last column
    {{3, 1, 2, 3}, 0},                 // empty
};

void ExpectCases(ColumnRunSums& table, const RasterGrid& raster, int64_t added = 0) {
  for (const RectCase& rect : c_cases) {
    const bool holdsCell = !rect.cells.Empty() && rect.cells.firstColumn <= 2 && rect.cells.lastColumn >= 2 &&
                           rect.cells.firstRow <= 3 && rect.cells.lastRow >= 3;
    EXPECT_EQ(table.SumUpTo(raster, rect.cells, INT64_MAX), rect.sum + (holdsCell ? added : 0))
        << rect.cells.firstColumn << "," << rect.cells.firstRow << " " << rect.cells.lastColumn << ","
        << rect.cells.lastRow;
  }
}

// The first round makes the sums, the second reads them; a write makes its column stale, and the sums follow it.
TEST(ColumnRunSums, GiveTheExactSumsWhetherAColumnIsStaleOrNot) {
  RasterGrid raster = SmallRaster();
  ColumnRunSums table;
  ExpectCases(table, raster);
  ExpectCases(table, raster);

  RasterAddCell(raster, 100, 2, 3);
  ExpectCases(table, raster, 100);
  ExpectCases(table, raster, 100);

  RasterAddCell(raster, -100, 2, 3);
  raster.Cell(1, 1) = 1;  // a write through the cell itself, which leaves the value as it was
  ExpectCases(table, raster);

  raster.Free();
  raster.Allocate(4, 3);
  EXPECT_EQ(table.SumUpTo(raster, {1, 1, 4, 3}, INT64_MAX), 0) << "a raster laid anew kept the old sums";
}

// In a column 16 rows high a run of one row is read cell by cell while the column is stale, and a run of half the
// column makes its sums anew; both must see a write made after the sums were made.
TEST(ColumnRunSums, ReadAShortRunOfAStaleColumnCellByCell) {
  RasterGrid raster;
  raster.Allocate(2, 16);
  RasterAddRect(raster, 2, {1, 1, 2, 16});
  ColumnRunSums sums;
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 2, 8}, INT64_MAX), 32);
  RasterAddCell(raster, 5, 2, 4);
  EXPECT_EQ(sums.SumUpTo(raster, {2, 4, 2, 4}, INT64_MAX), 7);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 3, 2, 4}, INT64_MAX), 8 + 5);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 2, 16}, INT64_MAX), 64 + 5);
  EXPECT_EQ(sums.SumUpTo(raster, {2, 4, 2, 4}, INT64_MAX), 7);
}

// Short runs of an unchanged column are read cell by cell until they have cost as much as its sums, which are made
// then; a write between the reads, before and after that, must show in every sum. A column of 16 cells of 2 whose row
// r then holds r more.
TEST(ColumnRunSums, SeeEveryWriteWhileShortRunsAreRead) {
  RasterGrid raster;
  raster.Allocate(1, 16);
  RasterAddRect(raster, 2, {1, 1, 1, 16});
  ColumnRunSums sums;
  for (int32_t round = 1; round <= 3; ++round) {
    for (int32_t row = 1; row <= 16; ++row) {
      for (int32_t read = 0; read < 2; ++read) {
        const int64_t added = round == 3 ? row : 0;
        EXPECT_EQ(sums.SumUpTo(raster, {1, row, 1, row}, INT64_MAX), 2 + added) << round << " " << row;
      }
      // In the second round each cell takes its number as soon as it has been read.
      if (round == 2) RasterAddCell(raster, row, 1, row);
    }
  }
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 1, 16}, INT64_MAX), 32 + 136);
}

// Adds `weight` to a rectangle as the label raster does, telling both sums which rows of each column it wrote.
void AddNoted(RasterGrid& raster, ColumnRunSums& sums, ColumnRunSums& counts, int32_t weight, const CellRect& cells) {
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    const uint64_t stampBefore = raster.ColumnStamp(column);
    RasterAddRect(raster, weight, CellRect::Of({column, column}, cells.Rows()));
    sums.NoteRowsWritten(raster, column, cells.Rows(), stampBefore);
    counts.NoteRowsWritten(raster, column, cells.Rows(), stampBefore);
  }
}

// A column of ten 1s: each noted write has its rows summed anew, and those above it take the change, whether the write
// lies below, across or above where the rows that took the last change begin.
TEST(ColumnRunSums, FollowNotedWritesBelowAcrossAndAboveTheLastChange) {
  RasterGrid raster;
  raster.Allocate(1, 10);
  RasterAddRect(raster, 1, {1, 1, 1, 10});
  ColumnRunSums sums;
  ColumnRunSums counts(CellMeasure::NonZero);
  const auto expect = [&](int32_t first, int32_t last, int64_t sum, int64_t count) {
    EXPECT_EQ(sums.SumUpTo(raster, {1, first, 1, last}, INT64_MAX), sum) << first << "-" << last;
    EXPECT_EQ(counts.SumUpTo(raster, {1, first, 1, last}, INT64_MAX), count) << first << "-" << last;
  };
  expect(1, 10, 10, 10);

  AddNoted(raster, sums, counts, 2, {1, 3, 1, 4});  // 1 1 3 3 1 1 1 1 1 1
  expect(1, 2, 2, 2);
  expect(1, 10, 14, 10);
  expect(5, 10, 6, 6);

  AddNoted(raster, sums, counts, -1, {1, 7, 1, 8});  // 1 1 3 3 1 1 0 0 1 1
  expect(1, 10, 12, 8);
  expect(6, 7, 1, 1);
  expect(9, 10, 2, 2);

  AddNoted(raster, sums, counts, 5, {1, 1, 1, 1});  // 6 1 3 3 1 1 0 0 1 1
  expect(1, 1, 6, 1);
  expect(9, 10, 2, 2);
  expect(1, 10, 17, 8);

  AddNoted(raster, sums, counts, 65'535, {1, 9, 1, 10});  // 6 1 3 3 1 1 0 0 0 0, the last two wrapped round
  expect(1, 10, 15, 6);
  expect(2, 9, 9, 5);
}

// Noted and unnoted writes of any size, wrapping round included, then reads of any rectangle, against the plain sums.
TEST(ColumnRunSums, GiveThePlainSumsWhateverIsWrittenAndNoted) {
  RasterGrid raster;
  raster.Allocate(6, 40);
  ColumnRunSums sums;
  ColumnRunSums counts(CellMeasure::NonZero);
  std::mt19937 random(7);
  const auto between = [&](int32_t low, int32_t high) { return std::uniform_int_distribution(low, high)(random); };
  const auto anyRect = [&] {
    const int32_t firstColumn = between(1, 6);
    const int32_t firstRow = between(1, 40);
    return CellRect{firstColumn, firstRow, between(firstColumn, 6), between(firstRow, 40)};
  };
  for (int round = 0; round < 2000; ++round) {
    const int32_t weight = between(0, 3) == 0 ? between(-65'535, 65'535) : between(-3, 3);
    const CellRect written = anyRect();
    if (between(0, 9) == 0) {
      RasterAddRect(raster, weight, written);
    } else {
      AddNoted(raster, sums, counts, weight, written);
    }
    for (int read = 0; read < 3; ++read) {
      const CellRect cells = anyRect();
      ASSERT_EQ(sums.SumUpTo(raster, cells, INT64_MAX), Raster_SumRect(raster, cells)) << round;
      ASSERT_EQ(counts.SumUpTo(raster, cells, INT64_MAX),
                SumOverCells(raster, cells, [](uint16_t value) { return value != 0; }))
          << round;
    }
  }
}

// A column of 70000 cells of 65535 sums to more than 32 bits hold, in full and read from above a row.
TEST(ColumnRunSums, SumAColumnTooTallForThirtyTwoBits) {
  RasterGrid raster;
  raster.Allocate(1, 70'000);
  RasterAddRect(raster, 65'535, {1, 1, 1, 70'000});
  ColumnRunSums sums;
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 1, 70'000}, INT64_MAX), int64_t{65'535} * 70'000);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 2, 1, 70'000}, INT64_MAX), int64_t{65'535} * 69'999);
}

// Counting the cells that are not 0 of a 3 x 4 raster with 7 in (1, 1), 65535 in (2, 2) and (2, 3), and 1 in (3, 4):
// a value of any size counts once, and a write that brings a cell back to 0 takes it out.
TEST(ColumnRunSums, CountTheCellsThatAreNotZero) {
  RasterGrid raster;
  raster.Allocate(3, 4);
  RasterAddCell(raster, 7, 1, 1);
  RasterAddRect(raster, 65'535, {2, 2, 2, 3});
  RasterAddCell(raster, 1, 3, 4);
  ColumnRunSums counts(CellMeasure::NonZero);
  EXPECT_EQ(counts.SumUpTo(raster, {1, 1, 3, 4}, INT64_MAX), 4);
  EXPECT_EQ(counts.SumUpTo(raster, {2, 1, 3, 3}, INT64_MAX), 2);
  EXPECT_EQ(counts.SumUpTo(raster, {1, 2, 1, 4}, INT64_MAX), 0);

  RasterAddCell(raster, -65'535, 2, 2);
  EXPECT_EQ(counts.SumUpTo(raster, {2, 2, 2, 2}, INT64_MAX), 0);
  EXPECT_EQ(counts.SumUpTo(raster, {1, 1, 3, 4}, INT64_MAX), 3);
}

}  // namespace
}  // namespace pondra
