/*
 * Turns the character measures of a label whose text does not bend into corner points, four for a
 * character. `Build` empties the engine's corner arrays and picks one of three layouts: stacked
 * parts, a split in two lines, or a single line. The chosen layout first gets the block's left
 * edge and width from `PlaceBlock`, then passes its lines down to `LayLine`, which walks along the
 * baseline and writes a cell for each character. Boxed labels only need a size, so there the
 * corners end up holding the outline of the box. The corner arrays are shared, so a new layout
 * overwrites the one before.
 */
#include "layout/straight_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/layout_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "layout/corner_arrays.h"
#include "layout/label_work_record.h"
#include "layout/measures/label_measures.h"
#include "layout/measures/label_size.h"
#include "layout/position_lines.h"
#include "layout/stretched_spacing.h"
#include "model/results/box_outline.h"
#include "model/style/line_placement_properties.h"
#include "support/percent.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/label_flags.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

/// How much of the label's character spacing follows the first character of a line.
enum class FirstGap { Full, Half };

/// A line of text and where it goes.
struct TextLine {
  // Numbered through the whole label text, not from the start of the line; `LayLine` subtracts
  // `m_text.first` to reach the character's record.
  TextSpan characters;
  double width = 0.0;  ///< Without stretching.
  double baseline = 0.0;
  // Sets the top of the cells for `CellHeight::OfText` only; glyph cells take theirs from the
  // character's record.
  double height = 0.0;
};

/// Turns the corners after the first `offset` upside down within their bounds.
void TurnCornersOver(CornerArrays& corners, int offset) {
  // Taking a corner from the sum of two opposite corners is a half turn about the centre. With
  // bounds from (10, 0) to (30, 4) the sum is (40, 4), so (10, 0) goes to (30, 4). The line keeps
  // its place and only its reading direction changes.
  const Envelope bounds = CoordArraysExtent(corners.coords().Slice(offset, corners.Count() - offset));
  const Point2D twiceCentre = LowerLeft(bounds) + UpperRight(bounds);
  for (int corner = offset + 1; corner <= corners.Count(); ++corner) {
    corners.SetCorner(corner, twiceCentre - corners.Corner(corner));
  }
}

/// Lays the cells of one label at one position, line after line.
class StraightTextLayout {
 public:
  StraightTextLayout(Eng& eng, int ilab, int ipos, CellHeight cellHeight)
      : m_eng(eng),
        m_ilab(ilab),
        m_ipos(ipos),
        m_label(LabelObject(eng, ilab)),
        m_position(PositionAt(eng, ilab, ipos)),
        m_current(eng.currentLabel()),
        m_corners(eng.corners()),
        m_text(GetLabelCharRange(eng, ilab)),
        m_cellHeight(cellHeight) {}

  /// `firstGap` holds for text on one line only.
  void Build(FirstGap firstGap) {
    m_corners.Clear();
    // Part mode is asked first, so such a label is stacked even when its position also carries a
    // split.
    if (m_label.IsPartMode()) {
      BuildStackedTextGeometry();
    } else if (m_position.splId != c_unsplit && m_label.splitIndex != 0) {
      BuildSplitTextGeometry();
    } else {
      BuildStraightTextGeometry(firstGap);
    }
  }

 private:
  void BuildStraightTextGeometry(FirstGap firstGap) {
    const double width = LabelDim(m_eng, m_ilab, DimX::TextWidth);
    const double height = GetLabelDimY1(m_eng, m_ilab);
    // Has to run before `cnt.y` is read below: spreading an angled position moves `cnt` along the
    // turned baseline, which changes its y too.
    const TextBlock block = PlaceBlock(width);
    LayLine({m_text, width, m_position.cnt.y - height * 0.5, height}, block.left, block.extraSpacing, firstGap);
  }

