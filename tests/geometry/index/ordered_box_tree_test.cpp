#include "geometry/index/ordered_box_tree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace pondra {
namespace {

/// The boxes of the steps of a random walk, as those of the stretches of a long jagged line. One on whole numbers
/// comes back to where it has been, so that boxes far apart in the order are equally near a point.
enum class Walk { Onwards, OnWholeNumbers };
std::vector<Envelope> BoxesAlongAWalk(size_t count, Walk walk, std::mt19937& random) {
  std::uniform_real_distribution<double> step(-3.0, 3.0);
  const auto next = [&](Point2D at) {
    if (walk == Walk::Onwards) return at + Point2D{step(random) + 0.5, step(random)};
    return at + Point2D{std::round(step(random)), std::round(step(random))};
  };
  std::vector<Envelope> boxes;
  Point2D at{50, 50};
  for (size_t box = 0; box < count; ++box) {
    const Point2D to = next(at);
    boxes.push_back(UnionEnvelope(EnvelopeFromPoint(at), to));
    at = to;
  }
  return boxes;
}

double DistanceSquared(const Envelope& box, Point2D point) {
  const double dx = std::max({box.xmin - point.x, point.x - box.xmax, 0.0});
  const double dy = std::max({box.ymin - point.y, point.y - box.ymax, 0.0});
  return dx * dx + dy * dy;
}

/// Of the boxes that `forEach(passOver, visit)` comes to, the index of the nearest to `point`, the first of equally
/// near ones, and how many boxes it came to.
template <class ForEach>
std::pair<std::optional<size_t>, int> NearestBox(const std::vector<Envelope>& boxes, Point2D point, ForEach forEach) {
  std::optional<size_t> found;
  double nearestSquared = std::numeric_limits<double>::max();
  const auto fartherThanFound = [&](const Envelope& box) { return DistanceSquared(box, point) > nearestSquared; };
  int looks = 0;
  forEach(fartherThanFound, [&](size_t box) {
    ++looks;
    const double distance = DistanceSquared(boxes[box], point);
    if (distance < nearestSquared || (found && distance == nearestSquared && box < *found)) {
      nearestSquared = distance;
      found = box;
    }
  });
  return {found, looks};
}

TEST(OrderedBoxTree, VisitsWhatALookAtEveryBoxKeepsInItsOrder) {
  // Counts about the sizes of a group and of a group of groups, and a long walk; searches by a box, and for the
  // nearest box, the first of equally near ones, which narrows as it goes. Every other search starts at a point where
  // two boxes meet, or within several, so that the nearest are tied.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-50.0, 400.0);
  for (const auto& [count, walk] : {std::pair<size_t, Walk>{0, Walk::Onwards},
                                    {1, Walk::Onwards},
                                    {8, Walk::Onwards},
                                    {9, Walk::Onwards},
                                    {64, Walk::Onwards},
                                    {65, Walk::Onwards},
                                    {5000, Walk::Onwards},
                                    {700, Walk::OnWholeNumbers},
                                    {5000, Walk::OnWholeNumbers}}) {
    const std::vector<Envelope> boxes = BoxesAlongAWalk(count, walk, random);
    const OrderedBoxTree tree(boxes);
    std::uniform_int_distribution<size_t> anyBox(0, std::max<size_t>(count, 1) - 1);
    for (int search = 0; search < 50; ++search) {
      const Point2D corner =
          search % 2 == 0 || count == 0 ? Point2D{place(random), place(random)} : LowerLeft(boxes[anyBox(random)]);
      const Envelope query = UnionEnvelope(EnvelopeFromPoint(corner), corner + Point2D{search * 0.5, 4.0});
      const auto misses = [&](const Envelope& box) { return EnvelopesDisjointStrict(query, box); };
      std::vector<size_t> kept;
      for (size_t box = 0; box < count; ++box) {
        if (!misses(boxes[box])) kept.push_back(box);
      }
      std::vector<size_t> visited;
      tree.ForEachInOrder(misses, [&](size_t box) {
        if (!misses(boxes[box])) visited.push_back(box);
      });
      EXPECT_EQ(visited, kept) << count << " boxes, search " << search;

      const auto lookAtEach = [&](const auto& passOver, const auto& visit) {
        for (size_t box = 0; box < count; ++box) {
          if (!passOver(boxes[box])) visit(box);
        }
      };
      const auto inOrder = [&](const auto& passOver, const auto& visit) { tree.ForEachInOrder(passOver, visit); };
      const auto nearestFirst = [&](const auto& passOver, const auto& visit) {
        const auto bound = [&](const Envelope& box) { return DistanceSquared(box, corner); };
        // The limit is the distance of the nearest box so far, which a box farther than it exceeds.
        double limit = std::numeric_limits<double>::max();
        tree.ForEachNearestFirst(
            bound, [&] { return limit; }, [](const Envelope&) { return false; },
            [&](size_t box) {
              if (!passOver(boxes[box])) visit(box);
              limit = std::min(limit, bound(boxes[box]));
            });
      };
      const std::optional<size_t> nearest = NearestBox(boxes, corner, lookAtEach).first;
      const std::optional<size_t> byOrder = NearestBox(boxes, corner, inOrder).first;
      const auto [byNearness, nearnessLooks] = NearestBox(boxes, corner, nearestFirst);
      EXPECT_EQ(byOrder, nearest) << count << " boxes, search " << search;
      EXPECT_EQ(byNearness, nearest) << count << " boxes, search " << search;
      // The nearest are found among the boxes about the point.
      if (count == 5000 && walk == Walk::Onwards) {
        EXPECT_LT(nearnessLooks, 100) << search;
      }
    }
  }
}

}  // namespace
}  // namespace pondra
