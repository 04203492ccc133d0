/*
 * Measures how sharply a laid label bends, for each word and as a whole. The fixture writes a path
 * and the span of vertices under each word straight into the engine, so no placement has to run.
 * PartAngleTable combines the turns of the path, the turns noted in the angle rows and the state
 * of the character cells. It leaves the results in the rows, in the shared largest bend and in the
 * dev of the position.
 */
#include "layout/words/part_angles.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/paths/working_path_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/word_spans.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

/// Two words on a path that runs straight under the first and turns by 45 degrees twice under the second. The second
/// word lies on the reverse of that path.
class PartAnglesTest : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;
  static constexpr int c_pathSlot = 7;

  void SetUp() override {
    map.AddStreet({{5, 100}, {250, 120}, {495, 100}}, u"Elm Road");
    Measure();
    AddPosition();
    Position(c_position).layout.Edit().numWords = 2;
    // Vertices count from 1. The first word covers 1 to 2, without a turn; the second covers 3 to
    // 4, with a turn of 45 at each, one to the left and one back to the right.
    eng.workingPaths().slots[c_pathSlot] = Polyline({{0, 0}, {10, 0}, {20, 0}, {30, 10}, {40, 10}});
    eng.laidWords().g_partPathSlot.Set(1, c_pathSlot);
    eng.laidWords().g_partPathSlot.Set(2, c_pathSlot + 1);
    SetPartStartVertex(eng, 1, 1);
    SetPartEndVertex(eng, 1, 2);
    SetPartStartVertex(eng, 2, 3);
    SetPartEndVertex(eng, 2, 4);
    // Switches off the check for cells that run together, so that only the path and the noted
    // turns count.
    eng.quality().lqlt_pat = false;
  }

  // Row 0 is the whole label and row n is word n. A row that does not exist throws.
  WordAngles& Angles(int part) { return eng.partAngles().g_partAngles.at(part); }
  double MaxBend() const { return eng.partAngles().g_maxBendAngle; }
  float Dev() { return Position(c_position).layout->dev; }
  // Part 0 measures every word and the label as a whole; another number measures that word alone.
  void MeasureBends(int part) { PartAngleTable(eng, part, c_label, c_position); }
};

TEST_F(PartAnglesTest, EachPartBendsByTheSharpestTurnUnderItAndTheLabelByTheLargest) {
  // The two turns under the second word are not added up: the bend is 45, the largest single one,
  // and not 90.
  MeasureBends(0);
  EXPECT_NEAR(Angles(1).bend, 0.0, 1e-9);
  EXPECT_NEAR(Angles(2).bend, 45.0, 1e-9);
  EXPECT_NEAR(Angles(0).bend, 45.0, 1e-9);
  EXPECT_NEAR(MaxBend(), 45.0, 1e-9);
  EXPECT_FLOAT_EQ(Dev(), 45.0f);
}

TEST_F(PartAnglesTest, AnglesOfTheLayoutCountTwiceAboveTheirLimits) {
  struct Case {
    double layoutTurn;
    double overlapTurn;
    double expected;
  };
  // A layout turn of 11.25 is still at its limit and counts as nothing, while 11.26 counts in full
  // and doubled, as 22.52. An overlap turn of 45 is ignored and one of 90 gives 180.
  for (const Case& c : {Case{11.25, 0.0, 0.0}, Case{11.26, 0.0, 22.52}, Case{0.0, 45.0, 0.0}, Case{0.0, 90.0, 180.0}}) {
    // Three clean rows, for the label and its two words, so that no turn of the case before is
    // carried over.
    eng.partAngles().g_partAngles.assign(3, {});
    Angles(1).layoutTurn = c.layoutTurn;
    Angles(1).overlapTurn = c.overlapTurn;
    MeasureBends(0);
    EXPECT_NEAR(Angles(1).bend, c.expected, 1e-9) << c.layoutTurn << " " << c.overlapTurn;
    // The second word still bends by 45, so the label never falls below that here.
    EXPECT_NEAR(Angles(0).bend, std::max(45.0, c.expected), 1e-9);
    EXPECT_EQ(Angles(0).layoutTurn, c.layoutTurn);
    EXPECT_EQ(Angles(0).overlapTurn, c.overlapTurn);

    MeasureBends(1);
    EXPECT_NEAR(MaxBend(), c.expected, 1e-9);
  }

  FillAngleRowDefault(eng, 1, 2);
  MeasureBends(1);
  EXPECT_NEAR(MaxBend(), 180.0, 1e-9);
}

TEST_F(PartAnglesTest, TextsOfMoreThanSixWordsHaveEveryWordMeasured) {
  constexpr int c_words = 9;
  Position(c_position).layout.Edit().numWords = c_words;
  // Even words get the span with the turns and odd ones the straight span, so words 8 and 9 must
  // differ if both are really measured.
  for (int part = 3; part <= c_words; ++part) {
    eng.laidWords().g_partPathSlot.Set(part, c_pathSlot);
    SetPartStartVertex(eng, part, part % 2 == 0 ? 3 : 1);
    SetPartEndVertex(eng, part, part % 2 == 0 ? 4 : 2);
  }
  MeasureBends(0);
  EXPECT_NEAR(Angles(8).bend, 45.0, 1e-9);
  EXPECT_NEAR(Angles(9).bend, 0.0, 1e-9);
  EXPECT_NEAR(MaxBend(), 45.0, 1e-9);
}

