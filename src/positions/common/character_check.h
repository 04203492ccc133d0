#pragma once

namespace pondra {

class Eng;

/// A debugging aid: whether the corners of every cell of the label, laid out at `ipos`, run counter-clockwise. The
/// first cell that is upside down is written to the log. Street labels and plain text always pass.
bool AreCharactersRightWayUp(Eng& eng, int ilab, int ipos);

}  // namespace pondra
