/*
 * Sorts labels into the cells of a coarse and a fine grid, so that pairs that cannot meet are
 * ruled out by comparing two small numbers. Building measures the extents of the labels once, then
 * zones all labels anew for each grid size tried and scores the result. The boundaries must be set
 * up before a label is given a zone, and both follow the column and row counts in the shared grid
 * state. The zones themselves are kept with the labels, where the comparison reads them.
 */
#include "positions/filter/zone_grid.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>

#include "engine/run/callbacks.h"
#include "engine/run/map_extent.h"
#include "engine/store/position_accessors.h"
#include "engine/store/run_statistics.h"
#include "features/obstacles/positions_extent.h"
#include "positions/filter/zone_grid_state.h"

namespace pondra {
namespace {

constexpr std::array c_zoneLevels = {ZoneLevel::Coarse, ZoneLevel::Fine};

// The divisions of the coarse grid that are tried.
constexpr int c_fewestDivisions = 2;
constexpr int c_mostDivisions = 16;
// An even step keeps the fine grid's 3 / 2 multiple whole: 2 gives 3, and 16 gives 24.
constexpr int c_divisionStep = 2;
/// The search ends after so many tries in a row that were no better than the one before.
constexpr int c_maxTriesWithoutGain = 2;

constexpr double c_farBeyondMap = 1e8;
constexpr int c_zoneGridTimeStatistic = 131;

constexpr size_t IndexOf(ZoneLevel level) { return static_cast<size_t>(level) - 1; }

// The outer bounds are pushed outwards after the division, so the inner ones still follow the map:
// 0 to 100 in 4 parts gives -1e8, 25, 50, 75 and 1e8.
std::vector<double> DivideRange(double low, double high, int count) {
  std::vector<double> bounds(count + 1);
  for (int bound = 0; bound <= count; ++bound) bounds[bound] = low + bound * ((high - low) / count);
  bounds.front() = std::min(bounds.front(), -c_farBeyondMap);
  bounds.back() = std::max(bounds.back(), c_farBeyondMap);
  return bounds;
}

/// From 1; 0 for none.
int FirstDivisionHolding(std::span<const double> bounds, double low, double high) {
  for (int division = 1; division < std::ssize(bounds); ++division) {
    // Both ends may lie on a bound. A range without width on a shared bound goes to the lower
    // division.
    if (bounds[division - 1] <= low && bounds[division] >= high) return division;
  }
  return 0;
}

/// By label. None for a label that takes no part or has no positions.
using LabelExtents = PerItemVector<std::optional<Envelope>>;

LabelExtents MeasureLabelExtents(Eng& eng) {
  LabelExtents extents(LabelCount(eng));
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // A halt is looked for here, before the tries start to change the zones.
    CheckHalt(eng);
    if (IsLabelProcessed(eng, ilab) && LabelPositionCount(eng, ilab) > 0)
      extents[ilab] = LabelPositionsExtent(eng, ilab);
  }
  return extents;
}

void ZoneAllLabels(Eng& eng, const LabelExtents& extents, int coarseDivisions) {
  ZoneGrid& grid = eng.zoneGrid();
  // The 3 to 2 ratio sets most lines of the two grids apart. Over a map from 0 to 60 with 2 and 3
  // divisions, a label from 25 to 35 crosses the coarse line at 30 but fits between the fine lines
  // at 20 and 40.
  grid.m_zoneColumns = grid.m_zoneRows = {coarseDivisions, 3 * coarseDivisions / 2};
  SetupZoneBoundaries(eng);

  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    for (const ZoneLevel level : c_zoneLevels) {
      // Clears what the previous try left, which a label without an extent would otherwise keep.
      SetLabelZone(eng, ilab, level, 0);
      if (extents[ilab]) AssignLabelZone(eng, level, ilab, *extents[ilab]);
    }
  }
}

int NumZones(const Eng& eng, ZoneLevel level) {
  return eng.zoneGrid().m_zoneColumns[IndexOf(level)] * eng.zoneGrid().m_zoneRows[IndexOf(level)];
}

