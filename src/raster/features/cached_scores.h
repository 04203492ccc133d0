#pragma once

namespace pondra {

class Eng;

/// Drops the cached scores of the positions that may lie over feature `iftr`.
void InvalidateScoresNearFeature(Eng& eng, int iftr);

}  // namespace pondra
