#pragma once

#include <optional>

#include "positions/area/inside/text_forms.h"

namespace pondra {

/// How far a label that is placed freely may leave its area. In the first stage its middle stays inside; in the second
/// it is also tried half its size away from each point.
struct AreaOverrun {
  OverrunStage stage = OverrunStage::None;
  bool shift = false;  ///< It may leave by any distance, but only over ground that is free of features.
};

struct InteriorSweep {
  TextForms forms;
  AreaOverrun overrun;
  double marginPercent = 0.0;  ///< From `SampleCellsForForms`.

  /// The degrees by which the area has been turned to lie lengthwise; nothing for horizontal text.
  std::optional<double> turn = {};
};

/// Tries the label in each form, level with the area as that lies now, at the area's centre and at each marked cell of
/// its local grid. Appends the positions that fit, with their `ARastScore`; those that overrun are ranked by how much.
void SweepAreaInterior(Eng& eng, int ilab, const InteriorSweep& sweep);

}  // namespace pondra
