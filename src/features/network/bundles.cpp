/*
 * Groups the branches at a node into bundles, ranks the bundles, and reorders branches so that the
 * pairs to be joined stand first. BuildBundlesAtNode returns the bundles sorted, which
 * CountTopBundles relies on. PickStraightestPair reorders a bundle, and NodePairing carries its
 * first two members over to the node's own branch list, where the caller reads them by slot.
 */
#include "features/network/bundles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <utility>

#include "features/network/line_analysis.h"
#include "features/network/line_network.h"
#include "features/network/network_dumps.h"
#include "model/features/joinability.h"
#include "model/features/line_feature.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr double c_halfTurn = std::numbers::pi;
constexpr double c_fullTurn = 2.0 * std::numbers::pi;

bool DirectionsAllowBundling(const Feature& a, const Feature& b, const Node& node, BundleMode mode) {
  if (mode == BundleMode::Overlapping) return ClassifyFeatureDirections(a, b, node) != DirectionClass::Opposed;
  return !LabelsFollowDirection(a) && !LabelsFollowDirection(b);
}

// Neither bundle ranks before the other only if their first lines have equal symbols and the same
// number, as when a closed line stands at the node twice.
bool RanksBefore(const Bundle& a, const Bundle& b) {
  const Feature& first = *a.front()->feature;
  const Feature& second = *b.front()->feature;
  const int order = CompareFeatureSymbols(first, second);
  return order != 0 ? order < 0 : first.number() > second.number();
}

/// How far, in radians, two lines that leave a point in these directions are from forming a straight line.
double BendBetween(double direction, double otherDirection) {
  // Turning the first direction by half a turn makes a straight continuation differ by 0.
  // Differences go the short way round: 0.2 against 6.2 gives 6.0, more than half a turn, so the
  // bend is 2π - 6.0, about 0.28.
  const double difference = std::abs(WrapDouble(direction + c_halfTurn, c_fullTurn) - otherDirection);
  return difference > c_halfTurn ? c_fullTurn - difference : difference;
}

/// Swaps two of the branches into the first two slots. One that stands in either of these already stays there.
void MovePairToFront(std::span<Branch*> branches, const Branch* first, const Branch* second) {
  // Both branches must be in the span, as the results of the searches are used unchecked. For A B
  // C D with the pair C and A, slot 0 already holds A, so C is swapped into slot 1, giving A C B
  // D; the pair may thus end up in either order.
  auto firstSlot = std::ranges::find(branches, first) - branches.begin();
  if (firstSlot > 1) {
    const int freeSlot = branches[0] == second ? 1 : 0;
    std::swap(branches[firstSlot], branches[freeSlot]);
    firstSlot = freeSlot;
  }
  Branch*& partner = branches[1 - firstSlot];
  if (partner != second) std::swap(partner, *std::ranges::find(branches.subspan(2), second));
}

}  // namespace

NodeBundles BuildBundlesAtNode(const LineFtrList& lines, const Node& node, BundleMode mode) {
  LogConnection("---Bundles---");
  NodeBundles found;
  std::vector<bool> hasJoined(node.branches.size());
  for (size_t first = 0; first < node.branches.size(); ++first) {
    Bundle bundle;
    for (size_t second = first + 1; second < node.branches.size(); ++second) {
      const Feature& a = *node.branches[first]->feature;
      const Feature& b = *node.branches[second]->feature;
      if (!DirectionsAllowBundling(a, b, node, mode)) continue;
      // Counted before the tests of labels and earlier joining, so pairs that those reject are
      // included.
      if (HaveEqualSymbols(a, b)) ++found.sameSymbolPairCount;
      if ((mode == BundleMode::Exclusive && hasJoined[second]) || !lines.CanBundle(a, b)) continue;

      LogBundledPair(node, first, second);
      // The first member goes in only with its first partner, so no bundle has fewer than two.
      if (bundle.empty()) bundle.push_back(node.branches[first]);
      bundle.push_back(node.branches[second]);
      hasJoined[second] = true;
    }
    if (!bundle.empty()) found.bundles.push_back(std::move(bundle));
  }
  std::ranges::stable_sort(found.bundles, RanksBefore);
  return found;
}

size_t CountTopBundles(const std::vector<Bundle>& bundles) {
  const size_t count = std::ranges::upper_bound(bundles, bundles.front(), RanksBefore) - bundles.begin();
  LogConnection("  top bundles=", count);
  return count;
}

void PickStraightestPair(Bundle& bundle, Point2D point) {
  const auto directionOf = [&](size_t member) { return GetFeatureEndDirection(*bundle[member]->feature, point); };
  std::pair straightest{bundle[0], bundle[1]};
  double leastBend = std::numeric_limits<double>::max();
  for (size_t first = 0; first < bundle.size(); ++first) {
    for (size_t second = first + 1; second < bundle.size(); ++second) {
      const double bend = BendBetween(directionOf(first), directionOf(second));
      // The strict comparison keeps the earliest of equally straight pairs.
      if (bend < leastBend) {
        leastBend = bend;
        straightest = {bundle[first], bundle[second]};
      }
    }
  }
  MovePairToFront(bundle, straightest.first, straightest.second);
}

void NodePairing::Add(const Bundle& bundle) {
  const std::span branches(m_node.branches);
  const auto isMember = [&](const Branch* branch) { return branch == bundle[0] || branch == bundle[1]; };
  // The first 2 * m_count slots belong to earlier pairs. With one pair made, slots 0 and 1 are
  // taken and the next pair goes to slots 2 and 3.
  if (std::ranges::any_of(branches.first(2 * m_count), isMember)) return;
  MovePairToFront(branches.subspan(2 * m_count), bundle[0], bundle[1]);
  ++m_count;
}

}  // namespace pondra
