/*
 * Checks the random generator against known values, for restarting from a seed, and for its range.
 */
#include "support/random.h"

#include <gmock/gmock.h>

#include <vector>

namespace pondra {
namespace {

using namespace testing;

std::vector<int32_t> Draw(Random& random, int count) {
  std::vector<int32_t> values(count);
  for (int32_t& value : values) value = random.NextRandom();
  return values;
}

// The expected values come from a separate implementation of the published method.
TEST(Random, GivesTheSubtractiveSequenceAndRestartsItForASeedOfEitherSign) {
  Random random;
  const std::vector<int32_t> values = Draw(random, 1000);
  EXPECT_THAT(std::vector(values.begin(), values.begin() + 3), ElementsAre(913900192, 299727638, 322557169));
  EXPECT_EQ(values.back(), 371542214);

  // Seeding with -79 must repeat all 1000 values of the default generator, so no state may survive
  // from the first draw.
  random.Seed(-79);
  EXPECT_EQ(Draw(random, 1000), values);
  random.Seed(1);
  EXPECT_EQ(RandomUniform(random), 298227348 * 9.99999999e-10);
}

// INT32_MIN has no positive counterpart in 32 bits, so a plain sign change of the seed would
// overflow.
TEST(Random, StaysInRangeForExtremeSeeds) {
  for (const int32_t seed : {0, 161803398, INT32_MAX, INT32_MIN}) {
    Random random(seed);
    EXPECT_THAT(Draw(random, 500), Each(AllOf(Ge(0), Lt(1'000'000'000)))) << seed;
  }
}

}  // namespace
}  // namespace pondra
