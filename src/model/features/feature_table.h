#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/features/feature_list.h"

namespace pondra {

class AreaFeature;
class AreaFeatureImpl;
class LineFeature;
class LineFtrList;
class PointFeature;

/// Which pieces of an area get its label.
enum class LabelledPieces : int8_t { All, LargestOnly };

/// Features by type and by number. As it is, this is the input table: it clips the host's features to the map, merges
/// duplicates and numbers the rest. What cannot be used is dropped without a word.
class FtrTable {
 public:
  explicit FtrTable(Eng& eng, TableRole role = TableRole::Input);
  virtual ~FtrTable();

  Eng& engine() const { return *m_engine; }
  bool IsPlacementTable() const { return m_role == TableRole::Placement; }

  const FtrList& pointList() const { return m_pointList; }
  const FtrList& areaList() const { return m_areaList; }
  LineFtrList& lineList() const { return *m_lineList; }

  /// All features, in the order of their numbers.
  const std::vector<Feature*>& features() const { return m_features; }
  int size() const { return static_cast<int>(m_features.size()); }
  Feature& FeatureAt(int position) const { return *m_features[position]; }
  Feature& FeatureByNumber(int iftr) const { return FeatureAt(iftr - 1); }

  // Sums over the features as they were when they were accepted.
  int64_t numVertices() const { return m_numVertices; }
  int numLabels() const { return m_numLabels; }
  int numStreetLabels() const { return m_numStreetLabels; }

  /// Adds a point, wherever it lies.
  void AddPointFeature(PointFeature& point);

  /// Adds the parts of `line` that lie in the map, if it has two vertices. The line itself becomes the first part, and
  /// copies of it the others.
  void AddFeatureClipped(LineFeature& line);

  /// Adds a feature for each piece of the area in the map, if the area is labelled or an obstacle; pieces that are
  /// neither are left out. Only a labelled piece gets holes. The placement codes that keep a label at a fixed place of
  /// the whole area leave it unclipped. Returns the last feature added, null when there was none.
  AreaFeature* AddAreaFeatureClipped(const AreaFeatureImpl& area, LabelledPieces labelled);

  /// Adds `feature` as it is to the list of its type and numbers it. False when it was dropped as a duplicate.
  bool AddFeatureWhole(Feature& feature);

  /// Gives `feature` the next number, without putting it into a list.
  void AddFeature(Feature& feature);

  /// Mirrors the features left to right inside the map bounds, except those that are mirrored already.
  void MirrorFeatures();

  /// The room that the features need with their symbols and labels; `c_noExtent` for an empty table.
  Envelope GetExtent() const;

 protected:
  /// Points, areas, lines.
  std::array<const FtrList*, 3> lists() const;

  FtrList m_pointList;
  FtrList m_areaList;
  std::unique_ptr<LineFtrList> m_lineList;
  std::vector<Feature*> m_features;
  int64_t m_numVertices = 0;

 private:
  bool Holds(const Feature& feature) const;
  FtrList& ListFor(const Feature& feature);
  void AddLinePieces(LineFeature& line);

  Eng* m_engine;
  TableRole m_role;
  int m_numLabels = 0;
  int m_numStreetLabels = 0;
};

}  // namespace pondra
