/*
 * Maps justification numbers to ids, and makes room for word distances and extra floats when they
 * are first written.
 */
#include "model/positions/trial_position.h"

namespace pondra {

int8_t JustIdOf(int justificationNumber) {
  // A negative number leaves a negative remainder: -1 stays -1, which gives 2.
  const int remainder = justificationNumber % c_justifyCentre;
  return static_cast<int8_t>(remainder > 0 ? remainder : remainder + c_justifyCentre);
}

void WordDistances::Set(int word, double distance) {
  if (word < 0) return;
  const auto index = static_cast<size_t>(word);
  if (index >= m_distances.size()) m_distances.resize(index + 1);
  m_distances[index] = distance;
}

TrialPositionExtraFloats& TrialPosition::EditExtra() {
  if (!extra) extra = MakeCounted<TrialPositionExtraFloats>();
  return *extra;
}

}  // namespace pondra
