/*
 * Lays two areas against each other along a level edge, generates the label positions for that
 * edge and checks their order, side and rank. The fixture runs the map as far as rasterising and
 * then calls the label steps by hand, so the tests read what the generator itself leaves behind.
 */
#include "positions/area/outside/boundary_positions.h"

#include "layout/label_work_record.h"
#include "layout/path/base_path.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

class BoundaryPositions : public LayoutFixture {
 protected:
  /// The positions of a label 24 wide along a level edge of this length, between two areas of this depth.
  std::vector<TrialPosition> Generate(double edgeLength, double depth = 100.0) {
    map.areaClass()->SetPlacementCode(AreaPlacementCode::Boundary);
    map.AddArea(RingOf({100, 200, 100 + edgeLength, 200 + depth}), u"Nord");
    map.AddArea(RingOf({100, 200 - depth, 100 + edgeLength, 200}), u"Sued");
    map.RunThrough(ProcessNumber::RasteriseFeatures);

    // Takes the last label and readies its work record and sub-path first, as the generator is
    // handed only the label number and finds the rest in the engine.
    const int ilab = LabelCount(eng);
    SelectCurrentLabel(eng, ilab);
    LoadLabelWorkRecord(eng, ilab, OutlineCase::CharacterBoxes);
    ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
    GenerateBoundaryPositions(eng, ilab, OutlineCase::CharacterBoxes);

    std::vector<TrialPosition> positions;
    for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) positions.push_back(*position);
    return positions;
  }
};

TEST_F(BoundaryPositions, GoOutwardsFromTheMiddleOnOneSideWhileTheTextFits) {
  const std::vector<TrialPosition> positions = Generate(80);
  std::vector<float> percents;
  for (const TrialPosition& position : positions) {
    percents.push_back(position.psnId);
    EXPECT_EQ(position.offId, positions.front().offId);
    EXPECT_EQ(position.geomRank, 0);
  }
  // Half the text takes 15 percent of the edge.
  ASSERT_EQ(percents.size(), 35u);
  // The percents step by 2 away from 50. The 35 positions are the middle and 17 on either hand,
  // ending at 16 and 84, since at 14 or 86 half the text would pass the end of the edge.
  EXPECT_THAT(std::span(percents).first(5), testing::ElementsAre(50, 48, 52, 46, 54));
  EXPECT_THAT(std::span(percents).last(2), testing::ElementsAre(16, 84));
}

TEST_F(BoundaryPositions, TheFirstStaysAsRejectedWhenTheAreaIsTooThin) {
  const std::vector<TrialPosition> positions = Generate(80, 4.0);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions.front().geomRank, c_worstRank);
}

}  // namespace
}  // namespace pondra
