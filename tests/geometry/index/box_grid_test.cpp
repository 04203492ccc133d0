#include "geometry/index/box_grid.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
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
  BoxGrid plain(c_region, 20000, true);
  for (int number = 0; number < 1000; ++number) {
    const double x = place(random);
    const double y = place(random);
    const double width = number % 10 == 0 ? large(random) : number % 10 == 1 ? 0.0 : small(random);
    const double height = number % 10 == 0 ? large(random) : small(random);
    boxes.push_back({x, y, x + width, y + height});
    grid.Insert(boxes.back(), number);
    plain.Insert(boxes.back(), number);
  }
  for (int query = 0; query < 300; ++query) {
    const double x = place(random);
    const double y = place(random);
    const Envelope box{x, y, x + small(random) * (query % 3 == 0 ? 10.0 : 1.0), y + small(random)};
    std::vector<int> expected;
    for (int number = 0; number < static_cast<int>(boxes.size()); ++number) {
      if (!EnvelopesDisjoint(boxes[number], box)) expected.push_back(number);
    }
    // Each box was inserted once, so none may come twice, however many cells it covers.
    std::vector<int> found;
    grid.Query(box, found);
    std::ranges::sort(found);
    EXPECT_EQ(found, expected) << x << " " << y;
    // The plain grid walks every box in the order they came.
    found.clear();
    plain.Query(box, found);
    EXPECT_EQ(found, expected) << x << " " << y;
    for (int number = 0; number < static_cast<int>(boxes.size()); number += 37) {
      EXPECT_EQ(plain.Finds(number, box), std::ranges::binary_search(expected, number));
      EXPECT_EQ(grid.Finds(number, box), std::ranges::binary_search(expected, number));
    }
  }
}

TEST(BoxGrid, GivesABoxThatCoversTheRegionOnceWhereverItIsSought) {
  // 20000 boxes make a grid of 70 cells across, with coarser ones of 8 and 1; a box larger than the region lies in 64
  // cells of the grid of 8, a box of 2 by 2 in the 4 cells of the grid of 70 that its corners fall in.
  BoxGrid grid(c_region, 20000);
  grid.Insert({-50, -50, 150, 150}, 1);
  grid.Insert({49, 49, 51, 51}, 2);
  for (const Envelope& box : {Envelope{-10, -10, 110, 110}, Envelope{30, 30, 70, 70}, Envelope{90, 90, 91, 91}}) {
    std::vector<int> found;
    grid.Query(box, found);
    std::ranges::sort(found);
    EXPECT_EQ(found, (box.xmin == 90 ? std::vector<int>{1} : std::vector<int>{1, 2})) << box.xmin;
  }
}

TEST(BoxGrid, TellsOfOneBoxWhatASearchFinds) {
  // Also boxes with a corner that is not a number, which a search finds only where the cells that hold them are.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-30.0, 130.0);
  std::uniform_real_distribution<double> size(0.0, 40.0);
  BoxGrid grid(c_region, 2000);
  std::vector<int32_t> items;
  for (int number = 0; number < 400; ++number) {
    const double x = place(random);
    const double y = place(random);
    Envelope box{x, y, x + size(random) * (number % 7 == 0 ? 4.0 : 0.2), y + size(random) * 0.2};
    if (number % 13 == 0) box.xmax = nan;
    if (number % 17 == 0) box.ymin = nan;
    items.push_back(grid.Insert(box, number));
  }
  for (int query = 0; query < 200; ++query) {
    const double x = place(random);
    const double y = place(random);
    Envelope box{x, y, x + size(random), y + size(random) * (query % 4 == 0 ? 3.0 : 0.3)};
    if (query % 19 == 0) box.xmin = nan;
    const std::vector<int> found = Found(grid, box);
    for (int number = 0; number < static_cast<int>(items.size()); ++number) {
      EXPECT_EQ(grid.Finds(items[number], box), std::ranges::binary_search(found, number)) << query << " " << number;
    }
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
