/*
 * Prepares what a box needs to draw its leader: the outline to start from, the anchor and the
 * balloon attachment. A label known by index brings its footprint along, while for a placed label
 * the outline is worked out here from its character boxes.
 */
#include "model/style/label_leader.h"

#include <cmath>

#include "engine/store/label_store.h"
#include "geometry/angle.h"
#include "geometry/quad.h"
#include "model/labels/raw_label.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"

namespace pondra {

bool SelectsAlternateBoxOutline(const Eng& eng, int ilab) {
  // The code is read as a line code before the kind is known; the switch ignores it for kinds
  // other than lines and streets.
  const LinePlacementCode code{LabelObject(eng, ilab).properties()->placementCode};
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Line:
      return code == LinePlacementCode::StraightBeside || code == LinePlacementCode::CurvedBeside ||
             code == LinePlacementCode::PerpendicularBeside;
    case PlacementKind::Street:
      return code == LinePlacementCode::CurvedBeside;
    default:
      return false;
  }
}

Leader BuildLabelLeader(const Eng& eng, int ilab, Point2D anchor, std::span<const Point2D> outline,
                        std::span<const Point2D> boxCorners) {
  BoxProperties* const box = LabelObject(eng, ilab).labelClass()->boxProperties();
  // Without a box there is no tail to fit either.
  if (!box) return {};
  const BalloonAttachment attachment =
      SelectsAlternateBoxOutline(eng, ilab) ? BalloonAttachment::Alternate : BalloonAttachment::Quarter;
  const Leader leader = box->BuildLeader(anchor, outline, attachment);
  box->SetType18Size(boxCorners);
  return leader;
}

Leader BuildPlacedLabelLeader(BoxProperties& box, std::span<const Quad> characterBoxes, double angle, Point2D anchor) {
  if (!box.leadersOn() || characterBoxes.empty()) {
    Leader anchorAlone;
    anchorAlone.Append(anchor);
    return anchorAlone;
  }

  // A box turns with its text. A simple callout has none, and its leader goes by the upright extent.
  const double boxAngle = box.type() == BoxType::SimpleCallout ? 0.0 : angle;
  const double cosine = std::cos(boxAngle);
  const double sine = std::sin(boxAngle);

  // Turning the corners back by the angle lays the text along the x axis, so the extent fits it
  // tightly and the margins follow the text's own directions. At a quarter turn, corner (0, 4)
  // becomes (4, 0). The finished outline is then turned forward again.
  Envelope text = c_emptyEnvelope;
  for (const Quad& character : characterBoxes) {
    for (const Point2D corner : character.corners) text = UnionEnvelope(text, RotateVector(corner, cosine, -sine));
  }
  Quad outline = QuadFromEnvelope(box.AddMargins(text));
  for (Point2D& corner : outline.corners) corner = RotateVector(corner, cosine, sine);
  return box.BuildLeader(anchor, outline.corners, BalloonAttachment::Quarter);
}

}  // namespace pondra
