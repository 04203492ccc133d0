/*
 * Maps an angle in degrees to one of 96 position numbers around a point, 3.75 degrees apart, with
 * number 96 at the upper left.
 */
#include "positions/point/position_numbers.h"

#include <gmock/gmock.h>

#include <utility>

namespace pondra {
namespace {

TEST(PointPositionIndexAtAngle, RunsClockwiseFromTheUpperLeft) {
  // Clockwise means falling angles: 90 is (135 - 90) / 3.75 = 12 steps on. 133 and 137 are more
  // than half a step from 135 and still give 96, so a part step is dropped, not rounded.
  const std::pair<double, int> cases[] = {{135, 96},    {133, 96}, {137, 96}, {131.25, 1},
                                          {138.75, 95}, {90, 12},  {-270, 12}};
  for (const auto& [angle, index] : cases) EXPECT_EQ(PointPositionIndexAtAngle(angle), index) << angle;
}

}  // namespace
}  // namespace pondra
