/*
 * Replaces a label's positions with newly generated ones and can put the former ones back. A
 * `PositionTrial` saves the positions, the choice and the valid count when it is constructed, so
 * it must exist before the label is changed. `Regenerate` then clears, generates and filters, and
 * a caller that does not want the result calls `Undo`.
 */
#include "placement/overlap/position_regeneration.h"

#include <algorithm>

#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "positions/common/label_generation.h"
#include "positions/common/position_choice.h"
#include "raster/cost/score_state.h"
#include "raster/features/cached_scores.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

void GenerateWithoutStrategies(Eng& eng, int ilab, RegenerationMode mode) {
  // The three settings are saved before they are overwritten and return to their former values
  // when the function ends.
  const ScopedRestore formerMode(eng.generation().m_regenerationMode);
  const ScopedRestore strategies(eng.generation().g_useFittingStrategies);
  const ScopedRestore caching(eng.scoreState().g_partModeScoreCaching);
  eng.generation().m_regenerationMode = mode;
  eng.generation().g_useFittingStrategies = false;
  eng.scoreState().g_partModeScoreCaching = false;
  GetLabelTrialPositions(eng, ilab);
}

}  // namespace

PositionTrial::PositionTrial(Eng& eng, int ilab)
    : m_eng(eng),
      m_ilab(ilab),
      m_formerChoice(ChosenPosition(eng, ilab)),
      m_formerValidCount(TopRankPositionCount(eng, ilab)),
      m_formerPositions(LabelObject(eng, ilab).SavePositions()) {}

bool PositionTrial::Regenerate(RegenerationMode mode, PointRegeneration regeneration) {
  RawLabel& label = LabelObject(m_eng, m_ilab);
  label.ClearTrialPositions();
  GenerateWithoutStrategies(m_eng, m_ilab, mode);
  // The label is left without positions here, so a caller has to undo the trial after a false
  // result.
  if (!label.HasPositions()) return false;

  // The generation has restored the caching flag by now, so this is the caller's setting. Scores
  // kept for the former positions must go before the filter scores the new ones.
  if (m_eng.scoreState().g_partModeScoreCaching) InvalidatePartModeScores(m_eng, m_ilab);
  FilterLabelTrialPositions(m_eng, m_ilab, FilterMode::All, regeneration);
  // Positions may exist and yet all have been ruled out by the filter, which counts as failure
  // too.
  return std::ranges::any_of(label.Positions(),
                             [](const TrialPositionHandle& position) { return position->IsValid(); });
}

void PositionTrial::Undo() {
  // The saved positions are moved out, so a trial can be undone only once.
  SetLabelChosenPosition(m_eng, m_ilab, std::move(m_formerPositions), m_formerChoice);
  SetTopRankPositionCount(m_eng, m_ilab, m_formerValidCount);
}

}  // namespace pondra
