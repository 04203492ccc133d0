#include "raster/features/symbol_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "geometry/angle.h"
#include "model/features/label_outline.h"
#include "model/features/point_symbol_outline.h"
#include "model/features/symbol_outline.h"
#include "raster/cell_weights.h"
#include "raster/features/cell_writers.h"
#include "raster/features/feature_raster_state.h"
#include "raster/features/span_recording.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

/// The cells that a loop can count through.
constexpr CellRect c_countableCells{INT32_MIN, INT32_MIN, INT32_MAX - 1, INT32_MAX - 1};

struct Interval {
  double low = 0.0;
  double high = 0.0;
};

Interval Around(double centre, double reach) { return {centre - reach, centre + reach}; }

/// An upright symbol as the columns of the raster cut it. The sloping edges follow from the symbol's half sizes, and
/// the triangles that point somewhere are drawn with the slopes of an equilateral one, so they leave the outline a
/// little.
class SymbolProfile {
 public:
  SymbolProfile(PointShape shape, const LabelOutline& outline)
      : m_shape(shape), m_outline(outline), m_halfWidth(outline.halfWidth), m_halfHeight(outline.halfHeight) {}

  /// From its left to its right end; nothing for a code that is no shape.
  std::optional<Interval> Width() const;

  /// From its lower to its upper edge at `x`, which lies within the width.
  Interval HeightAt(double x) const;

 private:
  double X(int vertex) const { return m_outline.Vertex(vertex).x; }
  double Y(int vertex) const { return m_outline.Vertex(vertex).y; }

  /// The rise over `run` of an edge like the diagonal of the symbol's box.
  double Rise(double run) const { return run * m_halfHeight / m_halfWidth; }
  double EquilateralRise(double run) const { return run * std::numbers::sqrt3 * m_halfHeight / m_halfWidth; }
  double EquilateralSpread(double run) const { return run * m_halfHeight / (std::numbers::sqrt3 * m_halfWidth); }

  /// The distance from the left vertex up to the middle one, and beyond that from the right vertex.
  double FromSide(double x, int left, int middle, int right) const {
    return x < X(middle) ? x - X(left) : X(right) - x;
  }

  Interval CircleAt(double x) const;
  Interval DiamondAt(double x) const;
  Interval StarAt(double x) const;

  PointShape m_shape;
  const LabelOutline& m_outline;
  double m_halfWidth;
  double m_halfHeight;
};

std::optional<Interval> SymbolProfile::Width() const {
  using enum PointShape;
  switch (m_shape) {
    case Circle:
    case TriangleUp:
    case TriangleLeft:
    case TriangleRight:
    case TriangleLowerLeft:
    case TriangleLowerRight:
    case TriangleUpperRight:
    case TriangleUpperLeft:
      return Interval{X(1), X(2)};
    case Rectangle:
    case Diamond:
    case RightLeaningParallelogram:
    case TriangleDown:
      return Interval{X(1), X(3)};
    case Star:
      return Interval{X(1), X(5)};
    case Cross:
    case SecondCross:
      return Interval{X(1), X(6)};
    case LeftLeaningParallelogram:
      return Interval{X(4), X(2)};
    default:
      return std::nullopt;
  }
}

Interval SymbolProfile::HeightAt(double x) const {
  using enum PointShape;
  switch (m_shape) {
    case Circle:
      return CircleAt(x);
    case Diamond:
      return DiamondAt(x);
    case Star:
      return StarAt(x);
    case Cross:
    case SecondCross:
      return x < X(2) || x > X(5) ? Interval{Y(2), Y(8)} : Interval{Y(3), Y(9)};
    case LeftLeaningParallelogram:
      return {Y(1) + 2.0 * Rise(std::max(X(1) - x, 0.0)), Y(3) - 2.0 * Rise(std::max(x - X(3), 0.0))};
    case RightLeaningParallelogram:
      return {Y(2) + 2.0 * Rise(std::max(x - X(2), 0.0)), Y(4) - 2.0 * Rise(std::max(X(4) - x, 0.0))};
    case TriangleUp:
      return {Y(1), Y(1) + EquilateralRise(FromSide(x, 1, 3, 2))};
    case TriangleLeft:
      return Around(Y(1), EquilateralSpread(x - X(1)));
    case TriangleDown:
      return {Y(1) - EquilateralRise(FromSide(x, 1, 2, 3)), Y(1)};
    case TriangleRight:
      return Around(Y(2), EquilateralSpread(X(2) - x));
    case TriangleLowerLeft:
      return {Y(1), Y(1) + Rise(X(2) - x)};
    case TriangleLowerRight:
      return {Y(1), Y(1) + Rise(x - X(1))};
    case TriangleUpperRight:
      return {Y(1) - Rise(x - X(1)), Y(1)};
    case TriangleUpperLeft:
      return {Y(2) - Rise(X(2) - x), Y(2)};
    case Rectangle:
    default:
      return {Y(1), Y(3)};
  }
}