TEST_F(PartAnglesTest, OnePartLeavesTheWholeLabelAsItWas) {
  MeasureBends(0);
  // The 7 is a marker: measuring the whole label would overwrite it here and in dev. The shared
  // largest bend has no such protection and takes the value of the single part.
  Angles(0).bend = 7.0;
  Position(c_position).layout.Edit().dev = 7.0f;
  MeasureBends(2);
  EXPECT_NEAR(MaxBend(), 45.0, 1e-9);
  EXPECT_EQ(Angles(0).bend, 7.0);
  EXPECT_EQ(Dev(), 7.0f);
}

TEST_F(PartAnglesTest, ADevIsKeptWhileTheWordsAreHeld) {
  Position(c_position).layout.Edit().dev = 3.0f;
  // The hold blocks only the write to dev; the bend itself is still worked out.
  eng.workRecord().g_holdWordMeasure = true;
  MeasureBends(0);
  EXPECT_NEAR(MaxBend(), 45.0, 1e-9);
  EXPECT_EQ(Dev(), 3.0f);
}

TEST_F(PartAnglesTest, TextThatReadsBackwardsOrRunsTogetherCountsAsBent) {
  // One cell whose baseline runs from right to left.
  eng.corners().Resize(4);
  // Corner 1 to corner 2 is the baseline, here from x = 10 back to 0. The path under word 1 is
  // straight, so the 22.5 below comes from the cell alone.
  for (const auto& [corner, point] : {std::pair{1, Point2D{10, 0}}, {2, {0, 0}}, {3, {0, 5}}, {4, {10, 5}}}) {
    eng.corners().SetCorner(corner, point);
  }
  MeasureBends(1);
  EXPECT_NEAR(MaxBend(), 22.5, 1e-9);

  // Without cells and without words nothing can bend, and the largest bend goes back to 0.
  eng.corners().Clear();
  Position(c_position).layout.Edit().numWords = 0;
  MeasureBends(0);
  EXPECT_EQ(MaxBend(), 0.0);

  // Cells of two characters laid on top of each other run together.
  eng.quality().lqlt_pat = true;
  Position(c_position).layout.Edit().numWords = 1;
  eng.corners().Resize(8);
  for (int cell = 0; cell < 2; ++cell) {
    // The cell is addressed by its first corner counted from 0, so the two start at 0 and 4,
    // whereas SetCorner above counts from 1.
    eng.corners().SetCellAt(4 * cell, Quad{{Point2D{0, 0}, {10, 0}, {10, 5}, {0, 5}}});
  }
  MeasureBends(0);
  EXPECT_EQ(Angles(0).bend, 22.5);
  EXPECT_EQ(Angles(1).bend, 22.5);

  // The same overlapping cells no longer count once the setting is off, which leaves the straight
  // path.
  eng.quality().lqlt_pat = false;
  MeasureBends(0);
  EXPECT_NEAR(Angles(1).bend, 0.0, 1e-9);
}

TEST_F(PartAnglesTest, TheKeptTurnsOfALongPathFollowItsPoints) {
  constexpr int c_points = 200;
  std::vector<Point2D> straight;
  for (int vertex = 0; vertex < c_points; ++vertex) straight.push_back({static_cast<double>(vertex), 0.0});
  eng.workingPaths().slots[c_pathSlot] = Polyline(straight);
  // The two spans lie well apart, so a spike under one word must leave the other at 0.
  SetPartStartVertex(eng, 1, 10);
  SetPartEndVertex(eng, 1, 40);
  SetPartStartVertex(eng, 2, 100);
  SetPartEndVertex(eng, 2, 150);
  // Enough measures for the turns of the path to be kept.
  for (int trial = 0; trial < 5; ++trial) {
    MeasureBends(0);
    EXPECT_EQ(Angles(0).bend, 0.0);
  }

  // A spike under the second word, written into the path in place: it turns by twice the slope of its sides.
  eng.workingPaths().slots[c_pathSlot].At(120) = {120, 10};
  // Each side of the spike climbs 10 over a run of 1, about 84.3 degrees, so the path turns by
  // about 168.6 at the tip.
  const double spike = 2.0 * std::atan2(10.0, 1.0) * 180.0 / std::numbers::pi;
  std::array<double, 3> bends{};
  // The ordinary mode has to come first: its bends are stored and then compared with those of the
  // plain mode.
  for (const bool plain : {false, true}) {
    eng.runState().m_plain = plain;
    for (int trial = 0; trial < 5; ++trial) MeasureBends(0);
    // The second word is assigned to slot 8, but its span from 100 to 150 counts along slot 7,
    // where the spike is.
    EXPECT_NEAR(Angles(2).bend, spike, 1e-9);
    EXPECT_EQ(Angles(1).bend, 0.0);
    if (!plain) {
      bends = {Angles(0).bend, Angles(1).bend, Angles(2).bend};
    } else {
      // Compared exactly and without a tolerance, so kept turns must give the very same doubles as
      // the plain calculation.
      EXPECT_EQ(bends, (std::array{Angles(0).bend, Angles(1).bend, Angles(2).bend}));
    }
  }
}

}  // namespace
}  // namespace pondra
