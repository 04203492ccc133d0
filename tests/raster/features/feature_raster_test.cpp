/*
 * Checks how features go in and out of the feature raster by reference count, and how an erase is
 * undone from a record instead of by a fresh drawing. A typical test draws a small map, copies the
 * raster, takes features out, perhaps moves their geometry, puts them back and compares with the
 * copy. The tests share the engine's grid, its counts, the switch for area interiors and one erase
 * record, whose owner is 0 while no feature holds it.
 */
#include "engine/run/callbacks.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "raster/features/feature_drawing.h"
#include "raster/features/raster_fixture.h"
#include "raster/features/raster_weights.h"
#include "raster/features/span_recording.h"
#include "run/raster_stage.h"
#include "support/random.h"

namespace pondra {
namespace {

using testing::IsEmpty;

class FeatureCounting : public RasterFixture {
 protected:
  /// A map of overlapping features, all in the raster.
  void DrawMap() {
    raster.SetLevelShift(2);
    RASTERISE_FEATURES(eng);
    SetProcessNumber(eng, ProcessNumber::TrialPositions);
  }

  /// Whether the raster holds just the features that have a reference, each once.
  bool RasterMatchesCounts() {
    // Draws the counted features afresh into the engine's own raster. std::exchange then puts the
    // real cells back and hands over the redrawn ones for the comparison, so a check leaves the
    // raster as it found it.
    const RasterGrid actual = raster;
    raster.Clear();
    for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
      // A count of 2 still stands for one drawing, and a count of 0 or less for none.
      if (eng.featureStore().m_ftrRasterRefs[iftr] >= 1) RasteriseFeatureGeometry(eng, Add, iftr);
    }
    return std::exchange(raster, actual) == actual;
  }

