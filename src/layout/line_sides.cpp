/*
 * Derives a street side from the sign of a position's stored offset.
 */
#include "layout/line_sides.h"

#include "engine/store/position_accessors.h"

namespace pondra {

int GetPositionOffsetSide(const Eng& eng, int ilab, int ipos) {
  // An offset of 0 counts as right, never as `c_onLine`.
  return TrlPsn_Off(eng, ilab, ipos) > 0.0 ? c_leftOfLine : c_rightOfLine;
}

}  // namespace pondra
