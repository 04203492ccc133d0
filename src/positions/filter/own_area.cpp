#include "positions/filter/own_area.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/records/filter_scratch.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "model/features/area/area_queries.h"
#include "model/features/feature_tables.h"
#include "positions/filter/edge_samples.h"
#include "positions/filter/feature_contact.h"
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

/// The cells whose tests against the area are passed over together when the box of all of them lies clear of it.
constexpr int c_cellsPerRun = c_cellsPerClearanceRun;
/// Beyond this size of coordinates the sum of two corners may overflow, and a point that a test takes of a cell then
/// lies far from the cell: such cells are always tested.
constexpr double c_largestBoundedCoordinate = 1e300;

double Magnitude(const Envelope& box) {
  return std::max({std::abs(box.xmin), std::abs(box.xmax), std::abs(box.ymin), std::abs(box.ymax)});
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

/// Whether a cell has a point on the area, at its centre or at steps of `step` along its edges.
bool CellMeetsArea(const AreaBoundaryTest& area, const Envelope& envelope, const Quad& cell, double step,
                   bool plain = false) {
  // No point of a cell that is tested lies outside its sample box, nor on the area outside its envelope: a long label
  // beside a small area has many such cells, each with many points.
  if (!plain && EnvelopesDisjointStrict(SampleBox(cell), envelope)) return false;
  const auto isOnArea = [&](Point2D point) { return area.Contains(point); };
  for (int corner = 0; corner < Quad::c_numCorners; ++corner) {
    if (AnyStepAlong(QuadCorner(cell, corner - 1), cell[corner], step, isOnArea)) return true;
  }
  return isOnArea(QuadCentre(cell));
}

/// The box of the corners of `numCells` cells, whose corners follow one another from `x` and `y`, and of the fourth
/// corners of their parallelograms. Nothing when a corner is not finite or too large for the sum of two to be sure.
std::optional<Envelope> BoxOfCells(const double* x, const double* y, int numCells) {
  Envelope box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  double unbounded = 0.0;  // Stays 0 while every corner is finite.
  for (int cell = 0; cell < numCells; ++cell, x += Quad::c_numCorners, y += Quad::c_numCorners) {
    const double xFourth = x[0] + x[2] - x[1];
    const double yFourth = y[0] + y[2] - y[1];
    box.xmin = std::min(box.xmin, std::min(std::min(std::min(x[0], x[1]), std::min(x[2], x[3])), xFourth));
    box.xmax = std::max(box.xmax, std::max(std::max(std::max(x[0], x[1]), std::max(x[2], x[3])), xFourth));
    box.ymin = std::min(box.ymin, std::min(std::min(std::min(y[0], y[1]), std::min(y[2], y[3])), yFourth));
    box.ymax = std::max(box.ymax, std::max(std::max(std::max(y[0], y[1]), std::max(y[2], y[3])), yFourth));
    unbounded += ((x[0] + x[1]) + (x[2] + x[3])) * 0.0 + ((y[0] + y[1]) + (y[2] + y[3])) * 0.0;
  }
  // Also false where a coordinate is not a number.
  if (unbounded != 0.0 || !(Magnitude(box) <= c_largestBoundedCoordinate)) return std::nullopt;
  return box;
}

constexpr Envelope c_everything{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};

/// `box` grown by the slack that `SampleBox` allows for rounding.
Envelope WithSampleSlack(const Envelope& box) {
  const double slack = c_sampleSlack * (1.0 + Magnitude(box) + EnvelopeWidth(box) + EnvelopeHeight(box));
  return GrowEnvelope(box, slack, slack);
}

/// A box that holds every point that the tests of the cells take: their corners, the fourth corners of their
/// parallelograms, their centres and the samples along their edges, with the slack that `SampleBox` allows for
/// rounding. Everything when a corner is not finite or too large for that to hold.
Envelope ReachOfCells(const double* x, const double* y, int numCells) {
  const std::optional<Envelope> box = BoxOfCells(x, y, numCells);
  return box ? WithSampleSlack(*box) : c_everything;
}

/// What the test of a label against its own area reads of the area, once for all the runs of the label's cells.
struct OwnAreaClearance {
  OwnAreaClearance(const Eng& eng, int iftr)
      : area(eng, iftr),
        envelope(FeatureEnvelope(eng, iftr)),
        step(0.5 * std::min(EnvelopeWidth(envelope), EnvelopeHeight(envelope))),
        ring(FeatureObject(eng, iftr).geometry()),
        ringBox(ring.Envelope()) {}

  AreaBoundaryTest area;
  const Envelope& envelope;
  double step;
  const Path& ring;
  const Envelope& ringBox;
  std::vector<Point2D> near;  ///< Room for the vertices near a run.
};

/// Whether one of `numCells` cells, whose corners follow one another from `x` and `y`, has a point on the area or
/// covers a vertex of its outline. `mayMeetArea`: whether the label's box meets the area's by more than a touch.
bool RunTouchesArea(OwnAreaClearance& clearance, const double* x, const double* y, int numCells, bool mayMeetArea) {
  const Envelope reach = ReachOfCells(x, y, numCells);
  const auto anyCell = [&](auto test) {
    for (int cell = 0; cell < numCells; ++cell) {
      const int at = cell * Quad::c_numCorners;
      const Quad quad{{Point2D{x[at], y[at]}, Point2D{x[at + 1], y[at + 1]}, Point2D{x[at + 2], y[at + 2]},
                       Point2D{x[at + 3], y[at + 3]}}};
      if (test(quad)) return true;
    }
    return false;
  };
  // Cells whose reach lies clear of the area's box have no point on the area, nor a vertex of it.
  const bool mayMeetCells = mayMeetArea && !EnvelopesDisjointStrict(reach, clearance.envelope);
  if (!mayMeetCells && EnvelopesDisjointStrict(reach, clearance.ringBox)) return false;
  // Where no edge of the area comes near the cells, they cover no vertex of it, and all their points lie in it or
  // none does: one point tells which.
  if (clearance.area.UniformAnswerOver(reach) == false) return false;
  if (mayMeetArea && !EnvelopesDisjointStrict(reach, clearance.envelope) && anyCell([&](const Quad& cell) {
        return CellMeetsArea(clearance.area, clearance.envelope, cell, clearance.step);
      })) {
    return true;
  }
  if (EnvelopesDisjointStrict(reach, clearance.ringBox)) return false;
  // Only the vertices within reach of the cells can be covered by one.
  std::vector<Point2D>& near = clearance.near;
  near.clear();
  for (int vertex = 0; vertex < clearance.ring.count(); ++vertex) {
    if (EnvelopeContainsPoint(reach, clearance.ring.Vertex(vertex))) near.push_back(clearance.ring.Vertex(vertex));
  }
  return !near.empty() && anyCell([&](const Quad& cell) { return CellCoversAnyVertex(cell, clearance.ringBox, near); });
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
  const bool plain = IsPlainRun(eng);
  const auto boxMeetsArea = [&](Point2D point) {
    const GridCell cell = RasterCellOf(eng, point);
    if (plain) return BoxMeetsAreaInGrid(eng, cell, margin.columns, margin.rows);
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
    return (plain || !AreEdgeSamplesSurelyInside(eng, area, cell)) && AnyEdgeSample(cell, samplesPerEdge, countOutside);
  });
  return numOutside;
}

