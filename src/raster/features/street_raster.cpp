#include "raster/features/street_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "features/connection/connection_records.h"
#include "features/connection/label_ranges.h"
#include "geometry/angle.h"
#include "model/features/feature_tables.h"
#include "model/style/feature_symbols.h"
#include "raster/features/area_fill.h"
#include "raster/features/feature_raster_state.h"
#include "raster/features/line_drawing.h"
#include "raster/features/segment_sweep.h"
#include "raster/features/symbol_drawing.h"
#include "raster/raster_window.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// Streets whose directions differ by less than this, in degrees, go straight on through their common vertex.
constexpr double c_straightOnDegrees = 0.01;

/// An edge of a band rectangle that is this close to running across the sweep is taken as doing so.
constexpr double c_acrossSlope = 1e-6;

/// The kinds of feature, in the order in which those drawn over a street are taken out with it.
constexpr std::array c_crossingKinds{PlacementKind::Point, PlacementKind::Line, PlacementKind::Area,
                                     PlacementKind::AreaAsPoint, PlacementKind::Street};

// The shapes of a street.

/// Columns of the window, or those in which a restricted brush can write.
template <class Visit>
void ForEachLineInWindow(const Eng& eng, CellBrush brush, LineKind kind, CellRange lines, Visit visit) {
  const RasterWindow& window = eng.rasterWindow();
  const CellRange inWindow = lines.ClippedTo(kind == LineKind::Column ? window.bounds.Columns() : window.bounds.Rows());
  for (int32_t line = inWindow.first; line <= inWindow.last; ++line) {
    if (BrushReachesLine(eng, brush, kind, line)) visit(line);
  }
}

/// A band of width `width` along the segment, its rows worked out afresh at the middle of every line it crosses. Unlike
/// the band of a line, a flat edge is not counted down from its last row.
void WriteStreetBand(Eng& eng, const Segment& segment, double width, CellBrush brush) {
  const SegmentSweep sweep(eng.rasterWindow(), segment);
  const double reach = sweep.BandReach(width);
  ForEachLineInWindow(eng, brush, sweep.kind, sweep.AllLines(), [&](int32_t line) {
    const double y = sweep.CrossingAt(line);
    AddCellRun(eng, brush, {sweep.kind, line, sweep.across.CellsOf(y - reach, y + reach)});
  });
}

/// A band of width `width` whose ends are cut square at the segment's ends.
void WriteStreetRect(Eng& eng, const Segment& segment, double width, CellBrush brush) {
  const SegmentSweep sweep(eng.rasterWindow(), segment);
  const Point2D along{sweep.end.x - sweep.start.x, sweep.end.y - sweep.start.y};
  const double length = std::hypot(along.x, along.y);
  const Point2D normal{-along.y / length * width * 0.5, along.x / length * width * 0.5};
  const std::array<Point2D, 4> corners{Point2D{sweep.start.x + normal.x, sweep.start.y + normal.y},
                                       Point2D{sweep.end.x + normal.x, sweep.end.y + normal.y},
                                       Point2D{sweep.end.x - normal.x, sweep.end.y - normal.y},
                                       Point2D{sweep.start.x - normal.x, sweep.start.y - normal.y}};
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Point2D& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }

  ForEachLineInWindow(eng, brush, sweep.kind, sweep.along.CellsOf(minX, maxX), [&](int32_t line) {
    const double x = std::clamp(sweep.along.CentreOf(line), minX, maxX);
    double low = maxY;
    double high = minY;
    for (size_t edge = 0; edge < corners.size(); ++edge) {
      const Point2D from = corners[edge];
      const Point2D to = corners[(edge + 1) % corners.size()];
      if (x < std::min(from.x, to.x) || x > std::max(from.x, to.x)) continue;
      const double dx = to.x - from.x;
      const double dy = to.y - from.y;
      if (std::abs(dx) <= c_acrossSlope * std::abs(dy)) {
        low = minY;
        high = maxY;
        continue;
      }
      const double y = from.y + (x - from.x) * dy / dx;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    if (low > high) return;
    low = std::clamp(low, minY, maxY);
    high = std::clamp(high, minY, maxY);
    AddCellRun(eng, brush, {sweep.kind, line, sweep.across.CellsOf(low, high)});
  });
}

