#pragma once

namespace pondra {

class Eng;
struct TrialPosition;

/// Appends, after unsplit base position `base`, one copy of it for each further abbreviation level of the label's
/// dictionary, laid anew. A copy that cannot be laid with its words a word space apart is dropped. Nothing for a split
/// base.
void AddAbbreviatedStreetPositions(Eng& eng, int ilab, const TrialPosition& base);

/// Takes each valid position of a street label one level of abbreviation further, and chooses position 1. A position
/// that cannot be laid so keeps its form and is ranked the worst. True when at least one could be laid so. The
/// positions are scored anew.
[[nodiscard]] bool RetryStreetPositionsAbbreviated(Eng& eng, int ilab);

}  // namespace pondra
