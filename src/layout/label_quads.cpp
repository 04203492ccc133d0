#include "layout/label_quads.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "layout/label_geometry.h"

namespace pondra {
namespace {

/// A list longer than this, such as the cells of a text of thousands of characters, is taken in runs of this many
/// quads, and a cell is compared with the quads of those runs only whose box it meets.
constexpr size_t c_quadsPerRun = 32;

bool OverlapsAny(const Quad& cell, std::span<const Quad> quads) {
  const Envelope cellBox = QuadEnvelope(cell);
  return std::ranges::any_of(quads, [&](const Quad& quad) {
    return EnvelopesOverlapInclusive(cellBox, QuadEnvelope(quad)) && QuadsOverlap(cell, quad);
  });
}

bool HasNaN(const Envelope& box) {
  return std::isnan(box.xmin) || std::isnan(box.ymin) || std::isnan(box.xmax) || std::isnan(box.ymax);
}

constexpr double c_nan = std::numeric_limits<double>::quiet_NaN();
/// The box of a run that holds a quad whose box is not a number: such a quad meets every cell, and so does its run.
constexpr Envelope c_nanEnvelope{c_nan, c_nan, c_nan, c_nan};

bool HasCornerWithin(std::span<const Quad> quads, Point2D point, double distance) {
  const auto isNear = [&](Point2D corner) { return Dot(corner - point, corner - point) < distance * distance; };
  return std::ranges::any_of(quads, [&](const Quad& quad) { return std::ranges::any_of(quad.corners, isNear); });
}

}  // namespace

QuadList::QuadList(std::span<const Quad> quads) : m_quads(quads), m_box(QuadVectorEnvelope(quads)) {
  if (quads.size() <= c_quadsPerRun) return;
  for (size_t first = 0; first < quads.size(); first += c_quadsPerRun) {
    Envelope box = c_emptyEnvelope;
    for (const Quad& quad : RunAt(first)) {
      const Envelope quadBox = QuadEnvelope(quad);
      box = HasNaN(quadBox) || HasNaN(box) ? c_nanEnvelope : UnionEnvelope(box, quadBox);
    }
    m_runs.push_back(box);
  }
}

bool QuadList::AnyOverlaps(const Quad& cell) const {
  if (m_runs.empty()) return OverlapsAny(cell, m_quads);
  const Envelope cellBox = QuadEnvelope(cell);
  for (size_t run = 0; run < m_runs.size(); ++run) {
    if (EnvelopesOverlapInclusive(cellBox, m_runs[run]) && OverlapsAny(cell, RunAt(run * c_quadsPerRun))) return true;
  }
  return false;
}

std::span<const Quad> QuadList::RunAt(size_t first) const {
  return m_quads.subspan(first, std::min(c_quadsPerRun, m_quads.size() - first));
}

Quad QuadFromCorners(const CornerArrays& corners, int cell) {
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

bool LabelQuadsOverlapQuadList(const Eng& eng, const QuadList& quads, double shrink) {
  const CornerArrays& corners = eng.corners();
  const double scale = 1.0 - 2.0 * shrink;
  const bool plain = IsPlainRun(eng);  // Every cell against every quad, without the boxes.
  for (int cell = 1; cell <= corners.CellCount(); ++cell) {
    Quad quad = QuadFromCorners(corners, cell);
    if (scale != 1.0) ScaleQuad(quad, scale);
    if (plain) {
      if (OverlapsAny(quad, quads.quads())) return true;
      continue;
    }
    if (!EnvelopesOverlapInclusive(QuadEnvelope(quad), quads.box())) continue;
    if (quads.AnyOverlaps(quad)) return true;
  }
  return false;
}

bool LabelQuadsOverlapQuadList(const Eng& eng, std::span<const Quad> quads, double shrink) {
  return LabelQuadsOverlapQuadList(eng, QuadList(quads), shrink);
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