/// The round join at a bend, or the round end where a street meets another line.
void WriteStreetDisc(Eng& eng, Point2D centre, double radius, CellBrush brush) {
  const RasterAxis columns = eng.rasterWindow().Columns();
  const RasterAxis rows = eng.rasterWindow().Rows();
  ForEachLineInWindow(
      eng, brush, LineKind::Column, columns.CellsOf(centre.x - radius, centre.x + radius), [&](int32_t column) {
        const double x = std::clamp(columns.CentreOf(column), centre.x - radius, centre.x + radius);
        const double squared = radius * radius - (x - centre.x) * (x - centre.x);
        const double half = squared > 0.0 ? std::sqrt(squared) : 0.0;
        AddCellRun(eng, brush, {LineKind::Column, column, rows.CellsOf(centre.y - half, centre.y + half)});
      });
}

bool VertexWithinReach(const Eng& eng, int iftr, int vertex, const VertexReach& near) {
  const Point2D a = FeatureVertex(eng, iftr, vertex);
  const Point2D b = FeatureVertex(eng, near.feature, near.vertex);
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::abs(dx) <= near.reach && std::abs(dy) <= near.reach && dx * dx + dy * dy <= near.reach * near.reach;
}

bool HasJunctionAt(const Eng& eng, int iftr, int vertex) {
  return FindConnectionRecordAtVertex(eng, iftr, vertex) != 0;
}

// The junction passes.

void WidenRecordRange(NumberRange& range, int record) {
  range = range.first == 0 ? NumberRange{record, record}
                           : NumberRange{std::min(range.first, record), std::max(range.last, record)};
}

/// Whether a feature that meets the street is drawn with it and not yet taken care of.
bool IsDrawnLikeStreet(const Eng& eng, int iftr, int street) {
  return IsFeatureActive(eng, iftr) && iprm_rb_ftr_plt_pri(eng, iftr) == iprm_rb_ftr_plt_pri(eng, street) &&
         !iprm_rb_ftr_sup(eng, iftr) && iprm_rb_ftr_wgt(eng, iftr) > 0 && !GetFeatureRasterBit(eng, iftr);
}

double JunctionReach(const Eng& eng, int iftr, int street) {
  return rprm_rb_ftr_sym_wid(eng, iftr) + rprm_rb_ftr_sym_wid(eng, street);
}

CellBrush RestrictedBrush(const Eng& eng, FeatureRasterMode mode, int iftr) {
  return {SignedWeight(mode, iprm_rb_ftr_wgt(eng, iftr)), WriterKind::Restricted};
}

/// The record at a vertex: any on an erase, which notes it in `used`; on an add only one that the erase noted.
int JunctionRecordAt(const Eng& eng, FeatureRasterMode mode, int iftr, int vertex, NumberRange& used) {
  if (!IsEraseMode(mode)) return FindConnectionRecordInRange(eng, iftr, vertex, used);
  const int record = FindConnectionRecordAtVertex(eng, iftr, vertex);
  if (record != 0) WidenRecordRange(used, record);
  return record;
}

/// The streets that meet street `street` at its vertex `vertex` through a line that meets it there.
void WriteSecondJunctionOverlaps(Eng& eng, FeatureRasterMode mode, int street, int vertex, int record,
                                 NumberRange& used) {
  const Point2D junction = FeatureVertex(eng, street, vertex);
  for (const ConnectionMember& first : ConnectionMembers(eng, record)) {
    const int neighbour = first.feature();
    if (neighbour == street) continue;
    for (int i = 1; i <= FeaturePointCount(eng, neighbour); ++i) {
      if (i == vertex) continue;
      const int further = IsEraseMode(mode) ? FindConnectionRecordAtVertex(eng, neighbour, i)
                                            : FindConnectionRecordInRange(eng, neighbour, i, used);
      if (further == 0) continue;
      const double distance = PointDistance(FeatureVertex(eng, neighbour, i), junction);
      for (const ConnectionMember& second : ConnectionMembers(eng, further)) {
        const int other = second.feature();
        if (other == street || other == neighbour || !IsDrawnLikeStreet(eng, other, street)) continue;
        const double reach = JunctionReach(eng, other, street);
        if (distance > reach) continue;
        if (IsEraseMode(mode)) WidenRecordRange(used, further);
        RasteriseStreetSegments(eng, other, RestrictedBrush(eng, mode, other), VertexReach{street, vertex, reach});
        SetFeatureRasterBit(eng, other, true);
      }
    }
  }
}

void ClearMemberRasterBits(Eng& eng, int record) {
  for (const ConnectionMember& member : ConnectionMembers(eng, record)) {
    if (GetFeatureRasterBit(eng, member.feature())) SetFeatureRasterBit(eng, member.feature(), false);
  }
}

