#pragma once

#include "positions/common/scoped_candidate.h"
#include "text/measure/box_extents.h"

namespace pondra {

/// A trial position of a line label while it is being made.
class LineCandidate : public ScopedCandidate {
 public:
  /// `splitId` counts for a label in part mode only.
  LineCandidate(Eng& eng, int ilab, const PositionIds& ids, int splitId = 0);

  /// Turns it about its reference point to `angle` degrees, or half a turn more if its class keeps text upright.
  void TurnUpright(OutlineCase mode, double angle);

  /// Builds its geometry for placing, from the shape cache while that is open.
  void LayOut();
  /// The same, unless the corner arrays hold it already.
  void EnsureLaidOut();
  /// To be called when it has moved after it was laid out.
  void ForgetLayout() { m_isLaidOut = false; }

  /// Whether it covers an end of its line. Lays it out if need be, and leaves the engine's chord as it is.
  bool CoversLineEnd();

  /// Anchors its leader on the line, if its class has leaders that start within the label's least offset.
  void AnchorLeader();

  /// Stores its bounds where the label's positions keep theirs. Lays it out for that if need be.
  void StoreBounds();

 private:
  bool m_isLaidOut = false;
};

}  // namespace pondra
