#include "model/style/leader_shapes.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "geometry/angle.h"

namespace pondra {
namespace {

using PondraEngine::LeaderStyle;

constexpr Point2D c_anchor{0.0, 0.0};
constexpr double c_armLengthInPoints = 9.0;

/// How far the centre of a curved leader lies from its chord, in chord lengths.
constexpr double c_curveCentreOffset = 0.63;
/// The sine of the other angle that is taken from a half turn to give the curve's sweep.
constexpr double c_curveEndSine = 0.866;

enum class Bend { Clockwise = -1, Anticlockwise = 1 };

Leader LeaderThrough(std::initializer_list<Point2D> points) {
  Leader leader;
  for (const Point2D point : points) leader.Append(point);
  leader.Append(c_anchor);
  return leader;
}

/// The one of three ascending values that is nearest to `target`; the higher of two that are as near.
double NearestOfThree(double target, double low, double middle, double high) {
  if (target <= low) return low;
  if (target >= high) return high;
  if (target <= middle) return middle - target > target - low ? low : middle;
  return high - target > target - middle ? middle : high;
}

/// An arc from `start` to the anchor, with as many points as a leader can have.
Leader CurvedLeaderPoints(Point2D start, Bend bend) {
  constexpr int numSteps = Leader::c_maxPoints - 1;
  const double sign = static_cast<int>(bend);
  const Point2D centre = Midpoint(start, c_anchor) + sign * c_curveCentreOffset * LeftNormal(c_anchor - start);
  const double step = sign * (std::numbers::pi - std::asin(c_curveCentreOffset) - std::asin(c_curveEndSine)) / numSteps;

  Leader leader;
  leader.Append(start);
  for (int i = 1; i < numSteps; ++i) {
    leader.Append(RotatePoint(leader.points().back(), centre, std::cos(step), std::sin(step)));
  }
  leader.Append(c_anchor);
  return leader;
}

/// Where along the side that runs from `low` to `high` the tail of a balloon starts.
double TailPosition(double low, double high, BalloonAttachment attachment) {
  const double middle = Midpoint(low, high);
  const double firstQuarter = low + 0.25 * (high - low);
  const double thirdQuarter = low + 0.75 * (high - low);
  if (attachment == BalloonAttachment::Alternate) return NearestOfThree(0.0, firstQuarter, middle, thirdQuarter);
  return middle > 0.0 ? firstQuarter : thirdQuarter;
}

}  // namespace

Leader SimpleCalloutLeader(const Envelope& box, bool attachNearest) {
  if (!attachNearest) return LeaderThrough({LowerLeft(box)});
  const Point2D middle = EnvelopeCentre(box);
  return LeaderThrough(
      {{NearestOfThree(0.0, box.xmin, middle.x, box.xmax), NearestOfThree(0.0, box.ymin, middle.y, box.ymax)}});
}

Leader LineCalloutLeader(const Envelope& box, LeaderStyle style, double pointSize) {
  const Point2D middle = EnvelopeCentre(box);
  const bool anchorOnRight = middle.x < 0.0;
  const Point2D nearCorner{anchorOnRight ? box.xmax : box.xmin, middle.y < 0.0 ? box.ymax : box.ymin};
  const Point2D nearSide{nearCorner.x, middle.y};
  const Point2D farSide{anchorOnRight ? box.xmin : box.xmax, middle.y};
  const Point2D armToAnchor{(anchorOnRight ? 1.0 : -1.0) * c_armLengthInPoints * pointSize, 0.0};

  switch (style) {
    case LeaderStyle::Corner:
    case LeaderStyle::Underline:
      return LeaderThrough({nearCorner});
    case LeaderStyle::MidSide:
      return LeaderThrough({nearSide});
    case LeaderStyle::ThreePoint:
      return LeaderThrough({nearSide, nearSide + armToAnchor});
    case LeaderStyle::FourPoint: {
      const Point2D elbow = farSide - armToAnchor;
      return LeaderThrough({farSide, elbow, {elbow.x, nearCorner.y}});
    }
    case LeaderStyle::CurvedClockwise:
      return CurvedLeaderPoints(nearCorner, Bend::Clockwise);
    case LeaderStyle::CurvedAnticlockwise:
      return CurvedLeaderPoints(nearCorner, Bend::Anticlockwise);
    default:
      return {};
  }
}

Leader BalloonLeader(const Envelope& box, BalloonAttachment attachment) {
  if (TailLeavesTopOrBottom(box)) {
    const double edge = EnvelopeCentre(box).y <= 0.0 ? box.ymax : box.ymin;
    return LeaderThrough({{TailPosition(box.xmin, box.xmax, attachment), edge}});
  }
  const double side = box.xmax < 0.0 ? box.xmax : box.xmin;
  return LeaderThrough({{side, TailPosition(box.ymin, box.ymax, attachment)}});
}

}  // namespace pondra
