#include "positions/filter/own_area.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/store/label_store.h"
#include "model/features/area/area_queries.h"
#include "model/features/feature_tables.h"
#include "positions/filter/edge_samples.h"
#include "positions/filter/filter_scratch.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"
#include "raster/raster_window.h"
#include "support/numeric.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// Keeps the test against a sliver of an area affordable.
constexpr int c_maxSamplesPerEdge = 1000;

/// A filled rectangle that takes up no more of the local grid than this is not used as a short cut.
constexpr double c_minUsefulFillPercent = 20.0;

bool IsOnArea(const Eng& eng, int iftr, Point2D point) {
  return EnvelopeContainsPoint(FeatureEnvelope(eng, iftr), point) && IsPointInAreaFeatureOnBoundary(eng, point, iftr);
}

/// Walks from `start` in whole steps of `step`, or in longer ones when those would be too many.
template <class Test>
bool AnyStepAlong(Point2D start, Point2D end, double step, Test test) {
  const double length = PointDistance(start, end);
  const int count = step > 0.0 ? TruncateToInt(length / step) : 1;
  if (count <= 1) return test(start);
  if (count > c_maxSamplesPerEdge) return AnySampleBetween(start, end, c_maxSamplesPerEdge, test);
  return AnySampleBetween(start, PointBetween(start, end, count * step / length), count, test);
}

/// The cells that are looked at on either side of a point.
struct CellMargin {
  int columns = 0;
  int rows = 0;
};

/// The less of a label may lie outside, the wider.
CellMargin MarginFor(double percent) {
  if (percent <= 1.0) return {2, 1};
  if (percent <= 2.5) return {1, 1};
  return percent <= 5.0 ? CellMargin{1, 0} : CellMargin{};
}

bool AreCellCentresOnGrid(const Eng& eng, int iftr) {
  return !AnyCell(eng.corners(), [&](const Quad& cell) {
    const Point2D centre = QuadCentre(cell);
    return !EnvelopeContainsPoint(FeatureEnvelope(eng, iftr), centre) ||
           PointInAreaGrid(eng, centre) == GridCoverage::Outside;
  });
}

bool IsWellInsideFilledRectangle(const Eng& eng, CellMargin margin) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const CellRect box = WorldToRasterRect(eng, eng.corners().g_searchBox);
  const CellRect& filled = grid.growRect;
  return grid.growFillPercent > c_minUsefulFillPercent && box.firstColumn >= filled.firstColumn + margin.columns &&
         box.lastColumn <= filled.lastColumn - margin.columns && box.firstRow >= filled.firstRow + margin.rows &&
         box.lastRow <= filled.lastRow - margin.rows;
}

/// Whether every edge sample of a cell is known to lie on the area's cells of the grid and in the area, by the grid of
/// the prepared area, without testing each. The samples are taken between the corners, but may stray from their box by
/// the rounding of that step, which `SampleBox` widens it by.
bool AreEdgeSamplesSurelyInside(const Eng& eng, const AreaPointTest& area, const Quad& cell) {
  const auto isFinite = [](Point2D corner) { return std::isfinite(corner.x) && std::isfinite(corner.y); };
  if (!std::ranges::all_of(cell.corners, isFinite)) return false;
  const Envelope widened = SampleBox(cell);
  if (!std::isfinite(EnvelopeWidth(widened) + EnvelopeHeight(widened))) return false;
  // The cell of a coordinate never lies before that of a smaller one, so each sample lies on one of these cells.
  const CellRect cells = WorldToRasterRect(eng, widened);
  return cells.firstColumn <= cells.lastColumn && cells.firstRow <= cells.lastRow && IsRectInAreaGrid(eng, cells) &&
         area.SurelyContains(widened);
}

/// The edge samples that lie outside the area, counted no further than one above `allowance`.
int CountSamplesOutside(const Eng& eng, int iftr, double percent, int allowance) {
  const CellMargin margin = MarginFor(percent);
  // Samples that follow one another along an edge often share a cell, whose box is then looked at once.
  std::optional<std::pair<GridCell, bool>> lastBox;
  const auto boxMeetsArea = [&](Point2D point) {
    const GridCell cell = RasterCellOf(eng, point);
    if (!lastBox || lastBox->first != cell) {
      lastBox = {cell, BoxMeetsAreaInGrid(eng, cell, margin.columns, margin.rows)};
    }
    return lastBox->second;
  };
  const AreaPointTest area(eng, iftr);
  int numOutside = 0;
  const auto countOutside = [&](Point2D point) {
    const bool onAreaCells =
        percent == c_exactAreaFit ? PointInAreaGrid(eng, point) != GridCoverage::Outside : boxMeetsArea(point);
    if (!onAreaCells || !area.Contains(point)) ++numOutside;
    return numOutside > allowance;
  };
  const int samplesPerEdge = eng.filterScratch().g_edgeSamples;
  AnyCell(eng.corners(), [&](const Quad& cell) {
    return !AreEdgeSamplesSurelyInside(eng, area, cell) && AnyEdgeSample(cell, samplesPerEdge, countOutside);
  });
  return numOutside;
}

