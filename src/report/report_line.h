#pragma once

#include <iosfwd>
#include <span>

#include "geometry/point.h"

namespace pondra {

/// The line of the report that is being put together.
struct ReportLineBuffer {};

/// Writes the number of points and then each of them.
std::ostream& WritePointVector(std::ostream& out, std::span<const Point2D> points);

}  // namespace pondra
