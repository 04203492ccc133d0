/*
 * Scores the chosen positions of the standing labels, counts how the labels are spread over the
 * map, and writes both as framed rows. AddUpLabels gathers the scores through
 * CostOfChosenPosition, which takes a label and its feature out of the rasters, scores the
 * position and puts things back, so one label's scoring does not influence the next.
 * ReportOptimumScores prints the totals and copies them into consecutive run statistics.
 * ReportOptimumProbability counts label centres on three ever finer grids and times that work in a
 * statistic of its own.
 */
#include "report/blocks/optimum_blocks.h"

#include <algorithm>
#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "engine/store/run_statistics.h"
#include "model/positions/trial_position.h"
#include "placement/overlap/overlap_steps.h"
#include "report/blocks/report_row.h"
#include "support/numeric.h"
#include "support/percent.h"
#include "support/scoped_restore.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

// Ten entries from here on, 74 to 83, are filled by ReportOptimumScores in the order of its list.
constexpr int c_firstScoreStatistic = 74;
constexpr int c_generationTimeStatistic = 131;
constexpr int c_probabilityTimeStatistic = 132;
constexpr int c_numSectionLevels = 3;

/// The labels that are narrower, or lower, than their full size.
struct Shrinkage {
  int32_t count = 0;
  double percentSum = 0.0;

  // Labels at full size are left out of the sum as well as the count, so the average describes the
  // reduced labels alone: with a full size of 100, the values 100, 80 and 60 give a count of 2 and
  // an average of 70.
  void Add(double percent) {
    if (percent >= c_fullSizePercent) return;
    ++count;
    percentSum += percent;
  }
  double Average() const { return QuotientOrZero(percentSum, count); }
};

struct Totals {
  PositionCost cost;
  int32_t overlapping = 0;
  int32_t overlappingWithBuffer = 0;
  Shrinkage width;
  Shrinkage height;
  int32_t abbreviated = 0;  ///< The labels whose text stands in one of its shorter forms.
};

// Scores each standing label twice: the expanded footprint supplies the sums and the overlaps with
// buffer, the plain footprint the overlaps without it.
Totals AddUpLabels(Eng& eng) {
  Totals totals;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelStanding(eng, ilab)) continue;
    totals.abbreviated += IsLabelTextAbbreviated(eng, ilab);
    const PositionCost cost = CostOfChosenPosition(eng, ilab, c_expandedFootprint);
    // The sums are 32-bit, and a map with many costly labels could exceed them; saturating keeps
    // them at the limit instead of overflowing.
    totals.cost.total = SaturatingAdd(totals.cost.total, cost.total);
    totals.cost.featureSum = SaturatingAdd(totals.cost.featureSum, cost.featureSum);
    totals.cost.labelSum = SaturatingAdd(totals.cost.labelSum, cost.labelSum);
    totals.overlappingWithBuffer += cost.labelSum > 0;
    totals.overlapping += CostOfChosenPosition(eng, ilab).labelSum > 0;

    // Read after both scorings, which is fine because CostOfChosenPosition writes the position
    // back as it was.
    const ReductionFactors size = PositionAt(eng, ilab, ChosenPosition(eng, ilab)).rdcFactor;
    totals.width.Add(size.width);
    totals.height.Add(size.height);
  }
  return totals;
}

/// Row by row from the south-west.
std::vector<int32_t> CountLabelsBySection(const Eng& eng, int side) {
  std::vector<int32_t> counts(static_cast<size_t>(side * side));
  const auto sectionOf = [&](double percent) {
    // A centre at exactly 100 percent would give the index `side`, one past the end; clamping puts
    // it, and centres outside the extent, into the nearest edge section. Each standing label
    // therefore lands in exactly one section.
    return std::clamp(TruncateToInt(FromPercent(percent) * side), 0, side - 1);
  };
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelStanding(eng, ilab)) continue;
    const Point2D centre = PositionAt(eng, ilab, ChosenPosition(eng, ilab)).cnt;
    // With a side of 2, a centre at 25 percent across and 75 percent up has column 0 and row 1, so
    // it counts in element 1 * 2 + 0 = 2.
    ++counts[static_cast<size_t>(sectionOf(ExtentPercentY(eng, centre.y)) * side +
                                 sectionOf(ExtentPercentX(eng, centre.x)))];
  }
  return counts;
}

}  // namespace

