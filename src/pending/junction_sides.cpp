/*
 * Pairing throws std::logic_error before it looks at a junction.
 */
#include "features/connection/junction_sides.h"

#include "pending/pending.h"

namespace pondra {

void PairStreetFeaturesAtJunctions(Eng&) { Pending("PairStreetFeaturesAtJunctions"); }

}  // namespace pondra
