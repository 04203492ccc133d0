#pragma once

namespace pondra {

class Eng;

/// Keeps the label of special area `iftr` away from the areas within it that have a lower plot priority. Their cells
/// become 0 in its finished work grid, the cells near them cost as if they lay near its outline, and the distance from
/// the centre no longer counts. The layers are then the work grid as it was before. `turn` is the angle, in degrees, by
/// which the special area has been turned about `m_rotationPivot`.
void MergeLowerPriorityAreas(Eng& eng, int iftr, double turn);

}  // namespace pondra
