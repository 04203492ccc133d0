/*
 * Answers questions about a label's settings, either from flags packed into the label or by
 * working them out from its class. One switch in the run state, shared by all labels, selects
 * between the two. Filling the flags goes through the same accessors that later read them, so the
 * switch has to be off while a label is being filled.
 */
#include "text/measure/label_flags.h"

#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"

namespace pondra {

using PondraEngine::AbbreviationMode;

// Call it again after a change of the label's class, or the accessors go on giving the old
// answers.
void CacheLabelFlags(Eng& eng, int ilab) {
  // With the switch off, every accessor works its answer out from the class.
  eng.runState().m_labelFlagsCached = false;
  if (RawLabel* label = FindLabelObject(eng, ilab)) {
    PackedLabelFlags& flags = label->flags;
    flags.deleteWithFeature = iprm_rb_lab_del_ftr(eng, ilab);
    flags.boxCode = static_cast<uint8_t>(iprm_rb_lab_box(*label));
    flags.alignment = static_cast<uint8_t>(LabelAlgOrDefault(eng, ilab));
    flags.stretchCharacterSpacing = iprm_rb_lab_stretch_chr_spc(eng, ilab);
    flags.stretchWordSpacing = iprm_rb_lab_stretch_wrd_spc(eng, ilab);
    flags.abbreviation = static_cast<uint8_t>(iprm_rb_lab_abb(eng, ilab));
    flags.hyphenation = iprm_rb_lab_hyp(eng, ilab);
    flags.perpendicular = iprm_rb_lab_alg_prp(eng, ilab);
    flags.offset = iprm_rb_lab_alg_off(eng, ilab);
    flags.alignFlag5 = IsLabelAlignFlag5(eng, ilab);
    flags.canCompressOrReduce = CanCompressOrReduceLabel(eng, ilab);
  }
  // Set even when the slot was empty: `CachedLabelFlags` gives null for such a slot, and the
  // accessors then ask the class.
  eng.runState().m_labelFlagsCached = true;
}

// Labels count from 1. The switch is already on after the first label, so until the loop ends
// later labels may still hold unfilled flags. Without labels the switch stays as it was.
void PrepareAllLabelParameters(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) CacheLabelFlags(eng, ilab);
}

const PackedLabelFlags* CachedLabelFlags(const Eng& eng, int ilab) {
  const RawLabel* label = eng.runState().m_labelFlagsCached ? FindLabelObject(eng, ilab) : nullptr;
  return label ? &label->flags : nullptr;
}

// The cached flag already combines both conditions, so a later change of the feature's kind does
// not show in it either.
bool iprm_rb_lab_stretch_chr_spc(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->stretchCharacterSpacing;
  return RunsAlongFeature(LabelFeatureKind(eng, ilab)) && Lab_StretchCharSpacing(eng, ilab);
}

bool iprm_rb_lab_stretch_wrd_spc(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->stretchWordSpacing;
  return Lab_StretchWordSpacing(eng, ilab);
}

AbbreviationMode iprm_rb_lab_abb(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return AbbreviationMode{cached->abbreviation};
  return Lab_Abbreviation(eng, ilab);
}

// Worked out from the class setting itself and cached as a flag of its own, not derived from the
// packed abbreviation.
bool iprm_rb_lab_hyp(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->hyphenation;
  return Lab_Abbreviation(eng, ilab) != AbbreviationMode::None;
}

bool iprm_rb_lab_del_ftr(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->deleteWithFeature;
  return Lab_DeleteWithFeature(eng, ilab);
}

}  // namespace pondra
