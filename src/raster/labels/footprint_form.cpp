/*
 * Picks how a label's corner arrays are read by testing the cases in a fixed order, of which the
 * first that holds wins: street and curved layouts come before the straight forms.
 */
#include "raster/labels/footprint_form.h"

#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/measures/label_measures.h"

namespace pondra {

FootprintForm FootprintFormOf(Eng& eng, int ilab, int ipos) {
  if (IsLaidAlongStreet(eng, ilab)) return FootprintForm::Street;
  if (IsCurvedPosition(eng, ilab, ipos)) return FootprintForm::Curved;
  return StraightFootprintForm(eng, ilab, ipos);
}

FootprintForm StraightFootprintForm(Eng& eng, int ilab, int ipos) {
  const RawLabel& label = LabelObject(eng, ilab);
  // Tested first, so a boxed label in part mode still counts as a box.
  if (iprm_rb_lab_box(label) != 0) return FootprintForm::Box;
  if (label.IsPartMode()) return FootprintForm::PartText;
  if (label.Position(ipos).splId != c_unsplit || HasWideLabelSpacing(eng, ilab)) return FootprintForm::SplitText;
  return FootprintForm::Text;
}

}  // namespace pondra
