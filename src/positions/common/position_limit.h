#pragma once

// How a label's trial positions are kept within the position budget.

namespace pondra {

class RawLabel;

/// Cuts the label's positions down to its share of the position budget, when it has more.
void LimitTrialPositions(RawLabel& label);

/// Keeps `count` positions: the best by raster and then geometric score, in that order, or the first ones when the
/// label's feature is not active. Position numbers change.
void TruncateTrialPositions(RawLabel& label, int count);

}  // namespace pondra
