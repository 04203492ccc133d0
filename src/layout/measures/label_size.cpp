/*
 * Works out how large a label is at a trial position and converts between the position's `cnt` and
 * its reference point. `GetLabelSizeAtPosition` loads the work record and the margin, which the
 * text size and the search for the reference line then read, so it has to run before them.
 * Reading, setting and turning a position all rest on one offset, measured across the text and
 * turned by the position's angle.
 */
#include "layout/measures/label_size.h"

#include <algorithm>
#include <cmath>

#include "engine/records/current_label_state.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "layout/label_work_record.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "text/fitting/stacked_flag.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

constexpr double c_leastTurnDegrees = 0.01;

/// A forced separator splits the text at every position, provided that the label has a split at all.
bool IsSplitAtPosition(const Eng& eng, int ilab, int ipos) {
  if (LabelObject(eng, ilab).splitIndex == 0) return false;
  // `ipos` is tested first so that position 0 is not looked up. Even position 0 is split when the
  // text has separators.
  return (ipos != 0 && PositionAt(eng, ilab, ipos).splId != c_unsplit) || CountLabelSeparatorChars(eng, ilab) != 0;
}

void FitToMinimumBox(LabelSize& size, const BoxProperties& box, double margin) {
  if (box.minWidth() == 0.0) return;
  const double width = std::max(size.width, box.minWidth());
  size.fullWidth = width + 2.0 * margin;
  // Only the full size grows; `width` and `height` stay those of the text. With a minimum of 60 by
  // 30 and a margin of 2, a text of 80 by 10 gets a full width of 84 and a full height of max(10,
  // 30, 80 * 30 / 60) + 4 = 44. The early return above also keeps 0 out of this division.
  size.fullHeight = std::max({size.height, box.minHeight(), width * box.minHeight() / box.minWidth()}) + 2.0 * margin;
}

/// The label's reference line in the loaded work record; null when it names none, or one that the text lacks.
const StackedLine* FindReferenceLine(const Eng& eng, const RawLabel& label) {
  const std::vector<StackedLine>& lines = eng.workRecord().lines;
  const int number = label.referenceLine();
  // Lines are numbered from 1. The pointer leads into the work record, so use it before the next
  // load.
  return number >= 1 && number <= std::ssize(lines) ? &lines[number - 1] : nullptr;
}

double ReferenceLineTextHeight(const RawLabel& label) {
  // Needs a line number of at least 1; both callers make sure of it with `FindReferenceLine`.
  return label.GetLineMetrics(label.referenceLine() - 1).textHeight;
}

/// How far the position's `cnt` lies above its reference point, across the text.
double ReferenceOffset(Eng& eng, int ilab, int ipos, OutlineCase boxCase) {
  const RawLabel& label = LabelObject(eng, ilab);
  if (label.referenceLine() <= 0) return 0.0;
  // This call loads the work record that `FindReferenceLine` reads next, so the two can't change
  // places.
  const double fullHeight = GetLabelSizeAtPosition(eng, ilab, ipos, boxCase).fullHeight;
  const StackedLine* const line = FindReferenceLine(eng, label);
  // With 0 at the top of the full box, the line's middle is at `baseline` + half its text height
  // and the box's centre at minus half the full height. For baseline -20, text height 8 and full
  // height 40 these are -16 and -20, so the offset is 20 - 24 = -4.
  return line ? -line->baseline - (ReferenceLineTextHeight(label) + fullHeight) * 0.5 : 0.0;
}

/// The step of `distance` towards the top of a text that runs at `angle` degrees.
Point2D StepUp(double angle, double distance) {
  return distance == 0.0 ? Point2D{} : RotateVector({0.0, distance}, ToRadians(angle));
}

}  // namespace