void ClearSecondJunctionBits(Eng& eng, int street, int vertex, NumberRange junctions, NumberRange used) {
  const int record = FindConnectionRecordInRange(eng, street, vertex, junctions);
  if (record == 0) return;
  for (const ConnectionMember& first : ConnectionMembers(eng, record)) {
    const int neighbour = first.feature();
    if (neighbour == street) continue;
    for (int i = 1; i <= FeaturePointCount(eng, neighbour); ++i) {
      if (i == vertex) continue;
      const int further = FindConnectionRecordInRange(eng, neighbour, i, used);
      if (further != 0) ClearMemberRasterBits(eng, further);
    }
  }
}

/// The pieces of the connected streets of the same symbol that lie on the street's footprint. An add takes exactly the
/// records that the erase of the same street took.
void WriteJunctionOverlaps(Eng& eng, FeatureRasterMode mode, int street) {
  if (eng.connectionState().records.empty()) return;
  StreetJunctionRanges ranges =
      IsEraseMode(mode) ? StreetJunctionRanges{} : eng.featureRaster().streetJunctions.byStreet.GetOr(street);
  const int numVertices = FeaturePointCount(eng, street);

  for (int vertex = 1; vertex <= numVertices; ++vertex) {
    const int record = JunctionRecordAt(eng, mode, street, vertex, ranges.junctions);
    if (record == 0) continue;
    for (const ConnectionMember& member : ConnectionMembers(eng, record)) {
      const int other = member.feature();
      if (other == street || !IsDrawnLikeStreet(eng, other, street)) continue;
      // A street that runs along this one for a while is taken whole.
      std::optional<VertexReach> near;
      if (CountSharedVertices(eng, other, street) <= 1)
        near = VertexReach{street, vertex, JunctionReach(eng, other, street)};
      RasteriseStreetSegments(eng, other, RestrictedBrush(eng, mode, other), near);
      SetFeatureRasterBit(eng, other, true);
    }
  }

  const bool everyVertex = eng.quality().lqlt_ras_3;
  const auto secondPass = [&](int vertex, NumberRange& used) {
    const int record = FindConnectionRecordInRange(eng, street, vertex, ranges.junctions);
    if (record != 0) WriteSecondJunctionOverlaps(eng, mode, street, vertex, record, used);
  };
  if (everyVertex) {
    for (int vertex = 1; vertex <= numVertices; ++vertex) secondPass(vertex, ranges.secondAtAll);
  } else {
    secondPass(1, ranges.secondAtStart);
    secondPass(numVertices, ranges.secondAtEnd);
  }

  for (int vertex = 1; vertex <= numVertices; ++vertex) {
    const int record = FindConnectionRecordInRange(eng, street, vertex, ranges.junctions);
    if (record != 0) ClearMemberRasterBits(eng, record);
  }
  if (everyVertex) {
    for (int vertex = 1; vertex <= numVertices; ++vertex) {
      ClearSecondJunctionBits(eng, street, vertex, ranges.junctions, ranges.secondAtAll);
    }
  } else {
    ClearSecondJunctionBits(eng, street, 1, ranges.junctions, ranges.secondAtStart);
    ClearSecondJunctionBits(eng, street, numVertices, ranges.junctions, ranges.secondAtEnd);
  }

  // The ranges serve the next add of this street only.
  eng.featureRaster().streetJunctions.byStreet.GrowTo(street) = IsEraseMode(mode) ? ranges : StreetJunctionRanges{};
}

// The features drawn over the street.

