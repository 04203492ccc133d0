/*
 * Checks quads by building them from plain boxes, whose answers can be read off. Tilted turns a
 * box about the origin and HasCornersOf compares a result with such a box, so bands, bounds and
 * stretches are expected in the tilted frame. Overlap and touching are tried on upright boxes and
 * a diamond.
 */
#include "geometry/quad.h"

#include <cmath>

#include "support/point_matchers.h"

namespace pondra {
namespace {

// The cosine and sine of a direction in which lengths stay easy to work out.
constexpr double c_cosine = 0.8;
constexpr double c_sine = 0.6;

// The box's x then runs along (0.8, 0.6) and its y along (-0.6, 0.8): corner (10, 0) lands on (8,
// 6).
Quad Tilted(const Envelope& box) { return RotatedQuad(QuadFromEnvelope(box), {}, c_cosine, c_sine); }

auto HasCornersOf(const Quad& quad) { return AreAt({quad.corners.begin(), quad.corners.end()}); }

TEST(Quads, OverlapExactlyWhenTheirInsidesDo) {
  const Envelope box{0, 0, 3, 2};
  const Quad quad = QuadFromEnvelope(box);
  for (double x = -2; x <= 4; ++x) {
    for (double y = -2; y <= 3; ++y) {
      const Envelope other{x, y, x + 1, y + 1};
      const Quad otherQuad = QuadFromEnvelope(other);
      const bool overlap = !EnvelopesDisjoint(box, other);
      EXPECT_EQ(QuadsOverlap(quad, otherQuad), overlap);
      EXPECT_EQ(ConvexRingsOverlap(Path::FromPointVector(quad.corners).coords(),
                                   Path::FromPointVector(otherQuad.corners).coords()),
                overlap);
      // A point on the outline is not in the quad, which leaves only (1, 1) and (2, 1) of this
      // grid.
      EXPECT_EQ(PointInQuad(quad, {x, y}), x > 0 && x < 3 && y > 0 && y < 2);
    }
  }
}

// The envelopes of the two overlap, so only the diamond's edge on x + y = 4.5 parts them, as the
// square reaches no further than 4. The distance is from corner to corner, (2, 2) to (1.5, 3), not
// to the nearer edge.
TEST(Quads, AreSeparatedByAnEdgeOfEither) {
  const Quad square = QuadFromEnvelope({0, 0, 2, 2});
  const Quad diamond = MakeParallelogram({1.5, 3}, {3, 1.5}, {4.5, 3});
  EXPECT_FALSE(QuadsOverlap(square, diamond));
  EXPECT_FALSE(QuadsOverlap(diamond, square));
  EXPECT_DOUBLE_EQ(QuadsCornerDistance(square, diamond), std::sqrt(1.25));
  EXPECT_EQ(QuadsCornerDistance(square, TranslatedQuad(diamond, {-1, 0})), 0);
}

TEST(Quad, IsTouchedOnlyAtItsOutline) {
  const Quad quad = QuadFromEnvelope({0, 0, 4, 4});
  EXPECT_TRUE(QuadTouchesSegment(quad, {-1, 2}, {1, 2}));
  EXPECT_TRUE(QuadTouchesSegment(quad, {3, 5}, {5, 3}));
  EXPECT_FALSE(QuadTouchesSegment(quad, {3, 6}, {6, 3}));
  EXPECT_FALSE(QuadTouchesSegment(quad, {1, 1}, {3, 2}));
}

TEST(SegmentBox, RunsCounterClockwiseFromTheRightOfTheStart) {
  const Quad band = SegmentBox({0, 0}, {8, 6}, 1, 2);
  EXPECT_THAT(band.corners, HasCornersOf(Tilted({0, -2, 10, 1})));
  EXPECT_TRUE(QuadIsCounterClockwise(band));
  EXPECT_FALSE(QuadIsCounterClockwise({{band[3], band[2], band[1], band[0]}}));
  // A segment of no length counts as pointing along x: the band has no length but still spans y
  // from 5 - 2 to 5 + 1.
  EXPECT_THAT(SegmentBox({5, 5}, {5, 5}, 1, 2).corners, AreAt({{5, 3}, {5, 3}, {5, 6}, {5, 6}}));
}

TEST(Quads, HaveBoundsAlongAnyDirection) {
  const Quad quads[] = {Tilted({5, 0, 10, 5}), Tilted({15, -5, 20, 0})};
  EXPECT_THAT(OrientedBoxOfQuads(quads, c_cosine, c_sine).corners, HasCornersOf(Tilted({5, -5, 20, 5})));
  EXPECT_THAT(QuadFromEnvelope(QuadVectorEnvelope(quads)).corners, HasCornersOf(QuadFromEnvelope({1, 3, 19, 12})));

  EXPECT_EQ(OrientedBoxOfQuads({}, c_cosine, c_sine), Quad{});
  // No quads give an envelope turned inside out, its minimum above its maximum.
  EXPECT_EQ(QuadVectorEnvelope({}), (Envelope{1, 1, -1, -1}));
}

TEST(Quad, StretchesAlongItsOwnSides) {
  const struct {
    void (*stretch)(Quad&, double);
    double factor;
    Envelope result;
  } cases[] = {
      {ExtendQuadAtStart, 1.5, {0, -2, 8, 4}}, {ExtendQuadAtEnd, 1.5, {0, 0, 8, 6}},
      {ScaleQuad, 1.5, {-2, -1, 10, 5}},       {ScaleQuadAlongBase, 0.5, {2, 0, 6, 4}},
      {ScaleQuadAlongSide, 0.5, {0, 1, 8, 3}}, {ShrinkQuadToEnd, 0.25, {6, 0, 8, 4}},
  };
  for (const auto& [stretch, factor, result] : cases) {
    // Tilted, so that a stretch along the axes instead of the quad's own sides would show.
    Quad quad = Tilted({0, 0, 8, 4});
    stretch(quad, factor);
    EXPECT_THAT(quad.corners, HasCornersOf(Tilted(result)));
  }
}

}  // namespace
}  // namespace pondra
