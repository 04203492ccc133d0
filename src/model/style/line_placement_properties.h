#pragma once

#include <optional>

#include "model/style/placement_properties.h"

namespace pondra {

using PondraEngine::ContourLabelSettings;
using PondraEngine::LabelAnchorPart;
using PondraEngine::LabelSide;
using PondraEngine::LineDirectionMode;
using PondraEngine::LineFlag;
using PondraEngine::LineLabelType;
using PondraEngine::LinePlacementCode;
using PondraEngine::LinePositionMode;

class Feature;

/// What may be tried for a street label that does not fit, in the order of LineFlag.
struct LineFlags {
  bool horizontalFallback = false;
  bool reduceLeadingCheck = false;
  bool curvedTextModeCheck = false;
  bool sideSplitCheck = true;
};

/// How the labels of a class of lines or streets are placed: at first curved, on the line.
class LineLabelPlacementProperties final : public LabelPlacementProperties,
                                           public virtual PondraEngine::LineLabelPlacementProperties {
 public:
  explicit LineLabelPlacementProperties(Eng& eng);

  LineLabelType SetLineLabelType(LineLabelType type) override;
  LineLabelType GetLineLabelType() const override { return lineLabelType; }
  bool IsStreet() const override { return placementType == PlacementType::Street; }
  LinePlacementCode SetPlacementCode(LinePlacementCode newCode) override;
  LinePositionMode SetPositionMode(LinePositionMode mode) override { return positionMode = mode; }
  LabelAnchorPart SetOffsetSide(LabelAnchorPart part) override { return offsetSide = part; }
  double SetStartOffset(double along) override { return startOffset = along; }
  bool SetPercentUnits(bool on) override { return percentUnits = on; }
  void SetPositionRange(double start, double end) override;
  LineDirectionMode SetDirectionMode(LineDirectionMode mode) override { return directionMode = mode; }
  LabelSide SetLineCode(LabelSide side) override { return lineCode = side; }
  bool SetRepeat(bool on) override { return repeat = on; }
  double SetRepeatInterval(double distance) override { return repeatInterval = distance; }
  double SetSecondClearance(double percent) override { return secondClearance = percent; }
  double SetClearance(double percent) override { return clearance = percent; }
  ContourLabelSettings* CreateContourSettings(int32_t levelCount, double contourInterval,
                                              int32_t levelTestsSeparate) override;
  void SetLineFlag(LineFlag flag, bool on) override;

  void Transform(const MapTransform& transform) override;
  bool IsOffsetPlacement() const override;
  void MirrorPlacement() override;
  bool AllowsOverlapDeletion() const override;
  bool IsHorizontalPlacement() const override;

  LinePlacementCode code() const { return LinePlacementCode{placementCode}; }

  /// Whether the label is anchored before the start or after the end of its line.
  bool IsAnchoredOffLine() const {
    return positionMode == LinePositionMode::BeforeStart || positionMode == LinePositionMode::AfterEnd;
  }

  /// The start offset as a distance, on a line of this length.
  double StartDistance(double lineLength) const { return percentUnits ? startOffset * lineLength * 0.01 : startOffset; }

  LineLabelType lineLabelType = LineLabelType::Regular;
  LabelSide lineCode = LabelSide::Either;

  // The anchor along the line.
  LinePositionMode positionMode = LinePositionMode::Anywhere;
  LineDirectionMode directionMode = LineDirectionMode::ByMap;
  LabelAnchorPart offsetSide = LabelAnchorPart::Centre;
  bool percentUnits = true;    ///< The next three are percentages of the line's length, not distances.
  double startOffset = 0.0;    ///< From the end of the line to the anchor.
  double rangeStart = -100.0;  ///< How far the label may slide from the anchor.
  double rangeEnd = 100.0;

  bool repeat = true;           ///< A label repeats when this is on and the interval is positive.
  double repeatInterval = 0.0;  ///< The least gap between repeated labels: always a distance.

  // The room at the ends of a street, in percent of the average character width.
  double clearance = 0.0;        ///< Preferred.
  double secondClearance = 0.0;  ///< Least.

  LineFlags lineFlags;
  std::optional<ContourLabelSettings> contour;
};

inline const LineLabelPlacementProperties* LabelPlacementProperties::AsLine() const {
  return m_featureType == PlacementType::Line ? static_cast<const LineLabelPlacementProperties*>(this) : nullptr;
}

inline LineLabelPlacementProperties* LabelPlacementProperties::AsLine() {
  return m_featureType == PlacementType::Line ? static_cast<LineLabelPlacementProperties*>(this) : nullptr;
}

/// Whether such labels depend on the direction in which their line was digitised, so that it must not be reversed.
bool TestLineLabelPlacementFlags(const LineLabelPlacementProperties& properties);

/// The distance from one repeated label of `feature` to the next. The feature must have a label.
double LineLabelRepeatSpacing(const Feature& feature, const LineLabelPlacementProperties& properties);

/// How many labels `feature` has beyond those that its length holds at that spacing.
int32_t CountSurplusRepeatedLabels(const Feature& feature, const LineLabelPlacementProperties& properties);

}  // namespace pondra
