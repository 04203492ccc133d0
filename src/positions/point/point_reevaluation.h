#pragma once

namespace pondra {

class Eng;

/// Makes the positions of a point's label once more for a last attempt: all round the symbol, right against it, at the
/// label's own angle and without a score. The label's list must be empty. Mode 1 keeps the positions that reach into
/// the map's extent, a higher mode those within it, a lower one all.
void ReevaluatePointLabelPositions(Eng& eng, int ilab, int iftr, int& counter, int mode, bool& recorded);

}  // namespace pondra
