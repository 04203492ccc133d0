/*
 * Keeps the box description of a label class and builds the leader from a label to its anchor. The
 * leader is laid out in a frame with the anchor as origin and the text along the x axis, then
 * turned back to the map. Building a balloon leader also records which side its tail left, and
 * SetType18Size reads that record, so it belongs after BuildLeader. The margin scale is applied
 * when margins are read, never stored into them.
 */
#include "model/style/box_properties.h"

#include <algorithm>

#include "geometry/angle.h"
#include "geometry/map_transform.h"
#include "geometry/quad.h"
#include "model/style/leader_shapes.h"
#include "support/settings.h"

namespace pondra {
namespace {

constexpr double c_millimetresPerPoint = 0.3528;

/// The width of a balloon's tail before it has a leader, and then as a fraction of the side that it leaves.
constexpr double c_firstTailWidth = 1.0;
constexpr double c_tailPerBoxWidth = 0.125;
constexpr double c_tailPerBoxHeight = 0.0625;

bool IsCallout(BoxType type) {
  return type == BoxType::SimpleCallout || type == BoxType::LineCallout || type == BoxType::Balloon;
}

}  // namespace

// The outline needs at least two points. The test for zero length avoids a division by zero.
Point2D LeaderFrameDirection(std::span<const Point2D> outline) {
  const Point2D side = outline[1] - outline[0];
  const double length = VectorLength(side);
  return length == 0.0 ? Point2D{1.0, 0.0} : Point2D{side.x / length, side.y / length};
}

// The setting is read only for callout types, and only here, so a later change does not reach an
// existing object. A scale of 2 gives a point size of 0.1764. A balloon's described leader width
// is replaced until SetType18Size fits it.
BoxProperties::BoxProperties(const BoxDescription& description, double mapScale)
    : m_box(description),
      m_leadersOn(IsCallout(description.type) && !ReadRegBool(LogSettingsKey(), u"DebugDontOptimiseLeaders")),
      m_pointSize(mapScale == 0.0 ? 0.0 : c_millimetresPerPoint / mapScale) {
  if (m_box.type == BoxType::Balloon) m_box.calloutSize = c_firstTailWidth;
}

// The widest scaled margin; the side allowance is not part of it.
double BoxProperties::GetBufferWidth() const {
  return std::max({m_box.leftMargin * m_marginScale, m_box.rightMargin * m_marginScale,
                   m_box.bottomMargin * m_marginScale, m_box.topMargin * m_marginScale});
}

void BoxProperties::Transform(const MapTransform& transform) {
  // The margin scale is a ratio and so is left out.
  transform.MapLengths(m_box.borderWidth, m_box.calloutSize, m_box.leaderTolerance, m_box.sideAllowance,
                       m_box.minHeight, m_box.minWidth, m_box.leftMargin, m_box.rightMargin, m_box.topMargin,
                       m_box.bottomMargin, m_pointSize);
}

Leader BoxProperties::BuildLeader(Point2D anchor, std::span<const Point2D> outline, BalloonAttachment attachment) {
  if (!m_leadersOn || outline.size() < Quad::c_numCorners) return {};

  const Point2D direction = LeaderFrameDirection(outline);
  Envelope box = c_emptyEnvelope;
  for (const Point2D corner : outline.first(Quad::c_numCorners)) {
    // The negated y turns the corner back by the text's angle: for text running along (0, 1), an
    // offset of (0, 5) becomes (5, 0).
    box = UnionEnvelope(box, RotateVector(corner - anchor, direction.x, -direction.y));
  }

  const Leader inFrame = LeaderToOrigin(box, attachment);
  Leader leader;
  // The opposite turn, then the shift by the anchor, undoes the change of frame.
  for (const Point2D point : inFrame.points()) leader.Append(anchor + RotateVector(point, direction.x, direction.y));
  return leader;
}

Leader BoxProperties::LeaderToOrigin(const Envelope& box, BalloonAttachment attachment) {
  switch (m_box.type) {
    case BoxType::SimpleCallout:
      return SimpleCalloutLeader(box, m_box.attachNearest);
    case BoxType::LineCallout:
      return LineCalloutLeader(box, m_box.leaderStyle, m_pointSize);
    case BoxType::Balloon:
      // Must be set before returning, as the tail width depends on it later.
      m_tailOnTopOrBottom = TailLeavesTopOrBottom(box);
      return BalloonLeader(box, attachment);
    default:
      return {};
  }
}

void BoxProperties::SetType18Size(std::span<const Point2D> corners) {
  if (m_box.type != BoxType::Balloon || corners.size() < 3) return;
  // A side of 40 between the first two corners gives a tail of 5; otherwise a side of 16 between
  // the next two gives 1.
  m_box.calloutSize = m_tailOnTopOrBottom ? c_tailPerBoxWidth * PointDistance(corners[0], corners[1])
                                          : c_tailPerBoxHeight * PointDistance(corners[1], corners[2]);
}

Envelope BoxProperties::AddMargins(const Envelope& text) const {
  // The allowance is not scaled: with xmin 10, left margin 2, scale 1.5 and allowance 1, the box
  // starts at 6.
  return {text.xmin - (m_box.leftMargin * m_marginScale + m_box.sideAllowance),
          text.ymin - m_box.bottomMargin * m_marginScale,
          text.xmax + (m_box.rightMargin * m_marginScale + m_box.sideAllowance),
          text.ymax + m_box.topMargin * m_marginScale};
}

}  // namespace pondra
