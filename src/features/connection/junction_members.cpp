/*
 * Tells how a street compares with the other lines at a connection record, by width and then
 * length, and whether a point falls on the symbol band of one of them. The band test comes in two
 * forms: one reads the lines at each call, the other stores their boxes and bends once and starts
 * from the piece it hit last. Both must keep the same half width, the same skipped lines and the
 * same treatment of edges and bends, or their answers drift apart.
 */
#include "features/connection/junction_members.h"

#include <algorithm>
#include <ranges>

#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "features/connection/connection_records.h"
#include "geometry/quad.h"

namespace pondra {
namespace {

// Goes by feature, so a line that passes through, listed once for each direction, counts as
// repeated.
bool HasRepeatedFeature(std::span<const ConnectionMember> members) {
  return std::ranges::any_of(members, [&](ConnectionMember member) {
    return std::ranges::count(members, member.feature(), &ConnectionMember::feature) > 1;
  });
}

/// The feature numbers of the members other than `iftr`.
auto OtherMembers(const Eng& eng, int record, int iftr) {
  return ConnectionMembers(eng, record) | std::views::transform(&ConnectionMember::feature) |
         std::views::filter([iftr](int other) { return other != iftr; });
}

/// Unlike `PointInQuad`, this counts the edges as inside.
bool IsInOrOnQuad(const Quad& quad, Point2D point) {
  // Relies on the order of the corners: the inside must lie on the non-negative side of each edge.
  // A cross product of zero is a point on the edge's line.
  return std::ranges::all_of(std::views::iota(0, Quad::c_numCorners), [&](int corner) {
    const auto [start, end] = QuadEdge(quad, corner);
    return CrossOfDifferences(start, end, point) >= 0.0;
  });
}

/// The band is cut off square at the line's ends, and is round at its bends.
bool IsPointOnBand(const Eng& eng, int iftr, Point2D point) {
  // The casing is taken off each side: a width of 8 with an edge of 1 gives 3.
  const double halfWidth = 0.5 * rprm_rb_ftr_sym_wid(eng, iftr) - rprm_rb_ftr_sym_edg_thk(eng, iftr);
  const int numSegments = FeaturePointCount(eng, iftr) - 1;
  for (int segment = 1; segment <= numSegments; ++segment) {
    const auto [start, end] = FeatureSegment(eng, iftr, segment);
    // Two equal vertices give no direction to lay a box along.
    if (start == end) continue;
    if (IsInOrOnQuad(SegmentBox(start, end, halfWidth, halfWidth), point)) return true;
    if (segment < numSegments && PointDistanceSquared(end, point) <= halfWidth * halfWidth) return true;
  }
  return false;
}

}  // namespace

JunctionStanding IsWidestAtJunction(const Eng& eng, int record, int iftr, WidthTest test) {
  if (record == 0) return {};
  const double width = rprm_rb_ftr_sym_wid(eng, iftr);
  int otherLabel = 0;
  for (const int other : OtherMembers(eng, record, iftr)) {
    otherLabel = NthLabelOfFeature(eng, other, 1);
    // Strictly wider, so a street that ties still counts as widest here. The label was read just
    // before, so the result names the wider line's label.
    if (test == WidthTest::Apply && rprm_rb_ftr_sym_wid(eng, other) > width) return {false, otherLabel};
  }
  return {true, otherLabel};
}

bool CompareJunctionMembers(const Eng& eng, int record, int iftr) {
  // Also turns away record 0, so the steps below can rely on a real record.
  if (!IsWidestAtJunction(eng, record, iftr, WidthTest::Apply).widest) return false;
  if (HasRepeatedFeature(ConnectionMembers(eng, record))) return false;

  auto others = OtherMembers(eng, record, iftr);
  const double width = rprm_rb_ftr_sym_wid(eng, iftr);
  if (std::ranges::none_of(others, [&](int other) { return rprm_rb_ftr_sym_wid(eng, other) == width; })) return true;
  const double length = FeatureLength(eng, iftr);
  // On a tie in width the street must be longer than all the others, the narrower ones too. With
  // widths 6, 6, 4 and lengths 100, 80, 120, the first street fails because of the 120. Equal
  // lengths fail as well, so two like streets cannot both win.
  return std::ranges::none_of(others, [&](int other) { return FeatureLength(eng, other) >= length; });
}

JunctionBands::JunctionBands(const Eng& eng, int record, int iftr) {
  const bool onlyTwoMeet = ConnectionMemberCount(eng, record) == 2;
  for (const int other : OtherMembers(eng, record, iftr)) {
    // With two members the other line counts only if it has a label; at larger junctions
    // unlabelled lines count too.
    if (onlyTwoMeet && FeatureLabelCount(eng, other) == 0) continue;
    const double halfWidth = 0.5 * rprm_rb_ftr_sym_wid(eng, other) - rprm_rb_ftr_sym_edg_thk(eng, other);
    const int numSegments = FeaturePointCount(eng, other) - 1;
    for (int segment = 1; segment <= numSegments; ++segment) {
      const auto [start, end] = FeatureSegment(eng, other, segment);
      if (start == end) continue;
      m_pieces.push_back({.box = SegmentBox(start, end, halfWidth, halfWidth),
                          .bend = end,
                          .hasBend = segment < numSegments,
                          .radiusSquared = halfWidth * halfWidth});
    }
  }
}

bool JunctionBands::PieceHolds(int piece, Point2D point) const {
  const Piece& band = m_pieces[piece];
  return IsInOrOnQuad(band.box, point) ||
         (band.hasBend && PointDistanceSquared(band.bend, point) <= band.radiusSquared);
}

JunctionBands::Hit JunctionBands::Find(Point2D point) {
  // The answer does not depend on the order in which the pieces are tried, and the points of a walk mostly lie on the
  // piece of the last one, or on the next.
  const int count = static_cast<int>(m_pieces.size());
  const int first = m_lastHit < 0 ? 0 : m_lastHit;
  for (int tried = 0; tried < count; ++tried) {
    // Wraps round so that each piece is tried once: with 5 pieces and a last hit on 3 the order is
    // 3, 4, 0, 1, 2. Without pieces the loop does not run, so there is no division by zero.
    const int piece = (first + tried) % count;
    if (!PieceHolds(piece, point)) continue;
    m_lastHit = piece;
    // Tested again because the piece may hold the point by its bend alone. The box pointer leads
    // into `m_pieces`, so it must not outlive this object.
    const bool inBox = IsInOrOnQuad(m_pieces[piece].box, point);
    return {.onBand = true, .box = inBox ? &m_pieces[piece].box : nullptr};
  }
  return {};
}

bool IsPointOnJunctionMemberBand(const Eng& eng, int record, int iftr, Point2D point) {
  const bool onlyTwoMeet = ConnectionMemberCount(eng, record) == 2;
  return std::ranges::any_of(OtherMembers(eng, record, iftr), [&](int other) {
    return !(onlyTwoMeet && FeatureLabelCount(eng, other) == 0) && IsPointOnBand(eng, other, point);
  });
}

}  // namespace pondra
