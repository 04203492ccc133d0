#include "placement/label_quads.h"

#include <gtest/gtest.h>

#include "engine/eng.h"
#include "positions/common/layout/corner_state.h"

namespace pondra {
namespace {

TEST(LabelQuads, CellsAreCompletedAndShrunkBeforeTheyAreCompared) {
  Eng eng;
  const auto overlaps = [&](const Envelope& box, double shrink) {
    const Quad quads[] = {QuadFromEnvelope({-90, -90, -80, -80}), QuadFromEnvelope(box)};
    return LabelQuadsOverlapQuadList(eng, quads, shrink);
  };
  EXPECT_FALSE(overlaps({0, 0, 10, 10}, 0));

  // Cells at x 0..10 and 20..30. The second has a stray fourth corner, and a lone corner follows.
  eng.corners().g_xprm = {0, 10, 10, 0, 20, 30, 30, 29, 15};
  eng.corners().g_yprm = {0, 0, 10, 10, 0, 0, 10, 1, 5};
  EXPECT_FALSE(overlaps({10, 0, 20, 10}, 0));
  EXPECT_TRUE(overlaps({15, 8, 20.4, 12}, 0));
  EXPECT_FALSE(overlaps({15, 8, 20.4, 12}, 0.05));
  EXPECT_TRUE(overlaps({15, 8, 20.6, 12}, 0.05));
}

}  // namespace
}  // namespace pondra