Interval SymbolProfile::CircleAt(double x) const {
  const double fromCentre = x - X(3);
  return Around(Y(3), std::sqrt(std::max(m_halfWidth * m_halfWidth - fromCentre * fromCentre, 0.0)));
}

Interval SymbolProfile::DiamondAt(double x) const {
  const Interval height = Around(Y(1), Rise(FromSide(x, 1, 2, 3)));
  return {std::max(height.low, std::min(Y(2), Y(4))), std::min(height.high, std::max(Y(2), Y(4)))};
}

Interval SymbolProfile::StarAt(double x) const {
  if (x < X(2) || x > X(4)) return Around(Y(1), 0.5 * Rise(FromSide(x, 1, 3, 5)));
  const double spike = 2.0 * Rise(FromSide(x, 2, 3, 4));
  return x < X(3) ? Interval{Y(2) - spike, Y(8) + spike} : Interval{Y(4) - spike, Y(6) + spike};
}

/// Calls `visit` with each column of the symbol within `limits`, and with its rows there.
template <class Visit>
void ForEachSymbolColumn(const RasterWindow& window, const SymbolProfile& profile, const CellRect& limits,
                         Visit visit) {
  const std::optional<Interval> width = profile.Width();
  if (!width) return;
  const CellRange columns = window.Columns().CellsOf(width->low, width->high).ClippedTo(limits.Columns());
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    const double x = std::min(std::max(window.Columns().CentreOf(column), width->low), width->high);
    const Interval height = profile.HeightAt(x);
    visit(column, window.Rows().CellsOf(height.low, height.high).ClippedTo(limits.Rows()));
  }
}

/// What takes a symbol from its upright frame to the map.
struct SymbolTurn {
  Point2D pivot;
  double cosine = 1.0;
  double sine = 0.0;

  Point2D ToMap(Point2D point) const { return RotatePoint(point, pivot, cosine, sine); }
  Point2D ToUpright(Point2D point) const { return RotatePoint(point, pivot, cosine, -sine); }
};

/// The cells of the upright frame that the turn can bring into the window.
CellRect UprightWindow(const Eng& eng, const SymbolTurn& turn) {
  const RasterWindow& window = eng.rasterWindow();
  Envelope box = c_emptyEnvelope;
  for (const int32_t column : {window.bounds.firstColumn, window.bounds.lastColumn}) {
    for (const int32_t row : {window.bounds.firstRow, window.bounds.lastRow}) {
      box = UnionEnvelope(box, turn.ToUpright(RasterCellCentre(eng, column, row)));
    }
  }
  return WorldToRasterRect(eng, box, window.cellDiagonal).ClippedTo(c_countableCells);
}

void AddRotatedColumnCells(Eng& eng, int32_t weight, int32_t column, CellRange rows, const SymbolTurn& turn) {
  for (int32_t row = rows.first; row <= rows.last; ++row) {
    const Point2D turned = turn.ToMap(RasterCellCentre(eng, column, row));
    const int32_t targetColumn = WorldToRasterCol(eng, turned.x);
    const int32_t targetRow = WorldToRasterRow(eng, turned.y);
    if (IsCellInRasterWindow(eng, targetColumn, targetRow)) {
      RasterAddCell(eng.featureRaster().m_featureRaster, weight, targetColumn, targetRow);
    }
  }
  ForgetFeatureSpanList(eng);
}

void WriteUprightSymbol(Eng& eng, PointShape shape, int32_t weight) {
  const RasterWindow& window = eng.rasterWindow();
  ForEachSymbolColumn(window, {shape, eng.labelOutline()}, window.bounds, [&](int32_t column, CellRange rows) {
    AddCellRun(eng, {weight}, {LineKind::Column, column, rows});
  });
}

void WriteTurnedSymbol(Eng& eng, PointShape shape, double degrees, int32_t weight) {
  RotateLabelOutline(eng, -degrees);
  const LabelOutline& outline = eng.labelOutline();
  const SymbolTurn turn{outline.Vertex(1), std::cos(ToRadians(degrees)), std::sin(ToRadians(degrees))};
  ForEachSymbolColumn(eng.rasterWindow(), {shape, outline}, UprightWindow(eng, turn),
                      [&](int32_t column, CellRange rows) { AddRotatedColumnCells(eng, weight, column, rows, turn); });
}

}  // namespace

void RasterisePointSymbol(Eng& eng, int iftr, int32_t weight) {
  const SymbolPose pose = BuildPointSymbolOutline(eng, 0, iftr);
  if (std::abs(pose.referenceAngle) > 0.0) {
    WriteTurnedSymbol(eng, pose.shape, pose.referenceAngle, weight);
  } else {
    WriteUprightSymbol(eng, pose.shape, weight);
  }
}

}  // namespace pondra
