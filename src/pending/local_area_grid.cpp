#include "raster/area/local_area_grid.h"

#include "pending/pending.h"

namespace pondra {

Point2D AreaInteriorPointCached(Eng&, int) { Pending("AreaInteriorPointCached"); }

void RestoreAreaGridSnapshot(Eng&, int, AreaGridSnapshot) { Pending("RestoreAreaGridSnapshot"); }

}  // namespace pondra
