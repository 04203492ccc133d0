#pragma once

namespace pondra {

class Eng;

/// The run: takes the host's features into raster units, runs the stages in their order, fills the two result lists
/// and takes everything back into map units, however it ends. A stop ends it quietly; any other exception is logged and
/// passed on.
void PlaceLabels(Eng& eng);

}  // namespace pondra