/// Whether no cell of `corners` meets the area `iftr`, as `IsLabelOutsideOwnArea` tells of the label.
bool AreCellsOutsideArea(const Eng& eng, int iftr, const CornerArrays& corners) {
  const Envelope& envelope = FeatureEnvelope(eng, iftr);
  if (EnvelopesDisjoint(corners.g_searchBox, envelope)) return true;

  const double step = 0.5 * std::min(EnvelopeWidth(envelope), EnvelopeHeight(envelope));
  const AreaBoundaryTest area(eng, iftr);
  const bool plain = IsPlainRun(eng);
  return !AnyCell(corners, [&](const Quad& cell) { return CellMeetsArea(area, envelope, cell, step, plain); });
}

int OutsideAllowance(AreaFitMode mode, double percent, int numSamples) {
  if (percent <= 0.0) return 0;
  return mode == AreaFitMode::Test ? 1 + TruncateToInt(numSamples * percent / 100.0) : numSamples;
}

}  // namespace

Envelope ReachOfCells(const CornerArrays& corners, int first, int last) {
  const int at = first * Quad::c_numCorners;
  return ReachOfCells(corners.g_xprm.data() + at, corners.g_yprm.data() + at, last - first + 1);
}

bool IsLabelInsideOwnArea(const Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const CornerArrays& corners = eng.corners();
  const auto leavesEnvelope = [&](const Quad& cell) {
    return !EnvelopeContainsEnvelope(FeatureEnvelope(eng, iftr), QuadEnvelope(cell));
  };
  const auto isOutside = [&](Point2D point) { return !IsPointInAreaFeatureOnBoundary(eng, point, iftr); };
  // A cell that the area's grid shows well inside has no sample outside, and a long label has many such cells.
  const auto hasSampleOutside = [&](const Quad& cell) {
    return (IsPlainRun(eng) || !IsBoxSurelyInAreaFeature(eng, SampleBox(cell), iftr)) &&
           AnyEdgeSample(cell, eng.filterScratch().g_edgeSamples, isOutside);
  };
  return !AnyCell(corners, leavesEnvelope) && !AnyCell(corners, hasSampleOutside);
}

