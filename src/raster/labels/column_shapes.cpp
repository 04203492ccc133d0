#include "raster/labels/column_shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace pondra {
namespace {

/// A side with a smaller slope counts as running along an axis: turning by a right angle is never exact.
constexpr double c_uprightSlope = 1e-6;

/// The same ring, started so that its first edge runs to the right, or along its left side.
Quad InScanOrder(const Quad& quad) {
  const bool startsLeft = quad[0].x < quad[1].x || (quad[0].x == quad[1].x && quad[0].x < quad[2].x);
  return startsLeft ? quad : Quad{{quad[2], quad[3], quad[0], quad[1]}};
}

/// The rounding error of one operation, relative to its result.
constexpr double c_unitRoundoff = std::numeric_limits<double>::epsilon() / 2.0;

double Largest(std::initializer_list<double> values) {
  double largest = 0.0;
  for (const double value : values) largest = std::max(largest, std::abs(value));
  return largest;
}

}  // namespace

std::optional<QuadColumns> QuadColumns::SetupQuadEdges(const Quad& quad) {
  if (quad[0] == quad[1] || quad[2] == quad[3]) return std::nullopt;

  QuadColumns shape;
  const Envelope bounds = QuadEnvelope(quad);
  shape.m_x = {bounds.xmin, bounds.xmax};
  shape.m_y = {bounds.ymin, bounds.ymax};

  const Quad ring = InScanOrder(quad);
  const Point2D base = ring[1] - ring[0];
  const bool steep = std::abs(base.y) > std::abs(base.x);
  const double slope = steep ? base.x / base.y : base.y / base.x;
  shape.m_upright = slope == 0.0;
  if (shape.m_upright) return shape;

  const std::array edges{Edge::Through(ring[0], steep, slope), Edge::Through(ring[1], !steep, -slope),
                         Edge::Through(ring[2], steep, slope), Edge::Through(ring[3], !steep, -slope)};
  // Where the steep sides are all but vertical, a section still follows the level ones, and is bounded by the box where
  // it would follow a steep one.
  const bool allButUpright = std::abs(slope) < c_uprightSlope;
  const auto bounded = [&](const Edge& edge, double limit) {
    return allButUpright && edge.steep ? Edge{false, 0.0, limit} : edge;
  };
  const auto lower = [&](const Edge& edge) { return bounded(edge, shape.m_y.low); };
  const auto upper = [&](const Edge& edge) { return bounded(edge, shape.m_y.high); };
  if (ring[0].x <= ring[3].x) {
    shape.m_lower = {lower(edges[0]), ring[1].x, lower(edges[1])};
    shape.m_upper = {upper(edges[3]), ring[3].x, upper(edges[2])};
  } else {
    shape.m_lower = {lower(edges[3]), ring[0].x, lower(edges[0])};
    shape.m_upper = {upper(edges[2]), ring[2].x, upper(edges[1])};
  }
  return shape;
}

std::optional<CellRange> QuadColumns::RowsBound(const RasterWindow& window) const {
  // The x of a column is its centre clamped to the x range; with a finite transform it is a number. A finite line then
  // gives a number or an infinity there, which the clamp brings into the y range, and so does the midpoint of two ends
  // that cannot overflow. The rounding to rows keeps the order of values.
  const auto finite = [](std::initializer_list<double> values) {
    return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
  };
  const RasterAxis columns = window.Columns();
  const RasterAxis rows = window.Rows();
  // The edges share the slope of the base, up to its sign: where it is not a number, no section is either.
  if (!m_upright && std::isnan(m_lower.first.slope)) {
    const int32_t row = rows.CellOf(std::numeric_limits<double>::quiet_NaN());
    return CellRange{row, row};
  }
  constexpr double c_mostHalved = std::numeric_limits<double>::max() / 4.0;
  if (!finite({m_x.low, m_x.high, m_y.low, m_y.high, columns.cellSize, columns.cellZero, rows.scale, rows.offset}) ||
      Largest({m_y.low, m_y.high}) > c_mostHalved) {
    return std::nullopt;
  }
  if (!m_upright) {
    for (const Edge& edge : {m_lower.first, m_lower.second, m_upper.first, m_upper.second}) {
      if (!finite({edge.slope, edge.intercept}) || (edge.steep && edge.slope == 0.0)) return std::nullopt;
    }
  }
  const int32_t low = rows.CellOf(m_y.low);
  const int32_t high = rows.CellOf(m_y.high);
  return CellRange{std::min(low, high), std::max(low, high)};
}

QuadColumns::SectionDrift QuadColumns::DriftFrom(double x) const {
  if (m_upright) return {.slope = 0.0, .reach = std::numeric_limits<double>::infinity(), .rounding = 0.0};
  const Edge& lower = m_lower.EdgeAt(x);
  const Edge& upper = m_upper.EdgeAt(x);
  const double slope = std::max(lower.RiseOverRun(), upper.RiseOverRun());
  // An end is one evaluation of an edge, clamped or halved with the other end: the rounding of a product and a sum of
  // terms no larger than the coordinates and intercepts, or of a difference divided by a slope of at most 1.
  const double magnitude = Largest({m_x.low, m_x.high, m_y.low, m_y.high, lower.intercept, upper.intercept});
  const double rounding = 8.0 * c_unitRoundoff * magnitude * (2.0 + slope);
  return {.slope = slope, .reach = std::min(m_lower.BendAhead(x), m_upper.BendAhead(x)), .rounding = rounding};
}

