/*
 * Resetting the search table is harmless and does nothing, while the interior point, raster and
 * snapshot routines throw.
 */
#include "raster/area/local_area_grid.h"

#include "pending/pending.h"

namespace pondra {

void ResetAreaSearchTable(Eng&) {}

Point2D AreaInteriorPointCached(Eng&, int) { Pending("AreaInteriorPointCached"); }

void BuildAreaLabelRaster(Eng&, int) { Pending("BuildAreaLabelRaster"); }

// Throws before a snapshot is written, so a later restore has nothing to rely on.
void SaveAreaGridSnapshot(Eng&, AreaGridSnapshot) { Pending("SaveAreaGridSnapshot"); }

void RestoreAreaGridSnapshot(Eng&, int, AreaGridSnapshot) { Pending("RestoreAreaGridSnapshot"); }

}  // namespace pondra
