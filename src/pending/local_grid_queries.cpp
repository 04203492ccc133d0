#include "raster/area/local_grid_queries.h"

#include "pending/pending.h"

namespace pondra {

GridCoverage PointInAreaGrid(const Eng&, Point2D) { Pending("PointInAreaGrid"); }

}  // namespace pondra