void ReportOptimumScores(Eng& eng) {
  ReportHeavyRule();
  ReportRow::Framed(eng, "labels optimum position - scores:").Flush();

  // The names bind to the fields of Totals by order alone, so a field moved there has to be moved
  // here too.
  const auto [cost, overlapping, overlappingWithBuffer, width, height, abbreviated] = AddUpLabels(eng);
  const int32_t level = eng.quality().igop_lvl;
  ReportRow scores = ReportRow::Framed(eng, "raster scores[1]:");
  scores.Int(23, 32, cost.total)
      .Int(34, 43, cost.featureSum)
      .Int(45, 54, cost.labelSum)
      .Bracketed(65, 65, level)
      .Flush();
  ReportRow overlaps = ReportRow::Framed(eng, "number of labels overlapping[0]:").Int(38, 47, overlapping);
  overlaps.Text(49, "[1]:").Int(54, 63, overlappingWithBuffer).Bracketed(65, 65, level).Flush();
  ReportRow::Framed(eng, "number of labels reduced:").Int(31, 40, width.count).Int(42, 51, height.count).Flush();
  ReportRow::Framed(eng, "average label reduction:").Point(30, {width.Average(), height.Average()}).Flush();
  ReportRow::Framed(eng, "number of labels abbreviated:").Int(35, 44, abbreviated).Flush();

  int entry = c_firstScoreStatistic;
  // The position in this list fixes the statistic's number. Averages lose their fraction on the
  // way: 87.9 is stored as 87.
  for (const int32_t total :
       {cost.total, cost.featureSum, cost.labelSum, overlapping, overlappingWithBuffer, width.count, height.count,
        TruncateToInt(width.Average()), TruncateToInt(height.Average()), abbreviated}) {
    eng.runStatistics()[entry++] = total;
  }
}

void ReportOptimumProbability(Eng& eng) {
  TimeRunStatistic(eng, c_probabilityTimeStatistic, StatisticTiming::Start);
  int32_t sections = 0;
  int32_t placed = 0;
  for (int level = 1; level <= c_numSectionLevels; ++level) {
    const int side = 1 << (level - 1);
    ReportLine_Stars();
    ReportRow::Framed(eng, "sections index:")
        .Digit(21, level)
        .Text(23, "- x:")
        .Int(28, 29, side)
        .Text(31, "y:")
        .Int(34, 35, side)
        .Flush();
    // Reset for each level, so after the loop they describe the finest grid: 16 sections and the
    // number of standing labels.
    sections = placed = 0;
    for (const int32_t count : CountLabelsBySection(eng, side)) {
      ReportRow::Framed(eng, "section:")
          .Int(14, 16, ++sections)
          .Text(18, "- number of labels:")
          .Int(38, 47, count)
          .Flush();
      placed += count;
    }
  }
  // Stopped before the closing rows, since the last of them prints this time.
  TimeRunStatistic(eng, c_probabilityTimeStatistic, StatisticTiming::Stop);

  ReportLine_Stars();
  ReportRow row = ReportRow::Framed(eng, "optimum probability:").Real(26, 32, QuotientOrZero(placed, LabelCount(eng)));
  row.Text(34, "- number of sections:").Int(56, 58, sections);
  row.Value(GetRunStatistic(eng, c_generationTimeStatistic)).Flush();
  row.Value(GetRunStatistic(eng, c_probabilityTimeStatistic)).Flush();
}

PositionCost CostOfChosenPosition(Eng& eng, int ilab, int variant) {
  const int ipos = ChosenPosition(eng, ilab);
  // The score is for the report alone: the position keeps the cached scores it had, and the label that was current
  // stays so with its measures as they were, since the steps that follow take those as they find them.
  const TrialPosition kept = PositionAt(eng, ilab, ipos);
  // Locals are destroyed in reverse order: the feature guard ends first, and the current label is
  // restored last, after every step that might have changed it.
  const ScopedRestore keptCurrentLabel(eng.currentLabel());
  const FeatureRasterOutGuard featureOut(eng, LabelFeatureIndex(eng, ilab), FeatureRasterMode::EraseInFull);
  // Without lifting it, the label would be scored against its own cells. It has to be set down
  // again before the function returns.
  LiftLabel(eng, ilab, EraseRecord::Keep);
  const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, {.variant = variant});
  SetDownLabel(eng, ilab);
  PositionAt(eng, ilab, ipos) = kept;
  return cost;
}

}  // namespace pondra
