/*
 * Filters the positions of a point's label and may replace the whole list once in between. The
 * first ranking runs on the positions as they were generated. If the label has an alternative
 * offset, the list is then emptied and generated again in another mode, and the new list is
 * flagged and ranked from the start. If that yields nothing, the ranked old list returns with its
 * chosen position.
 */
#include "positions/point/point_filters.h"

#include <utility>

#include "engine/records/generation_state.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "positions/common/label_generation.h"
#include "positions/common/position_choice.h"
#include "positions/filter/position_ranks.h"
#include "support/scoped_restore.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

/// False, with the old positions back in place, when there is none at the alternative offset.
bool RegenerateAtAlternativeOffset(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  const int chosen = ChosenPosition(eng, ilab);
  // The list and its chosen position are both kept, because the generator appends to an emptied
  // list and may leave it empty.
  SavedPositions saved = label.SavePositions();
  label.ClearTrialPositions();

  RegenerationMode& mode = eng.generation().m_regenerationMode;
  // Puts the mode back on either return, so later generation does not go on in `PointFilter` mode.
  const ScopedRestore restore(mode);
  mode = RegenerationMode::PointFilter;
  GetLabelTrialPositions(eng, ilab);
  if (label.HasPositions()) return true;
  SetLabelChosenPosition(eng, ilab, std::move(saved), chosen);
  return false;
}

}  // namespace

void RunPointPositionFilters(Eng& eng, int ilab, FilterMode mode) {
  RankPositionsBySurroundings(eng, ilab, mode);
  RankPositionsByForm(eng, ilab, mode);
}

void FilterPointLabelPositions(Eng& eng, int ilab, FilterMode mode, PointRegeneration regeneration) {
  RunPointPositionFilters(eng, ilab, mode);
  const bool regenerate = regeneration == PointRegeneration::Allowed &&
                          CurrentProcess(eng) == ProcessNumber::FilterTrialPositions &&
                          HasLabelOffsetRange(eng, RegenerationMode::PointFilter, ilab);
  if (!regenerate || !RegenerateAtAlternativeOffset(eng, ilab)) return;
  // The new positions have had neither flags nor ranks, so both steps are repeated for them. They
  // are not regenerated a second time.
  MarkPositionStatusFlags(eng, ilab, mode);
  RunPointPositionFilters(eng, ilab, mode);
}

}  // namespace pondra
