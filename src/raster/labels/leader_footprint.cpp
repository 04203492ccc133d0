#include "raster/labels/leader_footprint.h"

#include <algorithm>

#include "engine/records/corner_state.h"
#include "engine/store/position_accessors.h"
#include "layout/box_rectangle.h"
#include "layout/label_geometry.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"
#include "model/style/label_leader.h"

namespace pondra {
namespace {

/// One cell, so that a hairline is still in the way.
constexpr double c_minHalfWidth = 1.0;

/// The quadrilateral to which the tail of a balloon is fitted: the label's box, or its first cell when it has none.
Quad BalloonBody(Eng& eng, int ilab, int ipos) {
  if (eng.corners().CellCount() == 0) return {};
  return iprm_rb_lab_box(LabelObject(eng, ilab)) != 0 ? RebuildAngledBoxRect(eng, ilab, ipos) : eng.corners().CellAt(0);
}

Leader StartedAt(Point2D start, const Leader& leader) {
  Leader longer;
  longer.Append(start);
  for (const Point2D point : leader.points()) longer.Append(point);
  return longer;
}

}  // namespace

LeaderFootprint BuildLeaderFootprint(Eng& eng, int ilab, int ipos) {
  BuildLabelGeometry(eng, ilab, OutlineCase::CharacterBoxes, ipos);
  const BoxProperties* const box = LabelObject(eng, ilab).labelClass()->boxProperties();
  if (!box) return {};

  const Point2D anchor = *PositionAt(eng, ilab, ipos).ftrAnchor;
  const Quad outline = LabelFootprintCorners(eng, ilab, ipos);
  Leader path = BuildLabelLeader(eng, ilab, anchor, outline.corners, BalloonBody(eng, ilab, ipos).corners);
  if (path.points().size() == 2) path = StartedAt(EnvelopeCentre(eng.corners().g_searchBox), path);
  return {path, std::max(box->calloutSize(), c_minHalfWidth)};
}

}  // namespace pondra
