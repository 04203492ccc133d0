/*
 * Checks which numbered boxes a SpatialPartition reports for a query box, and in what order. The
 * first tests fix the order by hand, since it shows where the tree has put each box and when a
 * list was split. The random ones compare the tree with a plain scan by EnvelopesDisjoint, sorting
 * the tree's answer first because the scan goes by number.
 */
#include "geometry/index/spatial_partition.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

namespace pondra {
namespace {

using testing::ElementsAre;

constexpr Envelope c_bounds{0, 0, 100, 100};

// Keeps the order in which the tree reports the numbers; the tests of order depend on nothing
// being sorted here.
std::vector<int> Found(const SpatialPartition& tree, const Envelope& box) {
  std::vector<int> found;
  tree.Query(box, found);
  return found;
}

TEST(SpatialPartition, ReportsLowThenStraddlingThenHighButNoTouchingBox) {
  SpatialPartition tree(c_bounds);
  tree.Insert({50, 0, 60, 10}, 1);
  tree.Insert({45, 0, 55, 10}, 2);
  tree.Insert({40, 0, 50, 10}, 3);
  // The bounds are halved at x = 50. Box 3 ends there and counts as low, box 2 straddles it and
  // box 1 starts there and counts as high, so the order is the reverse of insertion.
  EXPECT_THAT(Found(tree, c_bounds), ElementsAre(3, 2, 1));
  // Box 2 starts at 45, where the query ends, so the two only touch.
  EXPECT_THAT(Found(tree, {0, 0, 45, 10}), ElementsAre(3));
}

TEST(SpatialPartition, SplitsAListOnItsThirtyThirdBox) {
  SpatialPartition tree(c_bounds);
  for (int number = 1; number <= 31; ++number) tree.Insert({1, 90, 2, 91}, number);
  tree.Insert({1, 1, 2, 2}, 32);
  EXPECT_EQ(Found(tree, c_bounds).front(), 1);
  tree.Insert({1, 90, 2, 91}, 33);
  // The split puts box 32, at y 1 to 2, in the half before the others at y 90 to 91, though 31 of
  // them went in earlier.
  EXPECT_EQ(Found(tree, c_bounds).front(), 32);
}

TEST(SpatialPartition, HoldsManyBoxesThatNoSplitSeparates) {
  // One box lies outside the bounds and the other is a single point. A hundred equal copies
  // overfill a list wherever it is split, so insertion has to stop dividing and still keep them
  // all.
  for (const Envelope box : {Envelope{200, 200, 201, 201}, Envelope{7, 7, 7, 7}}) {
    SpatialPartition tree(c_bounds);
    for (int number = 1; number <= 100; ++number) tree.Insert(box, number);
    EXPECT_EQ(Found(tree, {0, 0, 300, 300}).size(), 100u);
  }
}

TEST(SpatialPartition, AgreesWithAScanOnRandomBoxes) {
  std::mt19937 random(1);
  const auto randomBox = [&random] {
    // The cast comes before the subtraction because the draw is unsigned: a remainder of 3 gives
    // -7 instead of wrapping round. Corners run from -10 to 109, so some boxes lie partly or
    // wholly outside the bounds.
    const double x = static_cast<double>(random() % 120) - 10;
    const double y = static_cast<double>(random() % 120) - 10;
    return Envelope{x, y, x + random() % 8, y + random() % 8};
  };
  SpatialPartition tree(c_bounds);
  std::vector<Envelope> boxes(1500);
  std::ranges::generate(boxes, randomBox);
  for (int number = 0; number < std::ssize(boxes); ++number) tree.Insert(boxes[number], number);
  EXPECT_EQ(tree.Count(), boxes.size());

  for (int trial = 0; trial < 200; ++trial) {
    const Envelope query = randomBox();
    std::vector<int> scanned;
    for (int number = 0; number < std::ssize(boxes); ++number) {
      if (!EnvelopesDisjoint(boxes[number], query)) scanned.push_back(number);
    }
    std::vector<int> found = Found(tree, query);
    std::ranges::sort(found);
    ASSERT_EQ(found, scanned);
  }
}

// A box with a coordinate that is not a number stays at the first node that splits on that coordinate, and still
// overlaps what its other coordinates overlap.
TEST(SpatialPartition, FindsEveryOverlappingBoxForAQueryOfNumbersEvenAmongBoxesThatAreNot) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 random(2);
  const auto coordinate = [&random] { return static_cast<double>(random() % 120) - 10; };
  SpatialPartition tree(c_bounds);
  std::vector<Envelope> boxes(600);
  for (int number = 0; number < std::ssize(boxes); ++number) {
    const double x = coordinate();
    const double y = coordinate();
    Envelope box{x, y, x + random() % 8, y + random() % 8};
    // Of the multiples of 7, the even ones (0, 14, 28) lose xmax and the odd ones (7, 21, 35) lose
    // ymin.
    if (number % 7 == 0) (number % 2 == 0 ? box.xmax : box.ymin) = nan;
    boxes[number] = box;
    tree.Insert(box, number);
  }

  for (int trial = 0; trial < 200; ++trial) {
    const double x = coordinate();
    const double y = coordinate();
    const Envelope query{x, y, x + random() % 30, y + random() % 30};
    std::vector<int> scanned;
    for (int number = 0; number < std::ssize(boxes); ++number) {
      if (!EnvelopesDisjoint(boxes[number], query)) scanned.push_back(number);
    }
    std::vector<SpatialPartition::Item> items;
    tree.Query(query, items);
    std::vector<int> found;
    for (const SpatialPartition::Item& item : items) {
      found.push_back(item.number);
      // Compared by bytes, since a NaN is unequal to itself and == would reject a box returned
      // unchanged.
      ASSERT_EQ(std::memcmp(&item.box, &boxes[item.number], sizeof(Envelope)), 0) << "box " << item.number;
    }
    // Both forms of Query must agree in order too, so this comes before the sort.
    ASSERT_EQ(found, Found(tree, query));
    std::ranges::sort(found);
    ASSERT_EQ(found, scanned) << "trial " << trial;
  }
}

}  // namespace
}  // namespace pondra
