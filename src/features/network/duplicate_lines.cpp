/*
 * Finds lines that repeat another between the same ends and takes them out of both the graph and
 * the list of lines. At each node the branches are compared in pairs, and the later of the first
 * matching pair is removed before the search starts again. The nodes must have been merged by
 * then, since only branches listed at one node are compared.
 */
#include "features/network/duplicate_lines.h"

#include <optional>

#include "features/network/line_analysis.h"
#include "features/network/line_network.h"
#include "features/network/network_dumps.h"
#include "model/features/feature.h"
#include "model/features/joinability.h"

namespace pondra {
namespace {

// Only Duplicate leads to a removal; the other values differ just in what is logged.
enum class Likeness { Different, ClosedLoop, OtherCourse, Duplicate };

bool HaveSameInterior(const Path& a, const Path& b, bool sameDirection) {
  const int last = a.count() - 1;
  for (int vertex = 1; vertex < last; ++vertex) {
    // For opposite directions the index runs backwards: with four vertices, 1 is compared with 2
    // and 2 with 1. Lines of two vertices have no interior and match.
    if (a.Vertex(vertex) != b.Vertex(sameDirection ? vertex : last - vertex)) return false;
  }
  return true;
}

Likeness CompareBranches(const Branch& first, const Branch& second, const Node& node) {
  const Feature& a = *first.feature;
  const Feature& b = *second.feature;
  const bool lookAlike = ClassifyFeatureDirections(a, b, node) != DirectionClass::Opposed && HaveEqualSymbols(a, b) &&
                         FeaturesHaveEqualLabels(a, b) && FeaturesShareLabelProperties(a, b);
  if (!lookAlike) return Likeness::Different;

  const std::optional<Point2D> farEnd = a.GetOppositeEnd(node.point);
  if (farEnd != b.GetOppositeEnd(node.point)) return Likeness::Different;
  // A line whose ends only nearly meet stands at the node twice too, and is no duplicate of itself.
  if (farEnd == node.point || &first == &second) return Likeness::ClosedLoop;
  // HaveSameInterior uses the indices of the first path on the second, so the counts must agree
  // before it is called.
  if (a.geometry().count() != b.geometry().count()) return Likeness::Different;

  // True when both lines start at the node or neither does.
  const bool sameDirection = (first.start == &node) == (second.start == &node);
  return HaveSameInterior(a.geometry(), b.geometry(), sameDirection) ? Likeness::Duplicate : Likeness::OtherCourse;
}

void LogLikeness(Likeness likeness, size_t first, size_t second) {
  LogConnection("*** DUP i=", first, " j=", second);
  if (likeness == Likeness::ClosedLoop) LogConnection("  closed loop i=", first, " j=", second);
  if (likeness == Likeness::OtherCourse) LogConnection("  no match i=", first, " j=", second);
  if (likeness == Likeness::Duplicate) LogConnection("  match i=", first, " j=", second);
}

/// The later branch of the node's first pair of duplicates; null for none.
Branch* FindDuplicateAtNode(const Node& node) {
  for (size_t first = 0; first < node.branches.size(); ++first) {
    for (size_t second = first + 1; second < node.branches.size(); ++second) {
      const Likeness likeness = CompareBranches(*node.branches[first], *node.branches[second], node);
      LogLikeness(likeness, first, second);
      if (likeness == Likeness::Duplicate) return node.branches[second];
    }
  }
  return nullptr;
}

}  // namespace

void RemoveDuplicateBranches(NodeBranchGraph& graph, LineFtrList& lines) {
  graph.numDuplicates = 0;
  DumpNodes(graph);
  for (size_t slot = 0; slot < graph.nodes.size(); ++slot) {
    // Merging leaves null slots behind, which are not compacted until after this pass.
    const Node* node = graph.nodes[slot].get();
    if (!node) continue;
    LogConnection(slot, ": node@", node);
    // Each round takes one branch off the node, so the loop ends. Of three identical lines the
    // second goes first and the third in the next round, which counts 2 duplicates.
    while (Branch* duplicate = FindDuplicateAtNode(*node)) {
      ++graph.numDuplicates;
      // Must come before EmptyBranch, which sets the branch's feature to null.
      lines.RemoveFeature(duplicate->feature);
      EmptyBranch(*duplicate);
      DumpNodes(graph);
    }
  }
  lines.ApplyEdits();
  LogConnection("  #dups=", graph.numDuplicates);
}

}  // namespace pondra