int OutsideAllowance(AreaFitMode mode, double percent, int numSamples) {
  if (percent <= 0.0) return 0;
  return mode == AreaFitMode::Test ? 1 + TruncateToInt(numSamples * percent / 100.0) : numSamples;
}

}  // namespace

bool IsLabelInsideOwnArea(const Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const CornerArrays& corners = eng.corners();
  const auto leavesEnvelope = [&](const Quad& cell) {
    return !EnvelopeContainsEnvelope(FeatureEnvelope(eng, iftr), QuadEnvelope(cell));
  };
  const auto isOutside = [&](Point2D point) { return !IsPointInAreaFeatureOnBoundary(eng, point, iftr); };
  // A cell that the area's grid shows well inside has no sample outside, and a long label has many such cells.
  const auto hasSampleOutside = [&](const Quad& cell) {
    return !IsBoxSurelyInAreaFeature(eng, SampleBox(cell), iftr) &&
           AnyEdgeSample(cell, eng.filterScratch().g_edgeSamples, isOutside);
  };
  return !AnyCell(corners, leavesEnvelope) && !AnyCell(corners, hasSampleOutside);
}

bool IsLabelOutsideOwnArea(const Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const Envelope& envelope = FeatureEnvelope(eng, iftr);
  if (EnvelopesDisjoint(eng.corners().g_searchBox, envelope)) return true;

  const double step = 0.5 * std::min(EnvelopeWidth(envelope), EnvelopeHeight(envelope));
  const auto isOnArea = [&](Point2D point) { return IsOnArea(eng, iftr, point); };
  return !AnyCell(eng.corners(), [&](const Quad& cell) {
    // No point of a cell that is tested lies outside its sample box, nor on the area outside its envelope: a long
    // label beside a small area has many such cells, each with many points.
    if (EnvelopesDisjointStrict(SampleBox(cell), envelope)) return false;
    for (int corner = 0; corner < Quad::c_numCorners; ++corner) {
      if (AnyStepAlong(QuadCorner(cell, corner - 1), cell[corner], step, isOnArea)) return true;
    }
    return isOnArea(QuadCentre(cell));
  });
}

AreaFit TestLabelFitsOwnArea(const Eng& eng, AreaFitMode mode, int ilab, int ipos, double percent) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const AreaFit refused{false, percent};
  if (!AreCellCentresOnGrid(eng, iftr)) return refused;
  if (mode == AreaFitMode::Test && IsWellInsideFilledRectangle(eng, MarginFor(percent))) return {true, percent};

  const int numSamples = (eng.corners().Count() - 1) * eng.filterScratch().g_edgeSamples;
  const int allowance = OutsideAllowance(mode, percent, numSamples);
  const int numOutside = CountSamplesOutside(eng, iftr, percent, allowance);
  if (numOutside > allowance) return mode == AreaFitMode::Measure && percent > 0.0 ? AreaFit{false, 100.0} : refused;
  if (LabelCoversPolylineVertex(eng, ilab, ipos, FeatureObject(eng, iftr).holes())) return refused;

  const double outsidePercent = numOutside == 0 ? 0.0 : numOutside * 100.0 / numSamples;
  if (mode == AreaFitMode::Measure) return {true, outsidePercent};
  return {outsidePercent <= std::max(percent, 0.0), percent};
}

bool LabelCoversPolylineVertex(const Eng& eng, int ilab, int ipos, std::span<const Polyline> lines) {
  if (lines.empty()) return false;
  const CornerArrays& corners = eng.corners();
  for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) {
    // Plain text is laid out as a single box.
    if (!corners.HasCellAt(slot.cornerOffset)) break;
    if (!slot.drawn) continue;

    const Quad cell = AsParallelogram(corners.CellAt(slot.cornerOffset));
    const auto isCovered = [&](Point2D vertex) { return PointInQuad(cell, vertex); };
    for (const Polyline& line : lines) {
      if (std::ranges::any_of(line, isCovered)) return true;
    }
  }
  return false;
}

}  // namespace pondra
