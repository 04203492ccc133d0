#include "geometry/index/box_grid.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace pondra {
namespace {

constexpr Envelope c_region{0, 0, 100, 100};

std::vector<int> Found(const BoxGrid& grid, const Envelope& box) {
  std::vector<int> found;
  grid.Query(box, found);
  std::ranges::sort(found);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

TEST(BoxGrid, FindsWhatALookAtEveryBoxFinds) {
  // Small boxes, large ones, boxes beyond the region and boxes of no width, on grids of 70, 8 and 1 cells across.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-30.0, 130.0);
  std::uniform_real_distribution<double> small(0.0, 8.0);
  std::uniform_real_distribution<double> large(0.0, 90.0);
  std::vector<Envelope> boxes;
  BoxGrid grid(c_region, 20000);
  for (int number = 0; number < 1000; ++number) {
    const double x = place(random);
    const double y = place(random);
    const double width = number % 10 == 0 ? large(random) : number % 10 == 1 ? 0.0 : small(random);
    const double height = number % 10 == 0 ? large(random) : small(random);
    boxes.push_back({x, y, x + width, y + height});
    grid.Insert(boxes.back(), number);
  }
  for (int query = 0; query < 300; ++query) {
    const double x = place(random);
    const double y = place(random);
    const Envelope box{x, y, x + small(random) * (query % 3 == 0 ? 10.0 : 1.0), y + small(random)};
    std::vector<int> expected;
    for (int number = 0; number < static_cast<int>(boxes.size()); ++number) {
      if (!EnvelopesDisjoint(boxes[number], box)) expected.push_back(number);
    }
    EXPECT_EQ(Found(grid, box), expected) << x << " " << y;
  }
}

TEST(BoxGrid, OverARegionOfNoSizeKeepsEveryBoxInOneCell) {
  BoxGrid grid(Envelope{5, 5, 5, 5}, 100);
  grid.Insert({0, 0, 10, 10}, 1);
  grid.Insert({20, 20, 30, 30}, 2);
  EXPECT_THAT(Found(grid, {25, 25, 26, 26}), testing::ElementsAre(2));
  EXPECT_THAT(Found(grid, {9, 9, 10, 10}), testing::ElementsAre(1));
  EXPECT_THAT(Found(grid, {10, 10, 20, 20}), testing::IsEmpty());  // touching is not enough
}

}  // namespace
}  // namespace pondra
