#pragma once

#include <cstdint>
#include <vector>

#include "support/counted_ptr.h"

namespace pondra {

class Eng;
struct TrialPosition;

/// The trial positions that a label should be able to have.
inline constexpr int32_t c_preferedMinNumTrlPsnPerLab = 100;

/// How many trial positions the run may hold.
struct PositionBudget {
  double m_numTrlPsnsMax = 0.0;   ///< The budget of the run.
  double m_numTrlPsnsUsed = 0.0;  ///< What all labels hold at the moment; their position lists keep it in step.

  /// Records of positions that lists have let go, set back to their defaults, for the next positions that lists take:
  /// a search that generates the positions of the same labels again and again would otherwise allocate and free a
  /// record for each. Not counted in the budget.
  std::vector<CountedPtr<TrialPosition>> m_spareRecords;
};

/// How many more trial positions label `ilab` may take: at least its even share of the run's budget (twice or three
/// times that in the later stages), and more while every label after it still has its share left. 0 when no label is
/// active.
int32_t TrialPositionAllowance(const Eng& eng, int ilab);

/// Counts positions that a label has taken, or given back when `count` is negative.
void AddUsedTrialPositions(Eng& eng, double count);

}  // namespace pondra
