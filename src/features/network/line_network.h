#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "geometry/point.h"
#include "support/counted_ptr.h"

// The lines of a map as a graph, which exists while the features are being loaded.

namespace pondra {

class Feature;
class LineFtrList;
struct Branch;
struct Route;

/// How the lines at a node continue one another. A bundle is a set of them that could be labelled as one.
enum class NodeClass : int8_t {
  Unclassed = 0,
  Dangling = 1,  ///< The end of one line, or both ends of a closed one.
  OneBundle = 2,
  SeveralBundles = 3,
  Tee = 4,       ///< Three lines, of which two form a bundle.
  Fork = 5,      ///< Three lines in one bundle.
  Crossing = 6,  ///< Two bundles of two.
  Complex = 7,
};

/// A point at which lines end. Ends within 0.01 of it, in x and in y, count as at it.
struct Node {
  Point2D point;
  std::vector<Branch*> branches;  ///< A closed line stands here twice.
  NodeClass nodeClass = NodeClass::Unclassed;
};

/// A line between the nodes at its first and its last vertex.
struct Branch {
  bool IsEmpty() const { return feature == nullptr; }
  bool IsClosed() const { return start == end; }
  Node* FarNode(const Node& near) const { return start == &near ? end : start; }

  Feature* feature = nullptr;  ///< Null once the line has been dropped or joined into another.
  Node* start = nullptr;
  Node* end = nullptr;
  const Route* route = nullptr;
};

/// Branches that are labelled as one. A later join may empty one of them.
struct Route {
  /// The length of the lines that are still there.
  double GetLength() const;

  std::vector<Branch*> branches;
};

/// Owns its nodes, branches and routes, but not the features.
struct NodeBranchGraph {
  static constexpr int c_highestCountedDegree = 5;

  std::vector<OwnedPtr<Node>> nodes;       ///< By x, then by y. A slot may be empty until the next compaction.
  std::vector<OwnedPtr<Branch>> branches;  ///< In the order of their lines.
  std::deque<Route> routes;                ///< Made by a route map; they go with the branches that they point at.

  // As they were when the graph was built.
  std::array<int32_t, c_highestCountedDegree + 1> nodesOfDegree{};  ///< The last entry takes the higher degrees too.
  int32_t numDuplicates = 0;
};

/// Builds the graph of `lines`, and drops from both the lines that duplicate another. A line with a single vertex stays
/// in the list but gets no branch.
void BuildNodeBranchGraph(NodeBranchGraph& graph, LineFtrList& lines);

/// Each changes the first occurrence of `branch` at the node, if there is one.
void RemoveBranchFromNode(Node& node, const Branch& branch);
void ReplaceBranchAtNode(Node& node, const Branch& branch, Branch& replacement);

/// Takes a branch off both its nodes and leaves it without a line.
void EmptyBranch(Branch& branch);

/// Delete the nodes without branches, and the empty branches. The rest keep their order.
void CompactNodes(NodeBranchGraph& graph);
void CompactBranches(NodeBranchGraph& graph);

/// Makes `branch` a route of its own.
void AddRoute(NodeBranchGraph& graph, Branch& branch);

/// Whether the line's labels depend on the direction in which it was digitised. Its first label decides.
bool LabelsFollowDirection(const Feature& line);

/// How the directions of two lines that meet at a node bear on joining them.
enum class DirectionClass {
  Opposed = 0,     ///< Both begin or both end exactly at the node, so a join would turn a label round.
  Compatible = 1,  ///< The direction matters and a join keeps it.
  Free = 2,        ///< One of them has no label, or no label depends on the direction.
};

DirectionClass ClassifyFeatureDirections(const Feature& a, const Feature& b, const Node& node);

}  // namespace pondra
