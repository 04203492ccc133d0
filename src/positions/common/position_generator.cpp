/*
 * Finds out whether a label fits by running its generator once, then drops the positions made and
 * puts back the generator's own memory.
 */
#include "positions/common/position_generator.h"

#include "engine/store/chosen_position.h"
#include "model/labels/raw_label.h"

namespace pondra {

bool GenerationRecord::Probe() const {
  RawLabel& label = generator.label();
  generator.Save();
  label.ClearTrialPositions();
  const bool found = generator.Generate() > 0;
  label.ClearTrialPositions();
  ResetLabelPlacementState(generator.eng(), label.ilab);
  generator.Restore();
  return found;
}

}  // namespace pondra
