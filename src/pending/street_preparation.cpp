/*
 * Preparing the network throws, even for an empty one.
 */
#include "features/streets/street_preparation.h"

#include "pending/pending.h"

namespace pondra {

void PrepareLineNetwork(Eng&) { Pending("PrepareLineNetwork"); }

}  // namespace pondra
