/*
 * Places labels along the edge that two areas share and checks that each stands in its own area,
 * close to the edge and opposite the other. The fixture gives every test a new map whose area
 * class is already set for boundaries. Tests of a pair hand the edge and both rings to
 * `ExpectAPairAlong`, which adds the areas, places them and checks the result, so the edge must be
 * the part that the rings have in common.
 */
#include <cmath>

#include "support/test_map.h"

namespace pondra {
namespace {

using testing::AllOf;
using testing::Each;
using testing::IsEmpty;
using testing::SizeIs;

class BoundaryLabels : public testing::Test {
 protected:
  BoundaryLabels() { AsBoundaryClass(map.areaClass()); }

  static AreaClass& AsBoundaryClass(AreaClass& labelClass) {
    labelClass->SetPlacementCode(AreaPlacementCode::Boundary);
    labelClass->SetOffset({.offset = 3.0});  // The offset is that of the baseline: this clears the descenders.
    return labelClass;
  }

  /// The area between an edge and its two far corners, which follow the edge's end.
  static TestMap::Points Beside(TestMap::Points edge, Point2D corner, Point2D nextCorner) {
    // The braces copy `edge.front()` before the insertion can move the points; repeating it closes
    // the ring.
    edge.insert(edge.end(), {corner, nextCorner, edge.front()});
    return edge;
  }

  void ExpectAPairAlong(const TestMap::Points& edge, const TestMap::Points& first, const TestMap::Points& second) {
    map.AddArea(first, u"Norway");
    map.AddArea(second, u"Sweden");
    const MapResult result = map.Place();
    ASSERT_THAT(result.placed, SizeIs(2));
    EXPECT_THAT(result.Label(u"Norway"), AllOf(IsInsideRing(first), FollowsLine(edge, test_font::c_size)));
    EXPECT_THAT(result.Label(u"Sweden"), AllOf(IsInsideRing(second), FollowsLine(edge, test_font::c_size)));
    // Following the edge is not enough: the centres must lie within three text sizes, so that the
    // labels face each other. The limit of 91 below admits upright text with a degree to spare,
    // but none upside down.
    EXPECT_LT(PointDistance(result.Label(u"Norway").centre, result.Label(u"Sweden").centre), 3 * test_font::c_size);
    for (const ResultLabel& label : result.placed) EXPECT_LE(std::abs(label.angleDegrees), 91.0);
  }

  TestMap map;
};

TEST_F(BoundaryLabels, FaceEachOtherAcrossALevelEdge) {
  ExpectAPairAlong({{100, 250}, {400, 250}}, RingOf({100, 250, 400, 400}), RingOf({100, 100, 400, 250}));
}

TEST_F(BoundaryLabels, FaceEachOtherAcrossAnUprightEdge) {
  ExpectAPairAlong({{250, 100}, {250, 400}}, RingOf({100, 100, 250, 400}), RingOf({250, 100, 400, 400}));
}

TEST_F(BoundaryLabels, BendWithAWindingEdge) {
  TestMap::Points edge;
  for (int step = 0; step <= 30; ++step) edge.push_back({100.0 + 10 * step, 250 + 25 * std::sin(step / 5.0)});
  ExpectAPairAlong(edge, Beside(edge, {400, 400}, {100, 400}), Beside(edge, {400, 100}, {100, 100}));
}

TEST_F(BoundaryLabels, RepeatAtTheirClassesDistance) {
  // With names 36 wide and 60 between them, three labels take 228 of the 300 along the edge; a
  // fourth would need 324.
  map.areaClass()->SetAreaDistance(60);
  const TestMap::Points north = RingOf({100, 250, 400, 400});
  const TestMap::Points south = RingOf({100, 100, 400, 250});
  map.AddArea(north, u"Norway");
  map.AddArea(south, u"Sweden");
  const MapResult result = map.Place();
  EXPECT_THAT(result.Labels(u"Norway"), AllOf(SizeIs(3), Each(IsInsideRing(north))));
  EXPECT_THAT(result.Labels(u"Sweden"), AllOf(SizeIs(3), Each(IsInsideRing(south))));
  EXPECT_THAT(result, HasNoOverlaps());
}

TEST_F(BoundaryLabels, NeedANeighbourOfTheSameClassAndSymbolAlongAnEdge) {
  // `Corner` meets `Middle` only at (200, 200); `Class` and `Symbol` share a whole side with it
  // but differ in class or symbol. The unplaced list must be empty too, so no label may even be
  // reported as failed.
  map.AddArea(RingOf({100, 100, 200, 200}), u"Middle");
  map.AddArea(RingOf({200, 200, 300, 300}), u"Corner");
  map.AddArea(RingOf({10, 100, 100, 200}), u"Class", AsBoundaryClass(map.NewAreaClass()));
  map.AddArea(RingOf({100, 10, 200, 100}), u"Symbol").SetSymbol(map.eng().CreateAreaSymbol(3.0));
  map.AddArea(RingOf({350, 350, 450, 450}), u"Island");
  const MapResult result = map.Place();
  EXPECT_THAT(result.placed, IsEmpty());
  EXPECT_THAT(result.unplaced, IsEmpty());
}

}  // namespace
}  // namespace pondra
