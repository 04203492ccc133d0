/*
 * Throws before geometry is built for the label.
 */
#include "positions/path/street_layout.h"

#include "pending/pending.h"

namespace pondra {

void BuildStreetLabelGeometry(Eng&, int, int) { Pending("BuildStreetLabelGeometry"); }

}  // namespace pondra
