#pragma once

#include <cstdint>

#include "engine/store/label_store.h"
#include "engine/store/number_range.h"
#include "geometry/point.h"
#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"

// Trial positions by label and position number, both from 1. Plain fields are read and written on the record that
// `PositionAt` gives; the `TrlPsn_` accessors are for those with a rule or a side effect. An absent sub-record reads as
// its defaults, and a write creates it.

namespace pondra {

inline TrialPosition& PositionAt(const Eng& eng, int ilab, int ipos) { return LabelObject(eng, ilab).Position(ipos); }

/// The number of a label's positions; 0 for an empty slot.
inline int LabelPositionCount(const Eng& eng, int ilab) {
  const RawLabel* label = FindLabelObject(eng, ilab);
  return label ? label->PositionCount() : 0;
}

inline NumberRange LabelPositionRange(const Eng& eng, int ilab) { return {1, LabelPositionCount(eng, ilab)}; }

// Identity.

/// What tells a candidate from the others of its generator; see the fields of `TrialPosition`. Fill it by name.
struct PositionIds {
  int zoneId = 0;
  int radId = 0;
  int splId = 0;
  int justification = 1;  ///< Any number: 1, 2, 3 and round again.
  int offId = 0;
  int crvId = 0;
  bool shiftOvlChrsRqd = false;
  double psnId = 0.0;
};

void TrlPsn_SetIds(Eng& eng, int ilab, int ipos, const PositionIds& ids);

/// The same with `splId` 1 and `crvId` 0, whatever `ids` has for them.
void TrlPsn_SetIdsUnsplit(Eng& eng, int ilab, int ipos, PositionIds ids);

/// Whether the position stands off its feature. False for a number that is no label's, and for position 0.
bool PositionHasOffId(const Eng& eng, int ilab, int ipos);

/// The same of the label's first position; false when it has none.
bool FirstPositionHasOffId(const Eng& eng, int ilab);

/// The distance step of a position: `offId` for the label of a point, `radId` for any other.
int PositionOffsetStep(const Eng& eng, int ilab, int ipos);

/// Makes the rank at least `rank`.
inline void TrlPsn_RaiseGeomRank(Eng& eng, int ilab, int ipos, int rank) {
  PositionAt(eng, ilab, ipos).RaiseGeomRank(rank);
}

// Splits.

/// Only this many separators of a text, the first ones, can be breaks.
inline constexpr int c_maxPartMaskBits = 64;

/// The bit of a part mask for a separator or split counted from 0; none for one that the mask has no room for.
constexpr uint64_t PartBit(int index) { return index >= 0 && index < c_maxPartMaskBits ? uint64_t{1} << index : 0; }

/// Whether the text is broken at `separator`, counted from 0.
inline bool TrlPsn_IsPartUsed(const Eng& eng, int ilab, int ipos, int separator) {
  return (PositionAt(eng, ilab, ipos).spl & PartBit(separator)) != 0;
}

/// Stores `splCount`, clamped to 0..15.
void TrlPsn_SetSplCount(Eng& eng, int ilab, int ipos, int count);

// The ends of a street label's line. Position 0 reads as 0.

/// The text layout of a position; the defaults for position 0 and for a position that has none.
const TrialPositionTextLayout& PositionLayout(const Eng& eng, int ilab, int ipos);

inline double TrlPsn_Off(const Eng& eng, int ilab, int ipos) { return PositionLayout(eng, ilab, ipos).off; }
inline double TrlPsn_FreeStart(const Eng& eng, int ilab, int ipos) { return PositionLayout(eng, ilab, ipos).freeStart; }
inline double TrlPsn_FreeFinish(const Eng& eng, int ilab, int ipos) {
  return PositionLayout(eng, ilab, ipos).freeFinish;
}
inline double TrlPsn_JuncStart(const Eng& eng, int ilab, int ipos) { return PositionLayout(eng, ilab, ipos).juncStart; }
inline double TrlPsn_JuncFinish(const Eng& eng, int ilab, int ipos) {
  return PositionLayout(eng, ilab, ipos).juncFinish;
}

/// The working paths reach as far as these lengths, so each has them built afresh.
void TrlPsn_SetFreeStart(Eng& eng, int ilab, int ipos, double length);
void TrlPsn_SetFreeFinish(Eng& eng, int ilab, int ipos, double length);

// The leader's anchor.

void TrlPsn_SetFtrAnchor(Eng& eng, int ilab, int ipos, Point2D anchor);

/// Anchors a position that has a leader at the point of its feature nearest to it; clears the anchor of any other.
void SetPositionFtrAnchor(Eng& eng, int ilab, int ipos, bool hasLeader);

}  // namespace pondra
