/*
 * Generates the trial positions of point labels and checks their order, number, split, score and
 * place. The fixture runs a small map up to the rasterised features, then calls generation or
 * reevaluation directly on one label, whose old positions are cleared first. A test can therefore
 * change the class or the engine's state between two calls and see the effect without running the
 * map again. Position numbers run in zones of six: zone z holds 6z - 5 to 6z, so zone 7 is 37 to
 * 42.
 */
#include "positions/point/point_generation.h"

#include "engine/records/generation_state.h"
#include "engine/run/quality_settings.h"
#include "layout/label_work_record.h"
#include "model/style/point_placement_properties.h"
#include "positions/point/point_reevaluation.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using namespace testing;

constexpr Point2D c_point{200, 200};

class PointGeneration : public LayoutFixture {
 protected:
  void Generate() {
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    GenerateAgain();
  }

  // Expects a map that has already been run. Clearing first lets position 1 be the first of this
  // call, and the work record is loaded again before generation uses it.
  void GenerateAgain() {
    LabelObject(eng, c_label).ClearTrialPositions();
    LoadLabelWorkRecord(eng, c_label, OutlineCase::CharacterBoxes);
    bool recorded = false;
    GeneratePointLabelPositions(eng, c_label, OutlineCase::CharacterBoxes, recorded);
  }

  // Doesn't run the map, so a test has to call RunThrough itself before the first use.
  void Reevaluate(ReevaluationLevel level) {
    LabelObject(eng, c_label).ClearTrialPositions();
    bool recorded = false;
    ReevaluatePointLabelPositions(eng, c_label, level, recorded);
  }

  /// One field of the first `count` positions.
  template <typename Field>
  std::vector<int> Values(Field TrialPosition::*field, int count = INT32_MAX) {
    // Fields of different types are cast to int so that one matcher fits them all. Inside the
    // tests of this fixture the name Values means this method; at namespace scope, in the suite's
    // instantiation, it is GoogleTest's parameter generator.
    std::vector<int> values;
    for (int ipos = 1; ipos <= std::min(count, Count()); ++ipos)
      values.push_back(static_cast<int>(Position(ipos).*field));
    return values;
  }

  std::vector<int> Numbers(int count = INT32_MAX) { return Values(&TrialPosition::psnId, count); }
  int Count() const { return LabelPositionCount(eng, c_label); }
};

TEST_F(PointGeneration, ZonesComeInTheirOrderAndThinOutOnCrowdedMaps) {
  map.AddPoint(c_point, u"Oslo");
  map.AddPoint({400, 400}, u"Bergen");
  map.AddPoint({400, 100}, u"Moss");
  Generate();
  EXPECT_EQ(Count(), 96);
  // Zone 5 comes first with all its six places, then zone 4 begins at 19.
  EXPECT_THAT(Numbers(8), ElementsAre(25, 26, 27, 28, 29, 30, 19, 20));

  eng.quality().iqlt_npsn = 1;
  map.pointClass()->zonePreferences = {7, 0, 2};
  GenerateAgain();
  // Zones come in the order of the preferences, and the 0 adds none. At this quality every second
  // place is taken: 37, 39, 41 of zone 7, then 7, 9, 11 of zone 2.
  EXPECT_THAT(Numbers(), ElementsAre(37, 39, 41, 7, 9, 11));
}

TEST_F(PointGeneration, ALabelWithOneSplitIsTriedStackedFirstInEachZone) {
  map.pointClass().Stack();
  map.AddPoint(c_point, u"Upper Town");
  Generate();

  // The 96 places are each tried in two forms. The forms change after six positions, so a zone is
  // finished, stacked and then on one line, before the next begins.
  EXPECT_EQ(Count(), 192);
  EXPECT_THAT(Values(&TrialPosition::splId, 13), ElementsAre(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1));
}

// The label keeps its split character while its stacking waits, so each place is tried in the split form and on one
// line. The text stays on one line in both, and both stand where that line clears the symbol, never where the split
// text would, which would set the line across its own point.
class PointGenerationOfALaterStack : public PointGeneration, public WithParamInterface<PointPlacementCode> {};

