#pragma once

#include <cstdint>
#include <string_view>

namespace pondra {

/// Why a label, or a feature, takes no further part in a run. The codes below 1 are states rather than reasons. A
/// status word keeps the code in one byte as code + 32, so every code lies in -32..223.
enum class EDelLabReason : int32_t {
  AbsorbedByConnection = -3,  ///< Features only: a street piece that was joined into a longer street. Has no text.
  NotProcessed = -2,          ///< Never takes part.
  Temporary = -1,             ///< Held back for a while, and given back later.
  Active = 0,

  // The label's feature was removed.
  FeatureDeleted = 11,  ///< Split, of no size, or deleted together with its label.
  FeatureTooShort = 12,
  FeatureOverlapsHigherPriorityPoint = 13,
  StreetConnection = 14,

  // Removed for size or distance.
  ZeroDimension = 21,
  ZeroFontSizeOrFeatureTooSmall = 22,
  AreaWithinAnotherArea = 23,
  TooFarFromOptimalPosition = 24,
  TooCloseToDuplicate = 31,
  ReplacedByBoundaryLabels = 32,  ///< Labels along the area's shared boundaries took its place. Has no text.

  // No position could be built.
  TooManyCoordinates = 41,
  StreetTooSmall = 51,
  FeatureHasTooManyPoints = 52,
  NoStreetLeftAfterClearance = 53,
  NoTrialPositions = 61,
  NoTrialPositionsForMultiLabel = 62,

  // Contour labels. Numbered twins are one reason, found at different places.
  ContourInitialisationOnAddingLabel = 42,
  ContourLadderNotWithinAngleLimits = 43,
  ContourLadderIntersectionError1 = 44,
  ContourLadderIntersectionError2 = 45,
  ContourLadderIntersectsOtherSlope1 = 46,
  ContourLadderIntersectsOtherSlope2 = 47,
  ContourLadderTooClose = 48,
  ContourReInitialisationOnDiscardingLadder = 49,
  ContourNoOptimumLadderFound = 50,
  ContourAngleWithLadderTooGreat1 = 54,
  ContourAngleWithLadderTooGreat2 = 55,
  ContourNoTrialPositionsGenerated1 = 56,
  ContourNoTrialPositionsGenerated2 = 57,
  ContourNoValidTrialPositions1 = 58,
  ContourNoValidTrialPositions2 = 59,
  ContourGeomScoreTooHigh = 60,
  ContourOverlap1 = 63,
  ContourOverlap2 = 64,
  ContourOverlap3 = 65,
  ContourTooClose1 = 66,
  ContourTooClose2 = 67,
  ContourOptimumPositionAngleNotUsable = 68,
  ContourOptimumPositionNotValid = 69,

  // No position is valid, or the label is in the way.
  NoValidTrialPositions = 71,
  NoValidTrialPositionsForMultiLabel = 72,
  OverlapPreventsUndelete = 73,
  OverlapDespiteTruncation = 74,
  FeatureBlocksHigherPriorityLabel = 75,

  // Removed while overlaps were resolved.
  LostOverlapContest = 81,  ///< Of two overlapping labels, the less important one or the one that overlaps more.
  AddressRangeOverlap = 82,
  StreetOverlapAtLowQuality = 83,
  CannotAbbreviateEnough = 84,
  UnavoidableOverlap = 85,
  KeyedLabelHasNoKey = 86,
  NotLeftToRight = 87,

  EditedManually = 200,
};

/// The ranges of codes that the stages treat alike.
inline constexpr EDelLabReason c_firstPlacementDeletion{41};
inline constexpr EDelLabReason c_firstOverlapDeletion{81};
inline constexpr EDelLabReason c_lastPlacementDeletion{90};

/// Whether the engine tried to place the label and failed. The host gets such a label as unplaced; it never sees one
/// that was deleted for another reason.
constexpr bool IsPlacementDeletion(EDelLabReason code) {
  return code >= c_firstPlacementDeletion && code <= c_lastPlacementDeletion;
}

/// Whether the label had a position and lost it when overlaps were resolved.
constexpr bool IsOverlapDeletion(EDelLabReason code) {
  return code >= c_firstOverlapDeletion && code <= c_lastPlacementDeletion;
}

/// The text of a code for the log; "Unknown reason" for a code without one.
std::string_view DelReason(EDelLabReason code);

}  // namespace pondra
