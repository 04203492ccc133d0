#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/envelope.h"

namespace pondra {

/// A tree of numbered boxes that finds those overlapping a given box. Each node halves its region, at the middle x and
/// the middle y in turn; boxes that straddle the middle stay with the node. Boxes outside the bounds are found too,
/// only more slowly.
class SpatialPartition {
 public:
  explicit SpatialPartition(const Envelope& bounds);

  void Insert(const Envelope& box, int number);

  size_t Count() const;

  /// Appends to `found` the numbers of the boxes that overlap `box`; touching is not enough. The order is fixed: at
  /// each node the low half, the straddling boxes, the high half, and within a list the order of insertion.
  void Query(const Envelope& box, std::vector<int>& found) const;

  /// A box of the tree, as it was inserted.
  struct Item {
    Envelope box;
    int number = 0;
  };

  /// The same, with the boxes. A `box` free of NaN finds every box that overlaps it, wherever that lies in the tree:
  /// so those found for a larger box, filtered for the ones that overlap a box within it, are what that box finds.
  void Query(const Envelope& box, std::vector<Item>& found) const;

 private:
  /// A region of the tree. It begins as a plain list and is split when that is full.
  class Node {
   public:
    Node(const Envelope& region, int depth) : m_region(region), m_depth(depth) {}

    void Split();
    void Insert(const Item& item);
    size_t Count() const;
    template <class Found>
    void Query(const Envelope& box, std::vector<Found>& found) const;

   private:
    struct Range {
      double min = 0.0;
      double max = 0.0;
    };

    bool IsList() const { return !m_low; }
    bool SplitsAtX() const { return m_depth % 2 == 0; }
    Range RangeAcrossSplit(const Envelope& box) const;
    double Middle() const;

    Envelope m_region;
    int m_depth;
    std::vector<Item> m_items;  ///< All items of a list; of a split node, those that straddle the middle.
    std::unique_ptr<Node> m_low;
    std::unique_ptr<Node> m_high;
  };

  Node m_root;
};

}  // namespace pondra
