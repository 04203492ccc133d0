#pragma once

#include <string>
#include <vector>

#include "geometry/quad.h"
#include "text/measure/box_extents.h"

// A label's text and character boxes as they go back to the host.

namespace pondra {

class Eng;

struct FlaggedText {
  std::u16string text;
  std::vector<bool> hidden;  ///< For each character: it has no visible cell of its own.
};

/// The label's text, with the separators that vanish at the breaks of position `ipos` flagged. For position 0, every
/// separator but the space is flagged. A street label is left with the position's abbreviation in place.
FlaggedText CopyLabelTextWithCharFlags(Eng& eng, int ilab, int ipos);

/// One parallelogram for each entry of `hidden`, which is that of the same position. A hidden character gets one of no
/// size at the upper right of the character before; characters that the layout gave no cell continue the row.
std::vector<Quad> BuildCharacterQuadList(Eng& eng, int ilab, int ipos, const std::vector<bool>& hidden,
                                         OutlineCase mode = OutlineCase::Result);

}  // namespace pondra
