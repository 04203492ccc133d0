/*
 * Keeps the label list and the per-label columns in step by label number. Filling a list slot and
 * adding a row are separate steps, and the caller has to see that both use the same number. The
 * lookups run the other way, from a label to its place in its feature or in the list, and scan
 * from the front.
 */
#include "engine/store/label_store.h"

#include <algorithm>
#include <vector>

#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"

namespace pondra {
namespace {

void CountStreetLabel(LabelList& list, const RawLabel* label, int change) {
  if (!label || !label->IsStreetLabel()) return;
  list.numStreet += change;
  (IsLineLabelPlacementCode2or3(*label) ? list.numStreetLineCode23 : list.numStreetOther) += change;
}

}  // namespace

int GetLabelIndexInFeature(const Eng& eng, int ilab) {
  const std::vector<RawLabel*>& labels = FeatureObject(eng, LabelFeatureIndex(eng, ilab)).labels();
  const auto found = std::ranges::find(labels, ilab, &RawLabel::ilab);
  return found == labels.end() ? 0 : static_cast<int>(found - labels.begin()) + 1;
}

int LabelOrdinalInFeature(const Eng& eng, int ilab) { return std::max(1, GetLabelIndexInFeature(eng, ilab)); }

void SetLabelListEntry(LabelList& list, int ilab, RawLabel* label) {
  RawLabel*& slot = list.labels.GrowTo(ilab);
  // The old label leaves the counts before the slot is overwritten, so that putting the same label
  // in again changes nothing. Its street status and placement code must still be those it was
  // counted under, or the counts drift.
  CountStreetLabel(list, slot, -1);
  slot = label;
  CountStreetLabel(list, slot, 1);
  if (label) label->ilab = ilab;
}

int FindLabelInList(const LabelList& list, const RawLabel* label) {
  const auto found = std::ranges::find(list.labels, label);
  return found == list.labels.end() ? 0 : static_cast<int>(found - list.labels.begin()) + 1;
}

int AddLabelSlot(Eng& eng, TextSpan text, int iftr) {
  LabelStore& store = eng.labelStore();
  // Each column gets its entry at this number, even where it is only a default, since readers
  // index them without a check. A column added to the store needs its line here as well.
  const int ilab = store.nlab + 1;
  store.LabelTextSpans.Set(ilab, text);
  store.LabelIndexColumns.Set(ilab, {.iftr = iftr});
  store.LabelDimX.Set(ilab, {});
  store.LabelDimY.Set(ilab, {});
  store.m_labStatus.Set(ilab, {});
  store.LabelLinkNumber.Set(ilab, {});
  store.m_labMark.Set(ilab, 0);
  store.m_labZoneMark.Set(ilab, 0);
  store.m_labChosenPsn.Set(ilab, 0);
  store.m_labTopRankCount.Set(ilab, 0);

  ++store.m_numLabsOfKind[FeatureKind(eng, iftr)];
  return store.nlab = ilab;
}

}  // namespace pondra
