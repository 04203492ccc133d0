#pragma once

#include <iosfwd>

#include "geometry/envelope.h"
#include "geometry/point.h"

// Geometry as the log and the dumps show it. Numbers take the stream's own format.

namespace pondra {

class Path;

/// Writes "(x,\t y)\t".
std::ostream& WritePoint(std::ostream& out, Point2D point);

/// Writes "(xmin,\t ymin,\t xmax,\t ymax)\t".
std::ostream& WriteEnvelope(std::ostream& out, const Envelope& box);

/// Writes "PathCoords:\tcount\t(<x,y>,\t<x,y>)".
std::ostream& DumpPathCoords(std::ostream& out, const Path& path);

}  // namespace pondra
