/*
 * Checks distances from points to single shapes with known answers, then from points to a label
 * that has been laid out. The second kind reads the corner arrays and the cut-off from the engine,
 * so the position is built and the cut-off set first, and again when another position takes its
 * turn. Several tests use no fixed numbers but hold the other ways of measuring, many points in a
 * row or reach alone, to the distance of one point, with which they have to agree exactly.
 */
#include "layout/measures/label_distances.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <vector>

#include "engine/records/corner_state.h"
#include "layout/label_geometry.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/shape_distances.h"
#include "support/layout_fixture.h"
#include "support/level_graticule.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

using std::numbers::sqrt2;
constexpr double c_tolerance = 1e-6;

struct Probe {
  Point2D point;
  double distance;
};

TEST(ShapeDistances, BoxesAndQuadsAgreeAtAnyAngle) {
  const Quad box = QuadFromEnvelope({0, 0, 10, 4});
  const Quad turned = RotatedQuad(box, {}, 0.6, 0.8);
  const Quad clockwise{{box[0], box[3], box[2], box[1]}};
  for (const auto& [point, distance] :
       {Probe{{5, 7}, 3}, {{-2, 1}, 2}, {{13, -4}, 5}, {{5, 1.5}, -1.5}, {{9.5, 2}, -0.5}}) {
    // The point turns with the box, by the same 0.6 and 0.8, so its distance stays the same.
    const Point2D turnedPoint{0.6 * point.x - 0.8 * point.y, 0.8 * point.x + 0.6 * point.y};
    EXPECT_NEAR(DistanceToAxisBox(point, box[2], box[0], InsideValue::Depth), distance, c_tolerance);
    EXPECT_NEAR(DistanceToQuad(point, clockwise, InsideValue::Depth), distance, c_tolerance);
    EXPECT_NEAR(DistanceToQuad(turnedPoint, turned, InsideValue::Depth), distance, c_tolerance);
    EXPECT_NEAR(DistanceToQuad(point, box, InsideValue::MinusOne), distance < 0 ? -1 : distance, c_tolerance);
  }
}

TEST(ShapeDistances, ShapesWithoutAreaAreMeasuredByTheirCorners) {
  // The box has no height, so (4, 3) is measured to the corner (0, 0), 5 away, not to its edge, 3
  // away. The quad below has two corners in one place and is treated alike.
  EXPECT_EQ(DistanceToAxisBox({4, 3}, {0, 0}, {10, 0}, InsideValue::Depth), 5);
  EXPECT_EQ(DistanceToQuad({4, 3}, {{{{0, 0}, {0, 0}, {10, 10}, {0, 10}}}}, InsideValue::Depth), 5);
}

TEST(ShapeDistances, PointedEndsAreMeasuredAlikeInEveryDirection) {
  // The wedge has its base from (0, -4) to (0, 4) and its tip at (-4, 0). A point straight in
  // front of the base gets its distance from it, such as 2 for (2, 1); the other points outside
  // get the distance to the nearer end of the base, so (-4, 1) gets 5 from (0, 4).
  const std::vector<Probe> ofLeftWedge = {{{2, 1}, 2},  {{3, 8}, 5},       {{-3, -8}, 5},
                                          {{-4, 1}, 5}, {{-0.5, 0}, -0.5}, {{-2, 1}, -1 / sqrt2}};
  const std::pair<TipDirection, Point2D (*)(Point2D)> directions[] = {
      {TipDirection::Left, [](Point2D point) { return point; }},
      {TipDirection::Right,
       [](Point2D point) {
         return Point2D{-point.x, point.y};
       }},
      {TipDirection::Down,
       [](Point2D point) {
         return Point2D{point.y, point.x};
       }},
      {TipDirection::Up,
       [](Point2D point) {
         return Point2D{point.y, -point.x};
       }},
  };
  for (const auto& [direction, turn] : directions) {
    const Wedge wedge{turn({0, -4}), turn({0, 4}), turn({-4, 0})};
    for (const auto& [point, distance] : ofLeftWedge) {
      EXPECT_NEAR(DistanceToLeader(turn(point), wedge, direction), distance, c_tolerance);
      // Outside, the rotated form measures to the corners alone: (3, 0), checked below, gets 5
      // from the ends of the base, though the base is only 3 away.
      if (distance > 0) continue;
      EXPECT_NEAR(DistanceToRotatedLeader(turn(point), wedge, InsideValue::Depth), distance, c_tolerance);
    }
    EXPECT_NEAR(DistanceToRotatedLeader(turn({3, 0}), wedge, InsideValue::Depth), 5, c_tolerance);
  }
  // The three corners given imply a fourth at (0, 4): the point (2, 1) lies inside, 1 / sqrt2 from
  // the side x + y = 4.
  EXPECT_NEAR(DistanceToCalloutCorners({2, 1}, {-4, 0}, {0, -4}, {4, 0}), -1 / sqrt2, c_tolerance);
  EXPECT_NEAR(DistanceToCalloutCorners({-7, 4}, {-4, 0}, {0, -4}, {4, 0}), 5, c_tolerance);
}