bool IsLabelOutsideOwnArea(const Eng& eng, int ilab) {
  return AreCellsOutsideArea(eng, LabelFeatureIndex(eng, ilab), eng.corners());
}

bool IsLabelClearOfOwnArea(const Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const CornerArrays& corners = eng.corners();
  if (IsPlainRun(eng)) return AreCellsOutsideArea(eng, iftr, corners) && !CellsCoverAreaVertex(eng, iftr, corners);
  OwnAreaClearance clearance(eng, iftr);
  // As `IsLabelOutsideOwnArea` has it, a label whose box only touches the area's is outside.
  const bool mayMeetArea = !EnvelopesDisjoint(corners.g_searchBox, clearance.envelope);
  const int numCells = corners.CellCount();
  for (int first = 0; first < numCells; first += c_cellsPerRun) {
    const int at = first * Quad::c_numCorners;
    const int count = std::min(c_cellsPerRun, numCells - first);
    if (RunTouchesArea(clearance, corners.g_xprm.data() + at, corners.g_yprm.data() + at, count, mayMeetArea)) {
      return false;
    }
  }
  return true;
}

ShiftedOwnAreaTest::ShiftedOwnAreaTest(const Eng& eng, int ilab)
    : m_eng(eng), m_ilab(ilab), m_searchBox(eng.corners().g_searchBox) {
  const CornerArrays& corners = eng.corners();
  const int numCells = corners.CellCount();
  for (int first = 0; first < numCells; first += c_cellsPerRun) {
    const int at = first * Quad::c_numCorners;
    m_runBoxes.push_back(
        BoxOfCells(corners.g_xprm.data() + at, corners.g_yprm.data() + at, std::min(c_cellsPerRun, numCells - first)));
  }
  m_movedRuns.resize(m_runBoxes.size());
  if (!m_runBoxes.empty() && std::ranges::all_of(m_runBoxes, [](const auto& box) { return box.has_value(); })) {
    m_labelBox = *m_runBoxes.front();
    for (const std::optional<Envelope>& box : m_runBoxes) {
      m_labelBox = Envelope{std::min(m_labelBox->xmin, box->xmin), std::min(m_labelBox->ymin, box->ymin),
                            std::max(m_labelBox->xmax, box->xmax), std::max(m_labelBox->ymax, box->ymax)};
    }
  }
}

ShiftedOwnAreaTest::~ShiftedOwnAreaTest() = default;

