#pragma once

#include <cstdint>

#include "model/features/feature_table.h"

namespace pondra {

struct NodeBranchGraph;

/// The features of a run: the points, then the areas, then the lines.
class PlacementFtrTable final : public FtrTable {
 public:
  /// Takes the features of `input` and links their labels to them. With `connect`, lines that continue one another in
  /// `graph` are joined first, by the rules of `labellingMode`.
  PlacementFtrTable(Eng& eng, NodeBranchGraph& graph, const FtrTable& input, bool connect, int32_t labellingMode);

  /// Loads all features and their labels into the engine's arrays, which must be empty.
  void LoadFeatures();
};

/// Gives `feature` the next slot of the feature arrays and registers its labels. It must have the same place in the
/// placement table. Polls for a stop.
void LoadFeatureIntoArrays(Eng& eng, Feature& feature);

/// A part of a line. The default is all of it.
struct LinePart {
  int firstVertex = 0;  ///< Counted from 1, both included; 0 in either keeps all vertices.
  int lastVertex = 0;
  double startPercent = 0.0;  ///< The share of the first segment that is cut away; 0 and 100 or more cut nothing.
  double endPercent = 0.0;    ///< The same of the last segment. Cuts that would pass each other are both left out.
};

enum class LabelCopies : int8_t { Without, With };

/// Adds a copy of `part` of line `iftr` to the running placement as its last feature. Copied labels become the last
/// labels, and share the characters and the deletion codes of their models. Returns the number of the new feature; 0
/// when `iftr` is not a line.
int AddLineFeatureToTable(Eng& eng, int iftr, LabelCopies labels, const LinePart& part = {});

}  // namespace pondra
