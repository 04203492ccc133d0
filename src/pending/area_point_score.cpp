/*
 * Reevaluation and scoring return without effect, so existing scores and the bool stay put.
 */
#include "positions/area/outside/area_point_score.h"

namespace pondra {

void ReevaluateAreaPointLabelPositions(Eng&, int, ReevaluationLevel, bool&) {}

void ScoreAreaPointPositions(Eng&, int) {}

}  // namespace pondra
