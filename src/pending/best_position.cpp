/*
 * Answers each best-position query, by one score or by two, with a std::logic_error naming the
 * routine.
 */
#include "positions/common/best_position.h"

#include "pending/pending.h"

namespace pondra {

int SelectBestLinePosition(Eng&, int, int, int) { Pending("SelectBestLinePosition"); }
int SelectBestAreaPosition(Eng&, int, int, int) { Pending("SelectBestAreaPosition"); }
int SelectBestPointPosition(Eng&, int, int, int, int) { Pending("SelectBestPointPosition"); }
int SelectBestAreaPointPosition(Eng&, int, int, int, int) { Pending("SelectBestAreaPointPosition"); }
int SelectBestLinePositionByTwoScores(Eng&, StopMode, int, int, int) { Pending("SelectBestLinePositionByTwoScores"); }
// The choice here is a PairChoice where the sibling selectors return a plain int; no return
// statement is needed because Pending is [[noreturn]].
PairChoice SelectBestAreaPositionByTwoScores(Eng&, StopMode, int, int, int) {
  Pending("SelectBestAreaPositionByTwoScores");
}
int SelectBestPointPositionByTwoScores(Eng&, StopMode, int, int, int, int) {
  Pending("SelectBestPointPositionByTwoScores");
}
// No "nothing found" value comes back, so a caller must not expect one.
int SelectBestAreaPointPositionByTwoScores(Eng&, StopMode, int, int, int, int) {
  Pending("SelectBestAreaPointPositionByTwoScores");
}

}  // namespace pondra