void WriteCrossingFeaturesInFootprint(Eng& eng, FeatureRasterMode mode, int street, int ilab, PlacementKind kind) {
  if (!eng.quality().lqlt_ras_1) return;
  const std::optional<NumberRange> range = IntersectLabelRangesClamped(eng, kind, ilab);
  if (!range) return;

  const double streetWidth = rprm_rb_ftr_sym_wid(eng, street);
  const double margin = streetWidth + eng.rasterWindow().cellDiagonal;
  const Envelope box = GrowEnvelope(FeatureEnvelope(eng, street), margin, margin);
  const bool isArea = IsAreaKind(kind);
  // Drawn over the street: a higher plot priority, or for an area the same one. A barrier stays whatever its priority:
  // it is there to keep labels off, and a label scored without it would be laid on it and then dropped.
  const int32_t streetPriority = iprm_rb_ftr_plt_pri(eng, street);

  NumberRange met{range->last + 1, range->first - 1};
  FeatureRaster& state = eng.featureRaster();
  for (int iftr = range->first; iftr <= range->last; ++iftr) {
    state.wroteInFootprint = false;
    const int32_t priority = iprm_rb_ftr_plt_pri(eng, iftr);
    if (!IsFeatureActive(eng, iftr) || FeatureKind(eng, iftr) != kind ||
        (isArea ? priority < streetPriority : priority <= streetPriority) || iprm_rb_ftr_xovl(eng, iftr) != 0 ||
        iprm_rb_ftr_sup(eng, iftr) || !FeatureEnvelopesIntersect(eng, iftr, street)) {
      continue;
    }

    const int32_t weight = iprm_rb_ftr_wgt(eng, iftr);
    if (weight > 0) {
      const int32_t signedWeight = SignedWeight(mode, weight);
      if (kind == PlacementKind::Point) {
        RasterisePointSymbol(eng, iftr, signedWeight);
      } else {
        double grow = rprm_rb_ftr_sym_wid(eng, iftr) * 0.5;
        if (kind == PlacementKind::Line || kind == PlacementKind::Street) grow += FeatureSymbolSize(eng, iftr) * 0.5;
        if (FeatureIntersectsEnvelope(eng, iftr, GrowEnvelope(box, grow, grow))) {
          const CellBrush brush{signedWeight, WriterKind::Restricted};
          if (kind == PlacementKind::Street) {
            RasteriseStreetSegments(eng, iftr, brush);
          } else {
            RasterisePolyline(eng, iftr, brush);
          }
        }
      }
    }
    const int32_t interiorWeight = iprm_rb_ftr_int_wgt(eng, iftr);
    if (isArea && interiorWeight >= 1 && FeatureIntersectsEnvelope(eng, iftr, box)) {
      RasteriseAreaInterior(eng, iftr, AreaFill::Usual, {SignedWeight(mode, interiorWeight), WriterKind::Restricted});
    }
    if (state.wroteInFootprint) met = {std::min(met.first, iftr), std::max(met.last, iftr)};
  }
  // Later adds and erases visit only what actually met the footprint.
  if (!IsEraseMode(mode)) SetLabelRangeB(eng, kind, ilab, met);
}

}  // namespace

void RasteriseStreet(Eng& eng, int ilab, int iftr, FeatureRasterMode mode) {
  // A street and what lies on it only write the raster, and nothing reads it, until the street is done.
  const FeatureWritesSummed summed(eng);
  const CellBrush brush{SignedWeight(mode, iprm_rb_ftr_wgt(eng, iftr))};
  if (!IsFullMode(mode)) return RasteriseStreetSegments(eng, iftr, brush);

  FeatureRaster& state = eng.featureRaster();
  state.footprint.Clear();
  RasteriseStreetSegments(eng, iftr, {brush.weight, WriterKind::Marked});
  WriteJunctionOverlaps(eng, mode, iftr);
  if (ilab != 0 && IsStreetOnLine(LabelAlgForKind5(eng, ilab)) && state.m_rasterisationFlag) {
    for (const PlacementKind kind : c_crossingKinds) WriteCrossingFeaturesInFootprint(eng, mode, iftr, ilab, kind);
  }
  state.footprint.Clear();
}

void RasteriseStreetSegments(Eng& eng, int iftr, CellBrush brush, const std::optional<VertexReach>& near) {
  if (FeatureKind(eng, iftr) == PlacementKind::Line) {
    if (brush.weight > 0) RasteriseFeature(eng, iftr, FeatureRasterMode::Add);
    if (brush.weight < 0) DerasteriseFeature(eng, FeatureRasterMode::Erase, iftr, EraseRecord::Keep);
    return;
  }

  // Bands and discs of a wide street cover the same cells many times over.
  const FeatureWritesSummed summed(eng);
  const int numVertices = FeaturePointCount(eng, iftr);
  const double width = rprm_rb_ftr_sym_wid(eng, iftr);
  const double radius = width * 0.5;
  const bool withJunctions = eng.quality().lqlt_ras_2;
  for (int segment = 1; segment < numVertices; ++segment) {
    const Segment band = FeatureSegment(eng, iftr, segment);
    if (band.start == band.end) continue;
    if (near && near->vertex != 0 && !VertexWithinReach(eng, iftr, segment, *near) &&
        !VertexWithinReach(eng, iftr, segment + 1, *near)) {
      continue;
    }
    if (!withJunctions) {
      WriteStreetBand(eng, band, width, brush);
      continue;
    }

    if (segment == 1 && HasJunctionAt(eng, iftr, 1)) WriteStreetDisc(eng, band.start, radius, brush);
    WriteStreetRect(eng, band, width, brush);
    if (segment < numVertices - 1) {
      const double turn =
          AngleBetween(FeatureSegmentAngle(eng, iftr, segment), FeatureSegmentAngle(eng, iftr, segment + 1));
      if (turn >= c_straightOnDegrees) WriteStreetDisc(eng, band.end, radius, brush);
    } else if (HasJunctionAt(eng, iftr, numVertices)) {
      WriteStreetDisc(eng, band.end, radius, brush);
    }
  }
}

}  // namespace pondra
