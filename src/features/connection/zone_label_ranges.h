#pragma once

// The links of the labels that are laid along streets, which the raster stage gathers before it draws the features.

namespace pondra {

class Eng;

/// Gives every label that is laid along a street its links, and the ranges of the features that may lie under it.
void CollectZoneLabelRanges(Eng& eng);

}  // namespace pondra
