/*
 * Works out a label's box from the outline in cell 0 of the corner arrays. MeasureLines finds the
 * line count and the depth of the last line, BoxTextExtent turns these into a height and a
 * descent, and the two rectangle builders replace the widest margin by each side's own. The angled
 * builder does this in an unrotated frame, and LabelFootprintCorners starts from its result.
 * Measuring also selects the label as the engine's current one, and that selection stays after the
 * call.
 */
#include "layout/box_rectangle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/records/work_record_state.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "layout/corner_arrays.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

/// A line has descenders when it reaches this share of the depth of a "g", within the tolerance.
constexpr char16_t c_descenderSample = u'g';
constexpr double c_descenderShare = 0.8;
constexpr double c_descenderTolerance = 0.01;

struct TextExtent {
  double height = 0.0;
  double descent = 0.0;  ///< Moves the box down, so 0 or negative, to make room that the layout did not.
};

struct TextLines {
  int count = 0;
  double lowest = 0.0;  ///< Of the last line, from its baseline.
};

const BoxDescription& BoxOf(const Eng& eng, int ilab) {
  return LabelObject(eng, ilab).labelClass()->boxProperties()->description();
}

TextLines MeasureLines(Eng& eng, int ilab, int ipos) {
  const std::vector<TextSpan> lines = GetPositionPartCharRanges(eng, ilab, ipos);
  const int count = static_cast<int>(lines.size());
  // Needs at least one line, since back() on an empty vector is undefined.
  const TextSpan lastLine = lines.back();

  // The character data read below belongs to the current label, so the selection must come first.
  SelectCurrentLabel(eng, ilab);
  const int32_t firstCell = GetLabelCharRange(eng, ilab).first;
  double lowest = 0.0;
  for (int32_t cell = lastLine.first; cell <= lastLine.last; ++cell) {
    // Cells are numbered across labels but chars starts at this label's first cell: with firstCell
    // 40, cell 43 is chars[3]. Starting from 0 keeps the result at 0 or below.
    lowest = std::min(lowest, eng.currentLabel().chars[cell - firstCell].relativeLower);
  }
  return {count, LabelObject(eng, ilab).font()->TextHeight() * lowest};
}

double HeightByHostMetrics(const RawLabel& label, const TextLines& lines) {
  double height = 0.0;
  for (int line = 0; line < lines.count; ++line) height += label.GetLineMetrics(line).lineHeight;
  // The lowest extent is 0 or negative, so subtracting it adds the depth of the last line: two
  // lines of 12 with a lowest of -3 give 27.
  return height - lines.lowest;
}

double HeightByFont(const Eng& eng, int ilab, int ipos, int numLines) {
  const Font& font = *LabelObject(eng, ilab).font();
  if (font.extraLeading() < 0.0) return font.GetSize() + (numLines - 1) * LabelDim(eng, ilab, DimY::TextHeight);

  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const double splitGap = position.splId != c_unsplit ? eng.workRecord().SplitGap(position.justId) : 0.0;
  // The font size covers one line and the line height each further one, but a split position adds
  // its gap for every line. Size 10, line height 12, gap 1 and three lines give 10 + 24 + 3 = 37.
  return font.GetSize() + (numLines - 1) * font.GetLineHeight() + numLines * splitGap;
}

/// The height inside the margins, with the buffer, of a box whose outline is `outlineWidth` wide.
TextExtent BoxTextExtent(Eng& eng, int ilab, int ipos, double outlineWidth) {
  const RawLabel& label = LabelObject(eng, ilab);
  const TextLines lines = MeasureLines(eng, ilab, ipos);
  const double fullDescent = label.font()->MeasureCharacter(c_descenderSample).descent;
  // Both depths are negative, so "less than" means deeper. With a full descent of -2.5 the limit
  // is -1.99, and a line that reaches -2.1 has descenders.
  const bool hasDescenders = lines.lowest < c_descenderShare * fullDescent + c_descenderTolerance;

  TextExtent text = label.GetFormatted() || label.HasCharacterMetrics()
                        ? TextExtent{HeightByHostMetrics(label, lines), lines.lowest}
                        : TextExtent{HeightByFont(eng, ilab, ipos, lines.count), fullDescent};
  if (hasDescenders) text.descent = 0.0;

  // A marker behind the text keeps its proportions as it grows with it.
  const BoxDescription& box = BoxOf(eng, ilab);
  // A minimum width of 0 turns the marker rule off and also keeps the division below from a zero
  // divisor. With a text width of 30 and a minimum of 20 by 10, the height becomes at least 15.
  if (box.minWidth != 0.0) {
    const double textWidth = outlineWidth - 2.0 * rprm_rb_lab_box_buf_wid(eng, ilab);
    text.height = std::max({text.height, box.minHeight, textWidth * box.minHeight / box.minWidth});
  }
  // Added after the marker rule, so the buffer takes no part in the proportions.
  text.height += 2.0 * rprm_rb_lab_buf(eng, ilab).width;
  return text;
}

}  // namespace

