#pragma once

namespace pondra {

class Eng;

enum class AreaPointMethod {
  OfClass,
  AroundOutline,  ///< All round the area, even when the class fixes a side.
};

/// Appends the trial positions of a label that stands outside its area, as around a point symbol.
void GenerateAreaPointTrialPositions(Eng& eng, int ilab, AreaPointMethod method, bool& recorded);

/// Appends those all round the outline of area `iftr`, neither recorded nor scored.
void GenerateAreaPointPositionsAtCentre(Eng& eng, int ilab, int iftr);

}  // namespace pondra
