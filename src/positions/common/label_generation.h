#pragma once

namespace pondra {

class Eng;

/// Makes the label's first position its chosen one, or none when it has none, and marks its valid positions as not
/// counted. Does nothing when `recorded` is set, and sets it.
void RecordLabelHasPositions(Eng& eng, int ilab, bool& recorded);

}  // namespace pondra
