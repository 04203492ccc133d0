/*
 * Compares two features by the text of their first labels, by their symbols, and by how those
 * labels are set. The tests are independent, and a caller combines those it needs: `MayBeLinked`
 * takes the symbol and the name test, but not the label test.
 */
#include "features/connection/street_likeness.h"

#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "geometry/tolerance.h"
#include "model/labels/raw_label.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/same_text.h"

namespace pondra {

bool HaveSameName(const Eng& eng, int iftr, int other) {
  return LabelsHaveSameText(eng, NthLabelOfFeature(eng, iftr, 1), NthLabelOfFeature(eng, other, 1));
}

bool SymbolsMatch(const Eng& eng, SymbolMatch match, int iftr, int other) {
  const auto alike = [&](auto measure) { return EqualWithinHundredth(measure(eng, iftr), measure(eng, other)); };
  if (!alike(rprm_rb_ftr_sym_wid) || !alike(rprm_rb_ftr_sym_edg_thk)) return false;
  // Priorities must be exactly equal, without the tolerance of the widths. With `Widths` they are
  // not compared.
  return match == SymbolMatch::Widths || iprm_rb_ftr_plt_pri(eng, iftr) == iprm_rb_ftr_plt_pri(eng, other);
}

bool LabelsLookAlike(const Eng& eng, int iftr, int other) {
  const int ilab = NthLabelOfFeature(eng, iftr, 1);
  const int otherLabel = NthLabelOfFeature(eng, other, 1);
  const auto alike = [&](auto measure) { return EqualWithinHundredth(measure(eng, ilab), measure(eng, otherLabel)); };
  if (!alike(Lab_FontWordSpacing) || !alike(GetLabelFontHeight)) return false;
  if (!alike(rprmp_rb_lab_chr_spc) || !alike(rprmp_rb_lab_lin_spc)) return false;

  const int box = iprm_rb_lab_box(LabelObject(eng, ilab));
  if (box != iprm_rb_lab_box(LabelObject(eng, otherLabel))) return false;
  // Border and buffer widths count only for a box value above 0; two labels that both have 0 match
  // without them.
  return box <= 0 || (alike(rprm_rb_lab_box_brd_wid) && alike(rprm_rb_lab_box_buf_wid));
}

}  // namespace pondra
