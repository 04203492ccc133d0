#include "positions/filter/feature_contact.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/store/features/feature_parameters.h"
#include "geometry/ring.h"
#include "model/features/area/area_queries.h"
#include "model/features/feature_tables.h"
#include "model/features/point_symbol_outline.h"
#include "placement/label_quads.h"
#include "placement/measures/distance_cutoffs.h"
#include "placement/measures/label_distances.h"
#include "positions/filter/edge_samples.h"
#include "positions/filter/filter_scratch.h"
#include "positions/point/label_outline.h"
#include "positions/point/symbol_clearance.h"
#include "positions/point/symbol_outline.h"

namespace pondra {
namespace {

bool IsBoxShaped(const LabelOutline& outline, PointShape shape) {
  if (shape != PointShape::Diamond) return shape == PointShape::Rectangle;
  return std::abs(outline.Vertex(3).x - outline.Vertex(1).x) == std::abs(outline.Vertex(4).y - outline.Vertex(2).y);
}

bool IsLabelNearerThan(Eng& eng, int ilab, int ipos, Point2D point, double distance) {
  eng.distanceCutoffs().m_distCutoff = distance;
  return LabelPartsDistanceToPoint(eng, ilab, ipos, point) < distance;
}

bool LabelCoversOutlineSample(Eng& eng, int ilab, int ipos, int iftr) {
  const auto isCovered = [&](Point2D point) {
    const bool strictlyInBox = !EnvelopesDisjoint(eng.corners().g_searchBox, EnvelopeFromPoint(point));
    return strictlyInBox && IsLabelNearerThan(eng, ilab, ipos, point, 0.0);
  };
  const LabelOutline& outline = eng.labelOutline();
  const int count = SymbolEdgeSampleCount(eng, iftr);
  for (int vertex = 1; vertex < outline.count; ++vertex) {
    if (AnySampleBetween(outline.Vertex(vertex), outline.Vertex(vertex + 1), count, isCovered)) return true;
  }
  return false;
}

bool OutlineCoversLabelSample(const Eng& eng, PointShape shape) {
  const Envelope extent = LabelOutlineExtent(eng, shape);
  const auto isCovered = [&](Point2D point) {
    return PointInSymbolOutline(eng, point, extent) == OutlineLocation::Inside;
  };
  const int count = eng.filterScratch().g_edgeSamples;
  return AnyCell(eng.corners(), [&](const Quad& cell) {
    return AnyEdgeSample(cell, count, isCovered) || AnySampleBetween(cell[0], cell[2], count, isCovered) ||
           AnySampleBetween(cell[1], cell[3], count, isCovered);
  });
}

/// The outline of an area may have no width, and then no band that could overlap anything.
bool TouchesBand(const Quad& cell, Point2D start, Point2D end, double halfWidth) {
  if (halfWidth <= 0.0) return PointInQuad(cell, start) || QuadTouchesSegment(cell, start, end);
  return QuadsOverlap(cell, SegmentBox(start, end, halfWidth, halfWidth));
}

/// Whether `touches(start, end, halfWidth)` holds for a segment of the feature that comes near a shape with these
/// bounds and corners.
template <class Corners, class Touches>
bool AnyNearSegment(const Eng& eng, int iftr, const Envelope& bounds, const Corners& corners, Touches touches) {
  const Feature& feature = FeatureObject(eng, iftr);
  const double halfWidth = feature.GetSymbolRadius() + 0.5 * rprm_rb_ftr_sym_wid(eng, iftr);
  const Envelope near = GrowEnvelope(bounds, halfWidth, halfWidth);
  if (!EnvelopesOverlapInclusive(near, FeatureEnvelope(feature))) return false;

  const Path& line = feature.geometry();
  for (int vertex = 1; vertex < line.count(); ++vertex) {
    const Point2D start = line.Vertex(vertex - 1);
    const Point2D end = line.Vertex(vertex);
    if (EnvelopesOverlapInclusive(near, UnionEnvelope(EnvelopeFromPoint(start), end)) &&
        SideOfPointRun(corners, start, end) == LineSide::Neither && touches(start, end, halfWidth)) {
      return true;
    }
  }
  return false;
}

bool CoversVertexOf(const Quad& cell, const Path& ring) {
  // A cell whose box lies apart from the ring's, or only touches it, lies on or outside a side of the ring's box: that
  // side separates them, and the overlap test would say so cell corner by cell corner. Most cells of a long text do.
  if (EnvelopesDisjoint(QuadEnvelope(cell), ring.Envelope())) return false;
  if (!QuadsOverlap(cell, QuadFromEnvelope(ring.Envelope()))) return false;
  for (int vertex = 0; vertex < ring.count(); ++vertex) {
    if (PointInQuad(cell, ring.Vertex(vertex))) return true;
  }
  return false;
}

/// What `CoversVertexOf` tells, given the ring's box and those of its vertices that `VerticesNearCells` keeps.
bool CoversAnyOf(const Quad& cell, const Envelope& ringBox, std::span<const Point2D> vertices) {
  if (EnvelopesDisjoint(QuadEnvelope(cell), ringBox)) return false;
  if (!QuadsOverlap(cell, QuadFromEnvelope(ringBox))) return false;
  return std::ranges::any_of(vertices, [&](Point2D vertex) { return PointInQuad(cell, vertex); });
}

/// Rounding puts no point that a cell's test takes as inside further from the cell's box than this share of the
/// coordinates' size.
constexpr double c_coverSlack = 1e-9;

/// The vertices of the ring in the box of all the cells, taken as the overlap tests take them, or all of them when
/// that box is not a number.
std::vector<Point2D> VerticesNearCells(const CornerArrays& corners, const Path& ring) {
  Envelope reach = c_emptyEnvelope;
  AnyCell(corners, [&](const Quad& cell) {
    reach = UnionEnvelope(reach, QuadEnvelope(AsParallelogram(cell)));
    return false;
  });
  const double magnitude =
      std::max({std::abs(reach.xmin), std::abs(reach.xmax), std::abs(reach.ymin), std::abs(reach.ymax)});
  const double slack = c_coverSlack * (1.0 + magnitude);
  const bool bounded = std::isfinite(slack);
  reach = GrowEnvelope(reach, slack, slack);
  std::vector<Point2D> near;
  for (int vertex = 0; vertex < ring.count(); ++vertex) {
    if (!bounded || EnvelopeContainsPoint(reach, ring.Vertex(vertex))) near.push_back(ring.Vertex(vertex));
  }
  return near;
}

}  // namespace

bool LabelTouchesPointSymbol(Eng& eng, int ilab, int ipos, int iftr, const SymbolPose& symbol) {
  const LabelOutline& outline = eng.labelOutline();
  if (IsBoxShaped(outline, symbol.shape)) {
    const Quad box = MakeParallelogram(outline.Vertex(1), outline.Vertex(2), outline.Vertex(3));
    return LabelQuadsOverlapQuadList(eng, {&box, 1}, 0.0);
  }
  if (symbol.shape == PointShape::Circle) {
    return IsLabelNearerThan(eng, ilab, ipos, symbol.point, 0.5 * std::abs(outline.Vertex(2).x - outline.Vertex(1).x));
  }
  return LabelCoversOutlineSample(eng, ilab, ipos, iftr) || OutlineCoversLabelSample(eng, symbol.shape);
}

bool LabelTouchesLineFeature(const Eng& eng, int iftr) {
  const CornerArrays& corners = eng.corners();
  const auto touches = [&](Point2D start, Point2D end, double halfWidth) {
    return AnyCell(corners,
                   [&](const Quad& cell) { return TouchesBand(AsParallelogram(cell), start, end, halfWidth); });
  };
  return AnyNearSegment(eng, iftr, corners.g_searchBox, corners.coords(), touches);
}

bool BoxTouchesLineFeature(const Eng& eng, const Envelope& box, int iftr) {
  const Quad cell = QuadFromEnvelope(box);
  const auto touches = [&](Point2D start, Point2D end, double halfWidth) {
    return TouchesBand(cell, start, end, halfWidth);
  };
  return AnyNearSegment(eng, iftr, box, cell.corners, touches);
}

bool TestLabelOverlapsArea(const Eng& eng, int iftr) {
  const Path& ring = FeatureObject(eng, iftr).geometry();
  const auto isInArea = [&](Point2D point) { return IsInEnvelopeAndArea(eng, iftr, point); };
  // Only the vertices within the label's reach can lie in a cell, and a long ring has few of them there.
  const std::vector<Point2D> near = VerticesNearCells(eng.corners(), ring);
  const Envelope& areaBox = FeatureEnvelope(eng, iftr);
  return AnyCell(eng.corners(), [&](const Quad& cell) {
    // No sample of a cell that lies clear of the area's box can lie in the area.
    const bool mayMeet = !EnvelopesDisjointStrict(SampleBox(cell), areaBox);
    return (mayMeet && AnyEdgeSample(cell, eng.filterScratch().g_edgeSamples, isInArea)) ||
           CoversAnyOf(AsParallelogram(cell), ring.Envelope(), near);
  });
}

bool LabelCoversAreaVertex(const Eng& eng, int iftr) {
  const Path& ring = FeatureObject(eng, iftr).geometry();
  return AnyCell(eng.corners(), [&](const Quad& cell) { return CoversVertexOf(AsParallelogram(cell), ring); });
}

bool CellCoversAnyVertex(const Quad& cell, const Envelope& ringBox, std::span<const Point2D> vertices) {
  return CoversAnyOf(AsParallelogram(cell), ringBox, vertices);
}

}  // namespace pondra
