#include "positions/common/layout/leader_anchor.h"

#include <limits>

#include "engine/store/position_accessors.h"
#include "model/features/feature.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"
#include "model/style/label_leader.h"
#include "raster/labels/box_rectangle.h"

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
  double shortest = std::numeric_limits<double>::max();
  for (const Point2D anchor : line.PointsAtFractions(c_numAnchorSteps)) {
    const Leader leader = box->BuildLeader(anchor, footprint.corners, attachment);
    if (leader.points().empty()) continue;
    // Only a leader shorter than the shortest so far is worth the test of its crossings.
    const double distance = PointDistanceSquared(leader.points().front(), anchor);
    if (distance < shortest && !CrossesOutline(leader.points(), inside)) {
      shortest = distance;
      TrlPsn_SetFtrAnchor(eng, ilab, ipos, anchor);
    }
  }
}

}  // namespace pondra
