/*
 * Compares the cells held in the engine's corner arrays with lists of quads. The first test sets a
 * few cells by hand to show completing, shrinking and touching; the second checks the search
 * through a long list against comparing every pair.
 */
#include "layout/label_quads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "engine/eng.h"
#include "engine/records/corner_state.h"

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
  // The box touches one cell at 10 and the other at 20, and it holds the lone corner (15, 5):
  // neither counts.
  EXPECT_FALSE(overlaps({10, 0, 20, 10}, 0));
  EXPECT_TRUE(overlaps({15, 8, 20.4, 12}, 0));
  // A shrink of 0.05 takes 0.5 off each side of a cell 10 wide, so the second starts at 20.5:
  // beyond 20.4 but short of 20.6.
  EXPECT_FALSE(overlaps({15, 8, 20.4, 12}, 0.05));
  EXPECT_TRUE(overlaps({15, 8, 20.6, 12}, 0.05));
}

TEST(LabelQuads, ALongListGivesTheAnswerOfEveryPairCompared) {
  // Three lines of forty cells, as a long text has, and a cell whose corners are not numbers.
  std::vector<Quad> text;
  for (int line = 0; line < 3; ++line) {
    for (int column = 0; column < 40; ++column) {
      text.push_back(QuadFromEnvelope({column * 10.0, line * 12.0, column * 10.0 + 9.0, line * 12.0 + 10.0}));
    }
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // This is column 30 of the second line; its neighbours must still be found.
  text[70] = QuadFromEnvelope({nan, nan, nan, nan});
  const auto everyPair = [&](const Quad& cell) {
    return std::ranges::any_of(text, [&](const Quad& quad) {
      return EnvelopesOverlapInclusive(QuadEnvelope(cell), QuadEnvelope(quad)) && QuadsOverlap(cell, quad);
    });
  };

  Eng eng;
  std::mt19937 random(11);
  const auto between = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  int overlapping = 0;
  for (int trial = 0; trial < 500; ++trial) {
    const Envelope box{between(-20, 420), between(-20, 50), 0, 0};
    const Envelope cell{box.xmin, box.ymin, box.xmin + between(0.5, 3), box.ymin + between(0.5, 3)};
    eng.corners().g_xprm = {cell.xmin, cell.xmax, cell.xmax, cell.xmin};
    eng.corners().g_yprm = {cell.ymin, cell.ymin, cell.ymax, cell.ymax};
    const bool expected = everyPair(QuadFromEnvelope(cell));
    overlapping += expected;
    EXPECT_EQ(LabelQuadsOverlapQuadList(eng, text, 0), expected) << cell.xmin << " " << cell.ymin;
  }
  // Both answers must come up often, or the comparison would prove little.
  EXPECT_GT(overlapping, 100);
  EXPECT_LT(overlapping, 400);
}

}  // namespace
}  // namespace pondra
