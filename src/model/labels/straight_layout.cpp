/*
 * Places characters by walking along a straight baseline, and reads directions, anchors and angles
 * back from characters already placed. A run is laid from its left end first and moved afterwards
 * if it is to be centred or to end at its anchor. The label's own angle steers the layout, while
 * the direction tests look at the baselines of the characters, so these need their boxes first.
 */
#include "model/labels/straight_layout.h"

#include <cmath>

#include "geometry/angle.h"
#include "geometry/segment.h"
#include "model/labels/label_text_metrics.h"
#include "model/results/placed_label.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"

namespace pondra {
namespace {

/// The step from the baseline up to an anchor.
Point2D AnchorRise(const PlacedLabel& label, VerticalAlignment alignment) {
  // With capitals 8 high and an angle of 0, the rise is nothing for the baseline, 4 for the middle
  // and 8 for the top.
  if (alignment == VerticalAlignment::Baseline) return {};
  const double share = alignment == VerticalAlignment::Middle ? 0.5 : 1.0;
  return LeftNormal(label.GetAngleDirection()) * (label.font()->TextHeight() * share);
}

/// The kerning between a character and the next one, as a distance.
double KerningAfter(const PlacedLabel& label, int index) {
  // Kerning counts in hundredths of the default word spacing: -5 with a spacing of 4 gives -0.2,
  // which draws the next character closer.
  return label.GetKerning(index, index + 1) * 0.01 * label.font()->DefaultWordSpacing();
}

Point2D DirectionOrRight(Point2D from, Point2D to) { return from == to ? Point2D{1.0, 0.0} : UnitDirection(from, to); }

}  // namespace

void LayOutStraightRun(PlacedLabel& label, TextRange characters, Point2D anchor, VerticalAlignment alignment,
                       Justification justification) {
  // An end of -1 stands for the last character, so the range {0, -1} lays the whole label and not
  // an empty run.
  const int last = characters.last == c_toLastCharacter ? label.GetCharacterCount() - 1 : characters.last;
  const Point2D direction = label.GetAngleDirection();
  const Point2D origin = anchor - AnchorRise(label, alignment);

  double length = 0.0;
  for (int index = characters.first; index <= last; ++index) {
    const double width = PlaceCharacterAt(label, index, origin + direction * length, direction);
    // The last character adds its width alone, as a gap after it would push centred and
    // right-aligned runs off their anchor. Widths 4, 6 and 4 with a spacing of 1 and no kerning
    // give 16.
    length += index < last ? width + KerningAfter(label, index) + label.GetCharacterSpacing() : width;
  }

  if (justification == Justification::Left) return;
  // The length is known only after the first pass, hence the second one. A run of length 16 moves
  // back by 8 when centred, and by 16 when it ends at the anchor.
  const double shift = justification == Justification::Centre ? length * 0.5 : length;
  for (int index = characters.first; index <= last; ++index) TranslateQuad(label.boxes[index], direction * -shift);
}

void SetCharacterBox(PlacedLabel& label, int index, PondraEngine::CharacterEdge baseline, double ascent, double depth) {
  const Quad box = SegmentBox(baseline.start, baseline.end, ascent, depth);
  // With 2 boxes and index 5, boxes 2 to 5 all become this one, so that no index below the new one
  // is left without a box.
  if (index >= std::ssize(label.boxes)) label.boxes.resize(index + 1, box);
  label.boxes[index] = box;
}

double PlaceCharacterAt(PlacedLabel& label, int index, Point2D start, Point2D direction) {
  const auto [width, ascent, descent] = LabelCharMetrics(label, index);
  // The descent is negated because `SetCharacterBox` takes a depth that counts downwards: -2
  // becomes 2.
  SetCharacterBox(label, index, {start, start + direction * width}, ascent, -descent);
  return width;
}

Point2D BaselineDirection(const PlacedLabel& label, int index) {
  const auto [start, end] = label.GetCharacterBaseline(index);
  return UnitDirection(start, end);
}

double BaselineAngle(const PlacedLabel& label, int index) {
  if (label.GetCharacterCount() == 0) return 0.0;
  const Point2D direction = BaselineDirection(label, index);
  return std::atan2(direction.y, direction.x);
}

void SetAngleFromFirstCharacter(PlacedLabel& label) { label.SetAngle(BaselineAngle(label, 0)); }

bool HaveSameDirection(const PlacedLabel& label, TextRange characters) {
  if (characters.first > characters.last) return true;
  const double firstSine = BaselineDirection(label, characters.first).y;
  for (int index = characters.first + 1; index <= characters.last; ++index) {
    // Each sine is compared with the first, not with its neighbour, so a slow bend cannot slip
    // through: 0, 0.0015 and 0.003 fail at the third.
    if (std::abs(BaselineDirection(label, index).y - firstSine) > c_sameDirectionTolerance) return false;
  }
  return true;
}

Point2D LineStartPoint(const PlacedLabel& label, int line) {
  return label.GetCharacterBaselineStart(label.GetLine(line).first);
}

Point2D LineAnchorPoint(const PlacedLabel& label, int line, Justification justification, VerticalAlignment alignment) {
  const Point2D start = LineStartPoint(label, line);
  const Point2D end = label.GetCharacterBaselineEnd(label.GetLine(line).last);
  // Added here because `LayOutStraightRun` subtracts the same rise to get from the anchor to the
  // baseline.
  const Point2D rise = AnchorRise(label, alignment);
  if (justification == Justification::Centre) return Midpoint(start, end) + rise;
  return (justification == Justification::Left ? start : end) + rise;
}

TextRange TextSegmentRange(const PlacedLabel& label, TextLevel level, int segment) {
  switch (level) {
    case TextLevel::Line:
      return label.GetLine(segment);
    case TextLevel::DrawingSegment:
      return label.segments.FindTextSegment(SegmentLevel::DrawingSegment, segment);
    case TextLevel::Word:
      return label.GetPart(segment);
    case TextLevel::WholeText:
      break;
  }
  return {label.GetLine(0).first, label.GetLine(label.GetLineCount() - 1).last};
}

PondraEngine::SeparatorType GetSeparatorTypeOf(const PlacedLabel& label, char16_t character) {
  return label.properties()->GetSeparatorType(character);
}

double SignedAngle(Point2D from, Point2D vertex, Point2D to) {
  // Both arguments grow alike with the lengths of the two arms, so neither needs to be normalised.
  // From (1, 0) to (0, 1) around the origin gives pi/2.
  return std::atan2(Cross(from - vertex, to - vertex), Dot(from - vertex, to - vertex));
}

Point2D ContinueTurn(Point2D first, Point2D second, Point2D third, double distance) {
  const Point2D before = DirectionOrRight(first, second);
  const Point2D after = DirectionOrRight(second, third);
  // For unit vectors, the dot and cross products are the cosine and sine of the turn at `second`,
  // which is applied once more to `after`. The points (0, 0), (1, 0), (1, 1) turn left by a right
  // angle, so a distance of 2 leads to (-1, 1).
  return third + RotateVector(after, Dot(before, after), Cross(before, after)) * distance;
}

}  // namespace pondra
