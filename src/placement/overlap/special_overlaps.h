#pragma once

#include "engine/store/number_range.h"

// Overlap tests that delete a label where it stands, without trying its other positions.

namespace pondra {

class Eng;

/// Among the address ranges alone, in label order. Any overlap counts.
void FilterAddressRangeOverlaps(Eng& eng);

/// Among the labels that are laid along streets alone, the least important first.
void FilterStreetLabelOverlaps(Eng& eng);

/// Deletes the labels with a strict buffer that have another label within it.
void RecheckStrictOverlapLabels(Eng& eng, NumberRange priorities);

}  // namespace pondra
