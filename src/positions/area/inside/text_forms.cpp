/*
 * Lists the ways a label's text may be broken into lines for positions inside an area, and puts
 * one of them on a position. In part mode, preparing the forms comes before applying any, because
 * it builds the splits and empties the mask that is tested afterwards. Cell sampling takes its
 * number of variants from the same forms.
 */
#include "positions/area/inside/text_forms.h"

#include "engine/records/generation_state.h"
#include "engine/store/part_mask_memo.h"
#include "engine/store/position_forms.h"
#include "positions/area/area_search.h"
#include "positions/area/area_size_checks.h"
#include "raster/area/marked_cells.h"

namespace pondra {
namespace {

constexpr int c_interiorZone = 1;
constexpr float c_spacingNotComputed = -100'000'000.0f;

}  // namespace

TextForms PrepareTextForms(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  if (!label.IsPartMode()) return {.splitIds = {1, 1}, .variants = SplitVariantsOf(eng, ilab)};

  eng.generation().m_partMaskAll = 0;
  const SplitIdRange splitIds = BuildLabelSplits(label);
  return {.splitIds = {splitIds.first, splitIds.last}, .variants = {1, 1, -1}};
}

PositionIds IdsOfForm(const Eng& eng, int ilab, const LineBreaking& form, OverrunStage overrun) {
  // Variant 0 is one line even for a stacked label, so the form's justification is dropped there
  // and the ids read unsplit and left.
  const bool isStacked = form.variant != 0 && LabelObject(eng, ilab).stacked;
  return {.zoneId = c_interiorZone,
          .radId = overrun == OverrunStage::None ? 0 : 1,
          .splId = isStacked ? 1 : 0,
          .justification = isStacked ? form.justification : c_justifyLeft};
}

bool ApplyForm(Eng& eng, int ilab, int ipos, const LineBreaking& form) {
  PartMaskMemo memo;
  return ApplyForm(eng, ilab, ipos, form, memo);
}

bool ApplyForm(Eng& eng, int ilab, int ipos, const LineBreaking& form, PartMaskMemo& memo) {
  SetPositionPartMasks(eng, ilab, ipos, form.splitId, memo);
  PositionAt(eng, ilab, ipos).EditExtra().spacing = c_spacingNotComputed;
  // The mask is read only after the position's own masks are set. Outside part mode the split id
  // means nothing, so the form holds whatever the mask contains.
  return !LabelObject(eng, ilab).IsPartMode() || (eng.generation().m_partMaskAll & PartBit(form.splitId)) != 0;
}

double SampleCellsForForms(Eng& eng, int ilab, const TextForms& forms, OverrunStage overrun) {
  StartFromBuiltAreaGrid(eng);
  const EdgeTrim trim = overrun == OverrunStage::None ? EdgeTrim::ByLabelSize : EdgeTrim::None;
  return SampleBoundaryCells(eng, ilab, forms.VariantCount(), trim);
}

}  // namespace pondra
