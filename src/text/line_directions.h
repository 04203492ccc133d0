#pragma once

namespace pondra {

class Eng;

/// Sets `StackedLineDirections` for the `numWords` words of a position: which are laid along their working path, and
/// which along its reversed copy. Nothing is written for a count or a `splId` that does not occur.
void SetStackedLineDirections(Eng& eng, int ilab, int ipos);

}  // namespace pondra
