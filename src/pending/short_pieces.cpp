#include "positions/street/passes/short_pieces.h"

#include "pending/pending.h"

namespace pondra {

void JoinShortStreetPieces(Eng&) { Pending("JoinShortStreetPieces"); }

}  // namespace pondra
