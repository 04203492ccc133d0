#pragma once

namespace pondra {

class Eng;

/// Whether two labels are duplicates of each other: their fonts have one size, and their texts differ at most in the
/// case of the letters A to Z. Of two street labels, one that is chained to a partner stands for both their texts with
/// any one character between them; then the texts must be the same exactly, and the size does not count. False for
/// label 0.
bool LabelsHaveSameText(const Eng& eng, int ilab, int other);

}  // namespace pondra
