/*
 * Runs GenerateStreetLabelPositions on the second label of a street and checks the single position
 * it makes and the settings it leaves behind. Class settings are made before MeasureCopy, which
 * builds the map and finds the copy's number; the engine state that a test wants to see restored
 * is set after it, just before generation.
 */
#include "positions/street/generate/street_generation.h"

#include "engine/store/label_parameters.h"
#include "support/layout_fixture.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

/// A street that carries its name twice, without a repetition interval: the second label is a plain copy.
class StreetCopy : public LayoutFixture {
 protected:
  void MeasureCopy() {
    map.AddStreet({{5, 100}, {495, 100}}, u"Main Street").AddLabel(u"Copy", map.streetClass());
    Measure();
    copy = map.LabelNumber(u"Copy");
    // The tests hold only for a label with algorithm 0, so this is checked before any of them
    // generates positions.
    ASSERT_EQ(LabelAlgForKind5(eng, copy), 0);
  }

  int copy = 0;
};

TEST_F(StreetCopy, GetsOnePositionInTheMiddleOfItsStreet) {
  MeasureCopy();
  bool recorded = false;
  GenerateStreetLabelPositions(eng, copy, recorded);

  ASSERT_EQ(LabelPositionCount(eng, copy), 1);
  const TrialPosition& position = PositionAt(eng, copy, 1);
  // psnId is a percentage of the street's length, so 50 is its middle.
  EXPECT_EQ(position.psnId, 50.0f);
  EXPECT_EQ(position.zoneId, 1);
  EXPECT_EQ(position.splId, 0);
  EXPECT_EQ(position.justId, 1);
  EXPECT_EQ(position.offId, 0);
  EXPECT_EQ(position.crvId, 1);
  EXPECT_TRUE(position.shiftOvlChrsRqd);
  EXPECT_EQ(position.rdcFactor, (ReductionFactors{100.0f, 100.0f}));
}

TEST_F(StreetCopy, LeavesTheStrategySettingsAsTheyWereAfterTheLadder) {
  map.streetClass().strategyPriorities = {2, 1, 3, 4, 5};
  map.streetClass()->SetMaxOverrun(7.0);
  map.streetClass()->SetCompressionLimit(80.0);
  map.streetClass()->SetMinReductionFactor(3.0);
  MeasureCopy();
  // A reference to the label's own properties, not a copy, so the checks after generation read
  // what the ladder left there.
  const LabelPlacementProperties& properties = *LabelObject(eng, copy).properties();
  ASSERT_FALSE(properties.strategies.strategyLadderOff);
  RebuildLabelWords(eng, copy);
  // The levels and the stacked flag are set after the words are rebuilt, so they are what stands
  // when generation begins and what it has to put back.
  eng.abbreviation().g_abbLevels = {2, 1, 1};
  LabelObject(eng, copy).stacked = true;

  bool recorded = false;
  GenerateStreetLabelPositions(eng, copy, recorded);
  EXPECT_EQ(LabelPositionCount(eng, copy), 1);  // Its first rung gave a position, so there was no second.
  EXPECT_EQ(properties.maxOverrun, 7.0);
  EXPECT_EQ(properties.compressionLimit, 80.0);
  EXPECT_EQ(properties.minReduction, 3.0);
  EXPECT_THAT(eng.abbreviation().g_abbLevels, testing::FieldsAre(2, 1, 1));
  EXPECT_TRUE(LabelObject(eng, copy).stacked);
}

TEST_F(StreetCopy, IsGeneratedOnceWithTheSettingsAsTheyStandWhenItsClassNamesNoStrategy) {
  map.streetClass()->SetMaxOverrun(7.0);
  MeasureCopy();
  LabelPlacementProperties& properties = *LabelObject(eng, copy).properties();
  // Emptied after measuring, so that generation finds no strategy to climb through and runs once
  // with the overrun of 7 as it stands.
  properties.strategies = {};

  bool recorded = false;
  GenerateStreetLabelPositions(eng, copy, recorded);
  EXPECT_EQ(LabelPositionCount(eng, copy), 1);
  EXPECT_EQ(properties.maxOverrun, 7.0);
}

}  // namespace
}  // namespace pondra
