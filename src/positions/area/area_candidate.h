#pragma once

#include <cstdint>

#include "positions/common/scoped_candidate.h"

namespace pondra {

/// A trial position of an area label while it is being made.
class AreaCandidate : public ScopedCandidate {
 public:
  using ScopedCandidate::ScopedCandidate;

  /// Builds its expanded footprint for placing, from the shape cache while that is open.
  void LayOut();
  /// Whether `LayOut` would move a kept shape into place rather than build one.
  bool HasKeptShape() const;

  void SetAreaScore(int32_t score) { m_position.curve.Edit().ARastScore = score; }

  /// Stores the search box as its bounds, where the label's positions keep theirs.
  void StoreBounds();
};

}  // namespace pondra
