#pragma once

#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/index/spatial_partition.h"

namespace pondra {

/// Stands in for a walk over some features in the order of their numbers that skips those away from a box.
class EnvelopeIndex {
 public:
  explicit EnvelopeIndex(const Envelope& bounds = {}) : m_partition(bounds) {}

  void Insert(const Envelope& envelope, int iftr) { m_partition.Insert(envelope, iftr); }

  /// The features whose envelope overlaps or touches `box`, in ascending order. Good until the next query.
  std::span<const int> Touching(const Envelope& box);

 private:
  SpatialPartition m_partition;
  std::vector<int> m_found;
};

}  // namespace pondra
