/*
 * Sorts the label objects into result order, builds a result from each with the transform to map
 * units, and files it by status. Placed and unplaced results go to their lists in that order;
 * excluded ones are only counted and, if the log category is on, dumped.
 */
#include "run/unpacking.h"

#include <algorithm>
#include <vector>

#include "engine/eng.h"
#include "engine/run/map_transforms.h"
#include "engine/store/label_store.h"
#include "layout/results/core_label.h"
#include "model/results/label_dump.h"
#include "support/log.h"

namespace pondra {
namespace {

std::vector<RawLabel*> LabelsInResultOrder(const Eng& eng) {
  std::vector<RawLabel*> labels;
  labels.reserve(LabelCount(eng));
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    RawLabel* const label = FindLabelObject(eng, ilab);
    if (!label) continue;
    // The number is stored before the sort, after which the place in the vector no longer tells
    // it.
    label->ilab = ilab;
    labels.push_back(label);
  }
  std::ranges::sort(labels, CompareLabelsForResults);
  return labels;
}

}  // namespace

UnpackCounts UnpackLabels(Eng& eng) {
  const std::vector<RawLabel*> labels = LabelsInResultOrder(eng);
  UnpackCounts counts;
  counts.startCount = LabelCount(eng);
  // Labels without an object count as removed: of 10 labels with 8 objects, 2 are. If one of the 8
  // is then excluded, `deletions` is 1 and 7 results are filed.
  counts.coreRemoved = counts.startCount - static_cast<int32_t>(labels.size());

  for (RawLabel* const label : labels) {
    const auto result = BuildCoreLabels(*label, eng.transforms().m_toMap);
    switch (result->GetResultStatus()) {
      case ResultStatus::Placed:
        AddFileLabel(eng.results().m_placedLabels, *result);
        break;
      case ResultStatus::Unplaced:
        AddFileLabel(eng.results().m_unplacedLabels, *result);
        break;
      case ResultStatus::Excluded:
        ++counts.deletions;
        if (SelectLogCategory(LogCategory::InfoLabel)) DumpLabel(LogStream().stream(), *result).flush();
        break;
    }
  }
  return counts;
}

}  // namespace pondra
