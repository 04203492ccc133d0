#pragma once

namespace pondra {

class Eng;

/// Widen the ranges of the features that may lie under each street label, so that they hold `iftr`, which has come
/// back. The second goes on from what the first has left.
void ExtendStreetLabelRanges(Eng& eng, int iftr);
void ExtendStreetLabelRangesUnclamped(Eng& eng, int iftr);

}  // namespace pondra
