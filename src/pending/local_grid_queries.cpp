/*
 * Point and box queries throw std::logic_error, so no GridCoverage value reaches the caller.
 */
#include "raster/area/local_grid_queries.h"

#include "pending/pending.h"

namespace pondra {

GridCoverage PointInAreaGrid(const Eng&, Point2D) { Pending("PointInAreaGrid"); }

GridCoverage ClassifyBoxInAreaGrid(const Eng&, Point2D, int32_t, int32_t) { Pending("ClassifyBoxInAreaGrid"); }

}  // namespace pondra
