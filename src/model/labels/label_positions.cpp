// How a label's trial positions are equipped.

#include "model/features/feature.h"
#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "model/style/area_placement_properties.h"

namespace pondra {
namespace {

/// Whether the label of an area runs along the outline, to which a curve is then fitted as to a line.
bool FollowsOutline(const LabelPlacementProperties& properties) {
  const AreaPlacementCode code{properties.placementCode};
  return code == AreaPlacementCode::Boundary || (code == AreaPlacementCode::CurvedOutside && properties.AsArea());
}

}  // namespace

TrialPosition& AppendLabelTrialPosition(RawLabel& label) {
  TrialPosition& position = label.AddTrialPosition();
  const bool labelsArea = label.GetFeature() && label.GetFeature()->type() == FeatureType::Area;
  if (labelsArea) position.curve.Edit();
  if (label.IsLineType() || (labelsArea && FollowsOutline(*label.properties()))) position.fitCurve.Create();
  if (label.IsStreetLabel()) position.layout.Edit();
  return position;
}

}  // namespace pondra
