#pragma once

#include <span>
#include <vector>

#include "geometry/quad.h"

// Compares the cells of one label, as the corner arrays hold them, with cells that were kept of another shape.

namespace pondra {

class Eng;
struct CornerArrays;

/// Cell number `cell`, from 1: its first three corners, completed to a parallelogram.
Quad QuadFromCorners(const CornerArrays& corners, int cell);

/// All cells of the shape that was laid out last, to be kept while other labels are laid out.
std::vector<Quad> CurrentLabelQuads(const Eng& eng);

/// Whether a cell of the shape that was laid out last overlaps one of `quads`. Each corner of the cell first moves in
/// by the fraction `shrink` of its diagonal.
bool LabelQuadsOverlapQuadList(const Eng& eng, std::span<const Quad> quads, double shrink);

/// Lays the label out at its chosen position. Returns 0 when a corner of its cells is nearer than `distance` to a
/// corner of `other`, and else `distance` + 1: never the true distance.
double LabelCornersWithinDistance(Eng& eng, int ilab, double distance, std::span<const Quad> other);

}  // namespace pondra