std::optional<QuadColumns::SectionShift> QuadColumns::ShiftTo(const QuadColumns& other) const {
  if (m_upright || other.m_upright) return std::nullopt;
  const double xMagnitude = Largest({m_x.low, m_x.high, other.m_x.low, other.m_x.high});
  const double dx = std::max(std::abs(other.m_x.low - m_x.low), std::abs(other.m_x.high - m_x.high));
  const double dy = std::max(std::abs(other.m_y.low - m_y.low), std::abs(other.m_y.high - m_y.high));

  // Each edge is worked out at an x within dx of the other's. The lines differ by a linear function of x, whose
  // largest size on the columns of this shape lies at one end of its range; the rounding of both evaluations and of
  // that difference is counted on top.
  const auto edgeShift = [&](const Edge& a, const Edge& b) -> std::optional<double> {
    if (a.steep != b.steep) return std::nullopt;
    if (a.steep && !(std::abs(a.slope) > 0.0 && std::abs(b.slope) > 0.0)) return std::nullopt;
    double apart = 0.0;
    double rounding = 0.0;
    for (const double x : {m_x.low, m_x.high}) {
      const double ya = a.steep ? (x - a.intercept) / a.slope : a.slope * x + a.intercept;
      const double yb = b.steep ? (x - b.intercept) / b.slope : b.slope * x + b.intercept;
      apart = std::max(apart, std::abs(yb - ya));
      rounding = std::max(rounding, std::abs(ya) + std::abs(yb));
    }
    const double run = xMagnitude + std::max(std::abs(a.intercept), std::abs(b.intercept));
    if (a.steep) {
      rounding += run / std::abs(a.slope) + run / std::abs(b.slope);
      return apart + dx / std::abs(b.slope) + 8.0 * c_unitRoundoff * rounding;
    }
    rounding += (std::abs(a.slope) + std::abs(b.slope)) * xMagnitude + std::abs(a.intercept) + std::abs(b.intercept);
    return apart + std::abs(b.slope) * dx + 8.0 * c_unitRoundoff * rounding;
  };
  double chains = dy;
  for (const auto& [a, b] :
       {std::pair{m_lower.first, other.m_lower.first}, std::pair{m_lower.second, other.m_lower.second},
        std::pair{m_upper.first, other.m_upper.first}, std::pair{m_upper.second, other.m_upper.second}}) {
    const std::optional<double> shift = edgeShift(a, b);
    if (!shift) return std::nullopt;
    chains = std::max(chains, *shift);
  }
  const double yMagnitude = Largest({m_y.low, m_y.high, other.m_y.low, other.m_y.high});
  SectionShift shift;
  shift.bends =
      dx + std::max(std::abs(other.m_lower.bendX - m_lower.bendX), std::abs(other.m_upper.bendX - m_upper.bendX));
  // The clamp to the rows of the envelope moves no more than the edge or the envelope, and neither does the midpoint
  // of crossed boundaries, whose own rounding is added for both shapes.
  shift.section = chains + 2.0 * c_unitRoundoff * yMagnitude;
  shift.magnitude = yMagnitude;
  return shift;
}

double DiscHalfHeight(double radius, double distance) {
  return std::sqrt(std::max(0.0, radius * radius - distance * distance));
}

std::optional<Interval> HalfDiscColumns::SectionAt(double x) const {
  const double halfHeight = DiscHalfHeight(radius, x - centre.x);
  const Interval chord{centre.y - halfHeight, centre.y + halfHeight};

  const int side = PointOrientation(onCut, centre, inside);
  const bool keepsLow = side * PointOrientation(onCut, centre, {x, chord.low}) > 0;
  const bool keepsHigh = side * PointOrientation(onCut, centre, {x, chord.high}) > 0;
  if (!keepsLow && !keepsHigh) return std::nullopt;
  if (keepsLow && keepsHigh) return chord;

  // The ends lie on different sides, so the cut is not vertical.
  const Point2D cut = centre - onCut;
  const double cutY = chord.Clamp(centre.y + (x - centre.x) * cut.y / cut.x);
  return keepsLow ? Interval{chord.low, cutY} : Interval{cutY, chord.high};
}

Interval TriangleColumns::XRange() const {
  const auto [low, high] = std::minmax({corners[0].x, corners[1].x, corners[2].x});
  return {low, high};
}

std::optional<Interval> TriangleColumns::SectionAt(double x) const {
  Interval section{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
  const auto include = [&](double y) { section = {std::min(section.low, y), std::max(section.high, y)}; };

  Point2D from = corners.back();
  for (const Point2D to : corners) {
    const Point2D edge = to - from;
    const double slack = c_uprightSlope * std::abs(edge.y);
    if (std::abs(edge.x) <= slack) {
      if (std::abs(x - to.x) <= slack) {
        include(from.y);
        include(to.y);
      }
    } else if (x >= std::min(from.x, to.x) && x <= std::max(from.x, to.x)) {
      include(from.y + (x - from.x) * edge.y / edge.x);
    }
    from = to;
  }
  return section.low <= section.high ? std::optional(section) : std::nullopt;
}

}  // namespace pondra
