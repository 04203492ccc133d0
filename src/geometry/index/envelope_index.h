#pragma once

#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/index/spatial_partition.h"

namespace pondra {

/// Stands in for a walk over some features in the order of their numbers that skips those away from a box.
class EnvelopeIndex {
 public:
  /// A `plain` index walks all the features at each query, in the order they were inserted, which is that of their
  /// numbers.
  explicit EnvelopeIndex(const Envelope& bounds = {}, bool plain = false) : m_partition(bounds), m_plain(plain) {}

  void Insert(const Envelope& envelope, int iftr) {
    m_partition.Insert(envelope, iftr);
    if (m_plain) m_inserted.push_back({envelope, iftr});
  }

  /// The features whose envelope overlaps or touches `box`, in ascending order. Good until the next query.
  std::span<const int> Touching(const Envelope& box);

 private:
  SpatialPartition m_partition;
  bool m_plain = false;
  std::vector<SpatialPartition::Item> m_inserted;
  std::vector<int> m_found;
};

}  // namespace pondra
