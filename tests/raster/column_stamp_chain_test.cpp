#include "raster/column_stamp_chain.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/cell_weights.h"
#include "raster/column_run_sums.h"

namespace pondra {
namespace {

// A 3 x 4 raster with 5 in every cell; the series takes 2 out of columns 1-2, rows 2-3, in one write per column.
struct ChainFixture {
  ChainFixture() {
    raster.Allocate(3, 4);
    RasterAddRect(raster, 5, {1, 1, 3, 4});
  }

  void WriteSeries() {
    chain.Start(true);
    for (int32_t column = 1; column <= 2; ++column) {
      chain.BeforeWrite(raster, {column, column});
      RasterAddRect(raster, -2, {column, 2, column, 3});
      chain.AfterWrite(raster, {column, column});
    }
  }

  void UndoSeries() {
    chain.Undo(raster, [&] { RasterAddRect(raster, 2, {1, 2, 2, 3}); });
  }

  std::vector<uint64_t> Stamps() const {
    std::vector<uint64_t> stamps;
    for (int32_t column = 1; column <= raster.Columns(); ++column) stamps.push_back(raster.ColumnStamp(column));
    return stamps;
  }

  RasterGrid raster;
  ColumnStampChain chain;
};

// Sums of whole columns, which the running sums are made for, and which a stale stamp taken back would get wrong.
void ExpectColumnSums(ColumnRunSums& sums, const RasterGrid& raster, std::vector<int64_t> expected) {
  for (int32_t column = 1; column <= raster.Columns(); ++column) {
    EXPECT_EQ(sums.SumUpTo(raster, {column, 1, column, 4}, INT64_MAX), expected[static_cast<size_t>(column - 1)])
        << "column " << column;
  }
}

TEST(ColumnStampChain, GivesTheColumnsOfAnExactUndoTheirStampsBack) {
  ChainFixture f;
  ColumnRunSums sums;
  ExpectColumnSums(sums, f.raster, {20, 20, 20});
  const std::vector<uint64_t> before = f.Stamps();

  f.WriteSeries();
  EXPECT_NE(f.Stamps(), before);
  ExpectColumnSums(sums, f.raster, {16, 16, 20});

  f.UndoSeries();
  EXPECT_EQ(f.Stamps(), before);
  ExpectColumnSums(sums, f.raster, {20, 20, 20});
}

TEST(ColumnStampChain, LeavesNewTheStampOfAColumnThatAnotherWriteReached) {
  struct Case {
    const char* what;
    bool between;  ///< The other write comes between the writes of the series, else between the series and its undo.
  };
  for (const Case& c : {Case{"between the series and its undo", false}, Case{"within the series", true}}) {
    SCOPED_TRACE(c.what);
    ChainFixture f;
    const std::vector<uint64_t> before = f.Stamps();
    if (c.between) {
      f.chain.Start(true);
      f.chain.BeforeWrite(f.raster, {1, 1});
      RasterAddRect(f.raster, -2, {1, 2, 1, 3});
      f.chain.AfterWrite(f.raster, {1, 1});
      RasterAddCell(f.raster, 1, 1, 4);
      f.chain.BeforeWrite(f.raster, {1, 2});
      RasterAddRect(f.raster, -2, {1, 1, 1, 1});
      RasterAddRect(f.raster, -2, {2, 2, 2, 3});
      f.chain.AfterWrite(f.raster, {1, 2});
      f.chain.Undo(f.raster, [&] {
        RasterAddRect(f.raster, 2, {1, 1, 1, 3});
        RasterAddRect(f.raster, 2, {2, 2, 2, 3});
      });
    } else {
      f.WriteSeries();
      RasterAddCell(f.raster, 1, 1, 4);
      f.UndoSeries();
    }
    const std::vector<uint64_t> after = f.Stamps();
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    ColumnRunSums sums;
    ExpectColumnSums(sums, f.raster, {21, 20, 20});
  }
}

TEST(ColumnStampChain, GivesNoStampBackOnceAbandoned) {
  ChainFixture f;
  const std::vector<uint64_t> before = f.Stamps();
  f.WriteSeries();
  f.chain.Abandon();
  f.UndoSeries();
  EXPECT_NE(f.Stamps()[0], before[0]);
  EXPECT_NE(f.Stamps()[1], before[1]);

  // Forgotten with the undo: the next series started is kept again.
  const std::vector<uint64_t> next = f.Stamps();
  f.WriteSeries();
  f.UndoSeries();
  EXPECT_EQ(f.Stamps(), next);
}

TEST(ColumnStampChain, KeepsNothingUnlessStartedToKeep) {
  ChainFixture f;
  const std::vector<uint64_t> before = f.Stamps();
  f.WriteSeries();
  f.UndoSeries();
  const std::vector<uint64_t> kept = f.Stamps();
  EXPECT_EQ(kept, before);

  // Its writers then leave the chain alone.
  f.chain.Start(false);
  EXPECT_FALSE(f.chain.Keeping());
  RasterAddRect(f.raster, -2, {1, 2, 1, 3});
  f.chain.Undo(f.raster, [&] { RasterAddRect(f.raster, 2, {1, 2, 1, 3}); });
  EXPECT_NE(f.Stamps()[0], kept[0]);
  EXPECT_FALSE(f.chain.KeepsUndone());
}

// The same series again, from the same cells, leaves the stamps that it left the first time; a column that was written
// in between starts from other cells, and gets a new stamp.
TEST(ColumnStampChain, GivesASeriesDoneAgainTheStampsItLeftBefore) {
  for (const bool writeBetween : {false, true}) {
    SCOPED_TRACE(writeBetween ? "column 1 written in between" : "nothing in between");
    ChainFixture f;
    ColumnRunSums sums;
    f.WriteSeries();
    const std::vector<uint64_t> done = f.Stamps();
    ExpectColumnSums(sums, f.raster, {16, 16, 20});
    f.UndoSeries();
    ASSERT_TRUE(f.chain.KeepsUndone());
    if (writeBetween) RasterAddCell(f.raster, 1, 1, 4);

    f.WriteSeries();
    f.chain.RepeatUndone(f.raster);
    const std::vector<uint64_t> again = f.Stamps();
    EXPECT_EQ(again[0] == done[0], !writeBetween);
    EXPECT_EQ(again[1], done[1]);
    ExpectColumnSums(sums, f.raster, {writeBetween ? 17 : 16, 16, 20});

    // And its undo takes back the stamps from before it.
    const std::vector<uint64_t> start = f.Stamps();
    f.UndoSeries();
    ExpectColumnSums(sums, f.raster, {writeBetween ? 21 : 20, 20, 20});
    f.WriteSeries();
    f.chain.RepeatUndone(f.raster);
    EXPECT_EQ(f.Stamps(), start);
  }
}

}  // namespace
}  // namespace pondra
