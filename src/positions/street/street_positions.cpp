/*
 * Compares positions of a street label, checks the gap between the pieces of one, and turns a
 * path's length into width limits. These questions only return answers, while the last three
 * functions write state kept in the engine: the table of finished passes, where clearing also
 * wipes rows marked earlier, and the extents of the size steps.
 */
#include "positions/street/street_positions.h"

#include "engine/paths/working_path_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/run/quality_settings.h"
#include "geometry/tolerance.h"
#include "layout/words/word_measures.h"
#include "layout/words/word_spans.h"
#include "model/positions/trial_position.h"

namespace pondra {
namespace {

bool HaveSameForm(const TrialPosition& one, const TrialPosition& other) {
  const TrialPositionTextLayout& text = *one.layout;
  const TrialPositionTextLayout& otherText = *other.layout;
  // Free room counts only when `ovrId` is 1 or more, so two positions with 0 match even if their
  // `freeStart` differs.
  const bool sameOverrun =
      text.ovrId == otherText.ovrId &&
      (text.ovrId < 1 || (text.freeStart == otherText.freeStart && text.freeFinish == otherText.freeFinish));
  return sameOverrun && one.offId == other.offId && one.splId == other.splId && one.rdcFactor == other.rdcFactor &&
         text.numWords == otherText.numWords && text.abbId == otherText.abbId && text.hypId == otherText.hypId &&
         text.minorRpt == otherText.minorRpt;
}

std::array<double, 4> LengthFactors(const QualitySettings& quality, StreetSide side) {
  if (side == StreetSide::Along)
    return {quality.rqlt_pth_1, quality.rqlt_pth_2, quality.rqlt_pth_3, quality.rqlt_pth_4};
  return {quality.rqlt_pth_5, quality.rqlt_pth_6, quality.rqlt_pth_7, quality.rqlt_pth_8};
}

}  // namespace

// Position `last` must already be filled in; an empty range, `first` equal to `last`, gives false.
bool HasEquivalentStreetPosition(const Eng& eng, int ilab, int first, int last) {
  for (int ipos = first; ipos < last; ++ipos) {
    if (HaveSameForm(PositionAt(eng, ilab, ipos), PositionAt(eng, ilab, last))) return true;
  }
  return false;
}

bool PartsSeparatedEnough(Eng& eng, int ilab, int ipos) {
  const double separation = GetPartSeparation(eng, ilab, ipos);
  // With a word space of 2.0, a separation of 1.995 still passes.
  return AtLeastWithin(separation, GetWordSpaceWidth(eng, ilab, ipos), c_hundredthTolerance);
}

std::array<double, 4> ScaleWorkingPathLength(const Eng& eng, int slot, StreetSide side) {
  const double length = PolylineLength(eng.workingPaths().slots[slot]);
  // This is a copy, so scaling it in place leaves the quality settings unchanged.
  std::array<double, 4> widths = LengthFactors(eng.quality(), side);
  for (double& width : widths) width *= length;
  return widths;
}

void ClearPartFlagTable(Eng& eng) { eng.streetPass().g_passDone = {}; }

void SetPartFlagRow(Eng& eng, LineEndMode lineEndMode) {
  // The mode's value is the row index: `PastFinish` fills row 2 and leaves the other rows alone.
  eng.streetPass().g_passDone[static_cast<size_t>(lineEndMode)].fill(true);
}

void SetLineWorkTableExtents(Eng& eng, int maxCompression, int maxReduction, int maxShift, int maxSpacing) {
  // Values count from 0, so a maximum of 3 gives 4 values, and a maximum of 0 still gives 1.
  eng.streetSteps().m_lineWorkExtents = {maxCompression + 1, maxReduction + 1, maxShift + 1, maxSpacing + 1};
}

}  // namespace pondra
