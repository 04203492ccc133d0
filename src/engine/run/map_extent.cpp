/*
 * Sets the rectangle that the stages work in, answers questions about points and boxes against it,
 * and files features in a coarse grid laid over it. SetExtent derives the sizes and steps that the
 * percentage and slice functions use. The corners must be in place before ComputeMapExtent, and
 * the extent before SetupExtentDivisions, which copies its bounds from it. A later change of
 * extent does not move the grid.
 */
#include "engine/run/map_extent.h"

#include <algorithm>
#include <span>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/records/corner_state.h"
#include "geometry/box_perimeter.h"
#include "model/features/feature_tables.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr double c_onePercent = 0.01;
constexpr int c_numSlices = 100;
constexpr int c_minExtentDivs = 2;

/// The grid gains a division for each of these counts that the items exceed.
constexpr std::array c_divisionThresholds = {1000, 5000, 10000, 15000, 20000, 35000};

// Overwrites the rectangle and its sizes but neither the map corners nor the grid, which is why
// ComputeMapExtent can bring the map back after a feature's envelope has been set.
void SetExtent(MapExtent& extent, const Envelope& box) {
  static_cast<Envelope&>(extent) = box;
  // The floor of 1 keeps the percentage functions from dividing by zero. A box from x = 10 to x =
  // 10 gets width 1 and xStep 0.01, though its xmin and xmax stay equal.
  extent.width = std::max(1.0, EnvelopeWidth(box));
  extent.height = std::max(1.0, EnvelopeHeight(box));
  extent.diagonal = VectorLength(extent.width, extent.height);
  extent.xStep = extent.width * c_onePercent;
  extent.yStep = extent.height * c_onePercent;
}

Envelope GridFootprint(const Eng& eng, int iftr, GridSelector selector) {
  if (selector == GridSelector::Envelope) return FeatureEnvelope(eng, iftr);
  // Only the two ends count here, so a line that bulges into the next cell is still filed where
  // both its ends lie.
  const FeatureEnds ends = FeatureObject(eng, iftr).GetEndPoints();
  return UnionEnvelope(EnvelopeFromPoint(ends.first), ends.last);
}

// A division includes its lower bound and excludes its upper one. With bounds 0, 50 and 101, a box
// from 10 to 50 gets 0, because it touches the second division, while one from 50 to 100 gets 2.
// The span must hold one entry more than there are divisions.
int DivisionContaining(std::span<const double> bounds, int divisions, double low, double high) {
  for (int division = 1; division <= divisions; ++division) {
    if (bounds[division - 1] <= low && high < bounds[division]) return division;
  }
  return 0;
}

int ColumnContaining(const MapExtent& extent, const Envelope& box) {
  return DivisionContaining(extent.m_extentColBounds, extent.m_numExtentDivs, box.xmin, box.xmax);
}

int RowContaining(const MapExtent& extent, const Envelope& box) {
  return DivisionContaining(extent.m_extentRowBounds, extent.m_numExtentDivs, box.ymin, box.ymax);
}

}  // namespace

void ComputeMapExtent(Eng& eng) { SetExtent(eng.mapExtent(), NormaliseEnvelope(eng.mapExtent().m_extentCorners)); }

void SetExtentToFeatureEnvelope(Eng& eng, int iftr) { SetExtent(eng.mapExtent(), FeatureEnvelope(eng, iftr)); }

// Changes the corners alone; the extent follows at the next ComputeMapExtent.
void RestoreExtentCorners(Eng& eng) { eng.mapExtent().m_extentCorners = eng.options().m_mapBounds; }

bool IsMapBoundsEmpty(const Eng& eng) {
  const Envelope& bounds = eng.options().m_mapBounds;
  // Written as a negation so that a bound that is not a number also counts as empty.
  return !(bounds.xmin < bounds.xmax && bounds.ymin < bounds.ymax);
}

bool IsPointInExtent(const Eng& eng, Point2D point) { return EnvelopeContainsPoint(eng.mapExtent(), point); }

bool IsPointOnExtentBoundary(const Eng& eng, Point2D point) { return PointOnEnvelopeBoundary(eng.mapExtent(), point); }

double ExtentPercentX(const Eng& eng, double x) { return (x - eng.mapExtent().xmin) / eng.mapExtent().width * 100.0; }

double ExtentPercentY(const Eng& eng, double y) { return (y - eng.mapExtent().ymin) / eng.mapExtent().height * 100.0; }

int ExtentSliceIndex(const Eng& eng, double x) {
  const MapExtent& extent = eng.mapExtent();
  // On an extent 50 wide a slice is 1 wide rather than 0.5, so only about the first 50 slices are
  // used.
  const double sliceWidth = std::max(1.0, extent.width * c_onePercent);
  // The clamp puts what lies left of the extent in slice 1 and the right edge in slice 100: with
  // width 1000, x = 1000 gives index 100, which is cut to 99 before 1 is added.
  return std::clamp(TruncateToInt((x - extent.xmin) / sliceWidth), 0, c_numSlices - 1) + 1;
}

bool IsSearchBoxInsideExtent(const Eng& eng) {
  return EnvelopeContainsEnvelope(eng.mapExtent(), eng.corners().g_searchBox);
}

bool SearchBoxOverlapsExtent(const Eng& eng) { return !EnvelopesDisjoint(eng.mapExtent(), eng.corners().g_searchBox); }

void SetupExtentDivisions(Eng& eng, int itemCount) {
  MapExtent& extent = eng.mapExtent();
  const auto exceeded =
      std::ranges::count_if(c_divisionThresholds, [=](int threshold) { return itemCount > threshold; });
  // 12000 items exceed three thresholds and give 5 divisions; exactly 1000 exceed none and give 2.
  // Above 35000 there are 8, the most that the bound arrays have room for, so a further threshold
  // needs a larger c_maxExtentDivs.
  const int divisions = c_minExtentDivs + static_cast<int>(exceeded);
  extent.m_numExtentDivs = divisions;
  for (int division = 0; division < divisions; ++division) {
    // For xmin 0, width 100 and 4 divisions the bounds are 0, 25, 50 and 75, and the closing one
    // is 101.
    extent.m_extentColBounds[division] = extent.xmin + extent.width / divisions * division;
    extent.m_extentRowBounds[division] = extent.ymin + extent.height / divisions * division;
  }
  // The last column and row also hold what lies on the map's edge.
  extent.m_extentColBounds[divisions] = extent.xmax + 1.0;
  extent.m_extentRowBounds[divisions] = extent.ymax + 1.0;
}

int GridColumnContaining(const Eng& eng, int iftr, GridSelector selector) {
  return ColumnContaining(eng.mapExtent(), GridFootprint(eng, iftr, selector));
}

int GridRowContaining(const Eng& eng, int iftr, GridSelector selector) {
  return RowContaining(eng.mapExtent(), GridFootprint(eng, iftr, selector));
}

int GridColumnContaining(const Eng& eng, Point2D point) {
  // A point is a box without size, so it never straddles two columns; on an inner bound it belongs
  // to the higher one.
  return ColumnContaining(eng.mapExtent(), EnvelopeFromPoint(point));
}

int GridRowContaining(const Eng& eng, Point2D point) {
  return RowContaining(eng.mapExtent(), EnvelopeFromPoint(point));
}

}  // namespace pondra
