#pragma once

namespace pondra {

class Eng;

/// Whether the text follows a curve, so that its shape differs from one position to the next. Always so on a street.
bool IsLabelAlignFlag5(const Eng& eng, int ilab);

/// Whether the label has a box with a leader that starts within its largest offset.
bool BoxWithinMaxOffset(const Eng& eng, int ilab);

/// Turns the positions `first` to `last`, with their bounds, by minus `angle` degrees about `m_rotationPivot`.
void RotateLabelTrialPositions(Eng& eng, int ilab, int first, int last, double angle);

}  // namespace pondra
