/*
 * Reads and writes the fields of trial positions that need more than a plain assignment: narrowing
 * to the stored type, clamping, creating or removing a sub-record, or resetting the working paths.
 * Everything goes through PositionAt, which needs a filled label slot, so the functions that
 * accept an absent position test for it first.
 */
#include "engine/store/position_accessors.h"

#include <algorithm>

#include "engine/paths/working_path_state.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_maxSplCount = 15;

// The member pointer picks which end is written, so both setters share the reset and neither can
// leave working paths that were built for the old length.
void SetFreeEnd(Eng& eng, int ilab, int ipos, float TrialPositionTextLayout::*end, double length) {
  PositionAt(eng, ilab, ipos).layout.Edit().*end = static_cast<float>(length);
  eng.workingPaths().ResetWorkingLabelState();
}

}  // namespace

void TrlPsn_SetIds(Eng& eng, int ilab, int ipos, const PositionIds& ids) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  // The number ids are cut to 8 bits without a check, so callers must keep them within -128 to
  // 127.
  position.zoneId = static_cast<int8_t>(ids.zoneId);
  position.radId = static_cast<int8_t>(ids.radId);
  position.splId = static_cast<int8_t>(ids.splId);
  position.justId = JustIdOf(ids.justification);
  position.offId = static_cast<int8_t>(ids.offId);
  position.crvId = static_cast<int8_t>(ids.crvId);
  position.shiftOvlChrsRqd = ids.shiftOvlChrsRqd;
  position.psnId = static_cast<float>(ids.psnId);
}

void TrlPsn_SetIdsUnsplit(Eng& eng, int ilab, int ipos, PositionIds ids) {
  ids.splId = c_splitInHalves;
  ids.crvId = 0;
  TrlPsn_SetIds(eng, ilab, ipos, ids);
}

bool PositionHasOffId(const Eng& eng, int ilab, int ipos) {
  // The count is 0 for an empty slot, so the range test also keeps PositionAt from reaching for an
  // object that is not there.
  return ipos >= 1 && ipos <= LabelPositionCount(eng, ilab) && PositionAt(eng, ilab, ipos).offId > 0;
}

bool FirstPositionHasOffId(const Eng& eng, int ilab) { return PositionHasOffId(eng, ilab, 1); }

int PositionOffsetStep(const Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  // Only the Point kind reads offId. An area labelled like a point, AreaAsPoint, still goes by
  // radId.
  return LabelFeatureKind(eng, ilab) == PlacementKind::Point ? position.offId : position.radId;
}

void TrlPsn_SetSplCount(Eng& eng, int ilab, int ipos, int count) {
  // Clamping comes before the narrowing, so 40 is stored as 15 and -2 as 0, and a number too large
  // for 16 bits cannot wrap.
  PositionAt(eng, ilab, ipos).splCount = static_cast<int16_t>(std::clamp(count, 0, c_maxSplCount));
}

const TrialPositionTextLayout& PositionLayout(const Eng& eng, int ilab, int ipos) {
  // Static, because a reference to its content is returned and has to outlive the call.
  static const SubRecord<TrialPositionTextLayout> absent;
  return ipos == 0 ? *absent : *PositionAt(eng, ilab, ipos).layout;
}

void TrlPsn_SetFreeStart(Eng& eng, int ilab, int ipos, double length) {
  SetFreeEnd(eng, ilab, ipos, &TrialPositionTextLayout::freeStart, length);
}

void TrlPsn_SetFreeFinish(Eng& eng, int ilab, int ipos, double length) {
  SetFreeEnd(eng, ilab, ipos, &TrialPositionTextLayout::freeFinish, length);
}

void TrlPsn_SetFtrAnchor(Eng& eng, int ilab, int ipos, Point2D anchor) {
  PositionAt(eng, ilab, ipos).ftrAnchor.Edit() = anchor;
}

void SetPositionFtrAnchor(Eng& eng, int ilab, int ipos, bool hasLeader) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (!hasLeader) {
    position.ftrAnchor.Remove();
    return;
  }
  const Feature& feature = FeatureObject(eng, LabelFeatureIndex(eng, ilab));
  // The anchor is worked out from cnt as it is now, so cnt must be set before this call, and the
  // call repeated when it changes.
  position.ftrAnchor.Edit() = NearestPointOnFeature(feature, position.cnt, LabelObject(eng, ilab).properties());
}

}  // namespace pondra
