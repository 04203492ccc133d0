#include "layout/leader_anchor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/envelope.h"
#include "layout/box_rectangle.h"
#include "model/features/feature.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"
#include "model/style/label_leader.h"

namespace pondra {
namespace {

constexpr int c_numAnchorSteps = 20;
/// A leader starts on the label's outline, and rounding must not turn that into a crossing.
constexpr double c_justInside = 1.0 - 1e-6;

/// `outline` is the label's, drawn in by c_justInside.
bool CrossesOutline(std::span<const Point2D> leader, const Quad& outline) {
  for (size_t point = 1; point < leader.size(); ++point) {
    for (int side = 0; side < Quad::c_numCorners; ++side) {
      const Segment edge = QuadEdge(outline, side);
      if (SegmentsCrossStrictly(leader[point - 1], leader[point], edge.start, edge.end)) return true;
    }
  }
  return false;
}

/// How short a leader from a footprint to an anchor can be at the least. A leader starts on the box that the
/// footprint's corners fill in the frame of the text, and that box, as seen from an anchor, is the one seen from the
/// footprint's centre moved by the anchor's offset from it, save for rounding, which the margin allows for many times
/// over. So an anchor farther than the shortest leader so far is passed over without a leader being built to it.
class LeaderLengthBound {
 public:
  explicit LeaderLengthBound(const Quad& footprint) {
    for (const Point2D corner : footprint.corners) m_centre += corner;
    m_centre *= 1.0 / Quad::c_numCorners;
    m_direction = LeaderFrameDirection(footprint.corners);
    for (const Point2D corner : footprint.corners) {
      m_box = UnionEnvelope(m_box, EnvelopeFromPoint(IntoFrame(corner - m_centre)));
    }
    m_magnitude =
        std::abs(m_centre.x) + std::abs(m_centre.y) + std::max({-m_box.xmin, m_box.xmax, -m_box.ymin, m_box.ymax});
  }

  /// The square of a length that no leader to `anchor` falls short of; 0 where nothing is known, as with coordinates
  /// that are not finite.
  double LeastSquared(Point2D anchor) const {
    const Point2D offset = IntoFrame(anchor - m_centre);
    const double dx = std::max({m_box.xmin - offset.x, 0.0, offset.x - m_box.xmax});
    const double dy = std::max({m_box.ymin - offset.y, 0.0, offset.y - m_box.ymax});
    const double margin = c_relativeMargin * (m_magnitude + std::abs(anchor.x) + std::abs(anchor.y));
    const double least = VectorLength(dx, dy) - margin;
    return std::isfinite(least) && least > 0.0 ? least * least : 0.0;
  }

 private:
  static constexpr double c_relativeMargin = 1e-9;

  Point2D IntoFrame(Point2D vector) const { return RotateVector(vector, m_direction.x, -m_direction.y); }

  Point2D m_centre{0.0, 0.0};
  Point2D m_direction{1.0, 0.0};
  Envelope m_box = c_emptyEnvelope;  ///< Of the corners, in the frame of the text, about the centre.
  double m_magnitude = 0.0;          ///< Of the coordinates that go into a leader, which sets its rounding.
};

}  // namespace

void ChooseLeaderAnchorOnFeature(Eng& eng, int ilab, int ipos) {
  const RawLabel& label = LabelObject(eng, ilab);
  BoxProperties* const box = label.labelClass()->boxProperties();
  if (!box) return;

  const Quad footprint = LabelFootprintCorners(eng, ilab, ipos);
  const BalloonAttachment attachment =
      SelectsAlternateBoxOutline(eng, ilab) ? BalloonAttachment::Alternate : BalloonAttachment::Quarter;
  const Path& line = label.GetFeature()->geometry();

  Quad inside = footprint;
  ScaleQuad(inside, c_justInside);
  const LeaderLengthBound bound(footprint);
  double shortest = std::numeric_limits<double>::max();
  const bool plain = IsPlainRun(eng);
  std::vector<Point2D> plainAnchors;
  for (const Point2D anchor : line.PointsAtFractions(c_numAnchorSteps, RunShortcuts(eng), plainAnchors)) {
    if (!plain && bound.LeastSquared(anchor) >= shortest) continue;
    const Leader leader = box->BuildLeader(anchor, footprint.corners, attachment);
    if (leader.points().empty()) continue;
    if (plain && CrossesOutline(leader.points(), inside)) continue;
    // Only a leader shorter than the shortest so far is worth the test of its crossings.
    const double distance = PointDistanceSquared(leader.points().front(), anchor);
    if (distance < shortest && (plain || !CrossesOutline(leader.points(), inside))) {
      shortest = distance;
      TrlPsn_SetFtrAnchor(eng, ilab, ipos, anchor);
    }
  }
}

}  // namespace pondra
