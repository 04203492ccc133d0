#pragma once

#include <optional>

#include "placement/stages/label_moves.h"
#include "raster/features/feature_raster.h"

namespace pondra {

/// Moves single labels for a pass. The feature of the last one stays out of the feature raster until another is needed
/// or the mover ends, so that labels of one feature that follow each other share one removal.
class LabelMover {
 public:
  LabelMover(Eng& eng, const MovePass& pass) : m_eng(eng), m_pass(pass) {}
  /// A mover for one label whose features are out of the raster for its move alone, as far as the raster can tell:
  /// `featuresHeld` keeps them out while the movers that follow take out the same ones.
  LabelMover(Eng& eng, const MovePass& pass, FeatureRasterOutHold& featuresHeld)
      : m_eng(eng), m_pass(pass), m_featuresHeld(&featuresHeld) {}

  /// Moves the label if the pass's condition holds, together with `partner` unless that is 0. Both are in the label
  /// raster afterwards.
  void Move(int ilab, int partner = 0);

  /// Puts back the features that are out.
  void RestoreFeatures() { m_featuresOut.reset(); }

 private:
  void MoveAndSetDown(int ilab, int partner);
  void TakeOutLabels(int ilab, int partner);
  void TakeOutFeatures(int ilab, int partner);
  bool MeetsCondition(int ilab, int partner);
  void ChooseBestPosition(int ilab);

  Eng& m_eng;
  MovePass m_pass;
  std::optional<FeatureRasterOutGuard> m_featuresOut;
  int m_feature = 0;  ///< What `m_featuresOut` holds.
  int m_partnerFeature = 0;
  FeatureRasterOutHold* m_featuresHeld = nullptr;  ///< Takes the place of `m_featuresOut` when there is one.
};

}  // namespace pondra
