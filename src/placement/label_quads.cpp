/*
 * Rebuilds a label's cells from the corner arrays as parallelograms and tests them against a
 * second list of cells, either for overlap or for nearness of corners. The arrays hold only the
 * latest layout, so the first shape has to be copied with `CurrentLabelQuads` before another label
 * is laid out. The overlap test reads whatever was laid out last, while the distance test lays its
 * label out itself and so replaces the arrays' contents.
 */
#include "placement/label_quads.h"

#include <algorithm>

#include "engine/store/chosen_position.h"
#include "positions/common/layout/corner_state.h"
#include "positions/common/layout/label_geometry.h"

namespace pondra {
namespace {

bool OverlapsAny(const Quad& cell, std::span<const Quad> quads) {
  const Envelope cellBox = QuadEnvelope(cell);
  return std::ranges::any_of(quads, [&](const Quad& quad) {
    return EnvelopesOverlapInclusive(cellBox, QuadEnvelope(quad)) && QuadsOverlap(cell, quad);
  });
}

bool HasCornerWithin(std::span<const Quad> quads, Point2D point, double distance) {
  // Squares are compared, which needs no root. The test is strict: a corner at exactly `distance`
  // is not near.
  const auto isNear = [&](Point2D corner) { return Dot(corner - point, corner - point) < distance * distance; };
  return std::ranges::any_of(quads, [&](const Quad& quad) { return std::ranges::any_of(quad.corners, isNear); });
}

}  // namespace

Quad QuadFromCorners(const CornerArrays& corners, int cell) {
  // Corners are numbered through all the cells, four to each: cell 3 has 8 before it and reads 9,
  // 10 and 11.
  const int before = (cell - 1) * Quad::c_numCorners;
  return MakeParallelogram(corners.Corner(before + 1), corners.Corner(before + 2), corners.Corner(before + 3));
}

std::vector<Quad> CurrentLabelQuads(const Eng& eng) {
  const CornerArrays& corners = eng.corners();
  std::vector<Quad> quads;
  quads.reserve(corners.CellCount());
  for (int cell = 1; cell <= corners.CellCount(); ++cell) quads.push_back(QuadFromCorners(corners, cell));
  return quads;
}

bool LabelQuadsOverlapQuadList(const Eng& eng, std::span<const Quad> quads, double shrink) {
  const CornerArrays& corners = eng.corners();
  const Envelope listBox = QuadVectorEnvelope(quads);
  // The diagonal loses the fraction at both ends: a `shrink` of 0.1 leaves 0.8 of it.
  const double scale = 1.0 - 2.0 * shrink;
  for (int cell = 1; cell <= corners.CellCount(); ++cell) {
    Quad quad = QuadFromCorners(corners, cell);
    if (scale != 1.0) ScaleQuad(quad, scale);
    // The box around the whole list rules out distant cells before any single quad is looked at.
    if (EnvelopesOverlapInclusive(QuadEnvelope(quad), listBox) && OverlapsAny(quad, quads)) return true;
  }
  return false;
}

double LabelCornersWithinDistance(Eng& eng, int ilab, double distance, std::span<const Quad> other) {
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ChosenPosition(eng, ilab));
  const CornerArrays& corners = eng.corners();
  for (int cell = 1; cell <= corners.CellCount(); ++cell) {
    const Quad quad = QuadFromCorners(corners, cell);
    for (const Point2D corner : quad.corners) {
      if (HasCornerWithin(other, corner, distance)) return 0.0;
    }
  }
  return distance + 1.0;
}

}  // namespace pondra