  const SpanUndoList& record = eng.featureRaster().erased;
  // The order of these four members gives the features the numbers 1 to 4, which the random test
  // picks from and the expected reference counts follow.
  const int line = Line({{5, 8}, {70, 15}, {40, 60}}, 3, 40001);
  const int area = Area(Ring({10.5, 10.5, 60.5, 60.5}), 9, 101);
  const int otherArea = Area({{30, 5}, {35, 70}, {75, 30}, {30, 5}}, 5, 33);
  const int point = Symbol(PointShape::Star, 20, 20);
};

TEST_F(FeatureCounting, AFeatureIsInTheRasterWhileItHasAReference) {
  // Both functions return the new count, which may fall below 0. Here it runs 0, -1, 0 and no cell
  // is written, because a feature is drawn on the step from 0 to 1 and erased on the step from 1
  // to 0.
  EXPECT_EQ(DerasteriseFeature(eng, Erase, line, EraseRecord::None), -1);
  EXPECT_EQ(RasteriseFeature(eng, line, Add), 0);
  EXPECT_THAT(CellCounts(), IsEmpty());

  RasteriseFeature(eng, line, Add);
  const RasterGrid once = raster;
  EXPECT_NE(raster.Cell(40, 12), 0);
  EXPECT_EQ(RasteriseFeature(eng, line, Add), 2);
  EXPECT_EQ(DerasteriseFeature(eng, Erase, line, EraseRecord::None), 1);
  EXPECT_TRUE(raster == once);

  DerasteriseFeature(eng, Erase, line, EraseRecord::None);
  EXPECT_THAT(CellCounts(), IsEmpty());
}

TEST_F(FeatureCounting, ARecordedPairReturnsWithoutItsGeometryEvenWhenAnExceptionPasses) {
  DrawMap();
  const RasterGrid before = raster;
  const auto stopWhileOut = [&] {
    const FeatureRasterOutGuard guard(eng, line, EraseInFull, area);
    EXPECT_EQ(raster.Cell(20, 40), 0);
    // With both geometries moved, a fresh drawing would land on other cells, so the raster matches
    // after the throw only if the guard's destructor restores the recorded cells.
    FeatureObject(eng, line).geometry() = FeatureObject(eng, area).geometry() = Path::MakeCircle(8, 5, {200, 200});
    throw LabelEngineHalt();
  };
  EXPECT_THROW(stopWhileOut(), LabelEngineHalt);
  EXPECT_TRUE(raster == before);
  EXPECT_EQ(record.owner, 0);
}

TEST_F(FeatureCounting, AnUncountedEraseStaysOutOfTheRecord) {
  DrawMap();
  DerasteriseFeature(eng, Erase, line, EraseRecord::Keep);
  // The record belongs to the line at this point. If the point's erased spans joined it, the
  // line's return would add the point again, although the point is already back.
  RasteriseFeatureGeometry(eng, Erase, point);
  RasteriseFeatureGeometry(eng, Add, point);
  RasteriseFeature(eng, line, Add);
  EXPECT_TRUE(RasterMatchesCounts());
}

/// A line of many thin spans, and a broad line that crosses the raster back and forth over the same cells, so that its
/// few spans hold more cells than the raster has: both come back from the sums of their erase, not from their geometry,
/// which has moved away meanwhile.
TEST_F(FeatureCounting, AnEraseOfTooManySpansOrCellsComesBackFromItsSums) {
  Points zigzag;
  // Each stroke crosses 280 columns with a thin span in each, so c_maxFeatureSpans / 250 strokes
  // give about 1.12 times the limit.
  for (size_t vertex = 0; vertex <= c_maxFeatureSpans / 250; ++vertex) {
    zigzag.push_back({vertex % 2 == 0 ? 10.0 : 290.0, 10.0 + static_cast<double>(vertex)});
  }
  Points sweeps;
  // Eleven strokes of 260 by 300 cells make about 858,000 cells, against 120,000 in the raster.
  for (int vertex = 0; vertex < 12; ++vertex) sweeps.push_back({vertex % 2 == 0 ? 20.0 : 280.0, 200.0});
  for (const auto& [points, width] : {std::pair{zigzag, 1.0}, std::pair{sweeps, 300.0}}) {
    const int longLine = Line(points, width);
    DrawMap();
    const RasterGrid before = raster;
    DerasteriseFeature(eng, Erase, longLine, EraseRecord::Keep);
    EXPECT_EQ(record.owner, longLine);
    EXPECT_THAT(record.entries, IsEmpty());
    FeatureObject(eng, longLine).geometry() = Path::MakeCircle(8, 5, {200, 200});
    RasteriseFeature(eng, longLine, Add);
    EXPECT_TRUE(raster == before) << "width " << width;
    EXPECT_EQ(record.owner, 0);
    raster.Clear();
  }
}

TEST_F(FeatureCounting, NoOrderOfErasesAddsAndInteriorSwitchesWritesAnythingTwice) {
  // All four features lie below 80 in both directions, so the smaller raster still holds the whole
  // map. The window has to be set again after the new allocation.
  raster.Allocate(80, 80);
  SetFullRasterWindow(eng);
  DrawMap();
  Random random;
  std::vector<std::pair<int, int>> taken;
  for (int step = 0; step < 600; ++step) {
    const int action = random.NextRandom() % 8;
    if (action == 0) {
      RemoveAreaLabelFeaturesFromRaster(eng);
    } else if (action == 1) {
      AddAreaLabelFeaturesToRaster(eng);
    } else if (taken.empty() || (action < 4 && taken.size() < 3)) {
      // Actions 2 and 3 take a pair out while fewer than three are out; with none out, actions 4
      // to 7 do so too. Pairs may repeat or name one feature twice, which drives counts below 0.
      const auto [iftr, partner] = taken.emplace_back(1 + random.NextRandom() % 4, random.NextRandom() % 5);
      DerasteriseLabelFeatures(eng, iftr, Erase, partner, action == 2 ? EraseRecord::None : EraseRecord::Keep);
    } else {
      // Pairs return in random order, so the record may belong to another feature by then.
      const auto returning = taken.begin() + random.NextRandom() % std::ssize(taken);
      RerasteriseLabelFeatures(eng, returning->first, Add, returning->second);
      taken.erase(returning);
    }
    ASSERT_TRUE(RasterMatchesCounts()) << "step " << step;
  }
}

TEST_F(FeatureCounting, TheInteriorSwitchLeavesOutlinesAndIsUndoneWhateverAnAreaHasBecome) {
  DrawMap();
  const RasterGrid before = raster;
  // The level shift of 2 stores weights in steps of 4, rounded up: the interior's 101 reads as 104
  // and the outline's 9 as 12.
  EXPECT_EQ(RasterCellWeight(eng, 20, 40), 104);
  RemoveAreaLabelFeaturesFromRaster(eng);
  RemoveAreaLabelFeaturesFromRaster(eng);
  EXPECT_EQ(RasterCellWeight(eng, 20, 40), 0);
  EXPECT_EQ(RasterCellWeight(eng, 11, 40), 12);

  SetFeatureKind(eng, area, PlacementKind::AreaAsPoint);
  AddAreaLabelFeaturesToRaster(eng);
  AddAreaLabelFeaturesToRaster(eng);
  EXPECT_TRUE(raster == before);
}

TEST_F(FeatureCounting, TheStageSkipsInactiveFeaturesAndTheSwitchNeedsAnActiveArea) {
  // Both areas must be inactive, since a single active one would let the switch take place.
  for (const int iftr : {area, otherArea}) SetFeatureDelCode(eng, iftr, EDelLabReason::EditedManually);
  DrawMap();
  EXPECT_THAT(ReferenceCounts(), testing::ElementsAre(1, 0, 0, 1));
  RemoveAreaLabelFeaturesFromRaster(eng);
  EXPECT_TRUE(eng.featureRaster().areaInteriorsIn);
}

TEST_F(FeatureCounting, AHeldFeatureStaysOutBetweenScopesWithoutBeingDrawnAgain) {
  DrawMap();
  const RasterGrid before = raster;
  {
    FeatureRasterOutHold hold(eng);
    hold.TakeOut(line, EraseInFull, area);
    const RasterGrid out = raster;
    hold.TakeOut(line, EraseInFull, area);
    EXPECT_TRUE(raster == out);
    EXPECT_EQ(ReferenceCounts()[line - 1], 0);
    hold.EndScope();
    EXPECT_TRUE(raster == out);
    // Drawn again, the line would be erased from other cells.
    FeatureObject(eng, line).geometry() = Path::MakeCircle(8, 5, {60, 60});
    hold.TakeOut(line, EraseInFull, area);
    EXPECT_TRUE(raster == out);
    EXPECT_EQ(record.owner, line);
    hold.EndScope();
  }
  EXPECT_TRUE(raster == before);
  EXPECT_THAT(ReferenceCounts(), testing::ElementsAre(1, 1, 1, 1));
  EXPECT_EQ(record.owner, 0);
}

TEST_F(FeatureCounting, AHoldPutsBackWhatAnotherEraseWouldNotUndo) {
  DrawMap();
  const RasterGrid before = raster;
  FeatureRasterOutHold hold(eng);
  // A symbol leaves its outline behind.
  hold.TakeOut(point, Erase);
  hold.EndScope();
  EXPECT_TRUE(raster == before);
  // A scope that drew another feature dropped the record.
  hold.TakeOut(line, Erase);
  // The record has room for one owner, so the hold cannot keep the line out on the strength of it
  // and puts it back when the scope ends.
  DerasteriseFeature(eng, Erase, otherArea, EraseRecord::None);
  RasteriseFeature(eng, otherArea, Add);
  hold.EndScope();
  EXPECT_TRUE(raster == before);
  // Another feature is taken out in the raster as it was.
  hold.TakeOut(line, Erase);
  hold.EndScope();
  hold.TakeOut(area, Erase);
  EXPECT_EQ(ReferenceCounts()[line - 1], 1);
  EXPECT_EQ(record.owner, area);
  hold.PutBack();
  EXPECT_TRUE(raster == before);
}

TEST_F(FeatureCounting, AHeldAreaReleasesThePreparedAreasAsItsEraseWould) {
  DrawMap();
  FeatureRasterOutHold hold(eng);
  hold.TakeOut(area, Erase);
  // The second TakeOut finds the area already out and has nothing to erase, yet it must still
  // empty the slot filled here.
  PrepareAreaFeatureSlot(eng, otherArea, 1);
  hold.EndScope();
  hold.TakeOut(area, Erase);
  EXPECT_THAT(eng.preparedAreas().m_preparedAreaFtrs, testing::Each(0));
  EXPECT_EQ(eng.preparedAreas().m_areaRotated, 0);
}

}  // namespace
}  // namespace pondra