Envelope BuildHorzBoxRect(Eng& eng, int ilab, int ipos) {
  const Quad outline = eng.corners().CellAt(0);
  const BoxDescription& box = BoxOf(eng, ilab);
  const double widestMargin = rprm_rb_lab_box_buf_wid(eng, ilab);
  const SizeFactors size = GetPositionReductionFactors(eng, ilab, ipos);
  const TextExtent text = BoxTextExtent(eng, ilab, ipos, outline[1].x - outline[0].x);

  // Adding the widest margin gets back to the text edge, from which this side's own margin is
  // taken. An outline at 100, a widest margin of 5, a left margin of 2 at factor 0.8 and an
  // allowance of 1 give 102.4.
  const double left = outline[0].x + widestMargin - size.width * box.leftMargin - box.sideAllowance;
  const double right = outline[2].x - widestMargin + size.width * box.rightMargin + box.sideAllowance;
  const double bottom = outline[0].y + widestMargin - size.height * box.bottomMargin + text.descent;
  // The top is counted from the bottom, so a descent moves the whole box down. The border width is
  // left out of the scaling.
  const double top = bottom + box.borderWidth + (box.topMargin + text.height + box.bottomMargin) * size.height;
  return {left, bottom, right, top};
}

Quad RebuildAngledBoxRect(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const double cosine = std::cos(ToRadians(position.angle));
  const double sine = std::sin(ToRadians(position.angle));
  // The negated sine turns the outline back to horizontal about the position's centre, so that
  // margins can be applied along x and y. The last line turns the result forward about the same
  // centre.
  const Quad outline = RotatedQuad(eng.corners().CellAt(0), position.cnt, cosine, -sine);

  const BoxDescription& box = BoxOf(eng, ilab);
  const double widestMargin = rprm_rb_lab_box_buf_wid(eng, ilab);
  const TextExtent text = BoxTextExtent(eng, ilab, ipos, outline[1].x - outline[0].x);

  const double left = outline[0].x + widestMargin - box.leftMargin - box.sideAllowance;
  const double right = outline[1].x - widestMargin + box.rightMargin + box.sideAllowance;
  const double bottom = outline[0].y + widestMargin - box.bottomMargin + text.descent;
  // Taking the descent off again cancels its share in the bottom: the top stays put and the box
  // grows downwards.
  const double top = bottom - text.descent + box.bottomMargin + box.topMargin + box.borderWidth + text.height;
  return RotatedQuad(QuadFromEnvelope({left, bottom, right, top}), position.cnt, cosine, sine);
}

Quad LabelFootprintCorners(Eng& eng, int ilab, int ipos) {
  // With no cells there is no outline at cell 0 to rebuild a box from, so that case must leave
  // here, as must a label without a box.
  if (iprm_rb_lab_box(LabelObject(eng, ilab)) == 0 || eng.corners().CellCount() == 0) return OrientedBoxOfOutline(eng);

  Quad footprint = RebuildAngledBoxRect(eng, ilab, ipos);
  const double bothBuffers = 2.0 * rprm_rb_lab_buf(eng, ilab).width;
  // Corners 2 and 3 are the top ones, and the amount is what BoxTextExtent added to the height for
  // the buffer.
  footprint[2].y -= bothBuffers;
  footprint[3].y -= bothBuffers;
  return footprint;
}

}  // namespace pondra
