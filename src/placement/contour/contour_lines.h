#pragma once

#include "engine/store/label_store.h"
#include "geometry/path/polyline.h"
#include "model/style/line_placement_properties.h"
#include "text/measure/box_extents.h"

// A contour and its labels. Its first label stands for its settings; the one that is being placed is always its last.

namespace pondra {

inline constexpr int c_wholeContourPercent = 100;

/// What contour labels are measured and turned with.
inline constexpr OutlineCase c_contourBoxCase = OutlineCase::CharacterBoxes;

/// Whether the feature is a line that a label has marked as a contour.
bool IsContourFeature(const Eng& eng, int iftr);

/// 0 when it has none.
inline int FirstContourLabel(const Eng& eng, int iftr) { return NthLabelOfFeature(eng, iftr, 1); }
inline int LastContourLabel(const Eng& eng, int iftr) {
  return NthLabelOfFeature(eng, iftr, FeatureLabelCount(eng, iftr));
}

/// The numbers of all its labels.
std::vector<int> ContourLabels(const Eng& eng, int iftr);

Polyline ContourPolyline(const Eng& eng, int iftr);

/// The point at a percentage of a contour's length.
Point2D ContourPointAtPercent(Eng& eng, const Polyline& contour, double percent);

/// Those of the label's class. Without any, labels turn uphill and stand in no ladder.
const ContourLabelSettings& ContourSettingsOf(const Eng& eng, int ilab);
inline bool IsLadderEnabled(const Eng& eng, int ilab) { return ContourSettingsOf(eng, ilab).levelTestsSeparate != 0; }
inline bool IsKeptUprightOnPage(const Eng& eng, int ilab) { return ContourSettingsOf(eng, ilab).levelCount == 1; }

/// The label's repetition interval; 0 for none.
double ContourRepeatInterval(const Eng& eng, int ilab);

/// That interval in percent of the length of the label's contour, at most 100.
double ContourRepeatPercent(const Eng& eng, int ilab);

/// Whether the label is active and has a position.
bool IsContourLabelPlaced(const Eng& eng, int ilab);

/// The whole percentage of its contour, 0 to 100, at which such a label stands.
int ContourLabelPercent(const Eng& eng, int ilab);

/// Gives the contour one more label, which is deleted and has no positions.
void AddContourLabel(Eng& eng, int iftr);

/// Deletes the label and drops its positions.
void DiscardContourLabel(Eng& eng, int ilab, EDelLabReason code);

}  // namespace pondra
