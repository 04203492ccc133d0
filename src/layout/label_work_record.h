#pragma once

#include "engine/records/work_record_state.h"
#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// Makes a label the current one and fills the engine's work record and margins with its measures at the current width
/// and height percentages. A label laid along a street has its words measured instead. `ipos` is 0 for no position; it
/// matters only for street labels and for labels in part mode. The current-label block is left unscaled.
void LoadLabelWorkRecord(Eng& eng, int ilab, OutlineCase mode, int ipos = 0, int variant = c_plainFootprint);

/// While it lives, loading the measures of the label that they were loaded for last, in a mode that takes in its box
/// or leaves it out alike, leaves the tables as they are and does the rest. It is for a sweep of one label's trial
/// positions in which nothing measures a label afresh nor writes the tables but a load. It counts only for a label
/// whose whole and split measures come from its measured dimensions alone: one that the host has not measured, that
/// is not in part mode nor laid along a street, at its full size.
class [[nodiscard]] LabelMeasuresHeld {
 public:
  explicit LabelMeasuresHeld(Eng& eng);
  ~LabelMeasuresHeld();
  LabelMeasuresHeld(const LabelMeasuresHeld&) = delete;
  LabelMeasuresHeld& operator=(const LabelMeasuresHeld&) = delete;

 private:
  Eng& m_eng;
  bool m_wasHolding;
};

/// How far from the left edge of its text block a line starts that is `slack` shorter than the block.
double JustifiedIndent(double slack, int justId);

}  // namespace pondra
