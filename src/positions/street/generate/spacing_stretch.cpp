#include "positions/street/generate/spacing_stretch.h"

#include <optional>

#include "engine/eng.h"
#include "engine/run/quality_settings.h"
#include "engine/store/position_accessors.h"
#include "geometry/polyline.h"
#include "positions/line/words/word_measures.h"
#include "positions/line/words/word_widths.h"
#include "positions/path/working_path_state.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/adjust/by_overlap.h"
#include "positions/street/words/word_layout.h"
#include "text/measure/current_label_state.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// The search for the widest spacing that still works: it doubles its step from the spacing that the position has
/// until a trial fails, then halves the interval between the last spacing that worked and the first that failed.
class SpacingSearch {
 public:
  SpacingSearch(double start, double tolerance) : m_works(start), m_step(tolerance), m_tolerance(tolerance) {}

  /// The spacing to try after `trial`, which worked or failed; none when the search is over.
  std::optional<double> Next(double trial, bool failed) {
    double next = 0.0;
    if (!failed) {
      m_works = trial;
      if (m_fails < 0.0) {
        next = trial + m_step;
        m_step *= 2.0;
      } else {
        next = (m_fails + trial) * 0.5;
      }
    } else {
      m_fails = trial;
      if (m_fails - m_works <= m_tolerance) return std::nullopt;
      next = (m_works + m_fails) * 0.5;
    }
    // A spacing is stored as a float. When the next trial would store the same one, a layout that depends on the
    // trials before it could go on succeeding just below the failure for ever.
    if (static_cast<float>(next) == static_cast<float>(trial)) return std::nullopt;
    return next;
  }

  /// The widest spacing that worked.
  double Result() const { return m_works; }

 private:
  double m_works;
  double m_fails = -1.0;  ///< Negative until a trial fails.
  double m_step;
  double m_tolerance;
};

}  // namespace

void StretchStreetCharSpacing(Eng& eng, int ilab, int ipos) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (TestPartSpacingMode(eng, ilab) == PartSpacing::Fixed || !iprm_rb_lab_stretch_chr_spc(eng, ilab) ||
      position.splId != 0 || position.layout->ovrId != 0) {
    return;
  }

  const double pathLength = PolylineLength(eng.workingPaths().slots[1]);
  const double widestSpacing = eng.currentLabel().block.maxCharSpacing;
  const int iftr = LabelFeatureIndex(eng, ilab);

  // The position as it stands is the first trial, and is not laid again.
  double trial = position.layout->spc;
  SpacingSearch search(trial, eng.quality().rqlt_ssp);
  bool failed = false;
  for (;;) {
    if (!failed) {
      const bool overflows = (pathLength - TotalWordWidth(eng, WordSpaces::With)) * 0.5 < 0.0;
      failed = trial > widestSpacing || overflows;
    }
    const std::optional<double> next = search.Next(trial, failed);
    if (!next) break;
    trial = *next;
    position.layout.Edit().spc = static_cast<float>(trial);
    failed = !LayStreetLabelWithShiftSteps(eng, ilab, ipos, iftr);
  }

  position.layout.Edit().spc = static_cast<float>(search.Result());
  AdjustPartsByCount(eng, ilab, ipos);
  AdjustPartsByOverlap(eng, ilab, ipos);
}

}  // namespace pondra
