/*
 * Holds a label's placed text with its character boxes and derives the geometry a host asks for:
 * edges, baselines, centre, size, bounds and leader line. Character methods use the same index
 * into text and boxes, so the two must match in length and order. Centre and size come from one
 * box around the characters at the label's angle, and the bounds build on both when a box is drawn
 * behind the text.
 */
#include "model/results/placed_label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "model/features/feature.h"
#include "model/labels/label_text_metrics.h"
#include "model/results/box_outline.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/label_leader.h"
#include "model/style/placement_properties.h"
#include "support/text16.h"

namespace pondra {
namespace {

Quad OrientedBox(const PlacedLabel& label) {
  const Point2D direction = label.GetAngleDirection();
  return OrientedBoxOfQuads(label.boxes, direction.x, direction.y);
}

/// The features of a mirrored map stay mirrored after the run, while its labels have been mirrored back.
Point2D FeaturePointFacing(const PlacedLabel& label) {
  const EngineOptions& options = label.engine().options();
  // Mirroring takes the centre into the frame of the features, and the same step brings the point
  // found there back to the label.
  const Point2D centre = options.MirrorIfAsked(label.GetCentre());
  return options.MirrorIfAsked(NearestPointOnFeature(*label.GetFeature(), centre, label.properties()));
}

}  // namespace

PlacedLabel::PlacedLabel(Eng& eng) : pondra::FormedLabel(eng) { ResetPlacement(); }

PlacedLabel::PlacedLabel(const pondra::RawLabel& source) : pondra::FormedLabel(source) { ResetPlacement(); }

void PlacedLabel::ResetPlacement() {
  segments = {};
  layoutState = LayoutState::Straight;
  justification = Justification::Centre;
  marks.needsJustification = true;
  SetAngle(0.0);
}

void PlacedLabel::AssignFrom(const PlacedLabel& source) {
  // The base assignment leaves out the source's own font, so that is copied in a separate step.
  pondra::FormedLabel::operator=(source);
  CopyOwnFontFrom(source);
  m_placedText = source.m_placedText;
  boxes = source.boxes;
  // Must travel with the text and boxes, or a copy whose words are already reversed would be
  // reversed again.
  m_wordsReversed = source.m_wordsReversed;
}

void PlacedLabel::SetPlacedText(std::u16string text) {
  m_placedText = std::move(text);
  m_wordsReversed = false;
  // IsSpaceAt compares with the plain space alone, so a run space left here would be measured as
  // an ordinary character.
  std::ranges::replace(m_placedText, c_runSpace, u' ');
  // The boxes are not touched; whoever sets a text of another length must also supply its boxes.
  segments.SetCharacterCount(static_cast<int>(m_placedText.size()));
}

bool PlacedLabel::IsBlankAt(int index) const { return IsWhiteSpace(m_placedText[index]); }

double PlacedLabel::GetDrawnWidth(int index) const {
  return IsSpaceAt(index) ? GetWordSpacing() : LabelCharMetrics(*this, index).width;
}

double PlacedLabel::GetKerning(int first, int second) const {
  return font()->KerningPercent(GetCharacter(first), GetCharacter(second));
}

Point2D PlacedLabel::GetAngleDirection() const { return {std::cos(angle()), std::sin(angle())}; }

PondraEngine::CharacterEdge PlacedLabel::GetCharacterBaseline(int index) const {
  const Quad& box = boxes[index];
  const CharacterMetrics metrics = LabelCharMetrics(*this, index);
  // The width is a divisor below; a character without one gets its edge on the descent line
  // instead.
  if (metrics.width == 0.0) return {box[0], box[1]};
  // Up by the descent, along the side of the box.
  const Point2D side = RightNormal(box[1] - box[0]);
  // The normal is as long as the box is wide, hence the division, and a negative descent turns it
  // upward. A box from (0, 0) to (8, 0) with width 8 and descent -2 has the normal (0, -8), so the
  // baseline runs from (0, 2) to (8, 2).
  const Point2D rise{side.x * metrics.descent / metrics.width, side.y * metrics.descent / metrics.width};
  return {box[0] + rise, box[1] + rise};
}

PondraEngine::CharacterEdge PlacedLabel::GetCharacterLeftEdge(int index) const {
  return {boxes[index][0], boxes[index][3]};
}

PondraEngine::CharacterEdge PlacedLabel::GetCharacterRightEdge(int index) const {
  return {boxes[index][1], boxes[index][2]};
}

PondraEngine::TextSize PlacedLabel::GetCharacterSize(int index) const {
  const auto [width, ascent, descent] = LabelCharMetrics(*this, index);
  return {width, ascent - descent};
}

Point2D PlacedLabel::GetCentre() const { return QuadCentre(OrientedBox(*this)); }

PondraEngine::TextSize PlacedLabel::GetOrientedSize() const {
  const Quad box = OrientedBox(*this);
  return {QuadWidth(box), QuadEdgeLength(box)};
}

void PlacedLabel::UpdateBounds() {
  // Overwritten first, because the next step only widens; otherwise bounds from an earlier
  // position would remain.
  bounds = QuadVectorEnvelope(boxes);
  ExtendEnvelopeByBoxOutline(*this);
}

Envelope PlacedLabel::GetBoundingBox() {
  UpdateBounds();
  return bounds;
}

std::vector<Point2D> PlacedLabel::GetLeaderLine() {
  // Without an anchor the line is one point, the place on the feature nearest to the label.
  if (!result.anchor) return {FeaturePointFacing(*this)};
  std::vector<Point2D> line{*result.anchor};
  if (BoxProperties* const box = labelClass()->boxProperties()) {
    const Leader leader = BuildPlacedLabelLeader(*box, boxes, angle(), *result.anchor);
    // Replaces the lone anchor; the points are copied because `leader` ends with this block.
    line.assign(leader.points().begin(), leader.points().end());
  }
  return line;
}

bool PlacedLabel::IsReadingDownward() const {
  if (!properties()->isCJK) return false;
  Point2D course;
  for (int index = 0; index < GetCharacterCount(); ++index) {
    const auto [start, end] = GetCharacterBaseline(index);
    course += end - start;
  }
  // The summed baselines must fall at least as far as they run sideways: (3, -20) and (5, -5) read
  // downward, (20, -3) does not.
  return course.y < 0.0 && std::abs(course.x) <= std::abs(course.y);
}

}  // namespace pondra
