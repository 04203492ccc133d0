#pragma once

#include <algorithm>
#include <cmath>

#include "engine/records/corner_state.h"
#include "geometry/quad.h"

// Walks over the cells of a label and over points of their edges. Each ends at the first that passes `test`, and tells
// whether there was one.

namespace pondra {

template <class Test>
bool AnyCell(const CornerArrays& corners, Test test) {
  for (int cell = 0; cell < corners.CellCount(); ++cell) {
    if (test(corners.CellAt(cell * Quad::c_numCorners))) return true;
  }
  return false;
}

/// `count` equally spaced points, from `start` up to but without `end`.
template <class Test>
bool AnySampleBetween(Point2D start, Point2D end, int count, Test test) {
  for (int sample = 0; sample < count; ++sample) {
    if (test(PointBetween(start, end, static_cast<double>(sample) / count))) return true;
  }
  return false;
}

/// So many points of each of the four edges.
template <class Test>
bool AnyEdgeSample(const Quad& cell, int count, Test test) {
  for (int corner = 0; corner < Quad::c_numCorners; ++corner) {
    if (AnySampleBetween(QuadCorner(cell, corner - 1), cell[corner], count, test)) return true;
  }
  return false;
}

template <class Test>
bool AnyEdgeSample(const CornerArrays& corners, int count, Test test) {
  return AnyCell(corners, [&](const Quad& cell) { return AnyEdgeSample(cell, count, test); });
}

/// Rounding puts a sample on an edge no further from the edge's box than this share of the coordinates' size and the
/// box's own.
inline constexpr double c_sampleSlack = 1e-9;

/// A box that holds every edge sample of a cell.
inline Envelope SampleBox(const Quad& cell) {
  const Envelope box = QuadEnvelope(cell);
  const double magnitude = std::max({std::abs(box.xmin), std::abs(box.xmax), std::abs(box.ymin), std::abs(box.ymax)});
  const double slack = c_sampleSlack * (1.0 + magnitude + EnvelopeWidth(box) + EnvelopeHeight(box));
  return GrowEnvelope(box, slack, slack);
}

/// A cell as the tests for overlap take it: its first three corners, completed.
inline Quad AsParallelogram(const Quad& cell) { return MakeParallelogram(cell[0], cell[1], cell[2]); }

}  // namespace pondra
