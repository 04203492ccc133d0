/*
 * Goes through all labels, noting the inactive ones and dumping the positions of those that have
 * an object. The category is tested once at the start, so nothing is walked when it is off.
 */
#include "engine/store/status_log.h"

#include "engine/store/label_store.h"
#include "model/labels/label_trial_dump.h"
#include "model/labels/raw_label.h"
#include "support/log.h"

namespace pondra {
namespace {

constexpr LogCategory c_category = LogCategory::InfoTrialPosition;

void LogTrialPositions(const RawLabel& label) {
  // The text below goes straight to the stream and not through LogLine, so the category is
  // selected here.
  SelectLogCategory(c_category);
  std::ostream& out = LogStream().stream();
  DumpLabelTrialBounds(label, out) << '\n';
  if (label.HasPositions()) WriteLabelPositionsReport(label, out);
  out.flush();
}

}  // namespace

void LogLabelStatus(const Eng& eng) {
  if (!IsLogCategoryEnabled(c_category)) return;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelInactive(eng, ilab)) {
      LogLine(c_category, "ilab\t", ilab, IsLabelProcessed(eng, ilab) ? "\tDeleted" : "\tNot Processed");
    }
    // Not an alternative to the notice above: an inactive label that still has its object is
    // dumped too.
    if (const RawLabel* label = FindLabelObject(eng, ilab)) LogTrialPositions(*label);
  }
}

}  // namespace pondra
