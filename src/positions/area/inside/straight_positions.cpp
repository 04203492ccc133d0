/*
 * Places text along the main direction of an area by turning the area lengthwise and then using
 * the same searches as for level text. The turn belongs to a local object in each function, which
 * therefore has to outlive the search.
 */
#include "positions/area/inside/straight_positions.h"

#include "engine/run/run_state.h"
#include "positions/area/area_size_checks.h"
#include "positions/area/inside/fixed_positions.h"
#include "positions/area/lengthwise_area.h"
#include "text/measure/dimension_tables.h"

namespace pondra {

void GenerateAreaCntStrtPositions(Eng& eng, int ilab, AreaOverrun overrun) {
  const LengthwiseArea lengthwise(eng, ilab);
  // Setting up the turned area can fail, and nothing below may run on it then.
  if (IsEngineErrorSet(eng)) return;

  TextForms forms = PrepareTextForms(eng, ilab);
  if (!LabelObject(eng, ilab).IsPartMode() && overrun.stage == OverrunStage::None) {
    if (!CheckSizeFitsArea(eng, ilab, GetLabelDimX2(eng, ilab), GetLabelDimY1(eng, ilab), {.factor = 1.0})) return;
    const std::optional<ScanRange> variants = SplitVariantsThatFitArea(eng, ilab, forms.variants);
    if (!variants) return;
    forms.variants = *variants;
  }

  const double marginPercent = SampleCellsForForms(eng, ilab, forms, overrun.stage);
  // Passing the angle, even one of 0, tells the sweep that the text is not horizontal.
  SweepAreaInterior(eng, ilab, {forms, overrun, marginPercent, lengthwise.angle()});
}

void GenerateFixedAreaCntStrtPositions(Eng& eng, int ilab, int iftr, OverrunStage overrun) {
  const LengthwiseArea lengthwise(eng, ilab);
  GenerateFixedAreaCntPositions(eng, ilab, iftr, overrun);
}

}  // namespace pondra
