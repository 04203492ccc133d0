#pragma once

#include "model/labels/deletion_reasons.h"
#include "positions/area/outside/area_push_memo.h"

namespace pondra {

class Eng;

// Each attempt replaces the trial positions of a deleted label. It leaves the label either active and in the label
// raster, or deleted again, and measured at its full size.

/// Tries the label of an area round its outline, at growing offsets and at each of them ever smaller; then once more
/// with a leader that may cross other labels. Without a free position the label gets `code`. `handedOn` holds what
/// the search for the label before laid round its area, which this one may lay alike, and gets what this one laid.
void RetryDeletedAreaLabel(Eng& eng, int ilab, EDelLabReason code, AreaPushMemo::HandedOn& handedOn);

/// Tries the label horizontally across its line, `iftr`, ever smaller. Without a free position it gets `code`.
void RetryDeletedLineLabel(Eng& eng, int ilab, EDelLabReason code, int iftr);

/// Places the label at its smallest size close to its feature, on top of other labels if need be. It stays deleted only
/// when no position reaches into the map, or its line has no length. A street is a plain line from then on.
void RetryDeletedLabelByRegeneration(Eng& eng, int ilab);

}  // namespace pondra
