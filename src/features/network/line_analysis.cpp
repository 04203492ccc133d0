/*
 * Joins lines that meet at a node and may be labelled as one. JoinInputLines orients and sorts the
 * lines; JoinLines then builds the graph and visits its nodes in order. At each, AnalyseBranches
 * puts the chosen pairs in the first slots and returns their number, and ConnectBranchPair merges
 * each pair into one branch. Derived lists can replace the graph building, the choice of pairs and
 * the choice of the line that is edited, but the pairs must stay in the first slots.
 */
#include "features/network/line_analysis.h"

#include <algorithm>
#include <memory>
#include <span>

#include "engine/engine_objects.h"
#include "features/network/bundles.h"
#include "features/network/line_network.h"
#include "features/network/network_dumps.h"
#include "model/features/joinability.h"
#include "model/features/line_feature.h"

namespace pondra {
namespace {

/// The length of the steps to the right, less that of the steps to the left.
double SignedLength(const Path& line) {
  // A line with 5 to the right and 3 to the left gives 2 and keeps its direction; one with 3 to
  // the right and 5 to the left gives -2 and is a candidate for turning.
  double length = 0.0;
  for (int segment = 0; segment + 1 < line.count(); ++segment) {
    length += Sign(line.x()[segment + 1] - line.x()[segment]) * line.SegmentLength(segment);
  }
  return length;
}

/// Of two lines of one length, the one added later goes first.
bool IsShorterLine(const Feature* a, const Feature* b) {
  const double lengthA = a->geometry().Length();
  const double lengthB = b->geometry().Length();
  return lengthA == lengthB ? a->number() > b->number() : lengthA < lengthB;
}

bool IsDangling(const Node& node) {
  // True for a single branch and for a closed line that stands here twice. It also holds for a
  // node without branches, where the lambda never runs and front() is not reached.
  return std::ranges::all_of(node.branches, [&](const Branch* branch) { return branch == node.branches.front(); });
}

/// Whether another line at the node looks like one of the pair, or competes with it for a label.
bool HasRival(const Node& node, const Bundle& pair) {
  const Feature& first = *pair[0]->feature;
  const Feature& second = *pair[1]->feature;
  return std::ranges::any_of(node.branches, [&](const Branch* branch) {
    if (branch == pair[0] || branch == pair[1]) return false;
    const Feature& other = *branch->feature;
    return CompareFeatureSymbols(other, first) == 0 || CompareFeatureSymbols(other, second) == 0 ||
           (!first.labels().empty() && !other.labels().empty());
  });
}

size_t PairSingleBundle(Node& node, const Bundle& pair) {
  node.nodeClass = NodeClass::OneBundle;
  NodePairing pairing(node);
  if (!HasRival(node, pair)) pairing.Add(pair);
  return pairing.count();
}

size_t PairSeveralBundles(Node& node, std::span<const Bundle> pairs) {
  node.nodeClass = NodeClass::SeveralBundles;
  // Several top pairs are accepted only if they consist of the same branches in some order, such
  // as A B and B A. Otherwise it would be open which lines to join.
  const auto joinsSameLines = [&](const Bundle& pair) { return std::ranges::is_permutation(pair, pairs.front()); };
  if (!std::ranges::all_of(pairs, joinsSameLines)) return 0;

  NodePairing pairing(node);
  for (const Bundle& pair : pairs) {
    // As the pairs hold the same branches, NodePairing turns down each one after the first it has
    // accepted, so at most one join results.
    if (!FirstLabelIsStreetLabel(*pair[0]->feature) && !FirstLabelIsStreetLabel(*pair[1]->feature)) pairing.Add(pair);
  }
  return pairing.count();
}

PathEnd EndAtNode(const Branch& branch, const Node& node) {
  // For a closed branch both ends match and this gives the last, so callers rule out closed
  // branches first.
  return branch.end == &node ? PathEnd::Last : PathEnd::First;
}

}  // namespace

void LineFtrList::JoinInputLines(NodeBranchGraph& graph) {
  // Must precede the building of the graph, because branches take their start and end nodes from
  // the first and last vertex.
  OrientLineFeaturesLeftToRight(*this);
  std::ranges::stable_sort(m_features, IsShorterLine);
  JoinLines(graph);
  CompactNodes(graph);
  CompactBranches(graph);
  // From here on a join of these lines works on a copy, as ConnectBranchPair copies a line that
  // counts as input.
  for (Feature* line : m_features) line->SetInput(true);
}

bool LineFtrList::CanBundle(const Feature& a, const Feature& b) const {
  return FeaturesHaveEqualLabels(a, b) && FeaturesShareLabelProperties(a, b);
}

void LineFtrList::JoinLines(NodeBranchGraph& graph) {
  if (empty()) return;
  BuildGraph(graph);
  CheckNodeMap(graph);
  FindBundles(graph);
}

void LineFtrList::BuildGraph(NodeBranchGraph& graph) { BuildNodeBranchGraph(graph, *this); }

size_t LineFtrList::AnalyseBranches(NodeBranchGraph&, Node& node) {
  if (IsDangling(node)) {
    node.nodeClass = NodeClass::Dangling;
    return 0;
  }
  const std::vector<Bundle> bundles = BuildBundlesAtNode(*this, node, BundleMode::Overlapping).bundles;
  if (bundles.empty()) return 0;

  const std::span top = std::span(bundles).first(CountTopBundles(bundles));
  // A top bundle of three or more offers its first line several partners, so nothing is joined.
  if (std::ranges::any_of(top, [](const Bundle& bundle) { return bundle.size() != 2; })) return 0;
  return top.size() == 1 ? PairSingleBundle(node, top.front()) : PairSeveralBundles(node, top);
}

Branch& LineFtrList::ChooseEditedBranch(Branch& first, Branch&) const { return first; }

void LineFtrList::FindBundles(NodeBranchGraph& graph) {
  std::vector<Branch*> paired;  // A copy, as each join takes its two branches off the node.
  for (const auto& node : graph.nodes) {
    const size_t numPairs = AnalyseBranches(graph, *node);
    // Pairs take up two slots each: with two pairs, slots 0 to 3 are copied and joined as 0 with 1
    // and 2 with 3.
    paired.assign(node->branches.begin(), node->branches.begin() + 2 * numPairs);
    for (size_t slot = 0; slot < paired.size(); slot += 2) {
      Branch& first = *paired[slot];
      Branch& second = *paired[slot + 1];
      // A closed branch has no other node at which the joined line could go on.
      if (!first.IsClosed() && !second.IsClosed()) ConnectBranchPair(*node, first, second);
    }
  }
  ApplyEdits();
}

void LineFtrList::ConnectBranchPair(Node& node, Branch& first, Branch& second) {
  Branch& edited = ChooseEditedBranch(first, second);
  Branch& absorbed = &edited == &first ? second : first;
  if (edited.feature->isInput()) {
    Feature* const copy = AddEngineObject(engine(), std::make_unique<LineFeature>(*edited.feature));
    ReplaceFeature(edited.feature, copy);
    edited.feature = copy;
  }
  // Read before the branch's ends are changed, and needed again below to tell which of them moves.
  const PathEnd joinedEnd = EndAtNode(edited, node);
  edited.feature->geometry().Join(absorbed.feature->geometry(), joinedEnd, EndAtNode(absorbed, node));
  RemoveFeature(absorbed.feature);

  Node& newEnd = *absorbed.FarNode(node);
  (joinedEnd == PathEnd::Last ? edited.end : edited.start) = &newEnd;
  // Has to happen before EmptyBranch takes the absorbed branch off its far node, or there would be
  // no slot to take over. With edited running from P to N and absorbed from N to Q, edited then
  // runs from P to Q, Q lists it in place of absorbed, and N lists neither.
  ReplaceBranchAtNode(newEnd, absorbed, edited);
  RemoveBranchFromNode(node, edited);
  EmptyBranch(absorbed);
}

void OrientLineFeaturesLeftToRight(const LineFtrList& lines) {
  for (Feature* line : lines) {
    if (!LabelsFollowDirection(*line) && SignedLength(line->geometry()) < 0.0) line->geometry().Reverse();
  }
}

}  // namespace pondra