class LabelDistances : public LayoutFixture {
 protected:
  // Builds the position first, since the corner arrays hold one position at a time, and then sets
  // the cut-off that the measuring reads.
  double DistanceTo(int ipos, Point2D point, double cutoff = 0.0) {
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    eng.distanceCutoffs().m_distCutoff = cutoff;
    return LabelPartsDistanceToPoint(eng, c_label, ipos, point);
  }
};

TEST_F(LabelDistances, FollowTheTextAtItsAngle) {
  MeasurePointLabel(u"Oslo");
  const int level = AddPosition();
  const int upright = AddPosition(c_centre, 90.0f);
  EXPECT_NEAR(DistanceTo(level, {120, 100}), 8, c_tolerance);
  EXPECT_NEAR(DistanceTo(upright, {100, 120}), 8, c_tolerance);
  // At a cut-off of 0 a point inside gets a plain -1; the cut-off of -100 below brings out its
  // depth, 112 - 110 = 2.
  EXPECT_EQ(DistanceTo(level, {110, 100}), -1);
  EXPECT_NEAR(DistanceTo(upright, {100, 110}, -100), -2, c_tolerance);
}

// A boxed label whose class follows a curved graticule is laid along the parallel, character by character, and its
// corners hold no box outline: it is measured by its characters.
TEST_F(LabelDistances, MeasureABoxedTextOnACurvedGraticuleByItsCharacters) {
  eng.SetGraticuleCalculator(std::make_unique<LevelGraticule>());
  map.pointClass()->SetGraticuleAlignment(GraticuleAlignment::Curved);
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Marker});
  MeasurePointLabel(u"Oslo");
  const int level = AddPosition();
  // The characters run from 88 to 112 along the parallel through the centre.
  EXPECT_NEAR(DistanceTo(level, {130, 100}), 18, c_tolerance);
  EXPECT_NEAR(DistanceTo(level, {70, 100}), 18, c_tolerance);
}

TEST_F(LabelDistances, ReachIntoTheGapBesideAShortLine) {
  map.pointClass().Stack();
  MeasurePointLabel(u"Northampton on");
  // The upper line, 66 wide, makes the whole label span 67 to 133, so its outline would hold the
  // point; measured by cells, it is 109 - 106 = 3 away.
  const int stacked = AddSplitPosition(c_justifyCentre);
  // The lower line spans 94 to 106, and the upper one is about 9 above this point.
  EXPECT_NEAR(DistanceTo(stacked, {109, 92}), 3, c_tolerance);
}

TEST_F(LabelDistances, MeasureManyPointsAsOneAtATime) {
  map.pointClass().Stack();
  MeasurePointLabel(u"Northampton on");
  const int stacked = AddSplitPosition(c_justifyCentre);
  const int turned = AddPosition(c_centre, 30.0f);
  const std::vector<Point2D> points = {{109, 92}, {100, 100}, {60, 140}, {94, 92}, {130, 100}, {100, 91}};
  for (const int ipos : {stacked, turned}) {
    for (const double cutoff : {0.0, -100.0, 2.5}) {
      BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
      eng.distanceCutoffs().m_distCutoff = cutoff;
      LabelPartsDistances toLabel(eng, c_label, ipos);
      for (const Point2D point : points) {
        EXPECT_EQ(toLabel.To(point), LabelPartsDistanceToPoint(eng, c_label, ipos, point))
            << ipos << " " << cutoff << " " << point.x << " " << point.y;
      }
    }
  }
  // The loop left the turned position in the corner arrays, so the stacked one is built again.
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, stacked);
  eng.distanceCutoffs().m_distCutoff = 0.0;
  LabelPartsDistances toStacked(eng, c_label, stacked);
  EXPECT_NEAR(toStacked.To({109, 92}), 3, c_tolerance);
  EXPECT_NEAR(toStacked.To({112, 92}), 6, c_tolerance);
}