void ShiftedOwnAreaTest::Shift(Point2D shift) {
  m_shifts.push_back(shift);
  m_searchBox = {m_searchBox.xmin + shift.x, m_searchBox.ymin + shift.y, m_searchBox.xmax + shift.x,
                 m_searchBox.ymax + shift.y};
  m_total += shift;
  m_travel += std::abs(shift.x) + std::abs(shift.y);
}

bool ShiftedOwnAreaTest::IsClear() {
  const CornerArrays& corners = m_eng.corners();
  if (IsPlainRun(m_eng)) {
    // The label moved as it would be, shift after shift, and tested whole.
    CornerArrays moved = corners;
    for (const Point2D shift : m_shifts) {
      for (double& x : moved.g_xprm) x += shift.x;
      for (double& y : moved.g_yprm) y += shift.y;
    }
    moved.g_searchBox = m_searchBox;
    const int iftr = LabelFeatureIndex(m_eng, m_ilab);
    return AreCellsOutsideArea(m_eng, iftr, moved) && !CellsCoverAreaVertex(m_eng, iftr, moved);
  }
  OwnAreaClearance clearance(m_eng, LabelFeatureIndex(m_eng, m_ilab));
  const bool mayMeetArea = !EnvelopesDisjoint(m_searchBox, clearance.envelope);
  // Each shift of a corner, and the fourth corner of a cell, rounds by no more than a few units in the last place of
  // the coordinates and the shifts; the slack of the samples is far more.
  const double roundingPerCoordinate = (4.0 * static_cast<double>(m_shifts.size()) + 8.0) * DBL_EPSILON;

  // A bound that lies clear of what the test of the cells looks at passes them over, as the test of the moved cells
  // would, since their own reach lies within it.
  const auto passesOver = [&](const Envelope& laid) {
    const Envelope moved{laid.xmin + m_total.x, laid.ymin + m_total.y, laid.xmax + m_total.x, laid.ymax + m_total.y};
    const double rounding = roundingPerCoordinate * (Magnitude(laid) + m_travel + Magnitude(moved));
    const Envelope withSlack = WithSampleSlack(moved);
    const double slack = 2.0 * (withSlack.xmax - moved.xmax) + rounding;
    const Envelope reach = GrowEnvelope(moved, slack, slack);
    return Magnitude(reach) <= c_largestBoundedCoordinate &&
           (((!mayMeetArea || EnvelopesDisjointStrict(reach, clearance.envelope)) &&
             EnvelopesDisjointStrict(reach, clearance.ringBox)) ||
            clearance.area.UniformAnswerOver(reach) == false);
  };
  // A label pushed far out lies clear of the area as a whole.
  if (m_labelBox && passesOver(*m_labelBox)) return true;

  const int numCells = corners.CellCount();
  for (int run = 0; run < static_cast<int>(m_runBoxes.size()); ++run) {
    const int first = run * c_cellsPerRun;
    const int count = std::min(c_cellsPerRun, numCells - first);
    if (const std::optional<Envelope>& laid = m_runBoxes[run]; laid && passesOver(*laid)) continue;
    // The run is moved as the label would be, shift after shift, and tested as it would be there. A run that was
    // moved for an earlier test takes only the shifts since.
    std::unique_ptr<MovedRun>& moved = m_movedRuns[run];
    if (!moved) {
      moved = std::make_unique<MovedRun>();
      const int at = first * Quad::c_numCorners;
      const int numCorners = count * Quad::c_numCorners;
      std::copy_n(corners.g_xprm.begin() + at, numCorners, moved->x.begin());
      std::copy_n(corners.g_yprm.begin() + at, numCorners, moved->y.begin());
    }
    for (; moved->numShifts < m_shifts.size(); ++moved->numShifts) {
      const Point2D shift = m_shifts[moved->numShifts];
      for (int corner = 0; corner < count * Quad::c_numCorners; ++corner) {
        moved->x[corner] += shift.x;
        moved->y[corner] += shift.y;
      }
    }
    if (RunTouchesArea(clearance, moved->x.data(), moved->y.data(), count, mayMeetArea)) return false;
  }
  return true;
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
