#pragma once

namespace pondra {

class Eng;

/// Notes in the curves of the positions `first` to `last` that their area was turned by `angle` degrees. Nothing for 0.
void SetPositionsCurveValue(Eng& eng, int ilab, double angle, int first, int last);

}  // namespace pondra