// A text of some fifty characters, each a cell of its own, straight and turned: measured in groups of cells, every
// point of a grid over and round it, inside cells and between them, gets what measuring every cell in order gives,
// below and above each cut-off.
TEST_F(LabelDistances, MeasureALongTextByGroupsOfCellsAsCellByCell) {
  map.pointClass().Stack();
  MeasurePointLabel(u"Northampton on the river Nene in the East Midlands of England");
  const int stacked = AddSplitPosition(c_justifyCentre);
  const int turned = AddSplitPosition(c_justifyCentre, 30.0f);
  for (const int ipos : {stacked, turned}) {
    for (const double cutoff : {0.0, -100.0, 2.5, 30.0}) {
      BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
      eng.distanceCutoffs().m_distCutoff = cutoff;
      LabelPartsDistances toLabel(eng, c_label, ipos);
      // The steps of 2.7 and 3.1 do not divide the 6 by 10 cells evenly, so points fall at many
      // places in and between them.
      for (double x = 40.0; x <= 160.0; x += 2.7) {
        for (double y = 40.0; y <= 160.0; y += 3.1) {
          EXPECT_EQ(toLabel.To({x, y}), LabelPartsDistanceToPoint(eng, c_label, ipos, {x, y}))
              << ipos << " " << cutoff << " " << x << " " << y;
        }
      }
    }
  }
}

// The same for a text so small, so far from the origin, that all its groups lie closer together than the sizes of the
// coordinates can tell apart: points in line with it, above it and beside it, where many cells are equally near.
TEST_F(LabelDistances, MeasureATinyTextFarOffByGroupsOfCellsAsCellByCell) {
  map.pointClass().Stack();
  map.pointClass().font().Scale(1e-9);
  MeasurePointLabel(u"Northampton on the river Nene in the East Midlands of England");
  const Point2D centre{91537.796756, 135413.456682};
  const int stacked = AddSplitPosition(c_justifyCentre);
  const int turned = AddSplitPosition(c_justifyCentre, 30.0f);
  // A character is about 6e-9 wide here, and doubles near 91537 lie some 1.5e-11 apart. The
  // offsets run from inside a character to far outside the text.
  const std::vector<double> offsets = {-1e3, -1.0, -3e-7, -1e-7, -2e-9, 0.0, 2e-9, 1e-7, 3e-7, 1.0, 1e3};
  for (const int ipos : {stacked, turned}) {
    Position(ipos).cnt = centre;
    for (const double cutoff : {0.0, -100.0, 2.5}) {
      BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
      ASSERT_GE(eng.corners().CellCount(), 32);
      eng.distanceCutoffs().m_distCutoff = cutoff;
      LabelPartsDistances toLabel(eng, c_label, ipos);
      for (const double dx : offsets) {
        for (const double dy : offsets) {
          const Point2D point = centre + Point2D{dx, dy};
          EXPECT_EQ(toLabel.To(point), LabelPartsDistanceToPoint(eng, c_label, ipos, point))
              << ipos << " " << cutoff << " " << dx << " " << dy;
        }
      }
    }
  }
}

