#pragma once

#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// Lays a label out at a trial position: fills the corner arrays and the search box, and stores the position's bounds.
/// A text that cannot be laid on its path, or a layout with a corner that is not finite, sets `g_geometryFailed`. The
/// position's size becomes the current one; a layout may also move its `cnt` (street and spread text), its `psnId`
/// (along the graticule) and its leader's anchor.
///
/// With the position's `WorkTableSlotOfPosition` as `slot`, the shape is kept in the shape cache or taken from it. The
/// slot is ignored while the cache is closed. Polls the stop check.
void BuildLabelGeometry(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant = c_plainFootprint, int slot = 0);

/// The plain footprint for a caller that wants only corners and search box: a kept shape is used without selecting the
/// label or loading its work record.
void BuildLabelGeometryCached(Eng& eng, int ilab, OutlineCase mode, int ipos, int slot);

/// Lays out the characters as the host will draw them: one cell each, without box or margin. The cells hug the glyphs;
/// in any mode but `Result` they reach from the baseline to the text height. Clears the process number.
void BuildCoreLabelGeometry(Eng& eng, int ilab, int ipos, OutlineCase mode = OutlineCase::Result);

/// Whether the label's class bends horizontal text along the parallels of the graticule.
bool FollowsCurvedGraticule(const Eng& eng, int ilab);

/// Whether the text follows a path at this position, so that its cells need not be aligned.
bool IsCurvedPosition(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
