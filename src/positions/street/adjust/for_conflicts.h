#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// What counts as a conflict of a street position in the late passes.
enum class ConflictMode : int8_t {
  Labels = 1,             ///< it covers another label
  LabelsAndFeatures = 2,  ///< it covers another label or a feature
};

/// Moves the parts of curved street position `ipos` along the line to where they cover less of other labels and, among
/// equals, less of the features; centres text beside the street between its junctions; and gives the position its
/// geometric score anew. Returns whether a part may have moved; false for straight text. The baseline is left as it
/// was: the caller commits the new distances or restores the old ones.
bool AdjustPartsForConflicts(Eng& eng, ConflictMode mode, int ilab, int ipos);

}  // namespace pondra
