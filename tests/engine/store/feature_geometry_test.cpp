/*
 * Exercises the geometry functions on stored features: measuring, comparing vertices, finding
 * unusable shapes, collecting neighbours, rotating, saving coordinates and finding where a line
 * leaves a box. Features are added through the fixture and then addressed by number, and vertices
 * and segments also count from 1. Several functions leave results in the feature store, such as
 * the last length, the neighbour list and the rotation pivot, so some tests read the store after
 * the call. Rotation has a precondition: the geometry must have been pushed first.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/records/obstacle_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_neighbours.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_rotation.h"
#include "engine/store/features/unusable_geometry.h"
#include "engine/store/store_fixture.h"
#include "geometry/angle.h"
#include "model/features/feature_tables.h"
#include "positions/path/line_exit.h"

namespace pondra {
namespace {

using testing::ElementsAre;

class FeatureGeometryTest : public StoreFixture {
 protected:
  std::vector<int32_t> Neighbours() const {
    // The list can be longer than its valid part, since it also grows as features are added;
    // m_numNeighbours tells how many entries count.
    const FeatureStore& store = eng.featureStore();
    return {store.m_ftrNeighbours.begin(), store.m_ftrNeighbours.begin() + store.m_numNeighbours};
  }

  /// A strip 40 by 4 whose length runs in the given direction, with its geometry pushed.
  int AddStrip(double direction) {
    Points ring = Ring({-20, -2, 20, 2});
    // The corner is turned about the origin, which is the strip's centre, and then shifted, so the
    // strip keeps its centre at (100, 100) in any direction.
    for (Point2D& corner : ring) corner = Point2D{100, 100} + RotateVector(corner, ToRadians(direction));
    const int strip = AddArea(ring);
    PushFeatureGeometry(eng, strip);
    return strip;
  }
};

TEST_F(FeatureGeometryTest, MeasuresSegmentsCountedFromOne) {
  const int triangle = AddLine({{0, 0}, {3, 0}, {3, -4}, {0, 0}});
  // Nine entries of 7.0 stand in for old content. The call must cut the vector to the four
  // vertices and overwrite what remains: 0, 3, 3 + 4, 7 + 5.
  PerItemVector<double> lengths(9, 7.0);
  EXPECT_EQ(FeatureCumulativeLengths(eng, triangle, lengths), 12.0);
  EXPECT_THAT(std::vector(lengths.begin(), lengths.end()), ElementsAre(0.0, 3.0, 7.0, 12.0));
  EXPECT_EQ(FeatureLength(eng, triangle), 12.0);
  EXPECT_EQ(eng.featureStore().m_lastFtrLength, 12.0);
  EXPECT_EQ(FeatureSegmentLength(eng, triangle, 2), 4.0);
  EXPECT_EQ(FeatureSegmentAngle(eng, triangle, 2), 270.0);
  EXPECT_EQ(SegmentDirectionClass(eng, triangle, 2), SegmentDirection::Backward);

  // Segment 2 ran down from (3, 0) to (3, -4). As the middle one of three it keeps its number when
  // reversed, but now runs up.
  ReverseFeature(eng, triangle);
  EXPECT_EQ(SegmentDirectionClass(eng, triangle, 2), SegmentDirection::Forward);
}

TEST_F(FeatureGeometryTest, TellsEqualVerticesFromCoincidentOnes) {
  const int loop = AddLine({{0, 0}, {5, 0}, {5, 5}, {0.005, 0}});
  const int spur = AddLine({{5, 5}, {5.005, 0}, {0, 0}});
  EXPECT_FALSE(IsClosedFeature(eng, loop));
  EXPECT_TRUE(IsFeatureClosedTol(eng, loop));
  // Vertex 2 of the spur, (5.005, 0), equals no vertex of the loop, which gives 0, but lies within
  // the tolerance of (5, 0). The shared count uses exact equality as well: it finds (5, 5) and (0,
  // 0), not three.
  EXPECT_EQ(FindEqualVertex(eng, spur, 2, loop), 0);
  EXPECT_EQ(FindCoincidentVertex(eng, spur, 2, loop), 2);
  EXPECT_EQ(CountSharedVertices(eng, spur, loop), 2);
  // The number belongs to a vertex of the second feature, which is held against the ends of the
  // first. Here (0, 0) is within reach of both ends of the loop, and the first end wins.
  EXPECT_EQ(FindCoincidentEnd(eng, loop, spur, 3), FeatureEnd::First);
  EXPECT_EQ(FindCoincidentEnd(eng, spur, loop, 4), FeatureEnd::Last);
  // Vertex 1 of the spur, (5, 5), does match a vertex of the loop, but an inner one, so no end is
  // reported.
  EXPECT_EQ(FindCoincidentEnd(eng, loop, spur, 1), FeatureEnd::None);
}

TEST_F(FeatureGeometryTest, RepeatedVerticesAndFlatRingsAreUnusable) {
  const int line = AddLine({{0, 0}, {5, 0}, {5, 5}});
  const int other = AddLine({{0, 0}, {1, 0}, {5, 5}});
  SetFeatureVertex(eng, other, 2, {0, 0});
  // The test that remembers the last feature answers as the plain one, asked twice in a row and after an edit.
  UnusableGeometryTest remembering(Shortcuts::Take);
  UnusableGeometryTest plain(Shortcuts::Bypass);
  for (UnusableGeometryTest* test : {&remembering, &plain}) {
    for (int twice = 0; twice < 2; ++twice) EXPECT_FALSE((*test)(eng, line));
    EXPECT_TRUE((*test)(eng, other));
  }
  EXPECT_FALSE(HasUnusableGeometry(eng, line));
  SetFeatureVertex(eng, line, 3, {5, 0});
  EXPECT_TRUE(HasUnusableGeometry(eng, line));
  EXPECT_TRUE(remembering(eng, line));
  // This edit is the harder one for the shortcut: the feature remembered last is now this line,
  // with the answer true, so the edit itself has to make that answer void.
  SetFeatureVertex(eng, line, 3, {5, 5});
  EXPECT_FALSE(remembering(eng, line));
  EXPECT_FALSE(HasUnusableGeometry(eng, AddPoint()));
  EXPECT_FALSE(HasUnusableGeometry(eng, AddArea(Ring({0, 0, 5, 5}))));
  // The ring repeats no neighbouring vertex, but all its vertices lie on y = 0, so it encloses
  // nothing.
  EXPECT_TRUE(HasUnusableGeometry(eng, AddArea({{0, 0}, {5, 0}, {9, 0}, {0, 0}})));
}

TEST_F(FeatureGeometryTest, CollectorsHonourToleranceGroupsAndGridLines) {
  const int own = AddLine({{0, 0}, {10, 10}});
  const int near = AddLine({{10.005, 0}, {20, 10}});
  AddLine({{10.02, 0}, {20, 10}});
  const int inColumn = AddLine({{1, 1}, {2, 2}});
  const int inRow = AddLine({{3, 3}, {4, 4}});
  eng.mapExtent().m_numExtentDivs = 3;
  // With 3 divisions, cell (column - 1) * 3 + row is 6 for column 2, row 3 and 8 for column 3, row
  // 2. The feature stands in the cell twice to show that it is collected once.
  eng.obstacleGroups().m_ftrCellTable[6] = {inColumn, inColumn};  // Column 2, row 3.
  eng.obstacleGroups().m_ftrCellTable[8] = {inRow, inRow};        // Column 3, row 2.

  SetFeatureGroupCode(eng, own, -2);
  // The last two numbers bound the features looked through, so 2 to 3 leaves out the feature
  // itself. A gap of 0.005 still counts as overlap, 0.02 does not. This collector starts the list
  // anew, while the grid collector after it appends.
  CollectOverlappingFeatures(eng, own, 2, 2, 3);
  CollectOverlappingFeaturesInGridColumn(eng, own, 2);
  EXPECT_THAT(Neighbours(), ElementsAre(near, inColumn));
  CollectOverlappingFeatures(eng, own, 1, 2, 3);
  EXPECT_THAT(Neighbours(), ElementsAre());

  SetFeatureGroupCode(eng, own, -c_rowGroupOffset - 2);
  // The range starts at 1 here, so the feature finds itself as well.
  CollectOverlappingFeaturesByGroup(eng, own, 2, 1, 3);
  CollectOverlappingFeaturesInGridRow(eng, own, 2);
  EXPECT_THAT(Neighbours(), ElementsAre(own, near, inRow));
}

TEST(GroupCodes, TellACellAColumnAndARowApart) {
  struct Case {
    int32_t code;
    GroupCodeKind kind;
  };
  // A cell key is positive; a column c is -c; a row r is -1000 - r; 0 names no cell.
  for (const auto& [code, kind] :
       {Case{0, GroupCodeKind::None}, Case{7, GroupCodeKind::Cell}, Case{-3, GroupCodeKind::Column},
        Case{-1000, GroupCodeKind::Column}, Case{-1001, GroupCodeKind::Row}, Case{-1008, GroupCodeKind::Row}}) {
    EXPECT_EQ(KindOfGroupCode(code), kind) << code;
  }
  EXPECT_EQ(GroupCodeColumn(-3), 3);
  EXPECT_EQ(GroupCodeRow(-1008), 8);
}

TEST_F(FeatureGeometryTest, FindsTheNeighbourAcrossAnEdgeOfTheSameThickness) {
  const int middle = AddArea(Ring({10, 0, 20, 10}));
  AddArea(Ring({0, 0, 10, 10}), nullptr, 2.0);
  const int inside = AddArea({{10, 10}, {20, 10}, {15, 5}, {10, 10}});
  const int right = AddArea(Ring({20, 0, 30, 10}));
  const int island = AddArea(Ring({50, 50, 60, 60}));

  SharedEdgeSearch search{1, island};
  // Segment 1 is the left side, whose neighbour has another thickness. This call also narrows the
  // candidates from 1..5 to 3..4, and the later segments search just those, so the segments have
  // to be asked in order with the same search object.
  EXPECT_EQ(FindAreaSharingEdge(eng, middle, 1, search), SharedEdge::None);
  EXPECT_EQ(std::pair(search.first, search.last), std::pair(inside, right));
  // Rings run up the left side first. The top edge runs from (10, 10) to (20, 10) in both areas,
  // while the right side runs down here and up in the neighbour.
  EXPECT_EQ(FindAreaSharingEdge(eng, middle, 2, search), SharedEdge::SameDirection);
  EXPECT_EQ(FindAreaSharingEdge(eng, middle, 3, search), SharedEdge::OppositeDirection);
  EXPECT_EQ(search.neighbour, right);

  // Once no candidate is left, the later segments must not look at feature 0.
  search = {1, island};
  for (const int segment : {1, 2}) EXPECT_EQ(FindAreaSharingEdge(eng, island, segment, search), SharedEdge::None);
}

TEST_F(FeatureGeometryTest, TurnsAStripUntilItLiesLengthwise) {
  eng.quality().rqlt_ext = 5.0;
  const struct {
    double direction, tolerance, turn;
  } cases[] = {{0, 0, 0}, {30, 0, -30}, {-20, 0, 20}, {70, 0, -70}, {110, 0, 70}, {110, 25, -110}};
  for (const auto& [direction, tolerance, turn] : cases) {
    const int strip = AddStrip(direction);
    // A strip at 110 is normally turned on by 70 to 180. With a tolerance of 25 the limit moves
    // from 90 to 115, so the strip is turned back by 110 instead.
    EXPECT_EQ(FeatureExtremeVerticesDiagonal(eng, strip, false, tolerance), turn) << direction;
    EXPECT_NEAR(FeatureWidth(eng, strip), 40.0, 1e-9) << direction;
    EXPECT_NEAR(FeatureHeight(eng, strip), 4.0, 1e-9) << direction;
  }
}

TEST_F(FeatureGeometryTest, NoToleranceOfTheHostMakesTheTurnEndless) {
  // Whole turns are taken off: 3600000020 is ten million times 360 plus 20. Infinity has no such
  // remainder and becomes 0.
  const std::pair<double, double> cases[] = {{std::numeric_limits<double>::infinity(), 0}, {3600000020.0, 20}};
  for (const auto& [given, kept] : cases) {
    eng.SetInvertedLabelTolerance(given);
    EXPECT_EQ(GetInvertedLabelTolerance(eng), kept);
  }
}

TEST_F(FeatureGeometryTest, RotatesOnlyAPushedFeatureAndItsHoles) {
  const int area = AddArea(Ring({0, 0, 10, 20}));
  FeatureObject(eng, area).holes().emplace_back().Append({2, 1});
  // The geometry has not been pushed yet, so this call must change nothing; a quarter turn would
  // make the width 20.
  RotateFeature(eng, area, {}, 90.0);
  EXPECT_EQ(FeatureWidth(eng, area), 10.0);

  PushFeatureGeometry(eng, area);
  RotateFeature(eng, area, {}, 90.0);
  EXPECT_TRUE(PointsCoincide(FeatureSecondPoint(eng, area), {-20, 0}));
  EXPECT_TRUE(PointsCoincide(FeatureObject(eng, area).holes()[0][0], {-1, 2}));
}

TEST_F(FeatureGeometryTest, ExtremesAreTheFirstOfEqualVertices) {
  const FeatureExtremes box = FeatureExtremeVertices(eng, PivotUpdate::MoveToCentre, AddArea(Ring({0, 0, 30, 20})));
  // Ties go to the lower number. The ring runs (0, 0), (0, 20), (30, 20), (30, 0), so vertices 2
  // and 3 are equally high and 2 is reported.
  EXPECT_THAT((std::array{box.leftmost, box.lowest, box.rightmost, box.highest}), ElementsAre(1, 1, 3, 2));
  EXPECT_DOUBLE_EQ(box.area, 100.0 * 50.0);
  EXPECT_EQ(eng.featureStore().m_rotationPivot, (Point2D{15, 10}));

  const FeatureExtremes none = FeatureExtremeVertices(eng, PivotUpdate::Keep, AddLine({{0, 0}, {9, 9}}));
  // A line is not examined: its rightmost vertex is number 2, yet the neutral answer 1 comes back.
  EXPECT_EQ(none.rightmost, 1);
  EXPECT_EQ(none.area, 0.0);
}

TEST_F(FeatureGeometryTest, SavedCoordinatesOutlastAFeatureTooLongToSave) {
  Points many;
  for (int index = 0; index <= 10000; ++index) many.push_back({1.0 * index, 0});
  const int longLine = AddLine(many);
  const int line = AddLine(straightLine);

  SetFeatureRasterBit(eng, line, true);
  SaveFeatureCoords(eng, line);
  // This line has 10001 vertices and is not saved. The failed save must leave the earlier one
  // usable, so the short line gets back its coordinates and raster bit while the long one keeps
  // the edit to y = 7.
  SaveFeatureCoords(eng, longLine);
  for (const int iftr : {line, longLine}) {
    SetFeatureVertex(eng, iftr, 1, {0, 7});
    SetFeatureRasterBit(eng, iftr, false);
    RestoreFeatureCoords(eng, iftr);
  }
  EXPECT_EQ(FeatureHeight(eng, line), 0.0);
  EXPECT_TRUE(GetFeatureRasterBit(eng, line));
  EXPECT_EQ(FeatureHeight(eng, longLine), 7.0);
}

TEST_F(FeatureGeometryTest, FindsTheSideThroughWhichALineLeavesABox) {
  const Envelope box{-4, -2, 4, 2};
  const struct {
    Point2D outside;
    ExitSide side;
    Point2D crossing;
  } cases[] = {{{8, 2}, ExitSide::Right, {4, 1}},
               {{-8, 2}, ExitSide::Left, {-4, 1}},
               {{2, 4}, ExitSide::Top, {1, 2}},
               {{0, -2}, ExitSide::Bottom, {0, -2}}};
  for (const auto& [outside, side, crossing] : cases) {
    // The expected crossings lie on the way from the box centre (0, 0) to the outside vertex:
    // towards (8, 2), x = 4 is reached at y = 1.
    const auto exit = FindLineExitFromBox(eng, AddLine({outside, {1, 1}}), 1, FeatureEnd::First, box);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->side, side);
    EXPECT_EQ(exit->point, crossing);
  }

  const int bent = AddLine({{-9, 0}, {2, 1}, {6, 1}, {9, 9}});
  // Vertex 2 is still inside the box, so the exit lies on the next segment, from (2, 1) to (6, 1),
  // where x = 4.
  EXPECT_EQ(FindLineExitFromBox(eng, bent, 1, FeatureEnd::Last, box).value().point, (Point2D{4, 1}));
  EXPECT_FALSE(FindLineExitFromBox(eng, AddLine({{-9, 0}, {2, 1}, {6, 1}}), 1, FeatureEnd::Last, box));
}

}  // namespace
}  // namespace pondra
