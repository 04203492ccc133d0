#include <utility>

#include "engine/labels/label_status.h"
#include "engine/records/corner_state.h"
#include "engine/records/layout_state.h"
#include "engine/run/change_tracking.h"
#include "engine/run/run_state.h"
#include "layout/box_rectangle.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "raster/footprint_fixture.h"
#include "raster/labels/leader_footprint.h"
#include "raster/labels/scan_conversion.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

using PondraEngine::BoxType;
using LabelRasterTest = FootprintFixture;

MATCHER_P(IsSameBox, box, "") {
  return arg.xmin == box.xmin && arg.ymin == box.ymin && arg.xmax == box.xmax && arg.ymax == box.ymax;
}

TEST_F(LabelRasterTest, HoldsTheWeightOfEachCharacterRoundedUp) {
  map.pointClass()->labelWeight = 1000;
  Measure();
  AddPosition(1);
  Add(1);
  EXPECT_EQ(OccupiedCells(), 25 * 11);
  EXPECT_EQ(OccupiedCells(c_osloCells), 25 * 11);
  EXPECT_EQ(LabelRasterCellInWindow(eng, 90, 100), 1024);
  EXPECT_EQ(LabelRasterCellInWindow(eng, 95, 100), 2048) << "the column that two characters share";
  EXPECT_EQ(LabelRasterCellInWindow(eng, -5, 100), 0);
}

TEST_F(LabelRasterTest, IsEmptyAgainAfterAnyFootprintIsRemoved) {
  map.pointClass().Stack();
  map.pointClass().SetBox({.type = BoxType::SimpleCallout});
  Measure({u"Port Arthur"});
  for (const Point2D centre : {c_centre, Point2D{3, 198}}) {
    for (const float angle : {0.0f, 30.0f, 90.0f, 180.0f, -135.0f}) {
      for (const int8_t splId : {int8_t{0}, int8_t{1}}) {
        TrialPosition& position = PositionAt(eng, 1, AddPosition(1, centre, angle));
        position.splId = splId;
        position.spl = splId;
        position.ftrAnchor.Edit() = {-20, 30};
        Add(1);
        EXPECT_GT(OccupiedCells(), 0);
        Remove(1);
        ASSERT_EQ(OccupiedCells(), 0) << angle;
      }
    }
  }
}

TEST_F(LabelRasterTest, CountsAdditionsAlsoBelowZero) {
  Measure();
  AddPosition(1);
  Add(1);
  Add(1);
  Remove(1);
  EXPECT_EQ(Raster_SumRect(labels(), c_window), c_osloCellCount);
  Remove(1);
  Remove(1);
  Add(1);
  EXPECT_EQ(OccupiedCells(), 0);
}

TEST_F(LabelRasterTest, ReplaysARecordedEraseWhateverPositionIsAskedFor) {
  Measure();
  const int elsewhere = AddPosition(1, {40, 40});
  AddPosition(1, {5, 100}, 20.0f);
  Add(1);
  const RasterGrid before = labels();

  Remove(1, EraseRecord::Keep);
  Lab_AddToRaster(eng, 1, elsewhere, 0);
  EXPECT_TRUE(labels() == before);

  Remove(1, EraseRecord::Keep);
  StopSpanRecording(eng);
  Lab_AddToRaster(eng, 1, elsewhere, 0);
  EXPECT_EQ(OccupiedCells({29, 35, 53, 45}), OccupiedCells());
}

TEST_F(LabelRasterTest, OnlyARealMoveCountsAndForgetsTheRecordedErase) {
  Measure();
  SetChosenPosition(eng, 1, 1);
  eng.labelRaster().erased.owner = 1;
  const int32_t changes = eng.labelStore().m_chosenPsnChanges;
  ChangeChosenPosition(eng, 1, 1);
  EXPECT_EQ(eng.labelStore().m_chosenPsnChanges, changes);
  EXPECT_EQ(SpanRecordingLabel(eng), 1);

  ChangeChosenPosition(eng, 1, 2);
  EXPECT_EQ(eng.labelStore().m_chosenPsnChanges, changes + 1);
  EXPECT_EQ(SpanRecordingLabel(eng), 0);
}

