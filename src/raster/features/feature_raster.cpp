/*
 * Counts the references to each feature and touches the raster only when a count passes between 0
 * and 1. An erase can be recorded, for one feature or for a pair, and putting the same features
 * back then replays the record instead of drawing. Drawing or erasing anything else forgets the
 * record first. The guard and the hold build on these pairs of calls, while the interiors of areas
 * are switched separately, by a mark for each feature that later drawing obeys.
 */
#include "raster/features/feature_raster.h"

#include <utility>

#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_store.h"
#include "model/features/area/prepared_areas.h"
#include "raster/features/feature_drawing.h"
#include "raster/features/feature_raster_state.h"
#include "raster/features/span_recording.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

int32_t& References(Eng& eng, int iftr) { return eng.featureStore().m_ftrRasterRefs[iftr]; }

// Does not begin a record, so a second call adds the partner's cells to that of the first feature.
// The flag is restored also when a stop unwinds from the drawing.
void EraseIntoRecord(Eng& eng, FeatureRasterMode mode, int iftr) {
  bool& recording = eng.featureRaster().recordingErase;
  const ScopedRestore restore(recording);
  recording = true;
  RasteriseFeatureGeometry(eng, mode, iftr);
  FeatureRaster& state = eng.featureRaster();
  // Sums by column tell no erase apart from another.
  if (state.erasedSums.Empty()) state.erased.RepeatPutBackStamps(state.m_featureRaster);
}

/// Whether the record holds the erase of this feature and this partner (0 for none), and of nothing else.
bool IsEraseRecorded(const Eng& eng, int iftr, int partnerFeature) {
  const FeatureRaster& state = eng.featureRaster();
  // The partner has to match as well: replaying a pair's record for one feature would bring back
  // the cells of both.
  return state.erased.owner == iftr && state.erasedPartner == partnerFeature;
}

bool AnyAreaActive(const Eng& eng) {
  const FeatureStore& store = eng.featureStore();
  return store.m_numFtrsOfKind[PlacementKind::Area] != store.m_numFtrsInactiveOfKind[PlacementKind::Area];
}

/// An area that is erased has no interior in the raster to move; it only learns whether to bring one when it returns.
void SwitchAreaFeatureInterior(Eng& eng, int iftr, FeatureRasterMode mode) {
  // Polled before the mark changes, so that a stop leaves this area's mark and its cells in
  // agreement.
  CheckHalt(eng);
  eng.featureRaster().interiorSwitchedOut.GrowTo(iftr) = IsEraseMode(mode);
  if (References(eng, iftr) >= 1 && !iprm_rb_ftr_sup(eng, iftr)) RasteriseFeatureInterior(eng, mode, iftr);
}

}  // namespace

// A count below 0 climbs back without drawing: from -1 the first call gives 0 and writes nothing,
// and the second gives 1 and writes the feature.
int32_t RasteriseFeature(Eng& eng, int iftr, FeatureRasterMode mode) {
  if (References(eng, iftr) == 0) {
    if (IsEraseRecorded(eng, iftr, 0)) {
      ReplayFeatureSpanList(eng);
    } else {
      ForgetFeatureSpanList(eng);
      RasteriseFeatureGeometry(eng, mode, iftr);
    }
  }
  return ++References(eng, iftr);
}

void RasteriseActiveFeatures(Eng& eng) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (!IsFeatureActive(eng, iftr)) continue;
    // Adding does not poll by itself, so the loop does it before each feature.
    CheckHalt(eng);
    RasteriseFeature(eng, iftr, FeatureRasterMode::Add);
  }
}

int32_t DerasteriseFeature(Eng& eng, FeatureRasterMode mode, int iftr, EraseRecord record) {
  if (References(eng, iftr) == 1) {
    // There is one record at a time. If it already has an owner, this erase goes unrecorded and
    // the old record is forgotten, since the raster no longer matches it.
    if (record == EraseRecord::Keep && eng.featureRaster().erased.owner == 0) {
      BeginFeatureSpanRecording(eng, iftr);
      EraseIntoRecord(eng, mode, iftr);
    } else {
      ForgetFeatureSpanList(eng);
      RasteriseFeatureGeometry(eng, mode, iftr);
    }
  }
  // Lowered only after the erase, so a stop polled there leaves the count at 1 with the feature
  // still in the raster.
  return --References(eng, iftr);
}

void DerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature, EraseRecord record) {
  const bool erasedNow = DerasteriseFeature(eng, mode, iftr, record) == 0;
  if (partnerFeature <= 0) return;
  // The partner joins the record only if the first feature has just been erased into it and the
  // partner's last reference goes too. With a partner count of 2, the count merely drops to 1 and
  // the record stays that of the first feature alone.
  if (erasedNow && IsEraseRecorded(eng, iftr, 0) && References(eng, partnerFeature) == 1) {
    // Named before its cells are erased: if a stop cuts that short, the record no longer passes
    // for the first feature's alone.
    eng.featureRaster().erasedPartner = partnerFeature;
    EraseIntoRecord(eng, mode, partnerFeature);
    --References(eng, partnerFeature);
  } else {
    DerasteriseFeature(eng, mode, partnerFeature, EraseRecord::None);
  }
}

void RerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature) {
  const bool hasPartner = partnerFeature > 0;
  // One replay writes the cells of both features, so both must be out. If either had been put back
  // meanwhile, its cells would be added twice.
  if (hasPartner && IsEraseRecorded(eng, iftr, partnerFeature) && References(eng, iftr) == 0 &&
      References(eng, partnerFeature) == 0) {
    ReplayFeatureSpanList(eng);
    ++References(eng, iftr);
    ++References(eng, partnerFeature);
    return;
  }
  RasteriseFeature(eng, iftr, mode);
  if (hasPartner) RasteriseFeature(eng, partnerFeature, mode);
}

FeatureRasterOutGuard::FeatureRasterOutGuard(Eng& eng, int iftr, FeatureRasterMode eraseMode, int partnerFeature)
    : m_eng(eng),
      m_iftr(iftr),
      m_partnerFeature(partnerFeature),
      m_addMode(IsFullMode(eraseMode) ? FeatureRasterMode::AddInFull : FeatureRasterMode::Add) {
  DerasteriseLabelFeatures(eng, iftr, eraseMode, partnerFeature, EraseRecord::Keep);
}

FeatureRasterOutGuard::~FeatureRasterOutGuard() {
  RerasteriseLabelFeatures(m_eng, m_iftr, m_addMode, m_partnerFeature);
}

void FeatureRasterOutHold::TakeOut(int iftr, FeatureRasterMode eraseMode, int partnerFeature) {
  // The mode is compared too, because a full erase takes out other cells than a plain one and is
  // put back differently.
  if (m_out && iftr == m_iftr && partnerFeature == m_partnerFeature && eraseMode == m_eraseMode) {
    // Taken out in this scope already.
    if (!std::exchange(m_heldOver, false)) return;
    // As the erase would: it polls, and filling an interior leaves the prepared areas released.
    CheckHalt(m_eng);
    const bool releases = TraceOfDrawing(m_eng, iftr) == DrawingTrace::ReleasedAreas ||
                          (partnerFeature > 0 && TraceOfDrawing(m_eng, partnerFeature) == DrawingTrace::ReleasedAreas);
    if (releases) m_eng.preparedAreas().ReleaseSlots();
    return;
  }
  // Comes before the fields change, and also clears `m_heldOver`, which would otherwise make the
  // next call in this scope take the new features for held over ones.
  PutBack();
  m_iftr = iftr;
  m_partnerFeature = partnerFeature;
  m_eraseMode = eraseMode;
  m_out.emplace(m_eng, iftr, eraseMode, partnerFeature);
  // Taken after the erase, so a feature that had one reference is marked with 0. `EndScope`
  // compares against this state.
  m_mark = MarkOfErase();
}

void FeatureRasterOutHold::EndScope() {
  if (!m_out) return;
  // `ReleasedAreas` does not stand in the way, because `TakeOut` repeats that release for features
  // held over. The effects behind `Other` could be repeated only by drawing.
  const auto onlyCells = [&](int feature) { return TraceOfDrawing(m_eng, feature) != DrawingTrace::Other; };
  const bool holdable = onlyCells(m_iftr) && (m_partnerFeature <= 0 || onlyCells(m_partnerFeature));
  if (holdable && !IsPlainRun(m_eng) && MarkOfErase() == m_mark) {
    m_heldOver = true;
  } else {
    PutBack();
  }
}

// Does nothing when no feature is out; otherwise destroying the guard puts them back.
void FeatureRasterOutHold::PutBack() {
  m_heldOver = false;
  m_out.reset();
}

FeatureRasterOutHold::EraseMark FeatureRasterOutHold::MarkOfErase() const {
  const FeatureRaster& state = m_eng.featureRaster();
  const auto references = [&](int feature) { return feature > 0 ? References(m_eng, feature) : 0; };
  return {.references = references(m_iftr),
          .partnerReferences = references(m_partnerFeature),
          .recordOwner = state.erased.owner,
          .recordPartner = state.erasedPartner,
          .recordedSpans = state.erased.entries.size(),
          .recordSummed = !state.erasedSums.Empty()};
}

void RemoveAreaLabelFeaturesFromRaster(Eng& eng) {
  FeatureRaster& state = eng.featureRaster();
  if (!AnyAreaActive(eng) || !state.areaInteriorsIn) return;
  // A recorded erase may include an interior. Replaying it after the switch would bring that
  // interior back although it is marked as out.
  ForgetFeatureSpanList(eng);
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeatureActive(eng, iftr) && FeatureKind(eng, iftr) == PlacementKind::Area) {
      SwitchAreaFeatureInterior(eng, iftr, FeatureRasterMode::Erase);
    }
  }
  state.areaInteriorsIn = false;
}

void AddAreaLabelFeaturesToRaster(Eng& eng) {
  FeatureRaster& state = eng.featureRaster();
  if (!AnyAreaActive(eng) || state.areaInteriorsIn) return;
  // A record made while the interiors were out lacks them, so a replay would put an area back
  // without its interior.
  ForgetFeatureSpanList(eng);
  // Those that were taken out, and not the active areas: a feature's status and kind may have changed meanwhile.
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    // For an area erased at the moment only the mark is cleared; its interior returns when the
    // area is next drawn.
    if (IsAreaInteriorSwitchedOut(eng, iftr)) SwitchAreaFeatureInterior(eng, iftr, FeatureRasterMode::Add);
  }
  state.areaInteriorsIn = true;
}

bool IsAreaInteriorSwitchedOut(const Eng& eng, int iftr) {
  return eng.featureRaster().interiorSwitchedOut.GetOr(iftr) != 0;
}

}  // namespace pondra
