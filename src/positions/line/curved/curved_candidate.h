#pragma once

#include <optional>

#include "positions/line/line_candidate.h"
#include "positions/line/line_frame.h"
#include "positions/line/line_sweep.h"

// What the generators of curved line labels share.

namespace pondra {

/// Whether a layout runs with `g_recordGeometryFailure` on.
enum class LayoutCheck : bool { Off, On };

/// A label that belongs at one place of its line is not checked.
inline LayoutCheck LayoutCheckOf(const ZoneSweep& sweep) {
  return sweep.hasPositionRange ? LayoutCheck::Off : LayoutCheck::On;
}

/// The identity of a curved candidate on the line, whose characters are shifted apart on a bend.
PositionIds CurvedPositionIds(int zoneId, int percent, int splId, int justification);

/// Lays a candidate out, and tells whether all its characters found room.
bool LayOutCurvedText(Eng& eng, LineCandidate& candidate, LayoutCheck check);

/// Lays a candidate out and returns how far it runs past an end of its line; nothing when that is more than the label's
/// class allows.
std::optional<double> LayOutOverrunningText(Eng& eng, int ilab, LineCandidate& candidate);

/// `LabelRunsPastLineEnd`, with the margin that the text is placed with.
bool CurvedTextRunsPastLineEnd(Eng& eng, int ilab, const LineCandidate& candidate, int percent, LineOverrun overrun);

}  // namespace pondra