TEST_P(PointGenerationOfALaterStack, StaysOnOneLineInBothForms) {
  map.pointClass().Stack();
  map.pointClass().strategyPriorities = {5, 4, 3, 2, 1};
  map.pointClass()->SetPlacementCode(GetParam());
  map.AddPoint(c_point, u"Upper Town");
  Generate();

  const bool around = GetParam() == PointPlacementCode::Around;
  // A fixed place gives one position for each form; all round the symbol it is 96 for each.
  ASSERT_EQ(Count(), around ? 192 : 2);
  int numRight = 0;
  for (int ipos = 1; ipos <= Count(); ++ipos) {
    EXPECT_EQ(Position(ipos).splId, 0);
    // Zone by zone, the split form's six places come before the same six on one line.
    if (around && (ipos - 1) % 12 < 6) {
      // In each run of twelve, positions 1 to 6 pair with 7 to 12, so the index stays within the
      // count.
      EXPECT_THAT(Position(ipos).cnt, IsAt(Position(ipos + 6).cnt));
    }
    if (Position(ipos).psnId != 37) continue;
    ++numRight;
    // Around the symbol, a place on its axis is nudged by a thousandth of the text's height.
    EXPECT_DOUBLE_EQ(Position(ipos).cnt.x, c_point.x + 2 + 30);
    EXPECT_NEAR(Position(ipos).cnt.y, c_point.y, 0.001 * 8 + 1e-9);
  }
  // Number 37, level with the point on its right, turns up once in each form, whichever placement
  // is used.
  EXPECT_EQ(numRight, 2);
}

INSTANTIATE_TEST_SUITE_P(RightAndAround, PointGenerationOfALaterStack,
                         Values(PointPlacementCode::Right, PointPlacementCode::Around));

TEST_F(PointGeneration, AFixedPlaceShiftsToEitherSideAtACost) {
  map.pointClass()->SetPlacementCode(PointPlacementCode::Right);
  map.pointClass()->SetShiftAllowed(true);
  map.AddPoint(c_point, u"Oslo");
  Generate();

  EXPECT_THAT(Numbers(2), ElementsAre(31, 32));
  // Thirteen places, 31 to 43, each scored by its distance in numbers from the fixed place 37: 31
  // costs 6, 37 costs 0.
  EXPECT_THAT(Values(&TrialPosition::geomScore), ElementsAre(6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6));
}

TEST_F(PointGeneration, ACentredLabelShiftsOnAGrid) {
  map.pointClass()->SetPlacementCode(PointPlacementCode::Centred);
  map.pointClass()->SetShiftAllowed(true);
  map.SetQuality(1);
  map.AddPoint(c_point, u"Oslo");
  Generate();

  // Five groups of three. The score adds the steps from the middle group to the steps from the
  // middle of the group: the first position is two groups and one place away, 2 + 1 = 3, and the
  // eighth is the unshifted one with 0.
  EXPECT_THAT(Values(&TrialPosition::geomScore), ElementsAre(3, 2, 3, 2, 1, 2, 1, 0, 1, 2, 1, 2, 3, 2, 3));
  EXPECT_THAT(Position(1), AllOf(Field(&TrialPosition::psnId, 7), Field(&TrialPosition::zoneId, 2)));
  EXPECT_THAT(Position(1).cnt, IsAt(c_point - Point2D{3, 4}));
}

TEST_F(PointGeneration, SteppedPositionsStandFartherOffAndGetALeader) {
  map.pointClass()->SetOffset({.offset = 2, .offsetRange = 40});
  map.pointClass()->zonePreferences = {7};
  map.pointClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout, .leaderTolerance = 10});
  map.AddPoint(c_point, u"Oslo");
  Generate();
  // Kept as a number because the next call clears the positions.
  const double nearX = Position(1).cnt.x;
  EXPECT_FALSE(Position(1).ftrAnchor.Exists());

  eng.generation().m_regenerationMode = RegenerationMode::Stepped;
  eng.generation().m_positionPercent = 25;
  GenerateAgain();

  // 25 percent of the offset range of 40 puts the label 10 farther out than the plain offset of 2
  // does.
  EXPECT_NEAR(Position(1).cnt.x, nearX + 10, 1e-9);
  EXPECT_TRUE(Position(1).ftrAnchor.Exists());
  EXPECT_THAT(Values(&TrialPosition::geomScore), Each(50));
  EXPECT_THAT(Values(&TrialPosition::offId), Each(2));
}

