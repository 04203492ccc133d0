#include "positions/filter/feature_contact.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/records/filter_scratch.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "geometry/ring.h"
#include "layout/label_quads.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/label_distances.h"
#include "model/features/area/area_queries.h"
#include "model/features/feature_tables.h"
#include "model/features/label_outline.h"
#include "model/features/point_symbol_outline.h"
#include "model/features/symbol_outline.h"
#include "positions/filter/edge_samples.h"
#include "positions/filter/own_area.h"
#include "positions/point/symbol_clearance.h"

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

/// What `CoversVertexOf` tells, given the ring's box and at least those of its vertices that may lie in the cell.
bool CoversAnyOf(const Quad& cell, const Envelope& ringBox, std::span<const Point2D> vertices) {
  if (EnvelopesDisjoint(QuadEnvelope(cell), ringBox)) return false;
  if (!QuadsOverlap(cell, QuadFromEnvelope(ringBox))) return false;
  return std::ranges::any_of(vertices, [&](Point2D vertex) { return PointInQuad(cell, vertex); });
}

/// The cells of a label that are passed over together when all that their tests take lies clear of an area.
constexpr int c_cellsPerRun = 16;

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
  const Envelope& areaBox = FeatureEnvelope(eng, iftr);
  const Envelope& ringBox = ring.Envelope();
  const CornerArrays& corners = eng.corners();
  const int numSamples = eng.filterScratch().g_edgeSamples;
  if (IsPlainRun(eng)) {
    return AnyCell(corners, [&](const Quad& quad) {
      return AnyEdgeSample(quad, numSamples, isInArea) || CoversVertexOf(AsParallelogram(quad), ring);
    });
  }
  const int numCells = corners.CellCount();
  std::vector<Point2D> near;
  // A long text beside a small area has most of its cells far from it: they are passed over a run at a time, where the
  // box of all that the tests take of the run lies clear of the area's box and of its ring's.
  for (int first = 0; first < numCells; first += c_cellsPerRun) {
    const int last = std::min(first + c_cellsPerRun, numCells) - 1;
    const Envelope reach = ReachOfCells(corners, first, last);
    const bool mayMeetArea = !EnvelopesDisjointStrict(reach, areaBox);
    const bool mayCoverVertex = !EnvelopesDisjointStrict(reach, ringBox);
    if (!mayMeetArea && !mayCoverVertex) continue;
    // Only the vertices within that box can lie in a cell of the run, and a long ring has few of them there.
    near.clear();
    if (mayCoverVertex) {
      const bool bounded = std::isfinite(reach.xmin) && std::isfinite(reach.xmax);
      for (int vertex = 0; vertex < ring.count(); ++vertex) {
        if (!bounded || EnvelopeContainsPoint(reach, ring.Vertex(vertex))) near.push_back(ring.Vertex(vertex));
      }
    }
    for (int cell = first; cell <= last; ++cell) {
      const Quad& quad = corners.CellAt(cell * Quad::c_numCorners);
      // No sample of a cell that lies clear of the area's box can lie in the area.
      const bool mayMeet = mayMeetArea && !EnvelopesDisjointStrict(SampleBox(quad), areaBox);
      if ((mayMeet && AnyEdgeSample(quad, numSamples, isInArea)) ||
          (!near.empty() && CoversAnyOf(AsParallelogram(quad), ringBox, near))) {
        return true;
      }
    }
  }
  return false;
}

bool LabelCoversAreaVertex(const Eng& eng, int iftr) { return CellsCoverAreaVertex(eng, iftr, eng.corners()); }

bool CellsCoverAreaVertex(const Eng& eng, int iftr, const CornerArrays& corners) {
  const Path& ring = FeatureObject(eng, iftr).geometry();
  return AnyCell(corners, [&](const Quad& cell) { return CoversVertexOf(AsParallelogram(cell), ring); });
}

bool CellCoversAnyVertex(const Quad& cell, const Envelope& ringBox, std::span<const Point2D> vertices) {
  return CoversAnyOf(AsParallelogram(cell), ringBox, vertices);
}

}  // namespace pondra
