/*
 * Turns the code of a label's deletion into a text for people. A constant table pairs codes with
 * texts, and DelReason searches it from the start. Since the search goes by the code stored in a
 * row, the order of the rows need not follow the values of the enumeration. No state changes here,
 * so the function can be called at any time and in any order.
 */
#include "model/labels/deletion_reasons.h"

#include <algorithm>

namespace pondra {
namespace {

// A row owns nothing: its text is a view of a string literal, which lasts as long as the program.
struct ReasonText {
  // Has to be unique in the table, since a second row with the same code would never be found.
  EDelLabReason code;
  // Not always a wording of the code's name: Active reads "Undelete" and NotProcessed reads
  // "Feature purged", so the text can't be derived from the name.
  std::string_view text;
};

using enum EDelLabReason;

// People search their logs for these texts, so they keep their spelling.
constexpr ReasonText c_reasonTexts[] = {
    {NotProcessed, "Feature purged"},
    {Temporary, "Temporary label"},
    {Active, "Undelete"},
    {FeatureDeleted, "Split street or Feature deleted - dimension is zero"},
    {FeatureTooShort, "Feature deleted - length is too small"},
    {FeatureOverlapsHigherPriorityPoint, "Feature deleted - filtering: Label overlaps higher priority point feature"},
    {StreetConnection, "Feature deleted - street connection"},
    {ZeroDimension, "Feature null - Label dimension is zero"},
    {ZeroFontSizeOrFeatureTooSmall, "Font width or cap height zero - Feature length is too small"},
    {AreaWithinAnotherArea, "Area within bounds of another area"},
    {TooFarFromOptimalPosition, "Too far from optimal position"},
    {TooCloseToDuplicate, "Distance to duplicate label is too small: Ftr length < rulebase minimum for label"},
    {TooManyCoordinates, "Num coords in line/street > 10000 or Included in Guide to Numbered Features"},
    {ContourInitialisationOnAddingLabel, "EDelContourLabReasonInitialisationOnAddingLabel"},
    {ContourLadderNotWithinAngleLimits, "EDelContourLabReasonLadderNotWithinAngleLimits"},
    {ContourLadderIntersectionError1, "EDelContourLabReasonLadderIntersectionError1"},
    {ContourLadderIntersectionError2, "EDelContourLabReasonLadderIntersectionError2"},
    {ContourLadderIntersectsOtherSlope1, "EDelContourLabReasonLadderIntersectsOtherSlope1"},
    {ContourLadderIntersectsOtherSlope2, "EDelContourLabReasonLadderIntersectsOtherSlope2"},
    {ContourLadderTooClose, "EDelContourLabReasonLadderTooClose"},
    {ContourReInitialisationOnDiscardingLadder, "EDelContourLabReasonReInitialisationOnDiscardingLadder"},
    {ContourNoOptimumLadderFound, "EDelContourLabReasonNoOptimumLadderFound"},
    {StreetTooSmall, "Street too small even for clipping"},
    {FeatureHasTooManyPoints, "Feature has too many points"},
    {NoStreetLeftAfterClearance, "Street feature with clearance is null"},
    {ContourAngleWithLadderTooGreat1, "EDelContourLabReasonAngleWithLadderTooGreat1"},
    {ContourAngleWithLadderTooGreat2, "EDelContourLabReasonAngleWithLadderTooGreat2"},
    {ContourNoTrialPositionsGenerated1, "EDelContourLabReasonNoTrialPositionsGenerated1"},
    {ContourNoTrialPositionsGenerated2, "EDelContourLabReasonNoTrialPositionsGenerated2"},
    {ContourNoValidTrialPositions1, "EDelContourLabReasonNoValidTrialPositions1"},
    {ContourNoValidTrialPositions2, "EDelContourLabReasonNoValidTrialPositions2"},
    {ContourGeomScoreTooHigh, "EDelContourLabReasonGeomScoreTooHigh"},
    {NoTrialPositions, "No trial positions generated"},
    {NoTrialPositionsForMultiLabel, "No trial positions generated for multilabel"},
    {ContourOverlap1, "EDelContourLabReasonOverlap1"},
    {ContourOverlap2, "EDelContourLabReasonOverlap2"},
    {ContourOverlap3, "EDelContourLabReasonOverlap3"},
    {ContourTooClose1, "EDelContourLabReasonTooClose1"},
    {ContourTooClose2, "EDelContourLabReasonTooClose2"},
    {ContourOptimumPositionAngleNotUsable, "EDelContourLabReasonOptimunPositionAngleNotUsable"},
    {ContourOptimumPositionNotValid, "EDelContourLabReasonOptimunPositionNotValid"},
    {NoValidTrialPositions, "No valid trial positions generated"},
    {NoValidTrialPositionsForMultiLabel, "No valid trial positions generated for multilabel"},
    {OverlapPreventsUndelete, "Can't undelete label for feature because of overlap"},
    {OverlapDespiteTruncation, "Can't avoid overlap even with severe truncation"},
    {FeatureBlocksHigherPriorityLabel, "Lower priority label's feature is in the way of higher priority label"},
    {LostOverlapContest, "Overlapping label with higher deletion priority &/or worse overlap"},
    {AddressRangeOverlap, "Address range label can't avoid overlap"},
    {StreetOverlapAtLowQuality, "Overlapping street label at low quality"},
    {CannotAbbreviateEnough, "Can't increase abbreviation level high enough to place"},
    {UnavoidableOverlap, "Unable to avoid label overlap"},
    {KeyedLabelHasNoKey, "Keyed label has no key"},
    {NotLeftToRight, "Label not left to right"},
    {EditedManually, "Edited manully"},
};

}  // namespace

// The result refers to a string literal whether or not the code is found, so a caller may keep it
// without copying the characters.
std::string_view DelReason(EDelLabReason code) {
  // The projection makes the search compare the codes alone, and it stops at the first match:
  // Temporary is found in the second row and gives "Temporary label".
  const auto found = std::ranges::find(c_reasonTexts, code, &ReasonText::code);
  // A code without a row ends here, as does a number cast to the enumeration that matches no
  // enumerator. A new enumerator without a row still compiles and shows up only through this text.
  return found == std::end(c_reasonTexts) ? "Unknown reason" : found->text;
}

}  // namespace pondra
