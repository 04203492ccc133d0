#pragma once

#include <cstdint>
#include <optional>

#include "engine/store/number_range.h"
#include "engine/store/placement_kind.h"

// For each placement kind a street label has two ranges of feature numbers, and only features in both may lie under it.
// Range A comes from the envelopes; range B is narrowed to the features that turn out to meet the street. A bound of 0
// is unset, and so becomes any bound from 32768 on.

namespace pondra {

class Eng;

NumberRange GetLabelRangeA(const Eng& eng, PlacementKind kind, int ilab);
NumberRange GetLabelRangeB(const Eng& eng, PlacementKind kind, int ilab);
void SetLabelRangeA(Eng& eng, PlacementKind kind, int ilab, NumberRange range);
void SetLabelRangeB(Eng& eng, PlacementKind kind, int ilab, NumberRange range);

/// What both ranges hold: its `first` exceeds its `last` when they lie apart. Nothing when any bound is unset.
std::optional<NumberRange> IntersectLabelRanges(const Eng& eng, PlacementKind kind, int ilab);

/// The same, but ranges that lie apart give the last number of the lower one.
std::optional<NumberRange> IntersectLabelRangesClamped(const Eng& eng, PlacementKind kind, int ilab);

// Each search makes range A that of the features of one kind that have a weight and whose envelope meets the street's.
// The ordered ones, for a label on its street, take only what is drawn over the street, and areas drawn with it. Range
// B then starts one later than before and ends at the last feature.

void FindKindLabelRange(Eng& eng, int ilab, PlacementKind kind);
void FindKindLabelRangeOrdered(Eng& eng, int ilab, PlacementKind kind);

/// The same for each kind that `FeatureKind` reports.
void FindLabelRangesOfAllKinds(Eng& eng, int ilab);
void FindLabelRangesOfAllKindsOrdered(Eng& eng, int ilab);

/// These look only into the street's part of the coarse grid. `numListed` is what `IndexFeaturesOfKindByCell` has just
/// returned for the kind.
void FindKindLabelRangeInZone(Eng& eng, int ilab, PlacementKind kind, int32_t numListed);
void FindKindLabelRangeInZoneOrdered(Eng& eng, int ilab, PlacementKind kind, int32_t numListed);

/// Widen the ranges of each street label for `iftr`, which has come back. The second goes on from what the first has
/// left.
void ExtendStreetLabelRanges(Eng& eng, int iftr);
void ExtendStreetLabelRangesUnclamped(Eng& eng, int iftr);

}  // namespace pondra
