#include "raster/column_run_sums.h"

#include <gtest/gtest.h>

#include "raster/cell_weights.h"

namespace pondra {
namespace {

/// A raster of `columns` x `rows` cells, each holding `value`.
RasterGrid UniformRaster(int32_t columns, int32_t rows, int32_t value) {
  RasterGrid raster;
  raster.Allocate(columns, rows);
  RasterAddRect(raster, value, {1, 1, columns, rows});
  return raster;
}

// A 4 x 3 raster: 1 in every cell, 10 more in column 2 rows 2-3, and 65535 (so 16-bit sums would wrap) in cell (4, 1).
RasterGrid SmallRaster() {
  RasterGrid raster = UniformRaster(4, 3, 1);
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
  RasterGrid raster = UniformRaster(2, 16, 2);
  ColumnRunSums sums;
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 2, 8}, INT64_MAX), 32);
  RasterAddCell(raster, 5, 2, 4);
  EXPECT_EQ(sums.SumUpTo(raster, {2, 4, 2, 4}, INT64_MAX), 7);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 3, 2, 4}, INT64_MAX), 8 + 5);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 2, 16}, INT64_MAX), 64 + 5);
  EXPECT_EQ(sums.SumUpTo(raster, {2, 4, 2, 4}, INT64_MAX), 7);
}

// A column of 20 rows read again and again in runs of 2 rows, too short to sum it anew each time: the 11th run brings
// the cells read one by one since it changed to 22, more than its 20, and it is summed. A write makes it stale again,
// and each run still sees the write.
TEST(ColumnRunSums, SumAStaleColumnOnceItsShortRunsHaveReadMoreCellsThanItHolds) {
  RasterGrid raster = UniformRaster(1, 20, 3);
  ColumnRunSums sums;
  for (int run = 1; run <= 10; ++run) EXPECT_EQ(sums.SumUpTo(raster, {1, 5, 1, 6}, INT64_MAX), 6);
  EXPECT_FALSE(sums.MadeAnySums());
  EXPECT_EQ(sums.SumUpTo(raster, {1, 5, 1, 6}, INT64_MAX), 6);
  EXPECT_TRUE(sums.MadeAnySums());

  RasterAddCell(raster, 4, 1, 6);
  for (int run = 1; run <= 12; ++run) EXPECT_EQ(sums.SumUpTo(raster, {1, 6, 1, 7}, INT64_MAX), 10) << run;
  RasterAddCell(raster, -4, 1, 6);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 6, 1, 7}, INT64_MAX), 6);
}

// Runs of one row of a column of 100, shorter than a 64th of it, are read cell by cell however often they come.
TEST(ColumnRunSums, ReadTheShortestRunsOfAStaleColumnCellByCellEveryTime) {
  RasterGrid raster = UniformRaster(1, 100, 3);
  ColumnRunSums sums;
  for (int run = 1; run <= 300; ++run) ASSERT_EQ(sums.SumUpTo(raster, {1, 7, 1, 7}, INT64_MAX), 3);
  EXPECT_FALSE(sums.MadeAnySums());
}

// A column of 16 rows holding its row number in each cell is summed only as far down as the runs read; a run that
// reaches lower carries the sums on from there, whatever its length, and a write sums the column anew from the top.
TEST(ColumnRunSums, CarryTheSumsOfAColumnDownOnlyAsFarAsRunsAreRead) {
  RasterGrid raster;
  raster.Allocate(1, 16);
  for (int32_t row = 1; row <= 16; ++row) RasterAddCell(raster, row, 1, row);
  ColumnRunSums sums;
  const auto sum = [&](int32_t first, int32_t last) { return sums.SumUpTo(raster, {1, first, 1, last}, INT64_MAX); };
  EXPECT_EQ(sum(1, 4), 1 + 2 + 3 + 4);
  EXPECT_EQ(sum(3, 16), 136 - 1 - 2);
  EXPECT_EQ(sum(2, 3), 2 + 3);

  RasterAddCell(raster, 100, 1, 10);
  EXPECT_EQ(sum(9, 12), 9 + 10 + 11 + 12 + 100);
  EXPECT_EQ(sum(16, 16), 16) << "a short run below the rows summed";
  EXPECT_EQ(sum(13, 15), 13 + 14 + 15);
  EXPECT_EQ(sum(1, 16), 136 + 100);
  EXPECT_EQ(sum(10, 10), 110);
}

