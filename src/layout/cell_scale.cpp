/*
 * Writes two results into the engine's layout state: a pair of scale factors chosen by how a
 * position is split and on which side of the line it lies, and a code for where a character stands
 * in its word.
 */
#include "layout/cell_scale.h"

#include "engine/records/layout_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/store/position_accessors.h"
#include "layout/line_sides.h"
#include "layout/words/street_pieces.h"
#include "model/positions/trial_position.h"

namespace pondra {
namespace {

struct CellScale {
  double along;
  double across;
};

constexpr CellScale c_unsplitScale{0.8, 0.5};
constexpr CellScale c_threePieceScale{0.95, 0.875};
constexpr CellScale c_firstSideScale{1.0, 1.0};
constexpr CellScale c_secondSideScale{0.9, 0.75};

CellScale ScaleOfPosition(const Eng& eng, int ilab, int ipos) {
  // Unsplit positions are settled first, and three-piece splits before the side is asked for, so
  // the side matters only for the remaining splits.
  if (PositionAt(eng, ilab, ipos).splId == c_unsplit) return c_unsplitScale;
  if (IsThreePieceSplit(eng, ilab, ipos)) return c_threePieceScale;
  return GetPositionOffsetSide(eng, ilab, ipos) == c_leftOfLine ? c_firstSideScale : c_secondSideScale;
}

}  // namespace

void SetPositionScaleFactors(Eng& eng, int ilab, int ipos) {
  // While part adjustment is active, the factors already in the layout state stay as they are.
  if (eng.partAdjustment().g_partAdjustActive) return;
  const CellScale scale = ScaleOfPosition(eng, ilab, ipos);
  eng.layout().m_placeScale1 = scale.along;
  eng.layout().m_placeScale2 = scale.across;
}

void SetCellSideCode(Eng& eng, int character, int first, int last, bool reversed) {
  CellSide& side = eng.layout().m_cellSideCode;
  if (character != first && character != last) {
    side = CellSide::Inner;
  } else {
    // Reversal swaps the two ends: with first 4 and last 7, character 4 is WordStart, or WordEnd
    // when reversed. A word of one character counts as its first, so it gets the same codes.
    side = (character == first) != reversed ? CellSide::WordStart : CellSide::WordEnd;
  }
}

}  // namespace pondra
