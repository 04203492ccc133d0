/*
 * Checks the functions that find the smallest and largest bend, size and abbreviation level over a
 * range of a label's positions. All of them read the same four positions, numbered from 1 in the
 * order they are added, and take an inclusive range whose last number may lie before the first.
 */
#include "positions/street/generate/street_scores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/layout_fixture.h"

namespace pondra {
namespace {

class StreetScoreRanges : public LayoutFixture {
 protected:
  StreetScoreRanges() {
    map.AddStreet({{10, 100}, {300, 100}}, u"Elm Street");
    Measure();
  }

  void AddStreetPosition(int crvId, float dev, ReductionFactors size, uint8_t abbId) {
    TrialPosition& position = Position(AddPosition());
    position.crvId = static_cast<int8_t>(crvId);
    position.rdcFactor = size;
    position.layout.Edit().dev = dev;
    position.layout.Edit().abbId = abbId;
  }
};

TEST_F(StreetScoreRanges, SpanTheBendsOfCurvedPositionsAndTheFormsOfAll) {
  AddStreetPosition(1, 30.0f, {100, 100}, 2);
  // A straight position: its bend of 5 must not show in any bend range, though its size and level
  // count.
  AddStreetPosition(0, 5.0f, {80, 50}, 0);
  AddStreetPosition(1, 12.5f, {90, 90}, 1);
  AddStreetPosition(1, -3.0f, {100, 100}, 4);

  struct Case {
    NumberRange positions;
    double smallestBend;
    double largestBend;
    double smallestSize;
    double largestSize;
    NumberRange levels;
  };
  // The size of a position is the square root of the product of its two factors, so 80 and 50 give
  // the root of 4000, about 63.2. An empty range leaves the smallest size at the root of the
  // largest double.
  const double maxRoot = std::sqrt(std::numeric_limits<double>::max());
  // Bends are 0 without a curved position, as for {2, 2}. The largest bend never falls below 0, so
  // position 4 alone, with -3, gives -3 as smallest and 0 as largest.
  for (const Case& test : {Case{{1, 3}, 12.5, 30.0, std::sqrt(4000.0), 100.0, {0, 2}},
                           Case{{2, 2}, 0.0, 0.0, std::sqrt(4000.0), std::sqrt(4000.0), {0, 0}},
                           Case{{3, 4}, -3.0, 12.5, 90.0, 100.0, {1, 4}}, Case{{4, 4}, -3.0, 0.0, 100.0, 100.0, {4, 4}},
                           Case{{1, 0}, 0.0, 0.0, maxRoot, 0.0, {std::numeric_limits<int32_t>::max(), 0}}}) {
    SCOPED_TRACE(testing::Message() << test.positions.first << " to " << test.positions.last);
    EXPECT_EQ(SmallestCurvedDeviation(eng, c_label, test.positions), test.smallestBend);
    EXPECT_EQ(LargestCurvedDeviation(eng, c_label, test.positions), test.largestBend);
    const ReductionSpan sizes = ReductionRange(eng, c_label, test.positions);
    EXPECT_DOUBLE_EQ(sizes.smallest, test.smallestSize);
    EXPECT_DOUBLE_EQ(sizes.largest, test.largestSize);
    EXPECT_EQ(AbbreviationRange(eng, c_label, test.positions), test.levels);
  }
}

}  // namespace
}  // namespace pondra
