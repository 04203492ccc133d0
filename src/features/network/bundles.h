#pragma once

#include <cstddef>
#include <vector>

#include "geometry/point.h"

// The branches at a node that could be labelled as one, and the choice of the pairs among them that are joined.

namespace pondra {

class LineFtrList;
struct Branch;
struct Node;

/// Two branches or more, each of which may be joined to the first.
using Bundle = std::vector<Branch*>;

enum class BundleMode {
  Overlapping = 1,  ///< Any two lines whose directions are not opposed; a branch may join several bundles.
  Exclusive = 2,    ///< Only lines that may be turned round; a branch joins one bundle, though it may start another.
};

struct NodeBundles {
  /// By the symbols of their first members, in drawing order and the wider first; then the line added later first.
  std::vector<Bundle> bundles;
  int sameSymbolPairCount = 0;  ///< Pairs that the mode lets through and that look alike, whatever their labels.
};

NodeBundles BuildBundlesAtNode(const LineFtrList& lines, const Node& node, BundleMode mode);

/// How many of the bundles, of which there must be one, rank with the first.
size_t CountTopBundles(const std::vector<Bundle>& bundles);

/// Moves the two members that continue one another most nearly straight through `point` to the front.
void PickStraightestPair(Bundle& bundle, Point2D point);

/// Counts the pairs to be joined at a node as it moves them to the front of its branches, two slots for each.
class NodePairing {
 public:
  explicit NodePairing(Node& node) : m_node(node) {}

  /// Pairs the first two members of `bundle`, unless one of them has been paired already.
  void Add(const Bundle& bundle);

  size_t count() const { return m_count; }

 private:
  Node& m_node;
  size_t m_count = 0;
};

}  // namespace pondra
