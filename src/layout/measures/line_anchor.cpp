/*
 * Finds which way, and how far along its line, a label's middle is shifted from its anchor; the
 * sign is settled first, so a label without a shift is never measured.
 */
#include "layout/measures/line_anchor.h"

#include "engine/store/label_parameters.h"
#include "layout/measures/label_size.h"
#include "text/measure/alignment.h"
#include "text/upright_text.h"

namespace pondra {

using PondraEngine::LabelAnchorPart;
using PondraEngine::LinePositionMode;

int LinePositionShiftSign(const Eng& eng, int ilab) {
  const LabelAnchorPart part = Lab_LineSideMode(eng, ilab);
  const LinePositionMode mode = Lab_LinePositionMode(eng, ilab);
  if (part == LabelAnchorPart::Centre || mode == LinePositionMode::Anywhere) return 0;

  const bool anchoredBefore = mode == LinePositionMode::BeforeStart || mode == LinePositionMode::BeforeEnd;
  // Both comparisons work as toggles: `BeforeStart` with `NearEnd` gives -1, and changing the part
  // or flipping the text turns it to +1.
  const bool liesBefore = anchoredBefore == (part == LabelAnchorPart::NearEnd);
  return liesBefore != ShouldFlipLineLabel(eng, ilab) ? -1 : 1;
}

double GetLineLabelSideOffset(Eng& eng, int ilab, OutlineCase boxCase, int ipos) {
  const int sign = LinePositionShiftSign(eng, ilab);
  if (sign == 0) return 0.0;
  const LabelSize size = GetLabelSizeAtPosition(eng, ilab, ipos, boxCase);
  // `bottom` is negative for descenders, so subtracting it adds their depth.
  const double extent = iprm_rb_lab_alg_prp(eng, ilab) ? size.top + size.fullHeight - size.bottom : size.fullWidth;
  return sign * 0.5 * extent;
}

}  // namespace pondra
