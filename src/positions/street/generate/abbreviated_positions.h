#pragma once

namespace pondra {

class Eng;

/// Takes each valid position of a street label one level of abbreviation further, and chooses position 1. True when at
/// least one could be laid so.
[[nodiscard]] bool RetryStreetPositionsAbbreviated(Eng& eng, int ilab);

}  // namespace pondra
