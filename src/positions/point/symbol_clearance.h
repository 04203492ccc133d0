#pragma once

#include <cstdint>

#include "geometry/point.h"

// How far a label stays from a point symbol; negative where they overlap. The caller sets the engine's
// `DistanceCutoffs` first. Any result below `m_distCutoff` only says that there is a conflict.

namespace pondra {

class Eng;
class LabelPartsDistances;

/// Up to which cut-off a distance must be exact.
enum class ClearanceMode : int8_t {
  Conflict = 1,  ///< `m_distCutoff`
  Graded = 2,    ///< `g_obstacleClearance`
};

/// The distance from `point` to the search box; within the box, minus its depth below the nearest side. A point that
/// is beside the box and beyond the mode's cut-off in x or y gets that cut-off plus 1.
double PointToBoxDistance(const Eng& eng, Point2D point, ClearanceMode mode);

/// How many points are taken from each edge of the symbol of `iftr` to test it against the current label: 2, 4 or 8,
/// the more the larger the symbol is beside a character.
int SymbolEdgeSampleCount(const Eng& eng, int iftr);

/// The clearance between the symbol of point `iftr` and the parts of a label, which must be laid out at `ipos`. An
/// empty outline gives 2147483647. May overwrite the engine's `LabelOutline`.
double MeasureSymbolToLabel(Eng& eng, int iftr, ClearanceMode mode, int ilab, int ipos);

/// The same, with the label's parts read once for many symbols. A point of an outline that surely lies beyond the
/// cut-off of the mode is not measured, so that a clearance beyond it may come out larger.
double MeasureSymbolToLabel(Eng& eng, int iftr, ClearanceMode mode, LabelPartsDistances& toLabel);

/// Whether the edges of a symbol are sampled by `SymbolEdgeSampleCount`, or as finely as they ever are.
enum class EdgeSampling : int8_t { Finest, ByLabelSize };

/// The same clearance, from the search box.
double MeasureSymbolToLabelBox(Eng& eng, int iftr, ClearanceMode mode,
                               EdgeSampling sampling = EdgeSampling::ByLabelSize);

}  // namespace pondra
