// The alignment and box codes of a label.

#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"
#include "text/measure/alignment.h"

namespace pondra {

// The code is stored in the label as well as returned, and for a line the method goes into
// lineCode too. A kind outside the cases yields 0 and leaves the stored alignmentCode as it was.
int iprm_rb_lab_alg(RawLabel& label) {
  const Eng& eng = label.engine();
  switch (LabelFeatureKind(eng, label.ilab)) {
    case PlacementKind::Point:
      return label.alignmentCode = GetPointLabelAlg(eng, label.ilab);
    case PlacementKind::Line: {
      const LineLabelAlg line = GetLineLabelAlg(eng, label.ilab);
      label.lineCode = line.method;
      return label.alignmentCode = line.alignment;
    }
    case PlacementKind::Area:
    case PlacementKind::SpecialArea:
      return label.alignmentCode = GetAreaLabelAlg(eng, label.ilab);
    case PlacementKind::AreaAsPoint:
      return label.alignmentCode = GetKind4LabelAlg(eng, label.ilab);
    case PlacementKind::Street:
      return label.alignmentCode = GetStreetLabelAlg(eng, label.ilab);
  }
  return 0;
}

int iprm_rb_lab_box(const RawLabel& label) {
  const Eng& eng = label.engine();
  // Once the run has cached the label flags, the stored code is returned as it is, and neither the
  // street test nor the class's box properties below are consulted.
  if (eng.runState().m_labelFlagsCached) return LabelObject(eng, label.ilab).flags.boxCode;
  if (StoredFeatureKind(eng, LabelFeatureIndex(eng, label.ilab)) == PlacementKind::Street) return 0;
  const BoxProperties* const box = label.labelClass()->boxProperties();
  return box && box->hasBox() ? 1 : 0;
}

}  // namespace pondra
