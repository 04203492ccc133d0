/*
 * Moves a feature between the per-kind totals: what a total loses at `from` it gains at `to`, so
 * its sum over the kinds stays the same.
 */
#include "text/fitting/kind_counts.h"

#include "engine/labels/label_status_counts.h"
#include "engine/store/label_store.h"

namespace pondra {

void MoveLabelBetweenCountClasses(Eng& eng, int ilab, PlacementKind from, PlacementKind to) {
  const auto move = [from, to](KindCounts& counts, int32_t number) {
    counts[from] -= number;
    counts[to] += number;
  };
  // The label merely leads to its feature. One call moves them together, so a feature of three
  // labels needs one call, not three.
  const int iftr = LabelFeatureIndex(eng, ilab);
  move(eng.featureStore().m_numFtrsOfKind, 1);
  if (!IsFeatureActive(eng, iftr)) move(eng.featureStore().m_numFtrsInactiveOfKind, 1);

  const int32_t numLabels = FeatureLabelCount(eng, iftr);
  move(eng.labelStore().m_numLabsOfKind, numLabels);
  if (IsLabelInactive(eng, ilab)) move(eng.labelStatusCounts().m_numLabsInactiveByKind, numLabels);
}

}  // namespace pondra