LabelSize GetLabelTextSizeAtPosition(const Eng& eng, int ilab, int ipos) {
  const bool split = IsSplitAtPosition(eng, ilab, ipos);
  const double lineHeight = GetLabelDimY1(eng, ilab);
  const double margin = eng.currentLabel().g_labelBuffer;

  LabelSize size;
  size.width = split ? GetLabelDimX2(eng, ilab) : LabelDim(eng, ilab, DimX::TextWidth);
  size.height = split ? GetLabelDimY2(eng, ilab) : lineHeight;
  size.top = LabelDim(eng, ilab, split ? DimY::FirstLineTop : DimY::Top) - lineHeight;
  size.bottom = LabelDim(eng, ilab, split ? DimY::SecondLineBottom : DimY::Bottom);
  size.fullWidth = size.width + 2.0 * margin;
  size.fullHeight = size.height + 2.0 * margin;
  return size;
}

LabelSize GetLabelSizeAtPosition(Eng& eng, int ilab, int ipos, OutlineCase boxCase, int variant) {
  LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing, ipos);
  // `boxCase` acts only here: the record above is loaded for `Placing` whatever the caller asks.
  // The margin must be in place before the text size adds it.
  GetLabelBoxExtents(eng, ilab, boxCase, variant);
  LabelSize size = GetLabelTextSizeAtPosition(eng, ilab, ipos);

  const RawLabel& label = LabelObject(eng, ilab);
  if (iprm_rb_lab_box(label) == 0) return size;
  if (!IsSplitAtPosition(eng, ilab, ipos)) {
    // An unsplit text in a box takes its top from the letter g, not from `DimY::Top`.
    size.top = LabelDim(eng, ilab, DimY::TextHeight) - label.font()->MeasureCharacter(u'g').ascent;
  }
  if (const BoxProperties* const box = label.labelClass()->boxProperties()) {
    FitToMinimumBox(size, *box, eng.currentLabel().g_labelBuffer);
  }
  return size;
}

Point2D GetPositionReferencePoint(Eng& eng, int ilab, int ipos, OutlineCase boxCase) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  return position.cnt - StepUp(position.angle, ReferenceOffset(eng, ilab, ipos, boxCase));
}

void SetPositionFromReferencePoint(Eng& eng, int ilab, int ipos, OutlineCase boxCase, Point2D reference) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  // Uses the angle the position has now, so set the angle before calling this.
  position.cnt = reference + StepUp(position.angle, ReferenceOffset(eng, ilab, ipos, boxCase));
}

void RotatePositionAboutReference(Eng& eng, int ilab, int ipos, OutlineCase boxCase, double angle) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (std::abs(angle - position.angle) < c_leastTurnDegrees) return;
  const double offset = ReferenceOffset(eng, ilab, ipos, boxCase);
  // The reference point stays put because the old step is taken back and the new one added. With
  // an offset of 10, a turn from 0 to 180 degrees moves `cnt` by -20 across the text. The angle is
  // stored last, as the old one is still needed here.
  position.cnt += StepUp(angle, offset) - StepUp(position.angle, offset);
  position.angle = static_cast<float>(angle);
}

ReferenceLineMeasures MeasureReferenceLineOffset(Eng& eng, int ilab, int ipos, OutlineCase boxCase) {
  const LabelSize size = GetLabelSizeAtPosition(eng, ilab, ipos, boxCase);
  const RawLabel& label = LabelObject(eng, ilab);
  const StackedLine* const line = FindReferenceLine(eng, label);
  if (!line) return {size};

  const TextSpan characters =
      GetPositionPartCharRange(eng, ilab, ipos, label.referenceLine()).value_or(GetLabelCharRange(eng, ilab));
  const double textHeight = ReferenceLineTextHeight(label);
  return {size, line->width, textHeight, LabelCharsMaxY(eng, ilab, characters) - textHeight};
}

double ReferenceCentreOffset(Eng& eng, int ilab, int ipos, OutlineCase boxCase, int side) {
  const ReferenceLineMeasures line = MeasureReferenceLineOffset(eng, ilab, ipos, boxCase);
  const double half = line.lineWidth * 0.5;
  if (side == 1) return LabelObject(eng, ilab).GetFormatted() ? half - line.partHeight : half;
  return side == 2 ? half + line.lineTextHeight : 0.0;
}

}  // namespace pondra
