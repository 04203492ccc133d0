#include "positions/filter/label_reach_index.h"

#include <algorithm>

#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "features/obstacles/positions_extent.h"
#include "model/features/feature.h"
#include "positions/filter/zone_grid_state.h"

namespace pondra {
namespace {

/// Fewer labels than this share of all are put in order by a sort.
constexpr size_t c_sortedShare = 8;

/// The reach of the labels of the feature whose label was filed last, while the index is brought up to date: the
/// texts and their fonts do not change meanwhile, and the labels of a feature, which share its reach, mostly come one
/// after another. A feature with thousands of labels of long texts would otherwise measure every one of them for each.
struct LastFeatureReach {
  const Feature* feature = nullptr;
  double reach = 0.0;
};

/// Later passes shift words and resize text without making new positions. They stay by the feature, so the label is
/// filed under all the room around that too.
void FileLabel(Eng& eng, LabelReachIndex& index, int ilab, LastFeatureReach& last) {
  if (LabelPositionCount(eng, ilab) == 0) return;
  const Feature& feature = *LabelObject(eng, ilab).GetFeature();
  const Envelope needed = UnionEnvelope(LabelPositionsExtent(eng, ilab), FeatureEnvelopeWithSymbolSize(feature));

  Envelope& filed = index.filedReach.GrowTo(ilab);
  if (EnvelopeWidth(filed) > 0.0 && EnvelopeContainsEnvelope(filed, needed)) return;
  if (last.feature != &feature || IsPlainRun(eng)) last = {.feature = &feature, .reach = FeatureLabelReach(feature)};
  const double margin = last.reach;
  filed = GrowEnvelope(needed, margin, margin);
  const int32_t item = index.grid->Insert(filed, ilab) + 1;
  int32_t& lastItem = index.lastFiledItem.GrowTo(ilab);
  index.earlierFiledItem.resize(static_cast<size_t>(item) + 1);
  index.earlierFiledItem[static_cast<size_t>(item)] = lastItem;
  lastItem = item;
}

}  // namespace

void NoteNewLabelPositions(Eng& eng, int ilab) {
  LabelReachIndex& index = eng.zoneGrid().reach;
  if (ilab <= index.numFiled) index.outdated.push_back(ilab);
}

void UpdateLabelReachIndex(Eng& eng) {
  LabelReachIndex& index = eng.zoneGrid().reach;
  if (!index.grid) index.grid.emplace(eng.mapExtent(), LabelCount(eng), IsPlainRun(eng));

  LastFeatureReach last;
  while (index.numFiled < LabelCount(eng)) FileLabel(eng, index, ++index.numFiled, last);
  for (const int ilab : index.outdated) FileLabel(eng, index, ilab, last);
  index.outdated.clear();
}

void FindLabelsReaching(const Eng& eng, const Envelope& box, std::vector<int>& found) {
  found.clear();
  LabelReachIndex& index = eng.zoneGrid().reach;
  if (IsPlainRun(eng)) {
    // Every label, each asked whether what it was filed under meets the box.
    for (int ilab = 1; ilab <= index.numFiled; ++ilab) {
      if (LabelReaches(eng, ilab, box)) found.push_back(ilab);
    }
    return;
  }
  index.grid->Query(box, found);
  // A box as large as the map finds nearly every label, which a walk along the numbers puts in order sooner than a
  // sort: the same labels, once each, ascending.
  if (found.size() * c_sortedShare < static_cast<size_t>(index.numFiled)) {
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return;
  }
  std::vector<bool>& isFound = index.isFound;
  isFound.assign(static_cast<size_t>(index.numFiled) + 1, false);
  for (const int ilab : found) isFound[ilab] = true;
  found.clear();
  for (int ilab = 1; ilab <= index.numFiled; ++ilab) {
    if (isFound[ilab]) found.push_back(ilab);
  }
}

bool LabelReaches(const Eng& eng, int ilab, const Envelope& box) {
  const LabelReachIndex& index = eng.zoneGrid().reach;
  for (int32_t item = index.lastFiledItem.GetOr(ilab); item != 0;
       item = index.earlierFiledItem[static_cast<size_t>(item)]) {
    if (index.grid->Finds(item - 1, box)) return true;
  }
  return false;
}

}  // namespace pondra
