#include "positions/street/generate/street_filters.h"

#include <array>
#include <cstdint>

#include "engine/eng.h"
#include "engine/run/measure_switches.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_queries.h"
#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"
#include "layout/path/character_overlap.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "positions/filter/filter_step.h"
#include "positions/filter/form_ranks.h"
#include "positions/filter/map_border.h"
#include "positions/filter/neighbour_conflicts.h"
#include "positions/filter/obstacle_ranks.h"
#include "text/abbreviation/label_text_guards.h"

namespace pondra {
namespace {

/// Characters that still overlap when each cell is trimmed by this fraction run into each other.
constexpr double c_fitCellTrim = 0.1;

/// A part that turns by more than a right angle cannot be read.
constexpr double c_unreadableBend = 90.0;

/// The rank of a curved position by how far its whole text bends, in degrees: the first band whose bend it reaches
/// from below.
struct BendBand {
  double below;
  int8_t rank;
};
constexpr std::array c_bendBands = {BendBand{11.268, 0}, BendBand{30.0, 3}, BendBand{50.0, 4}, BendBand{70.0, 5},
                                    BendBand{80.0, 6}};

/// Calls `judge(ipos)` for each curved position in the mode, laid out with failures recorded, and raises the position
/// to the rank that it returns. The text stays at each position's level meanwhile.
template <typename Judge>
void RankCurvedPositions(Eng& eng, int ilab, FilterMode mode, Judge judge) {
  const AbbreviationFreeze textHold(eng, ilab);
  ForEachPositionToFilter(eng, ilab, mode, [&](int ipos, TrialPosition& position) {
    if (position.crvId != 1) return;
    bool failed = false;
    {
      const LayoutCheckGuard check(eng);
      BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
      failed = eng.layout().g_geometryFailed;
    }
    position.RaiseGeomRank(failed ? c_worstRank : judge(ipos));
  });
}

}  // namespace

int8_t CurvedBendRank(double bend) {
  for (const BendBand& band : c_bendBands) {
    if (bend < band.below) return band.rank;
  }
  return c_worstRank;
}

void FilterStreetLabelPositions(Eng& eng, int ilab, StreetChain chain, FilterMode mode) {
  const MeasuresSwitchedOff spared(eng, c_streetMeasures);
  const bool full = chain == StreetChain::Full;
  if (full) {
    MarkPositionsBeyondMapBounds(eng, ilab, mode);
    EvaluateLabelNeighbours(eng, ilab, mode);
  }
  if (FeaturePointCount(eng, LabelFeatureIndex(eng, ilab)) >= 1) {
    RankCurvedPositionsByFit(eng, ilab, mode);
    RankCurvedPositionsByBend(eng, ilab, mode);
    if (full) RankPositionsAgainstNearbyFeatures(eng, ilab, mode);
  }
  RankPositionsByGeomScore(eng, ilab, mode);
}

void FilterStreetLabelPositionsPlain(Eng& eng, int ilab, FilterMode mode) {
  RankPositionsBySurroundings(eng, ilab, mode);
  RankPositionsByGeomScore(eng, ilab, mode);
}

void RankCurvedPositionsByFit(Eng& eng, int ilab, FilterMode mode) {
  if (!eng.quality().lqlt_fit) return;
  RankCurvedPositions(eng, ilab, mode, [&](int ipos) -> int8_t {
    return LabelCharactersOverlap(eng, ilab, ipos, c_fitCellTrim) ? c_worstRank : 0;
  });
}

void RankCurvedPositionsByBend(Eng& eng, int ilab, FilterMode mode) {
  if (!eng.quality().lqlt_bend) return;
  RankCurvedPositions(eng, ilab, mode, [&](int ipos) -> int8_t {
    PartAngleTable(eng, 0, ilab, ipos);
    const PartAngles& angles = eng.partAngles();
    if (angles.g_maxBendAngle > c_unreadableBend) return c_worstRank;
    return CurvedBendRank(angles.g_partAngles.empty() ? 0.0 : angles.g_partAngles[0].layoutTurn);
  });
}

}  // namespace pondra
