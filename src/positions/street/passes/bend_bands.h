#pragma once

namespace pondra {

class Eng;

/// Looks for a free stretch of the street, straight ones first, and makes it the first and the chosen position of the
/// label. Returns 1, or 0 when there is none; position 1 is overwritten either way. The label and its feature must be
/// out of the rasters.
[[nodiscard]] int SearchStreetPositionAlongLine(Eng& eng, int ilab);

}  // namespace pondra
