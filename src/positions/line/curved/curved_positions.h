#pragma once

namespace pondra {

class Eng;

/// Methods 3 and 6: appends positions whose text follows the line itself, all along it. A label that may overrun the
/// line, once nothing else fits, and one that spreads its characters over it, are tried near the middle only. The label
/// is the current one, and its line is working path 1.
void GenerateLineMethod3Positions(Eng& eng, int ilab, bool& recorded);

/// Sets the `geomScore` of spread text that is centred at `percent`: up to 150 for being off the middle of the line,
/// and up to 20 for running `overrun` past its end.
void ScoreStretchedCurvedPosition(Eng& eng, int ilab, int percent, int ipos, double overrun);

}  // namespace pondra
