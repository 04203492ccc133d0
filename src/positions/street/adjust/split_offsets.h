#pragma once

namespace pondra {

class Eng;

/// When the outer piece of split street position `ipos` covers a feature, brings its offset towards the line in equal
/// steps and keeps the one that covers least; a piece narrower than its neighbour is also slid along the line. Does
/// nothing for text that is straight or not split.
void AdjustSplitPartOffsets(Eng& eng, int ilab, int ipos);

}  // namespace pondra