TEST_F(LabelRasterTest, BringsBackOnlyTheLabelsThatAreAdded) {
  Measure({u"Oslo", u"Rome"});
  AddPosition(1);
  AddPosition(2, {40, 40}, 45.0f);
  Add(1);
  const RasterGrid firstAlone = labels();
  Add(2);
  const RasterGrid both = labels();

  Remove(1, EraseRecord::Keep);
  Remove(2);
  Add(1);
  EXPECT_TRUE(labels() == firstAlone) << "an erase made during another label's recording";

  Remove(1, EraseRecord::Keep);
  Lab_AddPairToRaster(eng, 1, 1, 2, 0);
  EXPECT_TRUE(labels() == both) << "a partner that is not in the recording";

  Lab_RemovePairFromRaster(eng, 1, 1, 2, 0, EraseRecord::Keep);
  EXPECT_EQ(SpanRecordingLabel(eng), 1);
  EXPECT_EQ(OccupiedCells(), 0);
  Lab_AddPairToRaster(eng, 1, 1, 2, 0);
  EXPECT_TRUE(labels() == both);

  Lab_RemovePairFromRaster(eng, 1, 1, 2, 0, EraseRecord::Keep);
  Add(1);
  EXPECT_TRUE(labels() == firstAlone) << "one label of a recorded pair";
}