  void BuildSplitTextGeometry() {
    const LabelWorkRecord& record = m_eng.workRecord();
    const TextBlock block = PlaceBlock(GetLabelDimX2(m_eng, m_ilab));
    const double reach = GetLabelDimY2(m_eng, m_ilab) * 0.5 + record.SplitGap(m_position.justId);
    const double height = GetLabelDimY1(m_eng, m_ilab);
    // Only places the first baseline; the cells of both lines are still given `height`.
    const double firstLineHeight =
        m_label.GetFormatted() ? m_label.GetLineMetrics(0).textHeight * FromPercent(m_eng.fitScale().m_heightPercent)
                               : height;

    const double middle = m_position.cnt.y;
    const TextLine first{GetFirstLineCharRange(m_eng, m_ilab, m_ipos), GetLabelDimX3(m_eng, m_ilab),
                         middle + reach - firstLineHeight, height};
    const TextLine second{GetSecondLineCharRange(m_eng, m_ilab, m_ipos), GetLabelDimX4(m_eng, m_ilab), middle - reach,
                          height};
    for (const TextLine& line : {first, second}) {
      // Remembers where this line's corners begin, so that turning the second line leaves the
      // first alone.
      const int offset = m_corners.Count();
      LayJustifiedLine(line, block);
      if (IsAddressUpsideDown()) TurnCornersOver(m_corners, offset);
    }
  }

  void BuildStackedTextGeometry() {
    const LabelWorkRecord& record = m_eng.workRecord();
    const TextBlock block = PlaceBlock(record[WorkX::SplitWidth]);
    const double top = m_position.cnt.y + record[WorkY::SplitHeight] * 0.5 + m_current.g_labelBuffer;
    const std::vector<TextSpan> parts = PositionLines(m_eng, m_ilab, m_ipos);
    // Stops at the shorter list: a part without a measured line, or a line without a part, gets no
    // cells.
    for (size_t part = 0; part < std::min(record.lines.size(), parts.size()); ++part) {
      const StackedLine& line = record.lines[part];
      LayJustifiedLine({parts[part], line.width, top + line.baseline, line.height}, block);
    }
  }

  /// The two lines of an address range keep their sides of the street, so each is set upright on its own.
  bool IsAddressUpsideDown() const {
    const LineLabelPlacementProperties* const properties = LabelLineProperties(m_label);
    // The absolute value lets negative angles share the test: -120 counts as 120 and is upside
    // down, -300 counts as 300 and is not. Labels without line properties are never turned over.
    return properties && properties->lineLabelType == LineLabelType::Address &&
           InClosedRange(std::abs(m_position.angle), c_quarterTurnDegrees, c_fullTurnDegrees - c_quarterTurnDegrees);
  }

  /// Spreading the text may move the position, so this comes before any line is placed.
  TextBlock PlaceBlock(double width) {
    // A spread text ignores `width` and brings its own; otherwise the block is centred on `cnt`
    // with no extra spacing.
    if (iprm_rb_lab_stretch_chr_spc(m_eng, m_ilab)) return ComputeStretchedSpacing(m_eng, m_ilab, m_ipos);
    return {m_position.cnt.x - width * 0.5, width};
  }

  void LayJustifiedLine(const TextLine& line, const TextBlock& block) {
    // A line of n characters has n - 1 inner gaps. In a block 100 wide, 5 characters measuring 60
    // with an extra spacing of 2 take 68, which leaves 32 to share out by the justification.
    const double slack = block.width - ((line.characters.length() - 1) * block.extraSpacing + line.width);
    LayLine(line, block.left + JustifiedIndent(slack, m_position.justId), block.extraSpacing, FirstGap::Full);
  }

