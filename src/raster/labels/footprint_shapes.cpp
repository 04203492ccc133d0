/*
 * Turns a label's layout into cells of the label raster. The layout is built first, because the
 * steps after it read the corner arrays that it fills. The footprint form then decides whether
 * character cells, text cells or a box outline go to the writer, and a leader follows with its own
 * heavier writer. Turned quadrilateral boxes and leaders also set the shared search box, so the
 * leader has to come last to leave its own bounds there.
 */
#include "raster/labels/footprint_shapes.h"

#include "engine/records/corner_state.h"
#include "engine/store/position_accessors.h"
#include "layout/box_rectangle.h"
#include "layout/label_geometry.h"
#include "raster/labels/box_pieces.h"
#include "raster/labels/footprint_form.h"
#include "raster/labels/leader_footprint.h"
#include "raster/labels/scan_conversion.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/abbreviation/label_text_guards.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// A leader is thin, and a label across it must cost about as much as one across the text.
constexpr int32_t c_leaderWeightFactor = 10;

/// Writes the layout that is in the corner arrays.
class LayoutWriter {
 public:
  LayoutWriter(Eng& eng, int ilab, int ipos, int32_t weight)
      : m_eng(eng), m_ilab(ilab), m_ipos(ipos), m_corners(eng.corners()), m_writer(eng, weight) {}

  void Write() const {
    // Read here, after the layout, which may change the angle. The comparison is exact: a text at
    // 0.01 is already walked by columns.
    const bool horizontal = PositionAt(m_eng, m_ilab, m_ipos).angle == 0.0f;
    const CellAxes straightCells = horizontal ? CellAxes::Upright : CellAxes::Turned;
    switch (FootprintFormOf(m_eng, m_ilab, m_ipos)) {
      case FootprintForm::Street:
        return RasteriseStreetCharBoxes();
      case FootprintForm::Curved:
        return RasteriseCharBoxes(CellAxes::Turned);
      case FootprintForm::Box:
        return horizontal ? RasteriseHorzBoxShape() : RasteriseAngledBoxShape();
      case FootprintForm::PartText:
      case FootprintForm::SplitText:
        return RasteriseCharBoxes(straightCells);
      case FootprintForm::Text:
        return RasteriseTextBoxes(straightCells);
    }
  }

 private:
  void RasteriseCell(int32_t offset, CellAxes axes) const {
    const Quad cell = m_corners.CellAt(offset);
    if (axes == CellAxes::Upright) {
      // Corners 0 and 2 are opposite, which is all that an upright cell needs.
      m_writer.FillCornerBoxCells(cell[0], cell[2]);
    } else {
      m_writer.RasteriseLabelQuad(cell);
    }
  }

  void RasteriseTextBoxes(CellAxes axes) const {
    for (int32_t offset = 0; m_corners.HasCellAt(offset); offset += c_cornersPerSlot) RasteriseCell(offset, axes);
  }

  void RasteriseCharBoxes(CellAxes axes) const {
    for (const CharSlot& slot : LabelCharSlots(m_eng, m_ilab, m_ipos)) {
      // Ends the whole walk, not just this slot: drawn slots further on write nothing either.
      if (!m_corners.HasCellAt(slot.cornerOffset)) return;
      if (slot.drawn) RasteriseCell(slot.cornerOffset, axes);
    }
  }

  void RasteriseStreetCharBoxes() const {
    // Named so that it lives until the loop has read the last character; a temporary would end
    // with this statement.
    const LabelTextGuard fullText(m_eng, m_ilab, SetLabelTextForPosition(m_eng, m_ilab, m_ipos) > 0);
    const TextSpan text = GetLabelCharRange(m_eng, m_ilab);
    // The last index is included: a range from 5 to 7 gives three cells.
    for (int32_t cell = text.first; cell <= text.last; ++cell) {
      const CharSlot slot = ScanLabelCharWord(m_eng, cell, text.first);
      if (!m_corners.HasCellAt(slot.cornerOffset)) return;
      if (slot.drawn) RasteriseCell(slot.cornerOffset, CellAxes::Turned);
    }
  }

  void RasteriseHorzBoxShape() const {
    // The rectangle goes its own way because it has no pieces, and would leave the raster
    // untouched.
    if (Shape() != BoxShape::Rectangle) return RasterisePieces(HorizontalBoxPieces(Shape(), m_corners));
    const Envelope box = BuildHorzBoxRect(m_eng, m_ilab, m_ipos);
    m_writer.FillCornerBoxCells(LowerLeft(box), UpperRight(box));
  }

  /// A box that is one quadrilateral leaves the bounds of its margin rectangle as the search box.
  void RasteriseAngledBoxShape() const {
    if (!IsQuadBox(Shape())) return RasterisePieces(AngledBoxPieces(Shape(), m_corners));
    const Quad box = RebuildAngledBoxRect(m_eng, m_ilab, m_ipos);
    // Leaves before the search box is set from a box without a usable shape.
    if (IsQuadDegenerate(box)) return;
    m_writer.RasteriseLabelQuad(box);
    m_eng.corners().g_searchBox = QuadEnvelope(box);
  }

  void RasterisePieces(const std::vector<BoxPiece>& pieces) const {
    for (const BoxPiece& piece : pieces) {
      // Compiled for each alternative of the variant, so a new kind of piece must also be accepted
      // by the scan conversion.
      std::visit([this](const auto& shape) { m_writer.ScanConvertFootprint(shape); }, piece);
    }
  }

  BoxShape Shape() const { return BoxShape{iprm_rb_lab_box(LabelObject(m_eng, m_ilab))}; }

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  const CornerArrays& m_corners;
  FootprintWriter m_writer;
};

void RasteriseLeaderLine(Eng& eng, int ilab, int ipos, int32_t labelWeight) {
  // The sign carries through: a label written with 3 gets a leader of 30, and erasing with -3
  // takes the same 30 off.
  const FootprintWriter writer(eng, labelWeight * c_leaderWeightFactor);
  BuildLeaderFootprint(eng, ilab, ipos).ForEachSegmentBox([&](const Quad& segment) {
    writer.RasteriseLabelQuad(segment);
    eng.corners().g_searchBox = QuadEnvelope(segment);
  });
}

}  // namespace

// Mirrors the conditions under which the box and leader code above set the search box, and must
// change with them: an erase may skip the layout on the strength of this answer. It may say yes
// for a degenerate box that set nothing, which merely costs another layout.
bool FootprintMovesSearchBox(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (position.ftrAnchor.Exists()) return true;
  return position.angle != 0.0f && FootprintFormOf(eng, ilab, ipos) == FootprintForm::Box &&
         IsQuadBox(BoxShape{iprm_rb_lab_box(LabelObject(eng, ilab))});
}

void RasteriseFootprint(Eng& eng, int ilab, int ipos, int variant, int32_t weight) {
  BuildLabelGeometry(eng, ilab, OutlineCase::LabelRaster, ipos, variant);
  // Stays open to the end of the function, so it spans both the label and its leader.
  const FootprintRunMerge::Scope merge(eng);
  LayoutWriter(eng, ilab, ipos, weight).Write();
  if (PositionAt(eng, ilab, ipos).ftrAnchor.Exists()) RasteriseLeaderLine(eng, ilab, ipos, weight);
}

}  // namespace pondra
