/*
 * Writes points as (x, y) and boxes as [xmin, ymin, xmax, ymax]; GoogleTest finds these overloads
 * through the argument's namespace.
 */
#include "support/printers.h"

namespace pondra {

void PrintTo(const ZtPoint& point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

void PrintTo(const ZtEnvelope& box, std::ostream* out) {
  *out << '[' << box.xmin << ", " << box.ymin << ", " << box.xmax << ", " << box.ymax << ']';
}

}  // namespace pondra
