#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// How much of the step table a fill sets.
enum class StepTableFill : int8_t {
  Whole = 1,      ///< All eight steps and the size caps of a linked label: at the start of a label's generation.
  TextSteps = 2,  ///< The first four: for each further pass.
};

/// Sets the maximum of each step that label `ilab` may take, from its settings, the pass minima and the room at its
/// line's ends, and forgets which attempts were made.
void FillStreetStepTable(Eng& eng, StepTableFill fill, int ilab);

/// Puts the pass minima in force, as far as the maxima allow: the steps of a pass's base position.
void SetStepValuesFromMinima(Eng& eng, int ilab);

/// What a sequence entry lets the step search vary besides its text steps.
enum class SequenceMode : int32_t {
  TextOnly = 0,
  CompressionAndReduction = 1,
  ShiftAndSpacing = 2,
  AllSizesCompressionFirst = 3,  ///< Compression varies fastest, spacing slowest.
  AllSizesShiftFirst = 4,        ///< Shift varies fastest, reduction slowest.
};

/// Takes entry `entry` (from 1) of `g_sequenceTable` into the step table: entry 1 starts from nothing, each later one
/// from where the one before left the running values. Returns the entry's mode.
SequenceMode ApplySequenceEntry(Eng& eng, int ilab, int entry);

/// Puts the size steps of variant `variant` (from 0) in force, numbered as `m_lineWorkExtents` says in the order of
/// `mode`. Nothing for `TextOnly`.
void SetSizeStepsFromVariant(Eng& eng, SequenceMode mode, int32_t variant);

}  // namespace pondra
