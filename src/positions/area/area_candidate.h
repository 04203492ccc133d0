#pragma once

#include <cstdint>

#include "engine/store/position_accessors.h"

namespace pondra {

/// A trial position of an area label while it is being made. It is the last of the label's list, and is dropped again
/// at the end of its scope unless it is kept.
class AreaCandidate {
 public:
  /// Appends it, in the label's current size.
  AreaCandidate(Eng& eng, int ilab, const PositionIds& ids);
  ~AreaCandidate();
  AreaCandidate(const AreaCandidate&) = delete;
  AreaCandidate& operator=(const AreaCandidate&) = delete;

  int ipos() const { return m_ipos; }
  TrialPosition& position() const { return m_position; }

  /// Builds its expanded footprint for placing, from the shape cache while that is open.
  void LayOut();

  void SetAreaScore(int32_t score) { m_position.curve.Edit().ARastScore = score; }

  /// Stores the search box as its bounds, where the label's positions keep theirs.
  void StoreBounds();

  void Keep() { m_isKept = true; }

 private:
  Eng& m_eng;
  RawLabel& m_label;
  TrialPosition& m_position;
  int m_ilab;
  int m_ipos;
  bool m_isKept = false;
};

}  // namespace pondra
