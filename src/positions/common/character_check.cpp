/*
 * Walks the cells held in the engine's corner arrays and stops at the first whose corners turn
 * clockwise, which it logs if the debug category is on. The arrays must already hold the label
 * laid out at `ipos`, since the check lays out nothing itself.
 */
#include "positions/common/character_check.h"

#include "engine/records/corner_state.h"
#include "engine/store/position_accessors.h"
#include "layout/measures/label_measures.h"
#include "support/log.h"

namespace pondra {
namespace {

bool IsPlainText(Eng& eng, int ilab, int ipos) {
  const RawLabel& label = LabelObject(eng, ilab);
  const TrialPosition& position = label.Position(ipos);
  return position.crvId == 0 && position.splId == c_unsplit && iprm_rb_lab_box(label) == 0 && !label.IsPartMode() &&
         !HasWideLabelSpacing(eng, ilab);
}

// The diagonal from corner 0 to corner 2 cuts the cell into two triangles, and either one turning
// clockwise is enough. A triangle of no area gives 0 and passes.
bool IsUpsideDown(const Quad& cell) {
  return PointOrientation(cell[0], cell[1], cell[2]) < 0 || PointOrientation(cell[0], cell[2], cell[3]) < 0;
}

void LogUpsideDownCell(int ilab, int ipos, int offset, const Quad& cell) {
  if (!SelectLogCategory(LogCategory::DebugCharacter)) return;
  EngineLog& log = LogStream();
  log << "AreCharactersRightWayUp.ilab,lpos,ip \t" << ilab << "\t" << ipos << "\t" << offset;
  for (int corner = 0; corner < Quad::c_numCorners; ++corner) {
    log << "\teng.g_xprm(ip + " << corner + 1 << ")\t" << cell[corner].x;
    log << "\teng.g_yprm(ip + " << corner + 1 << ")\t" << cell[corner].y;
  }
  log << "\n";
}

}  // namespace

bool AreCharactersRightWayUp(Eng& eng, int ilab, int ipos) {
  if (LabelObject(eng, ilab).IsStreetLabel() || IsPlainText(eng, ilab, ipos)) return true;

  const CornerArrays& corners = eng.corners();
  // Cells lie four corners apart, at offsets 0, 4, 8. Empty arrays have no cell, so the label
  // passes.
  for (int offset = 0; corners.HasCellAt(offset); offset += Quad::c_numCorners) {
    const Quad cell = corners.CellAt(offset);
    if (IsUpsideDown(cell)) {
      LogUpsideDownCell(ilab, ipos, offset, cell);
      return false;
    }
  }
  return true;
}

}  // namespace pondra
