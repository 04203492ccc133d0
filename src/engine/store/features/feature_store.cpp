/*
 * Keeps the run's feature records, numbered from 1, and does the work on them that is more than a
 * plain read or write. The reported kind is worked out on each call from the stored kind, the
 * store's mode switches and, for some features, the symbol or the first label. A deletion code set
 * here keeps the inactive counts in step with the status. A feature's labels are reached through
 * its object.
 */
#include "engine/store/features/feature_store.h"

#include "engine/labels/label_status.h"
#include "engine/store/capacity_table.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/position_accessors.h"
#include "model/features/feature_tables.h"
#include "raster/cost/score_state.h"
#include "raster/features/cached_scores.h"

namespace pondra {
namespace {

// A street piece's parent in its mark.
constexpr int c_parentShift = 2;
// Twenty bits, so a parent number up to 1048575 fits.
constexpr int32_t c_parentMask = (1 << 20) - 1;

/// Whether the first position of the area's label is straight and stands off the area.
bool IsAreaLabelledOutside(const Eng& eng, int iftr) {
  const int ilab = NthLabelOfFeature(eng, iftr, 1);
  return FirstPositionHasOffId(eng, ilab) && PositionAt(eng, ilab, 1).crvId == 0;
}

}  // namespace

int AddFeatureSlot(Eng& eng, PlacementKind kind) {
  FeatureStore& store = eng.featureStore();
  RecordCapacityUse(eng, CapacityItem::Features, store.m_numFtrs);

  // The number counts as a feature only once `m_numFtrs` takes it in the last line, after the
  // columns hold its entry.
  const int iftr = store.m_numFtrs + 1;
  store.m_ftrKind.Set(iftr, kind);
  store.m_ftrStatus.Set(iftr, {});
  store.m_ftrFlags.Set(iftr, {});
  store.m_ftrRasterRefs.Set(iftr, 0);
  store.m_ftrParams.Set(iftr, {});
  store.m_ftrWeightClass.Set(iftr, 0);
  store.m_ftrMark.Set(iftr, 0);
  store.m_ftrGroup.Set(iftr, 0);
  // The neighbour and index lists are work lists, addressed by position, not by feature: a feature added while one is
  // in use (a copy of a line made during placement) only lengthens them, and leaves the entries it holds.
  store.m_ftrNeighbours.GrowTo(iftr);
  store.m_ftrIndexList.GrowTo(iftr);

  ++store.m_numFtrsOfKind[kind];
  return store.m_numFtrs = iftr;
}

ReportedKind FeatureKindWithFold(const Eng& eng, int iftr) {
  const PlacementKind stored = StoredFeatureKind(eng, iftr);
  // The folds exclude one another, as each needs a different stored kind. Only the last one has to
  // read a label's position.
  if (stored == PlacementKind::SpecialArea) return {PlacementKind::Area, KindFold::BySymbolOrMark};
  if (IsPointFeatureWithoutSymbol(eng, iftr)) return {PlacementKind::AreaAsPoint, KindFold::BySymbolOrMark};
  if (stored == PlacementKind::Area && eng.featureStore().m_areaPointMode && IsAreaLabelledOutside(eng, iftr)) {
    return {PlacementKind::AreaAsPoint, KindFold::ByPosition};
  }
  return {stored};
}

void SetFeatureKind(Eng& eng, int iftr, PlacementKind kind, KindFold fold) {
  // `Area` alone does not tell a special area from an ordinary one, so the fold decides: with
  // `BySymbolOrMark` it is stored as `SpecialArea`, otherwise as `Area`.
  const bool special = kind == PlacementKind::Area && fold == KindFold::BySymbolOrMark;
  eng.featureStore().m_ftrKind[iftr] = special ? PlacementKind::SpecialArea : kind;
}

bool IsPointFeatureWithoutSymbol(const Eng& eng, int iftr) {
  return eng.featureStore().m_pointsWithoutSymbol && StoredFeatureKind(eng, iftr) == PlacementKind::Point &&
         iprm_rb_ftr_sym(eng, iftr) == 0;
}

void SetFeatureDelCode(Eng& eng, int iftr, EDelLabReason code) {
  const bool wasActive = IsFeatureActive(eng, iftr);
  SetFeatureStatusByte(eng, iftr, StatusByte::Current, code);

  // Only a change between active and inactive moves the counts; one deletion code replacing
  // another leaves them.
  if (IsFeatureActive(eng, iftr) != wasActive) {
    FeatureStore& store = eng.featureStore();
    const int change = wasActive ? 1 : -1;
    store.m_numFtrsInactive += change;
    store.m_numFtrsInactiveOfKind[FeatureKind(eng, iftr)] += change;
  }
  if (eng.scoreState().g_partModeScoreCaching) InvalidateScoresNearFeature(eng, iftr);
}

void DeleteFeatureLabels(Eng& eng, int iftr, EDelLabReason code) {
  const int32_t numLabels = FeatureLabelCount(eng, iftr);
  for (int place = 1; place <= numLabels; ++place) {
    const int ilab = NthLabelOfFeature(eng, iftr, place);
    if (ilab < 1 || !IsLabelDeletable(eng, ilab, code)) continue;
    if (IsLabelActive(eng, ilab)) {
      DeleteLabelChain(eng, ilab, code);
    } else {
      SetLabelDelCode(eng, ilab, code);
    }
  }
}

void SetFeaturePackedValue(Eng& eng, int iftr, int32_t parent) {
  // Only bits 2 to 21 are replaced. A mark of 3 with parent 5 becomes 3 | 20 = 23, which reads
  // back as 23 >> 2 = 5.
  const int32_t otherBits = FeatureMark(eng, iftr) & ~(c_parentMask << c_parentShift);
  SetFeatureMark(eng, iftr, otherBits | (parent & c_parentMask) << c_parentShift);
}

int32_t GetFeaturePackedValue(const Eng& eng, int iftr) {
  return FeatureMark(eng, iftr) >> c_parentShift & c_parentMask;
}

void SetFeatureRasterBit(Eng& eng, int iftr, bool value) {
  FeatureFlags& flags = eng.featureStore().m_ftrFlags[iftr];
  flags.rasterBit = value;
  // Clears the lowest bit: a generation of 1 becomes 0, while 0 and 2 stay.
  flags.pieceGeneration &= ~1;
}

int32_t FeatureLabelCount(const Eng& eng, int iftr) { return FeatureObject(eng, iftr).GetNumLabels(); }

int NthLabelOfFeature(const Eng& eng, int iftr, int place) {
  const Feature& feature = FeatureObject(eng, iftr);
  // Places count from 1 but the object's labels from 0. The range test comes first, so `GetLabel`
  // is not asked past the end.
  return place >= 1 && place <= feature.GetNumLabels() ? feature.GetLabel(place - 1)->ilab : 0;
}

}  // namespace pondra
