/*
 * Turns, lays out and measures one trial position through the engine's shared layout state.
 * `m_isLaidOut` lets the end test and the bounds reuse one layout, which holds only while no other
 * candidate is laid out in between.
 */
#include "positions/line/line_candidate.h"

#include "engine/paths/chord_cursor.h"
#include "engine/records/current_label_state.h"
#include "engine/store/position_forms.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/measures/label_distances.h"
#include "layout/measures/label_size.h"
#include "support/scoped_restore.h"
#include "text/upright_text.h"

namespace pondra {

LineCandidate::LineCandidate(Eng& eng, int ilab, const PositionIds& ids, int splitId)
    : ScopedCandidate(eng, ilab, ids) {
  SetPositionPartMasks(eng, ilab, m_ipos, splitId);
}

void LineCandidate::TurnUpright(OutlineCase mode, double angle) {
  RotatePositionAboutReference(m_eng, m_ilab, m_ipos, mode, MakeLabelAngleUpright(m_eng, m_ilab, angle));
}

// Builds the geometry even if the flag is set, so a caller can change the position and lay it out
// again, as `FitsOnLine` does with shifted characters.
void LineCandidate::LayOut() {
  const int slot = WorkTableSlotOfPosition(m_eng, m_ilab, m_ipos);
  BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, m_ipos, c_plainFootprint, slot);
  m_isLaidOut = true;
}

void LineCandidate::EnsureLaidOut() {
  if (!m_isLaidOut) LayOut();
}

bool LineCandidate::CoversLineEnd() {
  // Text that bends with the graticule is laid out with the same cursor.
  const ScopedRestore keepChord(m_eng.chordCursor());
  const PositionShape shape = m_isLaidOut ? PositionShape::LaidOut : PositionShape::ToBeLaidOut;
  // The measurement does the layout itself when `shape` asks for it, so the flag holds from here
  // on; `shape` has to be chosen before.
  m_isLaidOut = true;
  const int iftr = LabelFeatureIndex(m_eng, m_ilab);
  return LabelDistanceToFeatureEnds(m_eng, m_ilab, m_ipos, EndDistanceMode::Covering, iftr, shape) < 0.0;
}

void LineCandidate::AnchorLeader() {
  SetPositionFtrAnchor(m_eng, m_ilab, m_ipos, m_label.LeadsToFeatureAt(m_eng.currentLabel().block.minOffset));
}

void LineCandidate::StoreBounds() {
  // Where bounds are not kept, the layout is spared as well.
  if (GetPositionBoundsState(m_eng, m_ilab, m_ipos) == BoundsState::NeverStored) return;
  EnsureLaidOut();
  StorePositionBounds(m_eng, m_ilab, m_ipos);
}

}  // namespace pondra
