/*
 * Joining pieces and counting repetitions throw; no count of 0 is returned.
 */
#include "positions/street/passes/short_pieces.h"

#include "pending/pending.h"

namespace pondra {

void JoinShortStreetPieces(Eng&) { Pending("JoinShortStreetPieces"); }
int32_t CountLabelRepetitions(Eng&, int) { Pending("CountLabelRepetitions"); }

}  // namespace pondra
