/*
 * Writes the word distances of a street position through pointers to members, so that one setter
 * and one copier serve all four tables. `dist3` and `dist4` act as the backup of `dist1` and
 * `dist2`: saving copies into them, restoring copies back. A direct write to either replaces what
 * was saved.
 */
#include "positions/common/part_distances.h"

namespace pondra {
namespace {

using Layout = TrialPositionTextLayout;
using Distances = WordDistances Layout::*;

void SetDistance(TrialPosition& position, Distances distances, int word, double distance) {
  (position.layout.Edit().*distances).Set(word, distance);
  position.shiftOvlChrsRqd = true;
}

// Goes by the present `numWords`, so entries beyond it keep what they had. The mark is set even
// when nothing differs.
void CopyDistances(TrialPosition& position, Distances from, Distances to) {
  Layout& layout = position.layout.Edit();
  for (int word = 1; word <= layout.numWords; ++word) (layout.*to).Set(word, (layout.*from).Get(word));
  position.shiftOvlChrsRqd = true;
}

}  // namespace

void SetPartDist1(TrialPosition& position, int word, double distance) {
  SetDistance(position, &Layout::dist1, word, distance);
}
void SetPartDist2(TrialPosition& position, int word, double distance) {
  SetDistance(position, &Layout::dist2, word, distance);
}
void SetPartDist3(TrialPosition& position, int word, double distance) {
  SetDistance(position, &Layout::dist3, word, distance);
}
void SetPartDist4(TrialPosition& position, int word, double distance) {
  SetDistance(position, &Layout::dist4, word, distance);
}

void SavePartDist1(TrialPosition& position) { CopyDistances(position, &Layout::dist1, &Layout::dist3); }
void SavePartDist2(TrialPosition& position) { CopyDistances(position, &Layout::dist2, &Layout::dist4); }
void RestorePartDist1(TrialPosition& position) { CopyDistances(position, &Layout::dist3, &Layout::dist1); }
void RestorePartDist2(TrialPosition& position) { CopyDistances(position, &Layout::dist4, &Layout::dist2); }

bool PartDist1Changed(const TrialPosition& position) {
  for (int word = 1; word <= position.layout->numWords; ++word) {
    // The comparison is exact: a difference by rounding alone counts as a move.
    if (GetPartDist1(position, word) != GetPartDist3(position, word)) return true;
  }
  return false;
}

}  // namespace pondra
