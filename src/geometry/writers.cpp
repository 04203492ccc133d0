/*
 * Formats points, boxes and paths as text on the caller's stream and returns that stream, so that
 * calls can be chained.
 */
#include "geometry/writers.h"

#include <ostream>

#include "geometry/path/path.h"

namespace pondra {

std::ostream& WritePoint(std::ostream& out, Point2D point) {
  return out << '(' << point.x << ",\t " << point.y << ")\t";
}

std::ostream& WriteEnvelope(std::ostream& out, const Envelope& box) {
  return out << '(' << box.xmin << ",\t " << box.ymin << ",\t " << box.xmax << ",\t " << box.ymax << ")\t";
}

std::ostream& DumpPathCoords(std::ostream& out, const Path& path) {
  out << "PathCoords:\t" << path.count() << "\t(";
  for (int vertex = 0; vertex < path.count(); ++vertex) {
    // The separator goes before every vertex but the first, so an empty path ends in "()".
    if (vertex > 0) out << ",\t";
    out << '<' << path.x()[vertex] << ',' << path.y()[vertex] << '>';
  }
  return out << ')';
}

}  // namespace pondra
