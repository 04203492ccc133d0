#pragma once

#include "text/fitting/strategies.h"

namespace pondra {

class Eng;

/// Appends positions that bend the label along the middle of its area: at most one for the stacked text and one for the
/// text on one line. The area's first grid snapshot must have been saved.
void GenerateCntCrvPositions(Eng& eng, int ilab, OverrunStage stage);

}  // namespace pondra
