#pragma once

#include <optional>

#include "positions/common/scan_ranges.h"

// Whether a label is too large for the envelope of its area, as that lies now, to be worth trying. A check that fails
// notes in the engine's `FitScale` by how much the label would have to shrink.

namespace pondra {

class Eng;

/// By this factor a label may exceed the envelope and still be tried.
inline constexpr double c_areaSizeAllowance = 1.05;

struct SizeTolerance {
  double factor = c_areaSizeAllowance;
  double overrun = 0.0;  ///< Is added to the envelope's sides before the factor applies.
};

/// Whether a text of this size is within the envelope of the label's area.
bool CheckSizeFitsArea(Eng& eng, int ilab, double width, double height, SizeTolerance tolerance = {});

/// The forms that the label's split character allows, counting down: 1 is the split text, 0 the text on one line.
ScanRange SplitVariantsOf(const Eng& eng, int ilab);

/// Those of `variants` that are not too wide on one line or too tall when split; nothing when none is left.
std::optional<ScanRange> SplitVariantsThatFitArea(Eng& eng, int ilab, ScanRange variants);

/// The justification numbers with which a variant is tried: only 1 for the text on one line.
ScanRange JustificationsOfVariant(const Eng& eng, int ilab, int variant);

}  // namespace pondra
