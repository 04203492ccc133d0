/*
 * Checks how boxes overlap, touch, grow and lie apart, with plain numbers. The cases that matter
 * are the limits: boxes that share just an edge, and a box shrunk by more than its size.
 */
#include "geometry/envelope.h"

#include <gtest/gtest.h>

#include "geometry/int_rect.h"
#include "support/printers.h"

namespace pondra {
namespace {

TEST(Envelopes, ThatTouchAreDisjointButNotStrictly) {
  const Envelope box{0, 0, 1, 1};
  for (const Point2D side : {Point2D{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
    const auto movedBy = [side](double amount) {
      const Point2D shift = side * amount;
      return Envelope{shift.x, shift.y, shift.x + 1, shift.y + 1};
    };
    EXPECT_FALSE(EnvelopesDisjoint(box, movedBy(0.5)));
    EXPECT_FALSE(EnvelopeContainsEnvelope(box, movedBy(0.5)));
    EXPECT_EQ(EnvelopeArea(IntersectEnvelope(box, movedBy(0.5)).value()), 0.5);
    // Moved by 1 the boxes share an edge: disjoint, yet not strictly, and their intersection still
    // exists.
    EXPECT_TRUE(EnvelopesDisjoint(box, movedBy(1)));
    EXPECT_FALSE(EnvelopesDisjointStrict(box, movedBy(1)));
    EXPECT_TRUE(IntersectEnvelope(box, movedBy(1)));
    EXPECT_TRUE(EnvelopesDisjointStrict(box, movedBy(1.5)));
    EXPECT_FALSE(IntersectEnvelope(box, movedBy(1.5)));
  }
}

TEST(GrowEnvelope, SwapsBackWhatShrinkingInverts) {
  const Envelope box{0, 0, 4, 2};
  EXPECT_EQ(GrowEnvelope(box, 1, 2), (Envelope{-1, -2, 5, 4}));
  // The height of 2 shrinks by 3, which leaves ymin at 1.5 and ymax at 0.5 until they are swapped.
  EXPECT_EQ(GrowEnvelope(box, -1.5, -1.5), (Envelope{1.5, 0.5, 2.5, 1.5}));
  EXPECT_EQ(GrowEnvelopeByFactor(box, 2, 0.5), (Envelope{-2, 0.5, 6, 1.5}));
}

TEST(IntRect, GapCountsOnlyTheAxesOnWhichTheyLieApart) {
  // The single point {0, 2}, extended to take in {2, 0}, spans 0 to 2 on both axes. The last gap
  // is 3 across and 4 down, hence 5.
  const IntRect rect = IntRectExpand({0, 2, 0, 2}, 2, 0);
  EXPECT_EQ(IntRectGapDistance(rect, {1, 1, 5, 5}), 0);
  EXPECT_EQ(IntRectGapDistance(rect, {-9, 1, -3, 5}), 3);
  EXPECT_EQ(IntRectGapDistance(rect, {5, -9, 6, -4}), 5);
}

}  // namespace
}  // namespace pondra
