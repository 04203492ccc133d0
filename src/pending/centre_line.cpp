/*
 * Building the curved path throws before the engine is touched.
 */
#include "positions/area/curved/centre_line.h"

#include "pending/pending.h"

namespace pondra {

void BuildCurvedAreaLabelPath(Eng&, int, int) { Pending("BuildCurvedAreaLabelPath"); }

}  // namespace pondra