TEST_F(PointGeneration, APositionMayNotCoverAnotherPointUnlessItLiesOnTheSameSpot) {
  map.pointClass()->SetPlacementCode(PointPlacementCode::Centred);
  map.AddPoint(c_point, u"Oslo");
  map.AddPoint(c_point);
  map.AddPoint({100, 100}, u"Moss");
  map.AddPoint({92, 98});  // In another cell of the grid.
  Generate();
  // The unlabelled point at the very same spot doesn't rule out the centred position.
  EXPECT_EQ(Count(), 1);

  const int moss = map.LabelNumber(u"Moss");
  const auto countForMoss = [&] {
    LoadLabelWorkRecord(eng, moss, OutlineCase::CharacterBoxes);
    bool recorded = false;
    GenerateShiftGridPointPositions(eng, moss, recorded);
    return LabelPositionCount(eng, moss);
  };
  // Centred on (100, 100), the 24 by 8 text covers x from 88 to 112 and y from 96 to 104, and so
  // the point at (92, 98). The position is refused until the class forbids deleting labels. The 0
  // here also shows that the list is still empty, so the 1 below comes from the second call alone.
  EXPECT_EQ(countForMoss(), 0);
  map.pointClass()->SetNeverDelete(true);
  EXPECT_EQ(countForMoss(), 1);
}

TEST_F(PointGeneration, ALabelThatCoversAPointIsStackedWhenThatClearsIt) {
  map.pointClass().Stack();
  map.pointClass().strategyPriorities = {5, 4, 3, 2, 1};
  map.pointClass()->SetPlacementCode(PointPlacementCode::Right);
  map.AddPoint(c_point, u"Upper Town");
  map.AddPoint(c_point + Point2D{50, 0});
  Generate();

  // On one line the text is 60 wide and runs from 2 to 62 right of its point, across the other
  // point at 50. Split, its longer line is 30 wide and ends at 32.
  EXPECT_THAT(Values(&TrialPosition::splId), ElementsAre(1));
}

TEST_F(PointGeneration, ReevaluationGoesRoundTheZonesAndKeepsWhatLiesOnTheMap) {
  map.pointClass()->SetOffset({.offset = 20});
  map.AddPoint({1, 200}, u"Oslo");
  map.RunThrough(ProcessNumber::RasteriseFeatures);

  Reevaluate(ReevaluationLevel::Untested);
  EXPECT_EQ(Count(), 96);
  // Unlike generation, this takes one place from each zone in turn: 25 of zone 5, 19 of zone 4, 31
  // of zone 6.
  EXPECT_THAT(Numbers(6), ElementsAre(25, 19, 31, 13, 37, 7));
  // The gap is 2 and half the text is 12, so the class's offset of 20 doesn't enter here.
  EXPECT_THAT(Position(5).cnt, IsAt({1 + 2 + 12, 200}));

  Reevaluate(ReevaluationLevel::MeetsMap);
  // The point lies 1 from the map's left edge. Number 13, centred above it, spans x from -11 to 13
  // and still meets the map; 85, on the left, spans -25 to -1 and doesn't.
  EXPECT_THAT(Numbers(), AllOf(Contains(13), Not(Contains(85))));
  Reevaluate(ReevaluationLevel::InsideMap);
  // The stricter level drops 13, which crosses the edge, and keeps 37, which spans 3 to 27.
  EXPECT_THAT(Numbers(), AllOf(Contains(37), Not(Contains(13))));

  map.pointClass()->zonePreferences = {7};
  Reevaluate(ReevaluationLevel::Untested);
  EXPECT_THAT(Numbers(), ElementsAre(37, 38, 39, 40, 41, 42));
}

TEST_F(PointGeneration, ReevaluationSetsALabelOfManyLinesByItsOwnSplit) {
  map.pointClass().Stack({.maxLines = 3, .maxCharsPerLine = 6});
  map.pointClass()->zonePreferences = {3};
  map.AddPoint(c_point, u"Upper Saint Johns");
  map.AddPoint({400, 400}, u"a b c d e");
  map.RunThrough(ProcessNumber::RasteriseFeatures);

  Reevaluate(ReevaluationLevel::Untested);

  // Two bits are set, as many as the text has spaces. The other label has four, so taking its
  // split instead would show.
  EXPECT_EQ(Position(1).spl, 0b11u);
  // Zone 3 lies above the point, so even the lowest line has to keep the gap of 2.
  EXPECT_GE(Position(1).bounds.ymin, c_point.y + 2 - 1e-3);
}

}  // namespace
}  // namespace pondra