int Total(std::span<const int> counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

/// The share of some labels, counted by zone, that lie in a zone other than `zone`. No label is apart from zone 0.
double ShareApartFrom(std::span<const int> counts, int total, int zone) {
  // Labels without a zone are apart from nobody. Of 10 labels, 2 in zone 0 and 3 in this zone, 5
  // are apart, a share of 0.5. The total must not be 0 for any other zone.
  return zone == 0 ? 0.0 : static_cast<double>(total - counts[0] - counts[zone]) / total;
}

/// The share of the pairs among some labels that their zones keep apart.
double ShareOfPairsApart(std::span<const int> counts, int total) {
  double share = 0.0;
  for (int zone = 0; zone < std::ssize(counts); ++zone) {
    share += ShareApartFrom(counts, total, zone) * (static_cast<double>(counts[zone]) / total);
  }
  return share;
}

/// An estimate of the share of all pairs of labels that one of the two levels keeps apart.
double ScoreZones(const Eng& eng) {
  std::vector<int> coarseCounts(NumZones(eng, ZoneLevel::Coarse) + 1);
  std::vector fineCountsByCoarse(coarseCounts.size(), std::vector<int>(NumZones(eng, ZoneLevel::Fine) + 1));
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab)) continue;
    const int coarse = GetLabelZone(eng, ilab, ZoneLevel::Coarse);
    ++coarseCounts[coarse];
    ++fineCountsByCoarse[coarse][GetLabelZone(eng, ilab, ZoneLevel::Fine)];
  }

  const int total = Total(coarseCounts);
  double score = 0.0;
  for (int zone = 0; zone < std::ssize(coarseCounts); ++zone) {
    // An empty zone adds nothing, and its count would be a divisor of 0 in the shares below.
    if (coarseCounts[zone] == 0) continue;
    const double apartByFine = ShareOfPairsApart(fineCountsByCoarse[zone], coarseCounts[zone]);
    const double apartByCoarse = ShareApartFrom(coarseCounts, total, zone);
    // Takes the two levels as independent: 0.5 apart by the fine and 0.6 by the coarse give 1 -
    // 0.5 * 0.4 = 0.8. The fine share is measured only among labels of this coarse zone, and each
    // zone weighs by its number of labels.
    score += (1.0 - (1.0 - apartByFine) * (1.0 - apartByCoarse)) * coarseCounts[zone] / total;
  }
  return score;
}

int ChooseCoarseDivisions(Eng& eng, const LabelExtents& extents) {
  int best = c_fewestDivisions;
  double bestScore = -1.0;
  double lastScore = -1.0;
  int triesWithoutGain = 0;
  for (int divisions = c_fewestDivisions; divisions <= c_mostDivisions; divisions += c_divisionStep) {
    ZoneAllLabels(eng, extents, divisions);
    const double score = ScoreZones(eng);
    // A tie keeps the coarser grid. Scores are never negative, so the first try is always taken.
    if (score > bestScore) {
      bestScore = score;
      best = divisions;
    }
    // Compares with the try just before, not with the best. Scores of 0.5, 0.6, 0.6 and 0.55 end
    // the search at the fourth try, with the second, 4 divisions, as the best.
    triesWithoutGain = score <= lastScore ? triesWithoutGain + 1 : 0;
    if (triesWithoutGain == c_maxTriesWithoutGain) break;
    lastScore = score;
  }
  return best;
}

}  // namespace

int GetLabelZone(const Eng& eng, int ilab, ZoneLevel level) {
  return eng.labelStore().LabelIndexColumns[ilab].zones[IndexOf(level)];
}

void SetLabelZone(Eng& eng, int ilab, ZoneLevel level, int zone) {
  // The largest zone number is 24 * 24 = 576 in the finest grid tried, which fits the narrow type.
  eng.labelStore().LabelIndexColumns[ilab].zones[IndexOf(level)] = static_cast<int16_t>(zone);
}

void BuildZoneGrid(Eng& eng) {
  TimeRunStatistic(eng, c_zoneGridTimeStatistic, StatisticTiming::Start);
  const LabelExtents extents = MeasureLabelExtents(eng);
  // The labels are zoned once more after the choice, because the search leaves them in the grid it
  // tried last, which need not be the best.
  ZoneAllLabels(eng, extents, ChooseCoarseDivisions(eng, extents));
  TimeRunStatistic(eng, c_zoneGridTimeStatistic, StatisticTiming::Stop);
}

bool IsZoneGridBuilt(const Eng& eng) { return NumZones(eng, ZoneLevel::Coarse) != 0; }

void SetupZoneBoundaries(Eng& eng) {
  ZoneGrid& grid = eng.zoneGrid();
  const Envelope& map = eng.mapExtent();
  for (const ZoneLevel level : c_zoneLevels) {
    const size_t index = IndexOf(level);
    grid.columnBounds[index] = DivideRange(map.xmin, map.xmax, grid.m_zoneColumns[index]);
    grid.rowBounds[index] = DivideRange(map.ymin, map.ymax, grid.m_zoneRows[index]);
  }
}

void AssignLabelZone(Eng& eng, ZoneLevel level, int ilab, const Envelope& extent) {
  const ZoneGrid& grid = eng.zoneGrid();
  const size_t index = IndexOf(level);
  const int row = FirstDivisionHolding(grid.rowBounds[index], extent.ymin, extent.ymax);
  const int column = FirstDivisionHolding(grid.columnBounds[index], extent.xmin, extent.xmax);
  // In a grid of 4 columns, row 2 and column 3 give zone 7. An extent that crosses a line in
  // either direction gets 0.
  SetLabelZone(eng, ilab, level, row != 0 && column != 0 ? (row - 1) * grid.m_zoneColumns[index] + column : 0);
}

bool AreLabelZonesCompatible(const Eng& eng, int ilab, int other) {
  return std::ranges::all_of(c_zoneLevels, [&](ZoneLevel level) {
    const int zone = GetLabelZone(eng, ilab, level);
    const int otherZone = GetLabelZone(eng, other, level);
    // Zone 0 says nothing about where a label can stand, so it cannot rule out a meeting at that
    // level, though the other level still may.
    return zone == 0 || otherZone == 0 || zone == otherZone;
  });
}

}  // namespace pondra
