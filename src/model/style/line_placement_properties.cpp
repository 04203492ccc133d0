/*
 * Holds how line and street labels are placed, answers questions about the chosen placement, and
 * works out how far apart repeated labels stand. The surplus count builds on that spacing, so both
 * read the same label count and length.
 */
#include "model/style/line_placement_properties.h"

#include <algorithm>

#include "geometry/map_transform.h"
#include "model/features/feature.h"
#include "support/numeric.h"

namespace pondra {
namespace {

using enum LinePlacementCode;

/// Labels that are closer together than this have no spacing to count by.
constexpr double c_leastRepeatSpacing = 0.01;

}  // namespace

LineLabelPlacementProperties::LineLabelPlacementProperties(Eng& eng)
    : pondra::LabelPlacementProperties(eng, PlacementType::Line) {
  SetPlacementCode(Curved);
}

LineLabelType LineLabelPlacementProperties::SetLineLabelType(LineLabelType type) {
  // Only placementType changes; AsLine goes by m_featureType, so street properties are still found
  // as line properties.
  placementType = type == LineLabelType::Street ? PlacementType::Street : PlacementType::Line;
  return lineLabelType = type;
}

LinePlacementCode LineLabelPlacementProperties::SetPlacementCode(LinePlacementCode newCode) {
  placementCode = static_cast<int32_t>(newCode);
  return newCode;
}

void LineLabelPlacementProperties::SetPositionRange(double start, double end) {
  rangeStart = start;
  rangeEnd = end;
}

ContourLabelSettings* LineLabelPlacementProperties::CreateContourSettings(int32_t levelCount, double contourInterval,
                                                                          int32_t levelTestsSeparate) {
  // A second call starts afresh, and weights set by name before it are lost. The returned pointer
  // leads into this object and must not outlive it.
  contour = ContourLabelSettings{
      .levelCount = levelCount, .contourInterval = contourInterval, .levelTestsSeparate = levelTestsSeparate};
  return &*contour;
}

void LineLabelPlacementProperties::SetLineFlag(LineFlag flag, bool on) {
  switch (flag) {
    case LineFlag::HorizontalFallback:
      lineFlags.horizontalFallback = on;
      break;
    case LineFlag::ReduceLeading:
      lineFlags.reduceLeadingCheck = on;
      break;
    case LineFlag::CurvedTextMode:
      lineFlags.curvedTextModeCheck = on;
      break;
    case LineFlag::SideSplit:
      lineFlags.sideSplitCheck = on;
      break;
  }
}

void LineLabelPlacementProperties::Transform(const MapTransform& transform) {
  pondra::LabelPlacementProperties::Transform(transform);
  transform.MapLengths(repeatInterval);
  // Percentages follow the line's length by themselves, so only distances are mapped. The unit
  // must therefore be settled before the transform.
  if (!percentUnits) transform.MapLengths(startOffset, rangeStart, rangeEnd);
}

bool LineLabelPlacementProperties::IsOffsetPlacement() const { return code() != Straight && code() != Curved; }

void LineLabelPlacementProperties::MirrorPlacement() {
  if (lineCode == LabelSide::Left) {
    lineCode = LabelSide::Right;
  } else if (lineCode == LabelSide::Right) {
    lineCode = LabelSide::Left;
  }
}

bool LineLabelPlacementProperties::AllowsOverlapDeletion() const {
  return code() == Curved || code() == CurvedShifted || code() == CurvedBeside;
}

bool LineLabelPlacementProperties::IsHorizontalPlacement() const {
  return code() == Horizontal || code() == HorizontalShifted || code() == HorizontalBeside;
}

bool TestLineLabelPlacementFlags(const LineLabelPlacementProperties& properties) {
  const bool sideIsDirected = properties.lineCode == LabelSide::Left || properties.lineCode == LabelSide::Right;
  // The direction mode counts only when the label has a set position along the line.
  const bool anchorIsDirected =
      properties.directionMode != LineDirectionMode::ByMap && properties.positionMode != LinePositionMode::Anywhere;
  return sideIsDirected || anchorIsDirected || !properties.keepUpright;
}

double LineLabelRepeatSpacing(const Feature& feature, const LineLabelPlacementProperties& properties) {
  const double length = feature.geometry().Length();
  const int numLabels = feature.GetNumLabels();
  if (properties.positionMode == LinePositionMode::Anywhere) return length / numLabels;

  // The first label stands on the anchor, and the last half a spacing from the other end.
  const double start = properties.StartDistance(length);
  // With 4 labels on a length of 70 and the anchor at 0, the spacing is 70 / 3.5 = 20: labels at
  // 0, 20, 40 and 60, the last 10 from the end. An anchor off the line adds its distance to the
  // length instead.
  return (properties.IsAnchoredOffLine() ? start + length : length - start) / (numLabels - 0.5);
}

int32_t CountSurplusRepeatedLabels(const Feature& feature, const LineLabelPlacementProperties& properties) {
  const double spacing = LineLabelRepeatSpacing(feature, properties);
  // Also keeps the division below from a zero or negative spacing, as when the start lies at or
  // past the line's end.
  if (spacing < c_leastRepeatSpacing || properties.IsAnchoredOffLine()) return 0;
  // Halves round up here, so 70 / 20 = 3.5 holds all 4 labels. A start distance of -35 gives a
  // spacing of 105 / 3.5 = 30, where 70 / 30 rounds to 2 and leaves 2 surplus.
  return std::max(feature.GetNumLabels() - RoundHalfAway(feature.geometry().Length() / spacing), 0);
}

}  // namespace pondra
