/*
 * Builds and edits the graph in which lines are branches between the nodes at their ends. Each
 * line first gets two nodes of its own; nodes that coincide are then merged, duplicate lines
 * dropped and the remaining nodes counted by degree. Nodes and branches point at each other, so
 * the editing functions update the lists at the nodes, while slots are deleted only by the
 * compacting functions.
 */
#include "features/network/line_network.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/store/label_parameters.h"
#include "features/network/duplicate_lines.h"
#include "features/network/line_analysis.h"
#include "model/features/feature.h"
#include "model/style/line_placement_properties.h"

namespace pondra {
namespace {

Node* AddEndNode(NodeBranchGraph& graph, Point2D point, Branch& branch) {
  return graph.nodes.emplace_back(std::make_unique<Node>(Node{point, {&branch}})).get();
}

void AddBranch(NodeBranchGraph& graph, Feature& line) {
  Branch& branch = *graph.branches.emplace_back(std::make_unique<Branch>());
  branch.feature = &line;
  branch.start = AddEndNode(graph, line.geometry().First(), branch);
  branch.end = AddEndNode(graph, line.geometry().Last(), branch);
}

void MoveBranches(const Node& from, Node& to) {
  // When nodes are merged, `from` still stands for one end of one line, so testing the start is
  // enough to tell which end moves.
  for (Branch* branch : from.branches) {
    (branch->start == &from ? branch->start : branch->end) = &to;
    to.branches.push_back(branch);
  }
}

/// Only nodes that follow one another in the sorted order merge, into the first of them.
void MergeCoincidentNodes(NodeBranchGraph& graph) {
  std::ranges::stable_sort(graph.nodes, {}, [](const auto& node) { return std::pair(node->point.x, node->point.y); });
  Node* kept = nullptr;
  for (OwnedPtr<Node>& node : graph.nodes) {
    // Compared with the kept node, not the previous one, so tolerances do not add up. At equal y,
    // ends at x 0 and 0.008 merge, while one at 0.016 begins a new node.
    if (kept && PointsCoincide(kept->point, node->point)) {
      MoveBranches(*node, *kept);
      node.reset();
    } else {
      kept = node.get();
    }
  }
}

void CountDegrees(NodeBranchGraph& graph) {
  for (const auto& node : graph.nodes) {
    // A node with seven branches is counted in the last entry, that of degree 5.
    ++graph.nodesOfDegree[std::min<size_t>(node->branches.size(), NodeBranchGraph::c_highestCountedDegree)];
  }
}

}  // namespace

double Route::GetLength() const {
  double length = 0.0;
  for (const Branch* branch : branches) {
    if (!branch->IsEmpty()) length += branch->feature->geometry().Length();
  }
  return length;
}

void BuildNodeBranchGraph(NodeBranchGraph& graph, LineFtrList& lines) {
  graph = {};
  graph.branches.reserve(lines.size());
  graph.nodes.reserve(2 * graph.branches.capacity());
  for (Feature* line : lines) {
    if (line->geometry().count() >= 2) AddBranch(graph, *line);
  }
  MergeCoincidentNodes(graph);
  // Needs the merged nodes, and edits the list, so it cannot run inside the loop over the lines.
  // The null slots must be compacted before CountDegrees, which dereferences every node.
  RemoveDuplicateBranches(graph, lines);
  CompactNodes(graph);
  CountDegrees(graph);
}

void RemoveBranchFromNode(Node& node, const Branch& branch) {
  const auto found = std::ranges::find(node.branches, &branch);
  if (found != node.branches.end()) node.branches.erase(found);
}

void ReplaceBranchAtNode(Node& node, const Branch& branch, Branch& replacement) {
  const auto found = std::ranges::find(node.branches, &branch);
  if (found != node.branches.end()) *found = &replacement;
}

void EmptyBranch(Branch& branch) {
  // Each call removes one occurrence, so for a closed line, whose start and end are the same node,
  // the two calls remove both. The pointers to the nodes stay set, but must not be followed once
  // CompactNodes may have deleted those nodes.
  RemoveBranchFromNode(*branch.start, branch);
  RemoveBranchFromNode(*branch.end, branch);
  branch.feature = nullptr;
}

void CompactNodes(NodeBranchGraph& graph) {
  std::erase_if(graph.nodes, [](const auto& node) { return !node || node->branches.empty(); });
}

void CompactBranches(NodeBranchGraph& graph) {
  std::erase_if(graph.branches, [](const auto& branch) { return branch->IsEmpty(); });
}

// Adding to the end of a deque leaves its elements in place, so pointers to earlier routes stay
// valid.
void AddRoute(NodeBranchGraph& graph, Branch& branch) { branch.route = &graph.routes.emplace_back(Route{{&branch}}); }

bool LabelsFollowDirection(const Feature& line) {
  const RawLabel* label = line.GetLabel(0);
  const LineLabelPlacementProperties* properties = label ? LabelLineProperties(*label) : nullptr;
  return properties && TestLineLabelPlacementFlags(*properties);
}

DirectionClass ClassifyFeatureDirections(const Feature& a, const Feature& b, const Node& node) {
  if (a.labels().empty() || b.labels().empty()) return DirectionClass::Free;
  if (!LabelsFollowDirection(a) && !LabelsFollowDirection(b)) return DirectionClass::Free;

  const FeatureEnds endsOfA = a.GetEndPoints();
  const FeatureEnds endsOfB = b.GetEndPoints();
  // These tests are exact: a line that ends merely close to the node counts neither as beginning
  // nor as ending there, and the pair is then Compatible.
  const bool bothBegin = endsOfA.first == node.point && endsOfB.first == node.point;
  const bool bothEnd = endsOfA.last == node.point && endsOfB.last == node.point;
  return bothBegin || bothEnd ? DirectionClass::Opposed : DirectionClass::Compatible;
}

}  // namespace pondra
