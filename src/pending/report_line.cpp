/*
 * Throws before writing, so the stream receives no partial output.
 */
#include "report/log_writers.h"

#include "pending/pending.h"

namespace pondra {

std::ostream& WritePointVector(std::ostream&, std::span<const Point2D>) { Pending("WritePointVector"); }

}  // namespace pondra