  void LayLine(const TextLine& line, double start, double extraSpacing, FirstGap firstGap) {
    for (int cell = line.characters.first; cell <= line.characters.last; ++cell) {
      const LabelCharRecord& character = m_current.chars[cell - m_text.first];
      const double end = start + m_current.block.widthUnit * character.relativeWidth;
      WriteCharacterCell(character, line, start, end);

      const bool halved = firstGap == FirstGap::Half && cell == line.characters.first;
      // The margin is left out of the advance: it widens the cells but not the text, so
      // neighbouring cells may overlap. A character from 0 to 10 with spacing 2 and extra spacing
      // 3 puts the next at 15.
      start = end + (halved ? character.halfSpacingAfter : character.spacingAfter) + extraSpacing;
    }
  }

  void WriteCharacterCell(const LabelCharRecord& character, const TextLine& line, double start, double end) {
    const bool hugsGlyph = m_cellHeight == CellHeight::OfGlyph;
    const double lower = hugsGlyph ? character.relativeLower * m_current.block.textHeight : 0.0;
    const double upper = hugsGlyph ? character.relativeUpper * m_current.block.textHeight : line.height;
    const double margin = m_current.g_labelBuffer;
    const Envelope cell{start - margin, line.baseline - margin + lower, end + margin, line.baseline + margin + upper};
    // Four corners in a round from the lower left. `BuildCharacterQuadList` steps through the
    // corner arrays by four and completes a parallelogram from the first three, so count and order
    // matter.
    for (const Point2D corner : {LowerLeft(cell), LowerRight(cell), UpperRight(cell), UpperLeft(cell)}) {
      m_corners.Append(corner);
    }
  }

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  const RawLabel& m_label;
  // A reference, so a move of `cnt` made by `ComputeStretchedSpacing` is seen by the lines placed
  // afterwards.
  const TrialPosition& m_position;
  const CurrentLabel& m_current;
  CornerArrays& m_corners;
  TextSpan m_text;
  CellHeight m_cellHeight;
};

/// The size of a label's box with its margins. A spread text has to be laid out to be measured.
BoxHalfSize MeasureBox(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant) {
  if (!iprm_rb_lab_stretch_chr_spc(eng, ilab)) {
    const LabelSize size = GetLabelSizeAtPosition(eng, ilab, ipos, mode, variant);
    return {size.fullWidth * 0.5, size.fullHeight * 0.5};
  }
  // Lays real cells into the shared corner arrays just to measure them, and may move the
  // position's `cnt` on the way.
  SelectLabelGeometryBuilder(eng, ilab, mode, ipos);
  const Quad text = OrientedBoxOfOutline(eng);
  const double margin = eng.currentLabel().g_labelBuffer;
  return {QuadWidth(text) * 0.5 + margin, QuadEdgeLength(text) * 0.5 + margin};
}

}  // namespace

void LayCharacterCells(Eng& eng, int ilab, int ipos, CellHeight height) {
  StraightTextLayout(eng, ilab, ipos, height).Build(FirstGap::Full);
}

void SelectLabelGeometryBuilder(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  const bool byCharacter = mode == OutlineCase::CharacterBoxes || HasWideLabelSpacing(eng, ilab);
  StraightTextLayout(eng, ilab, ipos, CellHeight::OfGlyph).Build(byCharacter ? FirstGap::Full : FirstGap::Half);
}

void BuildBoxedLabelGeometry(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant) {
  // Measuring comes first because it may use the corner arrays and move `cnt`; the outline below
  // has to be set about the moved point.
  BoxHalfSize half = MeasureBox(eng, ilab, mode, ipos, variant);
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (position.splId != c_unsplit) half.extraHeight = eng.workRecord().SplitGap(position.justId);

  Polyline& outline = eng.layout().boxOutline;
  CornerArrays& corners = eng.corners();
  corners.boxRadius = BoxShapePoints(BoxShape{iprm_rb_lab_box(LabelObject(eng, ilab))}, half, outline);
  // Drops cells that measuring may have left. The outline's points are relative to the box's
  // centre, hence the added `cnt`.
  corners.Clear();
  for (const Point2D point : outline) corners.Append(point + position.cnt);
}

}  // namespace pondra
