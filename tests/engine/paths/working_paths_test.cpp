#include "engine/paths/working_paths.h"

#include <cmath>
#include <vector>

#include "engine/store/label_parameters.h"
#include "layout/path/base_path.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

class WorkingPathsTest : public LayoutFixture {
 protected:
  const TestMap::Points& Slot(int slot) const { return WorkingPath(eng, slot).points(); }
};

TEST_F(WorkingPathsTest, ALineReversedOrOffsetAgainFollowsItsPointsNotThoseOfItsCopies) {
  MeasurePointLabel(u"Oslo");
  Polyline& line = eng.workingPaths().slots[1];
  line = Polyline({{0, 0}, {100, 0}, {100, 100}});
  for (int round = 0; round < 2; ++round) {
    ReverseWorkingPath(eng, 1, 2);
    EXPECT_THAT(Slot(2), AreAt({{100, 100}, {100, 0}, {0, 0}}));
    ReverseWorkingPath(eng, 2, 4);
    EXPECT_THAT(Slot(4), AreAt({{0, 0}, {100, 0}, {100, 100}}));
    OffsetWorkingPath(eng, 3, 1, c_label, 10.0);
    EXPECT_THAT(Slot(3), AreAt({{0, 10}, {90, 10}, {90, 100}}));
  }
  // Written in place: the copies in the slots and in the memos keep the old points, and must not be taken for it.
  line.At(2) = {200, 0};
  ReverseWorkingPath(eng, 1, 2);
  EXPECT_THAT(Slot(2), AreAt({{200, 0}, {100, 0}, {0, 0}}));
  OffsetWorkingPath(eng, 3, 1, c_label, 10.0);
  EXPECT_THAT(Slot(3), AreAt({{0, 10}, {200, 10}}));
  ReverseWorkingPath(eng, 1, 1);
  EXPECT_THAT(Slot(1), AreAt({{200, 0}, {100, 0}, {0, 0}}));
}

TEST_F(WorkingPathsTest, TheLengthTableTellsWhatAParallelHasGained) {
  MeasurePointLabel(u"Oslo");
  const OffsetLengthRow& row = eng.workingPaths().OffsetLengthTable[2];
  eng.workingPaths().slots[1] = Polyline({{0, 0}, {100, 0}, {100, 100}});
  OffsetWorkingPath(eng, 3, 1, c_label, 10.0, 2);
  EXPECT_THAT(Slot(3), AreAt({{0, 10}, {90, 10}, {90, 100}}));
  EXPECT_EQ(row[0], 0.0);
  EXPECT_NEAR(row[250], -5.0, 0.05);
  EXPECT_NEAR(row[750], -15.0, 0.05);
  EXPECT_NEAR(row[1000], -20.0, 1e-9);

  eng.workingPaths().slots[1] = Polyline({{5, 5}, {5, 5}});
  OffsetWorkingPath(eng, 3, 1, c_label, 10.0, 2);
  EXPECT_THAT(Slot(3), testing::IsEmpty());
  EXPECT_THAT(row, testing::Each(0.0));
}

TEST_F(WorkingPathsTest, AParallelAskedForAgainFollowsItsLineAndDistance) {
  MeasurePointLabel(u"Oslo");
  const auto parallel = [&](const std::vector<Point2D>& line, double distance, int tableRow = 0) {
    eng.workingPaths().slots[1] = Polyline(line);
    OffsetWorkingPath(eng, 3, 1, c_label, distance, tableRow);
    return Slot(3);
  };
  EXPECT_THAT(parallel({{0, 0}, {100, 0}}, 10), AreAt({{0, 10}, {100, 10}}));
  EXPECT_THAT(parallel({{0, 0}, {100, 0}}, -10), AreAt({{0, -10}, {100, -10}}));
  EXPECT_THAT(parallel({{0, 5}, {100, 5}}, 10), AreAt({{0, 15}, {100, 15}}));
  EXPECT_THAT(parallel({{0, 0}, {100, 0}}, 10), AreAt({{0, 10}, {100, 10}}));

  // A parallel made before without its length table fills the table when it is asked for with one.
  const std::vector<Point2D> corner{{0, 0}, {100, 0}, {100, 100}};
  parallel(corner, 10);
  EXPECT_THAT(parallel(corner, 10, 2), AreAt({{0, 10}, {90, 10}, {90, 100}}));
  EXPECT_NEAR(eng.workingPaths().OffsetLengthTable[2][1000], -20.0, 1e-9);
}

TEST_F(WorkingPathsTest, ParallelsStayRightWhenManyMoreAreAskedForThanAreKept) {
  MeasurePointLabel(u"Oslo");
  const auto height = [&](int line) {
    const double y = line;
    eng.workingPaths().slots[1] = Polyline({{0.0, y}, {100.0, y}});
    OffsetWorkingPath(eng, 3, 1, c_label, 10.0);
    return Slot(3).empty() ? -1.0 : Slot(3)[0].y;
  };
  // Asking again for an earlier line keeps it while later ones push out those asked for longest ago.
  for (int line = 0; line < 3000; ++line) {
    ASSERT_EQ(height(line), line + 10.0);
    ASSERT_EQ(height(line / 2), line / 2 + 10.0);
  }
  for (int line = 3000; line-- > 0;) ASSERT_EQ(height(line), line + 10.0);
}

TEST_F(WorkingPathsTest, AStreetKeepsItsPathsUntilThePositionNeedsOthers) {
  map.AddStreet({{100, 100}, {300, 100}}, u"Strand");
  Measure();
  const int ipos = AddPosition();
  Position(ipos).layout.Edit().off = 5.0f;
  SetWorkingLabelPosition(eng, c_label, ipos);

  Position(ipos).layout.Edit().off = -5.0f;
  EXPECT_FALSE(IsWorkingPositionChanged(eng, c_label, ipos, {}));
  EXPECT_TRUE(IsWorkingPositionChanged(eng, c_label, ipos, {3.0, 0.0, OverrunMode::Start}));
  ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
  EXPECT_TRUE(IsWorkingPositionChanged(eng, c_label, ipos, {}));
}

}  // namespace
}  // namespace pondra
