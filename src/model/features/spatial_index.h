#pragma once

#include <set>
#include <vector>

#include "geometry/index/spatial_partition.h"
#include "support/counted_ptr.h"

namespace pondra {

class Eng;
class Feature;
class Path;

/// Finds features, by number, whose envelope with their symbol overlaps a box. It shows them as they were when added.
class SpatialIndex {
 public:
  explicit SpatialIndex(const Envelope& bounds) : m_root(bounds) {}

  void Insert(const Feature& feature);

  /// Appends to `found` the features that overlap `box`; touching is not enough.
  void Query(const Envelope& box, std::vector<int>& found) const { m_root.Query(box, found); }

  /// The same, with the box under which each feature was added.
  void Query(const Envelope& box, std::vector<SpatialPartition::Item>& found) const { m_root.Query(box, found); }

  /// The same without feature `iftr`, unless its geometry repeats that of an earlier feature of the index.
  void QueryExcludingFeature(const Envelope& box, std::vector<int>& found, int iftr) const;

 private:
  struct GeometryOrder {
    bool operator()(const CountedPtr<Path>& a, const CountedPtr<Path>& b) const;
  };

  SpatialPartition m_root;
  std::set<CountedPtr<Path>, GeometryOrder> m_geometries;
  std::set<int> m_repeats;  ///< The features whose geometry was in the index already.
};

/// The index of all lines of the run, made on first use.
const SpatialIndex& BuildLineSpatialIndex(const Eng& eng);

}  // namespace pondra
