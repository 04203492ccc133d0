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

/// Quads that the cells of many shapes are compared with, and the boxes of them that the comparison reads. The boxes
/// depend on the quads alone, so that they are worked out once for every shape tested against them. The quads must
/// outlive it.
class QuadList {
 public:
  explicit QuadList(std::span<const Quad> quads);

  /// Whether `cell` overlaps one of the quads.
  bool AnyOverlaps(const Quad& cell) const;

  const Envelope& box() const { return m_box; }
  std::span<const Quad> quads() const { return m_quads; }

 private:
  std::span<const Quad> RunAt(size_t first) const;

  std::span<const Quad> m_quads;
  Envelope m_box;                ///< Of all the quads.
  std::vector<Envelope> m_runs;  ///< Of each run of a long list; none for a short one.
};

/// Whether a cell of the shape that was laid out last overlaps one of `quads`. Each corner of the cell first moves in
/// by the fraction `shrink` of its diagonal.
bool LabelQuadsOverlapQuadList(const Eng& eng, const QuadList& quads, double shrink);
bool LabelQuadsOverlapQuadList(const Eng& eng, std::span<const Quad> quads, double shrink);

/// Lays the label out at its chosen position. Returns 0 when a corner of its cells is nearer than `distance` to a
/// corner of `other`, and else `distance` + 1: never the true distance.
double LabelCornersWithinDistance(Eng& eng, int ilab, double distance, std::span<const Quad> other);

}  // namespace pondra
