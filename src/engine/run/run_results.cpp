/*
 * Orders labels for the two result lists, empties and dumps those lists, and logs the closing
 * figures of a run. The statistics read the lists as they stand, so they must be filled before
 * LogRunStatistics is called, and its counts come from the caller.
 */
#include "engine/run/run_results.h"

#include <tuple>

#include "engine/eng.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_store.h"
#include "model/results/overlap_statistics.h"
#include "model/style/placement_properties.h"
#include "support/log.h"

namespace pondra {
namespace {

// Tuples compare item by item. False sorts before true, so background labels lead; the negated
// priority puts 9 ahead of 3; then the lower creation number wins, and ilab settles what is still
// equal. The label must have properties, as the pointer is followed unchecked.
auto ResultOrderKey(const RawLabel& label) {
  const LabelPlacementProperties& properties = *label.properties();
  return std::tuple(!properties.background, -properties.priority, properties.creationNumber(), label.ilab);
}

}  // namespace

void ClearResultLists(Eng& eng) {
  ClearFileLabels(eng.results().m_placedLabels);
  ClearFileLabels(eng.results().m_unplacedLabels);
}

bool CompareLabelsForResults(const RawLabel* a, const RawLabel* b) { return ResultOrderKey(*a) < ResultOrderKey(*b); }

void LogResultLists(Eng& eng) {
  for (FileLabelList* const list : {&eng.results().m_placedLabels, &eng.results().m_unplacedLabels}) {
    if (SelectLogCategory(LogCategory::InfoLabel)) DumpFileLabels(*list, LogStream().stream()).flush();
  }
}

void LogRunStatistics(Eng& eng, const UnpackCounts& counts) {
  // Leaving here also spares the overlap counts over the placed labels.
  if (!IsLogCategoryEnabled(LogCategory::Statistic)) return;
  const auto log = [](const auto&... items) { LogLine(LogCategory::Statistic, items...); };
  FileLabelList& placedLabels = eng.results().m_placedLabels;
  const int32_t placed = placedLabels.count();
  const int32_t unplaced = eng.results().m_unplacedLabels.count();

  log("Used TrlPsns                    =\t", CountAllTrialPositions(eng));
  log("LabelSelfOverlap                =\t", CountOverlappingCharacters(placedLabels) * 100.0, "\t%");
  log("LabelLabelOverlap               =\t", CountOverlappingLabels(placedLabels) * 100.0, "\t%");
  log("#LABELS");
  log(" Input                          =\t", LabelCount(eng));
  // With 120 labels at the start and 100 in the store, this logs 20.
  log(" Core(Additional)               =\t", counts.startCount - LabelCount(eng));
  log(" Core(Removed)                  =\t", counts.coreRemoved);
  log(" Placed                         =\t", placed);
  log(" Unplaced                       =\t", unplaced);
  log(" Deletions                      =\t", counts.deletions);
  // Logs whether each label of the start is accounted for: 120 matches 90 placed, 20 unplaced, 4
  // removed and 6 deleted. A mismatch is only logged and does not stop the run.
  log(" Counts ok                      =\t",
      counts.startCount == placed + unplaced + counts.coreRemoved + counts.deletions);
  log("** Finished Label Placement **  \t", 1);
}

}  // namespace pondra