// A column of 16 ones summed in full, then written and summed over its first rows only, then written back with its
// stamp from before: the sums of its first rows were made over, and must not pass for those under that stamp.
TEST(ColumnRunSums, MakeAColumnAnewUnderAStampGivenBackAfterItsFirstRowsWereSummedOver) {
  RasterGrid raster = UniformRaster(1, 16, 1);
  ColumnRunSums sums;
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 1, 16}, INT64_MAX), 16);
  const uint64_t before = raster.ColumnStamp(1);
  RasterAddCell(raster, 5, 1, 2);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 1, 4}, INT64_MAX), 4 + 5);
  RasterAddCell(raster, -5, 1, 2);
  raster.RestoreColumnStamp(1, before);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 1, 4}, INT64_MAX), 4);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 5, 1, 16}, INT64_MAX), 12);
}

// Sums carried on from every row of a column of 37 cells, of values up to 65535 and zeros among them, against the cells
// added up one by one, for both measures.
TEST(ColumnRunSums, CarrySumsFromAnyRowAsAddingTheCellsWould) {
  constexpr int32_t rows = 37;
  RasterGrid raster;
  raster.Allocate(2, rows);
  for (int32_t row = 1; row <= rows; ++row) {
    raster.Cell(2, row) = row % 5 == 0 ? 0 : static_cast<uint16_t>((row * 40'503) % 65'536);
  }
  raster.Cell(2, 7) = 65'535;
  raster.Cell(2, 8) = 32'768;
  for (const CellMeasure measure : {CellMeasure::StoredValue, CellMeasure::NonZero}) {
    const auto plain = [&](int32_t first, int32_t last) {
      int64_t sum = 0;
      for (int32_t row = first; row <= last; ++row) {
        const uint16_t value = raster.Cell(2, row);
        sum += measure == CellMeasure::NonZero ? int64_t{value != 0} : int64_t{value};
      }
      return sum;
    };
    // A run of 5 rows is the shortest that sums the column; the whole column read next carries those sums on.
    for (int32_t summedTo = 5; summedTo <= rows; ++summedTo) {
      ColumnRunSums sums(measure);
      EXPECT_EQ(sums.SumUpTo(raster, {2, summedTo - 4, 2, summedTo}, INT64_MAX), plain(summedTo - 4, summedTo));
      EXPECT_EQ(sums.SumUpTo(raster, {2, 1, 2, rows}, INT64_MAX), plain(1, rows));
      for (int32_t first = 1; first <= rows; ++first) {
        for (int32_t last = first; last <= rows; ++last) {
          ASSERT_EQ(sums.SumUpTo(raster, {2, first, 2, last}, INT64_MAX), plain(first, last))
              << "summed to " << summedTo << ", rows " << first << "-" << last;
        }
      }
    }
  }
}

// The sums of a column are kept in 32 bits: a column of 65537 cells of 65535 sums to 2^32 - 1 exactly, and in a raster
// one row higher, whose column sums past 2^32, every sum is still exact.
TEST(ColumnRunSums, StayExactForTheHighestColumns) {
  for (const int32_t rows : {65'537, 65'538}) {
    RasterGrid raster = UniformRaster(2, rows, 65'535);
    ColumnRunSums sums;
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(sums.SumUpTo(raster, {2, 1, 2, rows}, INT64_MAX), int64_t{rows} * 65'535) << rows;
      EXPECT_EQ(sums.SumUpTo(raster, {1, 2, 2, rows}, INT64_MAX), 2 * (int64_t{rows} - 1) * 65'535) << rows;
    }
  }
}

// A raster of 8000001 by 2 cells is too large for running sums and is read cell by cell; the same whole raster read
// again must still see each write in between, even one through a cell that leaves its value as it was.
TEST(ColumnRunSums, SeeEachWriteWhenTheSameCellsOfAVeryLargeRasterAreReadAgain) {
  RasterGrid raster;
  raster.Allocate(8'000'001, 2);
  const CellRect all{1, 1, 8'000'001, 2};
  ColumnRunSums sums;
  EXPECT_EQ(sums.SumUpTo(raster, all, INT64_MAX), 0);
  RasterAddCell(raster, 5, 7'000'000, 2);
  EXPECT_EQ(sums.SumUpTo(raster, all, INT64_MAX), 5);
  EXPECT_EQ(sums.SumUpTo(raster, all, INT64_MAX), 5);
  EXPECT_EQ(sums.SumUpTo(raster, {1, 1, 6'999'999, 2}, INT64_MAX), 0);
  raster.Cell(7'000'000, 2) = 9;
  EXPECT_EQ(sums.SumUpTo(raster, all, INT64_MAX), 9);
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
