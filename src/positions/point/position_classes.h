#pragma once

// How the lines of a stacked label are justified at a position around a point, as values of `TrialPosition::justId`.

namespace pondra {

class Eng;

/// The justification at position `number`, 1 to 96. Centred for a label without stacking properties.
int ClassifyPointPosition(const Eng& eng, int ilab, int number);

/// The justification at a position that lies on no side of its feature.
int GetPointPositionClassLimit(const Eng& eng, int ilab);

}  // namespace pondra
