#include "text/fitting/label_predicates.h"

#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "text/measure/alignment.h"
#include "text/measure/label_flags.h"

namespace pondra {

bool IsLabelAlignFlag5(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->alignFlag5;
  const int alignment = LabelAlgOrDefault(eng, ilab);
  const bool curved = TextFormOf(alignment) == TextForm::Curved;
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
    case PlacementKind::AreaAsPoint:
      return false;
    case PlacementKind::Line:
      return curved;
    case PlacementKind::Area:
      return alignment != c_alignOutsideArea && (curved || alignment >= c_alignAlongBoundary);
    default:
      return true;
  }
}

}  // namespace pondra