// Whether a text reaches a point, stacked, turned and on one line: at its cells, on their edges and corners, in the
// gaps between them and far off.
TEST_F(LabelDistances, TellWhetherTheTextReachesAPoint) {
  map.pointClass().Stack();
  MeasurePointLabel(u"Northampton on the river Nene");
  const int stacked = AddSplitPosition(c_justifyCentre);
  const int turned = AddSplitPosition(c_justifyCentre, 30.0f);
  const int level = AddPosition();
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, stacked);
  eng.distanceCutoffs().m_distCutoff = 7.0;
  const Quad first = eng.corners().CellAt(0);
  EXPECT_TRUE(LabelPartsReachPoint(eng, c_label, stacked, 0.5 * (first[0] + first[2])));
  EXPECT_EQ(eng.distanceCutoffs().m_distCutoff, 7.0);
  // The square of 1e200 is beyond the range of a double; the answer must still be no.
  EXPECT_FALSE(LabelPartsReachPoint(eng, c_label, stacked, {1e200, 92}));

  for (const int ipos : {stacked, turned, level}) {
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    std::vector<Point2D> points;
    const CornerArrays& corners = eng.corners();
    for (int32_t offset = 0; corners.HasCellAt(offset); offset += c_cornersPerSlot) {
      const Quad cell = corners.CellAt(offset);
      // From each cell come two opposite corners, the middle of an edge, the middle of the cell
      // and a point just past a corner, which may fall in a neighbour.
      points.push_back(cell[0]);
      points.push_back(cell[2]);
      points.push_back(0.5 * (cell[0] + cell[1]));
      points.push_back(0.5 * (cell[0] + cell[2]));
      points.push_back(cell[2] + Point2D{0.25, 0.0});
    }
    for (double x = 40.0; x <= 160.0; x += 1.3) points.push_back({x, 92.0});
    int reached = 0;
    for (const Point2D point : points) {
      // With the smallest positive double as cut-off, the distance need only tell zero or less
      // from more. The cut-off goes back to 0 before the call under test.
      eng.distanceCutoffs().m_distCutoff = std::numeric_limits<double>::denorm_min();
      const bool expected = !(LabelPartsDistanceToPoint(eng, c_label, ipos, point) > 0.0);
      eng.distanceCutoffs().m_distCutoff = 0.0;
      EXPECT_EQ(LabelPartsReachPoint(eng, c_label, ipos, point), expected) << ipos << " " << point.x << " " << point.y;
      reached += expected ? 1 : 0;
    }
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, static_cast<int>(points.size()));
  }
}

TEST_F(LabelDistances, BoundTheDistanceFromABoxOfPointsByTheNearestCell) {
  map.pointClass().Stack();
  MeasurePointLabel(u"Northampton on");
  const int stacked = AddSplitPosition(c_justifyCentre);
  const int turned = AddPosition(c_centre, 30.0f);
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, stacked);
  eng.distanceCutoffs().m_distCutoff = 0.0;
  LabelPartsDistances toStacked(eng, c_label, stacked);
  // From x = 109 to 112 at the height of the lower line, which ends at 106; the second box holds the label's middle.
  EXPECT_TRUE(toStacked.IsSurelyAsFar({109, 92, 112, 92}, 2.9));
  // The gap is 109 - 106 = 3, so 2.9 is sure and 3.1 is not.
  EXPECT_FALSE(toStacked.IsSurelyAsFar({109, 92, 112, 92}, 3.1));
  EXPECT_FALSE(toStacked.IsSurelyAsFar({90, 90, 120, 120}, 0.0));
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, turned);
  LabelPartsDistances toTurned(eng, c_label, turned);
  // The box lies far from the turned label, yet the answer is no: false means only that nothing is
  // certain, and the points have to be measured.
  EXPECT_FALSE(toTurned.IsSurelyAsFar({0, 0, 1, 1}, 0.0));
}

TEST_F(LabelDistances, TellWhetherAnEndOfTheLineIsCovered) {
  map.AddLine({{60, 100}, {140, 100}}, u"Oslo");
  Measure();
  const int middle = AddPosition();
  const int overEnd = AddPosition({130, 100});
  const auto toEnds = [&](int ipos, EndDistanceMode mode) {
    // No build comes first here, as the position is passed as still to be laid out.
    return LabelDistanceToFeatureEnds(eng, c_label, ipos, mode, 1, PositionShape::ToBeLaidOut);
  };
  // The text runs from 88 to 112 and covers neither end, so this mode gives no distance; the exact
  // one gives 88 - 60 = 28.
  EXPECT_EQ(toEnds(middle, EndDistanceMode::Covering), c_unmeasuredDistance);
  EXPECT_NEAR(toEnds(middle, EndDistanceMode::Exact), 28, c_tolerance);
  // Centred on 130, the text reaches 142 and so holds the end at 140, 2 deep.
  EXPECT_EQ(toEnds(overEnd, EndDistanceMode::Covering), -1);
  EXPECT_NEAR(toEnds(overEnd, EndDistanceMode::Exact), -2, c_tolerance);
}

}  // namespace
}  // namespace pondra
