/*
 * Turns the lines of a source list into routes by pairing the branches that meet at a node. The
 * source is copied first; the overrides, reached through the base class, then empty the unlabelled
 * branches and work node by node. At a node, bundles of joinable lines decide its class and which
 * pairs go on through it. A branch left unpaired gets a route of its own.
 */
#include "features/network/route_map.h"

#include <algorithm>
#include <span>

#include "features/network/bundles.h"
#include "features/network/line_network.h"
#include "model/features/feature.h"
#include "model/features/joinability.h"

namespace pondra {
namespace {

constexpr int32_t c_unambiguousLabelling = 0;

/// With this many pairs of equal symbols at a junction, a reader cannot tell which way a named line goes on.
constexpr int c_ambiguousSymbolPairs = 3;

/// The node keeps the class that it has when no other fits.
NodeClass ClassOfJunction(const Node& node, const std::vector<Bundle>& bundles) {
  // Degree and bundle sizes decide together: of three branches, a bundle of three makes a Fork and
  // a bundle of two a Tee. Two bundles of two make a Crossing even when a fifth branch is left
  // over.
  const size_t degree = node.branches.size();
  if (bundles.size() == 1) {
    if (degree == 2) return NodeClass::OneBundle;
    if (degree == 3) return bundles[0].size() == 3 ? NodeClass::Fork : NodeClass::Tee;
    if (degree == 4) return NodeClass::Complex;
  }
  if (bundles.size() == 2 && bundles[0].size() == 2 && bundles[1].size() == 2) return NodeClass::Crossing;
  return node.nodeClass == NodeClass::Unclassed && degree > 4 ? NodeClass::Complex : node.nodeClass;
}

bool IsJunction(NodeClass nodeClass) { return nodeClass >= NodeClass::Tee; }

bool JoinsOnlyStreets(const Node& node) {
  return std::ranges::all_of(node.branches,
                             [](const Branch* branch) { return FirstLabelIsStreetLabel(*branch->feature); });
}

}  // namespace

void RouteMap::BuildConnectivity(const LineFtrList& source, NodeBranchGraph& graph) {
  CopyFrom(source);
  JoinLines(graph);
}

bool RouteMap::CanBundle(const Feature& a, const Feature& b) const { return AreFeaturesJoinable(a, b); }

void RouteMap::BuildGraph(NodeBranchGraph& graph) {
  for (const auto& branch : graph.branches) {
    if (branch->feature->labels().empty()) EmptyBranch(*branch);
  }
  CompactNodes(graph);
  CompactBranches(graph);
}

size_t RouteMap::AnalyseBranches(NodeBranchGraph& graph, Node& node) {
  const size_t numPairs = PairBranches(node);
  // Relies on the pairs standing at the front of `node.branches`: with five branches and two
  // pairs, only index 4 is left over. The test for a route spares a branch that already got one,
  // say at its other node.
  for (Branch* unpaired : std::span(node.branches).subspan(2 * numPairs)) {
    if (!unpaired->route) AddRoute(graph, *unpaired);
  }
  return numPairs;
}

Branch& RouteMap::ChooseEditedBranch(Branch& first, Branch& second) const {
  return first.feature->isInput() && !second.feature->isInput() ? second : first;
}

size_t RouteMap::PairBranches(Node& node) const {
  if (node.branches.size() == 1 || node.nodeClass == NodeClass::Dangling) return 0;
  auto [bundles, sameSymbolPairCount] = BuildBundlesAtNode(*this, node, BundleMode::Exclusive);
  if (bundles.empty()) return 0;

  // Comes before `PickStraightestPair`, because the class depends on the bundle sizes as built,
  // and before the ambiguity test, which reads the new class.
  node.nodeClass = ClassOfJunction(node, bundles);
  NodePairing pairing(node);
  for (Bundle& bundle : bundles) {
    if (bundle.size() > 2) PickStraightestPair(bundle, node.point);
    pairing.Add(bundle);
  }

  // Streets are joined later, by rules of their own.
  if (JoinsOnlyStreets(node)) return 0;
  const bool isAmbiguous = IsJunction(node.nodeClass) && sameSymbolPairCount >= c_ambiguousSymbolPairs;
  // Three lines of one symbol form three pairs and so reach the limit. With 0, `AnalyseBranches`
  // treats every branch here as unpaired, whatever `pairing` holds.
  return isAmbiguous && m_labellingMode == c_unambiguousLabelling ? 0 : pairing.count();
}

}  // namespace pondra
