#pragma once

namespace pondra {

class Eng;

/// The larger of the width and the height of a feature, each in percent of the working extent's; at most 99.5.
double ExtentPercentOfMap(const Eng& eng, int iftr);

/// Deletes the unprotected background labels whose text lies on that of another, those of small features first. The
/// label raster must hold the background labels alone, with their buffers. Changes count for the pass in `slot`.
void DeleteOverlappingBackgroundLabels(Eng& eng, int slot);

}  // namespace pondra
