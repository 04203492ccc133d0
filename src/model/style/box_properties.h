#pragma once

#include <span>

#include "geometry/envelope.h"
#include "model/api/style.h"
#include "model/object.h"
#include "model/style/leader.h"

namespace pondra {

using PondraEngine::BoxDescription;
using PondraEngine::BoxType;
using PondraEngine::LeaderStyle;

/// The unit vector along the first side of a label's outline, which is the direction of its text; the x axis when
/// that side has no length. A leader is laid out in the frame that it gives, where the text runs along the x axis.
Point2D LeaderFrameDirection(std::span<const Point2D> outline);

/// The box behind the labels of a class, and the rules of their leader line.
class BoxProperties final : public PondraEngine::BoxProperties, public Object {
 public:
  /// `mapScale` is the engine's; it gives the size of a typographic point, which is 0 when the scale is.
  BoxProperties(const BoxDescription& description, double mapScale);

  void SetBorderWidth(double width) override { m_box.borderWidth = width; }
  double GetBufferWidth() const override;
  void SetMarginScale(double scale) override { m_marginScale = scale; }

  void Transform(const MapTransform& transform) override;

  /// The leader from a label to `anchor`. The first four points of `outline` are the label's corners, and its first
  /// side gives the direction of the text. Empty when leaders are off, the style has none or there are fewer points.
  /// Its first point lies on the box that the corners fill in the frame of the text (`LeaderFrameDirection`).
  Leader BuildLeader(Point2D anchor, std::span<const Point2D> outline, BalloonAttachment attachment);

  /// Fits the width of a balloon's tail to the side that the last leader left. `corners` begins with the first three
  /// corners of the label's box. Other types keep their leader width.
  void SetType18Size(std::span<const Point2D> corners);

  /// `text` with the scaled margins and the side allowance around it.
  Envelope AddMargins(const Envelope& text) const;

  /// Its margins are not scaled.
  const BoxDescription& description() const { return m_box; }
  BoxType type() const { return m_box.type; }
  /// Something is drawn behind the text. This is the box code of a label.
  bool hasBox() const { return m_box.type != BoxType::None && m_box.type != BoxType::SimpleCallout; }
  /// The type is a callout, and the settings do not switch leaders off.
  bool leadersOn() const { return m_leadersOn; }
  double borderWidth() const { return m_box.borderWidth; }
  /// The width of the leader.
  double calloutSize() const { return m_box.calloutSize; }
  /// How far from its feature a label must be to get a leader.
  double leaderTolerance() const { return m_box.leaderTolerance; }
  /// Whether a box that stands `offset` from its feature is led to it: leaders are on, and the offset reaches their
  /// tolerance.
  bool LeadsAt(double offset) const { return leadersOn() && leaderTolerance() <= offset; }
  /// Added on the left and on the right of the box.
  double sideAllowance() const { return m_box.sideAllowance; }
  double minHeight() const { return m_box.minHeight; }
  double minWidth() const { return m_box.minWidth; }

 private:
  /// The leader for a box that is given with the anchor as origin and the text along the x axis.
  Leader LeaderToOrigin(const Envelope& box, BalloonAttachment attachment);

  BoxDescription m_box;
  bool m_leadersOn;
  double m_marginScale = 1.0;
  double m_pointSize;                ///< One typographic point.
  bool m_tailOnTopOrBottom = false;  ///< Of the last balloon.
};

}  // namespace pondra
