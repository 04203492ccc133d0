/*
 * Checks the level shift chosen from the features' weights, the weight read for cells outside the
 * window, and the condition that turns raster scoring on.
 */
#include "raster/features/raster_weights.h"
#include "model/features/feature_tables.h"

#include "engine/engine_options.h"
#include "raster/features/raster_fixture.h"

namespace pondra {
namespace {

using RasterWeights = RasterFixture;

TEST_F(RasterWeights, TheShiftLeavesRoomForFourTimesTheBusiestCellAtTheLargestWeight) {
  SetProcessNumber(eng, ProcessNumber::None);
  Area(Ring({100, 100, 120, 120}), 1, 1000);
  for (int lines = 1; lines <= 17; ++lines) {
    Line({{10, 10.5}, {20, 10.5}}, 0.5, 3);
    // The lines share the same cells, away from the area, and count at its weight of 1000. With 16
    // lines, 4 * 16 * 1000 = 64000 fits in a 16-bit cell; with 17, 68000 does not, so the shift
    // becomes 1.
    if (lines < 16) continue;
    get_ftrx_ras_wgtm(eng);
    EXPECT_EQ(raster.LevelShift(), lines == 16 ? 0 : 1);
  }
  EXPECT_THAT(CellCounts(), testing::IsEmpty());
  EXPECT_THAT(ReferenceCounts(), testing::Each(0));
}

TEST_F(RasterWeights, ACellOutsideTheWindowHasTheBorderWeight) {
  eng.options().m_overlapBorder = 25;
  EXPECT_EQ(RasterCellWeight(eng, 300, 400), 0);
  EXPECT_EQ(RasterCellWeight(eng, 301, 400), 25);
  SetProcessNumber(eng, ProcessNumber::None);
  // Columns and rows start at 1, so row 0 is outside. Without a process number the border option
  // of 25 is not used.
  EXPECT_EQ(RasterCellWeight(eng, 1, 0), 1);
}

TEST_F(RasterWeights, ScoringIsOnWhenTheBorderAFeatureOrALabelHasAWeight) {
  const int line = AddLine(straightLine, Label(u"Nile", lineClass));
  const auto isScoring = [&](int32_t border, int32_t feature, int32_t label) {
    eng.options().m_overlapBorder = border;
    FeatureObject(eng, line).symbol()->SetWeight(feature);
    lineClass.labelWeight = label;
    DetermineRasterScoring(eng);
    return eng.featureRaster().rasterScoring;
  };
  EXPECT_TRUE(isScoring(1, 0, 0));
  EXPECT_TRUE(isScoring(0, 1, 0));
  EXPECT_TRUE(isScoring(0, 0, 1));
  EXPECT_FALSE(isScoring(0, 0, 0));
}

}  // namespace
}  // namespace pondra
