#include "positions/street/generate/spacing_stretch.h"

#include <optional>

#include "engine/eng.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/current_label_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/polyline.h"
#include "layout/words/word_measures.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/adjust/by_overlap.h"
#include "positions/street/words/word_layout.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/label_flags.h"

namespace pondra {

std::optional<double> SpacingSearch::Next(double trial, bool failed) {
  double next = 0.0;
  if (!failed) {
    m_works = trial;
    if (!m_fails) {
      next = trial + m_step;
      m_step *= 2.0;
    } else {
      next = (*m_fails + trial) * 0.5;
    }
  } else {
    m_fails = trial;
    if (trial - m_works <= m_tolerance) return std::nullopt;
    next = (m_works + trial) * 0.5;
  }
  // A layout may depend on the trials before it, and go on succeeding just below a failure: the halving would then
  // never end, but the spacing that it stores soon stops changing.
  if (static_cast<float>(next) == static_cast<float>(trial)) return std::nullopt;
  return next;
}

void StretchStreetCharSpacing(Eng& eng, int ilab, int ipos) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (TestPartSpacingMode(eng, ilab) == PartSpacing::Fixed || !iprm_rb_lab_stretch_chr_spc(eng, ilab) ||
      position.splId != c_unsplit || position.layout->ovrId != 0) {
    return;
  }

  const double pathLength = PolylineLength(eng.workingPaths().slots[1]);
  const double widestSpacing = eng.currentLabel().block.maxCharSpacing;
  const int iftr = LabelFeatureIndex(eng, ilab);

  // The position as it stands is the first trial, and is not laid again. The layout of the widest spacing that works
  // is kept: the trial after it may have failed to be laid at all.
  double trial = position.layout->spc;
  SpacingSearch search(trial, eng.quality().rqlt_ssp);
  TrialPosition widestWorking = position;
  bool failed = false;
  for (;;) {
    if (!failed) {
      const bool overflows = (pathLength - TotalWordWidth(eng, WordSpaces::With)) * 0.5 < 0.0;
      failed = trial > widestSpacing || overflows;
      if (!failed) widestWorking = position;
    }
    const std::optional<double> next = search.Next(trial, failed);
    if (!next) break;
    trial = *next;
    position.layout.Edit().spc = static_cast<float>(trial);
    failed = !LayStreetLabelWithShiftSteps(eng, ilab, ipos, iftr);
  }

  position = widestWorking;
  position.layout.Edit().spc = static_cast<float>(search.Result());
  AdjustPartsByCount(eng, ilab, ipos);
  AdjustPartsByOverlap(eng, ilab, ipos);
}

}  // namespace pondra
