#pragma once

#include <array>
#include <cstdint>

#include "placement/area_phases.h"
#include "positions/common/best_position.h"
#include "raster/cost/position_cost.h"
#include "raster/features/feature_raster.h"

// The small steps that the passes of the overlap filter have in common. Those that score a label expect it to be out of
// the label raster.

namespace pondra {

/// Values of `geomScore` from `low` up to, but without, `high`.
struct ScoreBand {
  int32_t low;
  int32_t high;

  bool Holds(int32_t score) const { return score >= low && score < high; }
};

/// Labels of equal importance are taken band by band. The best comes first.
inline constexpr std::array<ScoreBand, 6> c_scoreBands{
    {{0, 20}, {20, 40}, {40, 60}, {60, 80}, {80, 100}, {100, 100'000'000}}};

/// The `geomScore` of the label's chosen position; 0 when it has none.
int32_t ChosenGeomScore(const Eng& eng, int ilab);

/// Whether the label is active and has a position to stand at.
bool IsLabelStanding(const Eng& eng, int ilab);

/// The same of a label that is no background label.
bool IsForegroundLabelStanding(const Eng& eng, int ilab);

/// Whether some active label is no background label. Without one, most passes have nothing to do.
bool AnyForegroundLabel(const Eng& eng);

/// Whether the label covers another at its chosen position.
bool OverlapsOtherLabels(Eng& eng, int ilab);

/// Whether it does so badly enough to be deleted. Any overlap is that bad for a label that may have a leader.
bool OverlapsTooMuch(Eng& eng, int ilab);

/// Chooses the best of the label's valid positions.
void MoveToBestValidPosition(Eng& eng, int ilab, StopMode stopMode, int pass = 0);

/// Take a label out of the label raster and write it back, at its chosen position and in the raster's geometry mode.
void LiftLabel(Eng& eng, int ilab, EraseRecord record = EraseRecord::None);
void SetDownLabel(Eng& eng, int ilab, int slot = 0);

/// The same together with its partner, if it has one.
void LiftLabelPair(Eng& eng, int ilab, EraseRecord record = EraseRecord::None);
void SetDownLabelPair(Eng& eng, int ilab, int slot = 0);

/// Keeps the features of a label and of its partner out of the feature raster for a scope.
class [[nodiscard]] PairFeaturesOut : FeatureRasterOutGuard {
 public:
  PairFeaturesOut(Eng& eng, int ilab);
};

/// What a pass that changes labels counts as a conflict. The numbers are those of the quality settings.
enum class ConflictTest : int32_t {
  Never = 0,  ///< The pass does not run.
  Always = 1,
  Features = 2,
  Labels = 3,
  Either = 4,
};

/// Whether the test reads the feature raster, so that the label's own features must be out of it.
constexpr bool ReadsFeatures(ConflictTest test) {
  return test == ConflictTest::Features || test == ConflictTest::Either;
}

/// Whether the label has such a conflict at its chosen position.
bool HasConflict(Eng& eng, int ilab, ConflictTest test);

}  // namespace pondra
