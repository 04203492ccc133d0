/*
 * Scores a layout that already stands in the corner arrays, choosing by footprint form between
 * single cells, box pieces and the words of a street. The shapes go one by one to the shared
 * `SpanCosts`, which sums them and tells after each whether the scan may go on. A scan that stops
 * with shapes left is marked pruned, and one that lacks corners it needs is marked unusable.
 */
#include "raster/cost/footprint_scans.h"

#include "engine/records/corner_state.h"
#include "engine/store/position_accessors.h"
#include "layout/box_rectangle.h"
#include "raster/cost/street_scans.h"
#include "raster/labels/box_pieces.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// What it means when the corner arrays end before the text does.
enum class MissingCells { AreLeftOut, MakeUnusable };

class LayoutScan {
 public:
  LayoutScan(Eng& eng, int ilab, int ipos, SpanCosts& costs)
      : m_eng(eng), m_ilab(ilab), m_ipos(ipos), m_corners(eng.corners()), m_costs(costs) {}

  void Scan(FootprintForm form, PieceRange pieces) const {
    // The comparison is exact: the slightest turn sends the cells through the quadrilateral path.
    const bool horizontal = PositionAt(m_eng, m_ilab, m_ipos).angle == 0.0f;
    const CellAxes straightCells = horizontal ? CellAxes::Upright : CellAxes::Turned;
    switch (form) {
      case FootprintForm::Street:
        return RasterScoreStreet(m_eng, m_ilab, m_ipos, pieces, m_costs);
      case FootprintForm::Curved:
        return ScoreCharacters(CellAxes::Turned, MissingCells::MakeUnusable, pieces);
      case FootprintForm::Box:
        return horizontal ? RasterScoreHorzBox() : RasterScoreStrtBox();
      case FootprintForm::PartText:
        return ScoreCharacters(straightCells, MissingCells::MakeUnusable);
      case FootprintForm::SplitText:
        return ScoreCharacters(straightCells, horizontal ? MissingCells::AreLeftOut : MissingCells::MakeUnusable);
      case FootprintForm::Text:
        return ScoreAllCells(straightCells);
    }
  }

 private:
  /// Whether the scan may go on after this cell.
  bool ScoreCell(int32_t offset, CellAxes axes) const {
    const Quad cell = m_corners.CellAt(offset);
    if (axes == CellAxes::Upright) {
      // Two opposite corners are enough to give an upright box.
      m_costs.ScoreBoxIfSegmentMeets(cell[0], cell[2]);
    } else {
      m_costs.ScoreQuadOnRaster(cell);
    }
    return m_costs.ScanMayContinue();
  }

  void ScoreAllCells(CellAxes axes) const {
    for (int32_t offset = 0; m_corners.HasCellAt(offset); offset += c_cornersPerSlot) {
      if (!ScoreCell(offset, axes)) return m_costs.MarkPruned();
    }
  }

  void ScoreCharacters(CellAxes axes, MissingCells missing, PieceRange characters = {}) const {
    const int32_t lastCell = GetLabelCharRange(m_eng, m_ilab).last;
    for (const CharSlot& slot : LabelCharSlots(m_eng, m_ilab, m_ipos)) {
      // Tested before the slot is known to be drawn, so an undrawn character without corners ends
      // the scan too.
      if (!m_corners.HasCellAt(slot.cornerOffset)) return EndAtMissingCell(missing);
      // Slot indexes start one below the numbers in `characters`: index 4 is looked up as 5.
      if (!slot.drawn || !characters.Holds(slot.index + 1)) continue;
      // Passing the cut-off at the last cell leaves nothing out, so the sums are complete and not
      // marked as pruned.
      if (!ScoreCell(slot.cornerOffset, axes) && slot.cell < lastCell) return m_costs.MarkPruned();
    }
  }

  void EndAtMissingCell(MissingCells missing) const {
    if (missing == MissingCells::MakeUnusable) {
      m_costs.MarkUnusable();
    } else if (m_costs.rule().mode != ScoreMode::Full) {
      // The sums lack the characters left out, so they are marked as partial; in mode `Full` they
      // stand as they are.
      m_costs.MarkPruned();
    }
  }

  void RasterScoreHorzBox() const {
    // A plain rectangle is built anew from the label and its position; the other shapes are cut
    // into pieces from the corner arrays.
    if (Shape() != BoxShape::Rectangle) return ScorePieces(HorizontalBoxPieces(Shape(), m_corners));
    const Envelope box = BuildHorzBoxRect(m_eng, m_ilab, m_ipos);
    m_costs.ScoreBoxIfSegmentMeets(LowerLeft(box), UpperRight(box));
  }

  void RasterScoreStrtBox() const {
    if (!IsQuadBox(Shape())) return ScorePieces(AngledBoxPieces(Shape(), m_corners));
    m_costs.ScoreQuadOnRaster(m_corners.CellAt(0));
  }

  void ScorePieces(const std::vector<BoxPiece>& pieces) const {
    for (const BoxPiece& piece : pieces) {
      std::visit([this](const auto& shape) { m_costs.ScanColumns(shape); }, piece);
      // The address tells the last piece apart, after which a stop would leave nothing out. With
      // no pieces the loop does not run, so `back` is not called on an empty vector.
      if (&piece != &pieces.back() && !m_costs.ScanMayContinue()) return m_costs.MarkPruned();
    }
  }

  BoxShape Shape() const { return BoxShape{iprm_rb_lab_box(LabelObject(m_eng, m_ilab))}; }

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  const CornerArrays& m_corners;
  SpanCosts& m_costs;
};

}  // namespace

void ScanFootprint(Eng& eng, int ilab, int ipos, FootprintForm form, PieceRange pieces, SpanCosts& costs) {
  LayoutScan(eng, ilab, ipos, costs).Scan(form, pieces);
}

}  // namespace pondra
