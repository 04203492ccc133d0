/*
 * Checks a box of 4 by 2 whose border is measured clockwise from the lower left corner: the left
 * side takes distances 0 to 2, the top 2 to 6, the right 6 to 8 and the bottom 8 to 12.
 */
#include "geometry/box_perimeter.h"

#include <gmock/gmock.h>

#include "support/printers.h"

namespace pondra {
namespace {

using testing::ElementsAre;

constexpr Envelope c_box{0, 0, 4, 2};

TEST(BoxPerimeter, RunsClockwiseFromTheLowerLeftCorner) {
  const struct {
    Point2D point;
    double distance;
    // A corner belongs to the side that starts there, so {4, 2} at distance 6 is Right, not Top.
    BoxSide side;
  } cases[] = {{{0, 0}, 0, BoxSide::Left},   {{0, 1}, 1, BoxSide::Left},   {{0, 2}, 2, BoxSide::Top},
               {{3, 2}, 5, BoxSide::Top},    {{4, 2}, 6, BoxSide::Right},  {{4, 0.5}, 7.5, BoxSide::Right},
               {{4, 0}, 8, BoxSide::Bottom}, {{1, 0}, 11, BoxSide::Bottom}};
  for (const auto& [point, distance, side] : cases) {
    EXPECT_TRUE(PointOnEnvelopeBoundary(c_box, point)) << distance;
    EXPECT_EQ(BoxPerimeterDistance(c_box, point), distance);
    EXPECT_EQ(EnvelopeSideIndex(c_box, point), side) << distance;
  }
}

TEST(BoxPerimeter, PointsOffTheBorderAreClamped) {
  EXPECT_FALSE(PointOnEnvelopeBoundary(c_box, {2, 1}));
  EXPECT_FALSE(PointOnEnvelopeBoundary(c_box, {5, 2}));
  EXPECT_EQ(BoxPerimeterDistance(c_box, {-1, 1}), 1);
  EXPECT_EQ(BoxPerimeterDistance(c_box, {5, 3}), 6);
}

TEST(BoxPerimeter, CornersWrapBothWays) {
  // Corners count from 0 at the lower left and repeat after four, so -1 is corner 3 and 5 is
  // corner 1.
  EXPECT_EQ(EnvelopeCorner(c_box, -1), (Point2D{4, 0}));
  EXPECT_EQ(EnvelopeCorner(c_box, 5), (Point2D{0, 2}));
  EXPECT_THAT(CornersPassed(c_box, BoxSide::Bottom, BoxSide::Top, BorderDirection::Clockwise),
              ElementsAre(Point2D{0, 0}, Point2D{0, 2}));
  EXPECT_THAT(CornersPassed(c_box, BoxSide::Left, BoxSide::Right, BorderDirection::CounterClockwise),
              ElementsAre(Point2D{0, 0}, Point2D{4, 0}));
}

TEST(BoxPerimeter, EntryFromBeyondACornerFindsTheRightSide) {
  // The segment meets the line of the top at {5, 2}, which is off the box, before it enters
  // through the right side halfway.
  EXPECT_EQ(SegmentBoxEntryPoint(c_box, {7, 3}, {1, 0}), (Point2D{4, 1.5}));
  EXPECT_EQ(SegmentBoxEntryPoint(c_box, {5, 5}, {1, 1}), (Point2D{2, 2}));
}

}  // namespace
}  // namespace pondra
