#include "features/connection/junction_sides.h"

#include <algorithm>
#include <optional>

#include "features/connection/connection_records.h"
#include "geometry/angle.h"

namespace pondra {
namespace {

/// A street that passes through, and one that leaves it.
constexpr int c_minMembersOfSideJunction = 3;

/// The direction in degrees from `junction` to the vertex that follows `vertex` on the member's way; nothing when the
/// line ends there.
std::optional<double> AngleFromVertex(const Eng& eng, ConnectionMember member, int vertex, Point2D junction) {
  const int next = member.reference > 0 ? vertex + 1 : vertex - 1;
  if (next < 1 || next > FeaturePointCount(eng, member.feature())) return std::nullopt;
  return DirectionAngleDegrees(junction, FeatureVertex(eng, member.feature(), next));
}

/// The same from the member's first vertex at the junction that has one to follow it.
std::optional<double> LeavingAngle(const Eng& eng, ConnectionMember member, Point2D junction) {
  for (int vertex = 1; vertex <= FeaturePointCount(eng, member.feature()); ++vertex) {
    if (!PointsCoincide(FeatureVertex(eng, member.feature(), vertex), junction)) continue;
    if (const auto angle = AngleFromVertex(eng, member, vertex, junction)) return angle;
  }
  return std::nullopt;
}

/// The left is the sector swept counter-clockwise from `forward` to `backward`.
bool IsOnLeft(double angle, double forward, double backward) {
  const bool between = std::min(forward, backward) <= angle && angle < std::max(forward, backward);
  return between == (forward < backward);
}

}  // namespace

bool CompareJunctionAngles(const Eng& eng, int record, int iftr, int vertex, JunctionSide side,
                           SegmentDirection direction) {
  if (ConnectionMemberCount(eng, record) < c_minMembersOfSideJunction) return false;
  const std::span<const ConnectionMember> members = ConnectionMembers(eng, record);
  const Point2D junction = FeatureVertex(eng, iftr, vertex);

  const auto ownAngle = [&](ConnectionMember own) {
    return std::ranges::count(members, own) > 0 ? AngleFromVertex(eng, own, vertex, junction) : std::nullopt;
  };
  const std::optional<double> forward = ownAngle({iftr});
  const std::optional<double> backward = ownAngle({-iftr});
  if (!forward || !backward) return false;

  const bool wantLeft = (side == JunctionSide::Left) == (direction == SegmentDirection::Forward);
  return std::ranges::any_of(members, [&](ConnectionMember member) {
    if (member.feature() == iftr) return false;
    const std::optional<double> angle = LeavingAngle(eng, member, junction);
    return angle && IsOnLeft(*angle, *forward, *backward) == wantLeft;
  });
}

}  // namespace pondra
