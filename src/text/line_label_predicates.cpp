/*
 * Answers yes-or-no questions about line and street labels from their settings and the state of
 * the run, and changes nothing. The street questions build on each other: a label must first be an
 * active street label before its repetition counts.
 */
#include "text/line_label_predicates.h"

#include "engine/labels/label_status.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

// What a label must have for its line to run between its two lines of text.
constexpr int c_splitCaseAlignment = 2;
constexpr int c_splitCaseLineMethod = 3;
constexpr int c_splitCaseRanges = 2;
constexpr int c_splitCaseLines = 2;

int CountPositionRanges(const Eng& eng, int ilab) { return iprm_rb_lab_psnx_rng(eng, ilab) ? 1 : 0; }

}  // namespace

bool IsActiveStreetLabel(const Eng& eng, int ilab) {
  if (!HasLabelsOfKind(eng, PlacementKind::Street) || LabelFeatureKind(eng, ilab) != PlacementKind::Street)
    return false;
  // In street mode, labels that are to be deleted with their feature are left out; outside that
  // mode the flag does not matter.
  return !(eng.runState().m_streetMode && LabelObject(eng, ilab).flags.deleteWithFeature);
}

bool IsUnrepeatedStreetLabel(const Eng& eng, int ilab) {
  // An interval of zero or less means no repetition. The label with ordinal 1 stands for the
  // street, so the answer is true only for the others.
  return IsActiveStreetLabel(eng, ilab) && rprm_rb_lab_rpt_int_min(eng, ilab) <= 0.0 &&
         LabelOrdinalInFeature(eng, ilab) != 1;
}

bool IsLabelAlg2Or4(const Eng& eng, int ilab) { return IsStreetBesideLine(LabelAlgForKind5(eng, ilab)); }

bool IsLineLabelSplitCase(const Eng& eng, int ilab) {
  const RawLabel* const label = FindLabelObject(eng, ilab);
  // The label object may be absent, so this test has to come before the members are read below.
  if (!label || LabelFeatureKind(eng, ilab) != PlacementKind::Line) return false;
  return LabelAlgOrDefault(eng, ilab) == c_splitCaseAlignment && label->lineCode == c_splitCaseLineMethod &&
         CountPositionRanges(eng, ilab) == c_splitCaseRanges && label->stacked &&
         label->properties()->HasStackingProperties() && GetStackingMaxLines(eng, ilab) == c_splitCaseLines;
}

}  // namespace pondra