TEST_F(LabelRasterTest, DropsARecordingThatOverflows) {
  Measure();
  eng.labelRaster().erased.owner = 1;
  const FootprintWriter eraser(eng, -1);
  for (int span = 0; span < 10'000; ++span) eraser.FillRasterCellRect({1, 1, 1, 1});
  EXPECT_EQ(SpanRecordingLabel(eng), 1);
  eraser.FillRasterCellRect({1, 1, 1, 1});
  EXPECT_EQ(SpanRecordingLabel(eng), 0);
}

// A footprint of thousands of runs, most of them the same few again, as the characters of a label far larger than the
// map write them: the cells and the notes must be those of writing each run as it came, and the erase recorded must
// put them back.
TEST_F(LabelRasterTest, GathersTheRepeatedRunsOfAHugeFootprintAsWritingEachWould) {
  Measure();
  const LabelRaster& raster = eng.labelRaster();
  const RasterGrid& cells = raster.m_labelRaster;
  constexpr int c_runsAtOnce = FootprintRunMerge::c_runsWrittenAtOnce;
  constexpr CellRect c_column{3, 2, 3, 5};
  constexpr CellRect c_other{4, 7, 4, 7};
  WrittenFootprint noted;
  eng.labelRaster().recording = &noted;
  {
    const FootprintRunMerge::Scope merge(eng);
    const FootprintWriter writer(eng, 300);  // 2 units a cell
    for (int run = 0; run < c_runsAtOnce + 70'000; ++run) writer.FillRasterCellRect(c_column);
    writer.FillRasterCellRect(c_other);
    writer.FillRasterCellRect({-5, 1, 0, 9});  // outside the window
    EXPECT_EQ(cells.Cell(4, 7), 0) << "written when the footprint is done";
  }
  eng.labelRaster().recording = nullptr;
  // (4096 + 70000) * 2 units, at 16 bits.
  EXPECT_EQ(cells.Cell(3, 2), (c_runsAtOnce + 70'000) * 2 % 65536);
  EXPECT_EQ(cells.Cell(3, 5), cells.Cell(3, 2));
  EXPECT_EQ(cells.Cell(3, 6), 0);
  EXPECT_EQ(cells.Cell(4, 7), 2);
  EXPECT_EQ(raster.written, (CellRect{3, 2, 4, 7}));
  ASSERT_EQ(noted.cells.size(), c_runsAtOnce + 2u) << "the runs beyond those written at once, each once";
  EXPECT_EQ(noted.cells[c_runsAtOnce].repeats, 70'000);
  EXPECT_EQ(noted.cells[c_runsAtOnce + 1].cells, c_other);

  // Erased from its notes and recorded, then put back from the recording.
  const RasterGrid written = cells;
  eng.labelRaster().erased.owner = 1;
  for (const SpanUndoList::Entry& entry : noted.cells) {
    FootprintWriter(eng, -entry.weight).FillRepeatedCellRect(entry.cells, entry.repeats);
  }
  EXPECT_EQ(OccupiedCells(), 0);
  EXPECT_EQ(SpanRecordingLabel(eng), 1) << "each gathered run once";
  SpanUndoList_Replay(eng);
  EXPECT_TRUE(cells == written);
}

// Each character of a label far larger than the map covers the whole window: after the first, the footprint's runs
// wait and are written once with the times they came, long before there are thousands of them.
TEST_F(LabelRasterTest, GathersTheRunsOfAFootprintOnceItHasCoveredAsManyCellsAsTheWindow) {
  Measure();
  const LabelRaster& raster = eng.labelRaster();
  const RasterGrid& cells = raster.m_labelRaster;
  constexpr CellRect c_corner{1, 1, 10, 10};
  WrittenFootprint noted;
  eng.labelRaster().recording = &noted;
  {
    const FootprintRunMerge::Scope merge(eng);
    const FootprintWriter writer(eng, 300);  // 2 units a cell
    writer.FillRasterCellRect(c_window);     // all 40000 cells of the window: no more than it holds
    writer.FillRasterCellRect(c_corner);
    EXPECT_EQ(cells.Cell(1, 1), 2) << "the second run waits";
    for (int run = 0; run < 5; ++run) writer.FillRasterCellRect(c_window);
  }
  eng.labelRaster().recording = nullptr;
  // Six times the window and once the corner, at 2 units each.
  EXPECT_EQ(cells.Cell(1, 1), 14);
  EXPECT_EQ(cells.Cell(10, 10), 14);
  EXPECT_EQ(cells.Cell(11, 10), 12);
  EXPECT_EQ(cells.Cell(200, 200), 12);
  ASSERT_EQ(noted.cells.size(), 3u);
  EXPECT_EQ(noted.cells[0].repeats, 1);
  EXPECT_EQ(noted.cells[1].cells, c_corner);
  EXPECT_EQ(noted.cells[2].cells, c_window);
  EXPECT_EQ(noted.cells[2].repeats, 5);

  // The next footprint writes at once again.
  {
    const FootprintRunMerge::Scope merge(eng);
    FootprintWriter(eng, -300).FillRasterCellRect(c_corner);
    EXPECT_EQ(cells.Cell(1, 1), 12);
  }
}

// The runs of an erase that are gathered count once each towards what a recording holds; more than that drop it.
TEST_F(LabelRasterTest, RecordsTheEraseOfGatheredRunsOnceEach) {
  Measure();
  const LabelRaster& raster = eng.labelRaster();
  const auto erase = [&](int columns, int rows) {
    eng.labelRaster().erased.owner = 1;
    const FootprintRunMerge::Scope merge(eng);
    const FootprintWriter eraser(eng, -1);
    for (int run = 0; run < 20'000; ++run) {
      const int32_t column = 1 + run % columns;
      const int32_t row = 1 + run / columns % rows;
      eraser.FillRasterCellRect({column, row, column, row});
    }
  };
  erase(2, 1);
  EXPECT_EQ(SpanRecordingLabel(eng), 1);
  EXPECT_EQ(raster.erased.entries.size(), FootprintRunMerge::c_runsWrittenAtOnce + 2u);
  EXPECT_EQ(raster.m_labelRaster.Cell(1, 1), 65536 - 10'000);
  SpanUndoList_Replay(eng);
  EXPECT_EQ(OccupiedCells(), 0);

  // After the runs written at once, 10000 different cells, more than a recording holds.
  erase(200, 50);
  EXPECT_EQ(SpanRecordingLabel(eng), 0);
}

TEST_F(LabelRasterTest, WritesOnlyTheWindowOfAHugeShape) {
  Measure();
  FootprintWriter(eng, 1).RasteriseLabelQuad({{{{0, -1e12}, {1e12, 0}, {0, 1e12}, {-1e12, 0}}}});
  EXPECT_EQ(Raster_SumRect(labels(), c_window), 200 * 200);
}

// The plain run writes each run as it comes, and walks the columns of a shape beyond the window too.
TEST_F(LabelRasterTest, WritesInThePlainRunWhatGatheringRunsAndWalkingTheWindowWrite) {
  Measure();
  std::vector<RasterGrid> written;
  for (const bool plain : {false, true}) {
    eng.runState().m_plain = plain;
    labels().Clear();
    {
      const FootprintRunMerge::Scope merge(eng);
      const FootprintWriter writer(eng, 300);
      writer.FillRasterCellRect(c_window);
      writer.FillRasterCellRect({1, 1, 10, 10});
      for (int run = 0; run < 5000; ++run) writer.FillRasterCellRect({3, 2, 3, 5});
      writer.RasteriseLabelQuad({{{{0, -1e12}, {1e12, 0}, {0, 1e12}, {-1e12, 0}}}});
      writer.RasteriseLabelQuad({{{{-30, 20}, {40, 60}, {20, 95}, {-50, 55}}}});
    }
    written.push_back(eng.labelRaster().m_labelRaster);
  }
  EXPECT_TRUE(written[0] == written[1]);
  EXPECT_EQ(written[1].Cell(3, 2), (1 + 1 + 5000 + 1) * 2);
}

// The sums of label cells read only the part of the raster that labels were drawn in, so no occupied cell may lie
// outside it, also after a recorded erase is played back.
TEST_F(LabelRasterTest, KnowsWhereLabelsWereDrawnSinceItWasCleared) {
  Measure();
  EXPECT_TRUE(eng.labelRaster().written.Empty());
  AddPosition(1);
  Add(1);
  const CellRect written = eng.labelRaster().written;
  EXPECT_EQ(OccupiedCells(written), OccupiedCells());
  EXPECT_EQ(CellCount(written), OccupiedCells()) << "a label alone fills its cells";
  Remove(1, EraseRecord::Keep);
  Add(1);
  EXPECT_EQ(OccupiedCells(eng.labelRaster().written), OccupiedCells());
  EXPECT_GT(OccupiedCells(), 0);
  ClearLabelRaster(eng);
  EXPECT_TRUE(eng.labelRaster().written.Empty());
}

TEST_F(LabelRasterTest, NotesWhereALabelLeftAndWhereItWent) {
  Measure();
  AddPosition(1);
  Add(1);
  EndPassChangeTracking(eng, 3, PassTracking::Off);
  Remove(1);
  Lab_AddToRaster(eng, 1, AddPosition(1, {140, 150}), 0, 3);
  const Envelope changed = eng.changeTracking().m_changeRects[3];
  EXPECT_THAT(LowerLeft(changed), IsAt(Point2D{88, 94}));
  EXPECT_THAT(UpperRight(changed), IsAt(Point2D{152, 154}));
}

TEST_F(LabelRasterTest, SwitchesBetweenPlainAndBufferedFootprints) {
  map.pointClass()->buffer = 30.0;
  Measure({u"Oslo", u"Rome"});
  AddPosition(1);
  AddAllLabelsToRaster(eng, 0);
  const RasterGrid plain = labels();

  SwitchLabelRasterGeometryMode(eng, 1);
  EXPECT_EQ(GetLabelRasterGeometryMode(eng), 1);
  EXPECT_GT(LabelRasterCellInWindow(eng, c_osloCells.lastColumn + 2, c_osloCells.lastRow + 2), 0);
  RemoveGroupLabelsFromRaster(eng);
  SwitchLabelRasterGeometryMode(eng, 0);
  EXPECT_TRUE(labels() == plain);
}

// A switch takes most footprints out from the cells that they were written to: after labels have been put back from a
// recorded erase, or moved, it must leave what writing them all afresh leaves.
TEST_F(LabelRasterTest, SwitchesModesAsIfEveryFootprintWereLaidOutAgain) {
  map.pointClass()->buffer = 30.0;
  Measure({u"Oslo", u"Rome", u"Pisa"});
  AddPosition(1);
  AddPosition(2, {40, 40}, 45.0f);
  AddPosition(3, {150, 60}, 90.0f);
  AddAllLabelsToRaster(eng, 0);
  Remove(1, EraseRecord::Keep);
  Add(1);
  Remove(2);
  AddPosition(2, {60, 160}, -30.0f);
  Add(2);

  SwitchLabelRasterGeometryMode(eng, 1);
  const RasterGrid buffered = labels();
  SwitchLabelRasterGeometryMode(eng, 0);
  const RasterGrid plain = labels();

  RemoveAllLabelsFromRaster(eng, 0);
  EXPECT_EQ(OccupiedCells(), 0);
  AddAllLabelsToRaster(eng, 1);
  EXPECT_TRUE(labels() == buffered);
  RemoveAllLabelsFromRaster(eng, 1);
  AddAllLabelsToRaster(eng, 0);
  EXPECT_TRUE(labels() == plain);
}

// A recorded erase takes the footprint out from its noted cells, and must leave what laying the label out would: its
// bounds, the box of the change and no plain footprint ready to be grown; with a leader, it lays the label out.
TEST_F(LabelRasterTest, LeavesALayoutsBoundsAfterARecordedErase) {
  map.pointClass()->buffer = 30.0;
  Measure({u"Oslo", u"Rome"});
  AddPosition(2, {40, 40});
  for (const bool leader : {false, true}) {
    const int ipos = AddPosition(1, {120, 110}, 30.0f);
    if (leader) PositionAt(eng, 1, ipos).ftrAnchor.Edit() = {20, 99};
    Lab_AddToRaster(eng, 1, ipos, 1);
    const Envelope laidOut = eng.corners().g_searchBox;
    const PositionBounds bounds = PositionAt(eng, 1, ipos).bounds;

    BuildLabelGeometry(eng, 2, OutlineCase::LabelRaster, 1, 0);
    eng.layout().g_expandedFootprint = true;
    PositionAt(eng, 1, ipos).bounds = {};
    EndPassChangeTracking(eng, 3, PassTracking::Off);
    Lab_RemoveFromRaster(eng, 1, ipos, 1, EraseRecord::Keep);
    EXPECT_EQ(OccupiedCells(), 0) << leader;
    EXPECT_FALSE(eng.layout().g_expandedFootprint) << leader;
    EXPECT_THAT(PositionAt(eng, 1, ipos).bounds.ToEnvelope(), IsSameBox(bounds.ToEnvelope())) << leader;
    EXPECT_THAT(eng.changeTracking().m_oldSearchBox, IsSameBox(laidOut)) << leader;
    Lab_AddToRaster(eng, 1, ipos, 1);
    EXPECT_GT(OccupiedCells(), 0) << "the recorded erase is put back";
    Lab_RemoveFromRaster(eng, 1, ipos, 1);
  }
}

// A label whose new choice kept the position it was taken out from is put back from the recorded erase, and must leave
// what writing it afresh does; one whose number now holds another position is written at that one.
TEST_F(LabelRasterTest, PutsBackAnUnmovedLabelAsWritingItAfreshWould) {
  Measure({u"Oslo", u"Rome"});
  AddPosition(2, {40, 40});
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "another position under the number" : "the same position");
    const int other = AddPosition(1, {150, 60}, 90.0f);
    const int ipos = AddPosition(1, {120, 110}, 30.0f);
    Add(1);
    Remove(1, EraseRecord::Keep);
    const TrialPosition* const erased = RecordedErasePosition(eng, 1);
    ASSERT_EQ(erased, &PositionAt(eng, 1, ipos));
    if (swapped) std::swap(LabelObject(eng, 1).Positions()[other - 1], LabelObject(eng, 1).Positions()[ipos - 1]);

    // Scoring other positions meanwhile leaves their layouts behind.
    BuildLabelGeometry(eng, 2, OutlineCase::LabelRaster, 1, 0);
    PositionAt(eng, 1, ipos).bounds = {};
    KeepRecordedEraseIfUnmoved(eng, 1, erased, ipos);
    EXPECT_EQ(SpanRecordingLabel(eng), swapped ? 0 : 1);
    Add(1);
    const RasterGrid putBack = labels();
    const Envelope searchBox = eng.corners().g_searchBox;
    const Envelope bounds = PositionAt(eng, 1, ipos).bounds.ToEnvelope();

    Remove(1);
    EXPECT_EQ(OccupiedCells(), 0) << "an erase laid out at the chosen position takes out all that was put back";
    Add(1);
    EXPECT_TRUE(labels() == putBack);
    EXPECT_THAT(searchBox, IsSameBox(eng.corners().g_searchBox));
    EXPECT_THAT(bounds, IsSameBox(PositionAt(eng, 1, ipos).bounds.ToEnvelope()));
    Remove(1);
    LabelObject(eng, 1).ClearTrialPositions();
  }
}

// Labels that overlap, one of them added twice and one put back from a recorded erase, beside one that stays.
TEST_F(LabelRasterTest, ClearsLabelsByTheirNotedCellsAsErasingEachAfreshWould) {
  Measure({u"Oslo", u"Rome", u"Pisa", u"Bern"});
  const auto setUp = [&] {
    AddPosition(1);
    AddPosition(2, {105, 103}, 30.0f);
    AddPosition(3, {95, 96}, -60.0f);
    AddPosition(4, {110, 90});
    for (int ilab = 1; ilab <= 4; ++ilab) Add(ilab);
    Add(2);
    Remove(3, EraseRecord::Keep);
    Add(3);
  };
  const std::vector<int> cleared{3, 1, 2};

  setUp();
  for (const int ilab : cleared) ClearLabelFromRaster(eng, ilab, ChosenPosition(eng, ilab), 0);
  const RasterGrid erasedAfresh = labels();
  const Envelope laidOutAfresh = eng.corners().g_searchBox;
  ASSERT_GT(OccupiedCells(), 0);
  Remove(4);
  ASSERT_EQ(OccupiedCells(), 0);

  setUp();
  ClearLabelsFromRasterByNotedCells(eng, cleared, 0);
  EXPECT_TRUE(labels() == erasedAfresh);
  EXPECT_EQ(eng.corners().g_searchBox, laidOutAfresh) << "the last label is laid out";
  for (const int ilab : cleared) EXPECT_EQ(LabelObject(eng, ilab).flags.rasterCount, 0);
  EXPECT_EQ(LabelObject(eng, 4).flags.rasterCount, 1);

  // A plain run lays every label out for its erase, and leaves the same.
  Remove(4);
  ASSERT_EQ(OccupiedCells(), 0);
  eng.runState().m_plain = true;
  setUp();
  ClearLabelsFromRasterByNotedCells(eng, cleared, 0);
  EXPECT_TRUE(labels() == erasedAfresh);
  EXPECT_EQ(eng.corners().g_searchBox, laidOutAfresh);
}

TEST_F(LabelRasterTest, WeighsALeaderTenTimesItsLabel) {
  map.pointClass().SetBox({.type = BoxType::SimpleCallout});
  Measure();
  PositionAt(eng, 1, AddPosition(1)).ftrAnchor.Edit() = {20, 99};
  Add(1);
  int32_t heaviest = 0;
  for (int32_t row = 90; row <= 110; ++row) heaviest = std::max(heaviest, LabelRasterCellInWindow(eng, 22, row));
  EXPECT_EQ(heaviest, 10 * c_labelWeight);
  EXPECT_EQ(OccupiedCells({1, 1, 19, 200}), 0);
}

TEST(LeaderFootprint, EndsInABandAcrossAPointWhereItsLastSegmentHasNoLength) {
  LeaderFootprint leader;
  leader.halfWidth = 2.0;
  for (const Point2D point : {Point2D{0, 0}, Point2D{10, 0}, Point2D{10, 0}}) leader.path.Append(point);
  std::vector<Envelope> bands;
  leader.ForEachSegmentBox([&](const Quad& band) { bands.push_back(QuadEnvelope(band)); });
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_THAT(LowerLeft(bands[0]), IsAt(Point2D{0, -2}));
  EXPECT_THAT(UpperRight(bands[0]), IsAt(Point2D{10, 2}));
  // The search box that a leader leaves behind is that of its last band.
  EXPECT_THAT(LowerLeft(bands[1]), IsAt(Point2D{8, 0}));
  EXPECT_THAT(UpperRight(bands[1]), IsAt(Point2D{12, 0}));
}

TEST_F(LabelRasterTest, GivesABoxEachOfItsMargins) {
  const Envelope box = AddMarkerWithFourMargins();
  EXPECT_DOUBLE_EQ(box.xmin, 88 - 1);
  EXPECT_DOUBLE_EQ(box.xmax, 112 + 2);
  EXPECT_DOUBLE_EQ(EnvelopeHeight(box), 3 + test_font::c_size + 4);
  Add(1);
  EXPECT_EQ(OccupiedCells(), 28 * 18);

  const int upright = AddPosition(1, c_centre, 90.0f);
  BuildLabelGeometry(eng, 1, OutlineCase::LabelRaster, upright);
  const Quad turned = RebuildAngledBoxRect(eng, 1, upright);
  EXPECT_THAT(turned[0], IsAt(Point2D{200 - box.ymin, box.xmin}));
  EXPECT_THAT(turned[2], IsAt(Point2D{200 - box.ymax, box.xmax}));
}

// A turned box is written as the rectangle that has each margin on its own side, which the label leaves behind as its
// search box, and so as the box that it leaves when it is taken out, however the erase is made.
TEST_F(LabelRasterTest, LeavesTheMarginRectangleOfATurnedBoxAsItsSearchBox) {
  const Envelope box = AddMarkerWithFourMargins();
  // Turned by a right angle about (100, 100).
  const Envelope turned{200 - box.ymax, box.xmin, 200 - box.ymin, box.xmax};
  AddPosition(1, c_centre, 90.0f);
  EndPassChangeTracking(eng, 3, PassTracking::Off);
  for (const EraseRecord record : {EraseRecord::None, EraseRecord::Keep, EraseRecord::None}) {
    Add(1);
    EXPECT_THAT(eng.corners().g_searchBox, IsSameBox(turned));
    Remove(1, record);
    EXPECT_THAT(eng.changeTracking().m_oldSearchBox, IsSameBox(turned));
    EXPECT_EQ(OccupiedCells(), 0);
  }
}

}  // namespace
}  // namespace pondra
