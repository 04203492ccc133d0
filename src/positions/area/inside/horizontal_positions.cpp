/*
 * Screens a level label by its size before the costly sweep over the area's interior. The label's
 * dimensions can end the work early or narrow the variants; what remains is sampled on the local
 * grid and handed to the sweep.
 */
#include "positions/area/inside/horizontal_positions.h"

#include "engine/store/label_parameters.h"
#include "model/features/area/prepared_areas.h"
#include "positions/area/area_size_checks.h"
#include "raster/area/grid_snapshots.h"
#include "text/measure/alignment.h"
#include "text/measure/dimension_tables.h"

namespace pondra {

void GenerateAreaCntHorzPositions(Eng& eng, int ilab, int iftr, AreaOverrun overrun) {
  // The envelope says little about text that is tilted, or whose size differs from split to split.
  const bool isSizeKnown = !LabelObject(eng, ilab).IsPartMode() && !iprm_rb_lab_gtl(eng, ilab);
  // With `shift` the label may leave by any distance, so its size rules nothing out.
  if (isSizeKnown && !overrun.shift) {
    const SizeTolerance tolerance{.overrun = rprm_rb_lab_ovr_max(eng, ilab)};
    if (!CheckSizeFitsArea(eng, ilab, GetLabelDimX2(eng, ilab), GetLabelDimY1(eng, ilab), tolerance)) return;
  }

  TextForms forms = PrepareTextForms(eng, ilab);
  // Variants are narrowed only where no overrun is allowed, since one that is too large for the
  // area might still fit with an overrun.
  if (isSizeKnown && overrun.stage == OverrunStage::None) {
    const std::optional<ScanRange> variants = SplitVariantsThatFitArea(eng, ilab, forms.variants);
    if (!variants) return;
    forms.variants = *variants;
  }

  const double marginPercent = SampleCellsForForms(eng, ilab, forms, overrun.stage);
  SaveLayersToSnapshot(eng, AreaGridSnapshot::First);
  PrepareAreaFeatureSlot(eng, iftr, 0);
  SweepAreaInterior(eng, ilab, {forms, overrun, marginPercent});
}

}  // namespace pondra
