#pragma once

#include <span>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "geometry/quad.h"

// Whether the label that is in the corner arrays touches a feature. Areas and irregular symbols are tested at
// `g_edgeSamples` points of each edge of each cell.

namespace pondra {

class Eng;
struct CornerArrays;
struct SymbolPose;

/// The symbol of point `iftr` must be in the engine's `LabelOutline`, and the label laid out at `ipos`.
bool LabelTouchesPointSymbol(Eng& eng, int ilab, int ipos, int iftr, const SymbolPose& symbol);

/// Whether a cell overlaps the band along a segment of the feature. Only those segments count whose line, drawn on,
/// passes between the label's corners.
bool LabelTouchesLineFeature(const Eng& eng, int iftr);
/// The same for a box in place of the label.
bool BoxTouchesLineFeature(const Eng& eng, const Envelope& box, int iftr);

/// Whether the edge of a cell reaches into area `iftr`, or a cell covers one of its vertices.
bool TestLabelOverlapsArea(const Eng& eng, int iftr);

/// Whether a cell covers a vertex of the outline of area `iftr`, as it does when the whole area lies under it.
bool LabelCoversAreaVertex(const Eng& eng, int iftr);
/// The same of the cells of `corners`.
bool CellsCoverAreaVertex(const Eng& eng, int iftr, const CornerArrays& corners);

/// What `LabelCoversAreaVertex` tells of one cell, given the box of the area's outline and those of its vertices that
/// lie within the reach of the cell: the others could not be covered.
bool CellCoversAnyVertex(const Quad& cell, const Envelope& ringBox, std::span<const Point2D> vertices);

}  // namespace pondra
