#pragma once

#include "engine/store/position_accessors.h"
#include "text/measure/box_extents.h"

namespace pondra {

/// A trial position of a line label while it is being made. It is the last of the label's list, and is dropped again at
/// the end of its scope unless it is kept.
class LineCandidate {
 public:
  /// Appends it, in the label's current size. `splitId` counts for a label in part mode only.
  LineCandidate(Eng& eng, int ilab, const PositionIds& ids, int splitId = 0);
  ~LineCandidate();
  LineCandidate(const LineCandidate&) = delete;
  LineCandidate& operator=(const LineCandidate&) = delete;

  int ipos() const { return m_ipos; }
  TrialPosition& position() const { return m_position; }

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

  void Keep() { m_isKept = true; }

 private:
  Eng& m_eng;
  RawLabel& m_label;
  TrialPosition& m_position;
  int m_ilab;
  int m_ipos;
  bool m_isLaidOut = false;
  bool m_isKept = false;
};

}  // namespace pondra
