// The smoothed and the offset outlines of a feature.

#include <cmath>

#include "geometry/path/offset.h"
#include "geometry/path/simplify.h"
#include "model/features/feature.h"

namespace pondra {
namespace {

// Lengths are multiples of the outline's distance.
constexpr double c_smoothingTolerance = 0.5;
constexpr double c_smoothingExtension = 3.0;
constexpr double c_offsetExtension = 5.0;

constexpr int c_numSmoothingRounds = 3;
constexpr int c_numCornerCuts = 3;

/// Continues the line straight on at both ends, so that offsetting does not wear its true ends away.
void ExtendEnds(Polyline& line, double length) {
  if (line.Size() < 2) return;
  std::vector<Point2D>& points = line.MutablePoints();
  points.push_back(points.back() + ScaleVectorToLength(points.back() - points[points.size() - 2], length));
  points.insert(points.begin(), points[0] + ScaleVectorToLength(points[0] - points[1], length));
}

/// Takes the extensions off again, if that leaves a line.
void RemoveExtensions(Polyline& line) {
  if (line.Size() < 4) return;
  line.EraseRange(line.Size() - 1, line.Size());
  line.EraseRange(0, 1);
}

void SmoothAtScale(Polyline& line, double scale, Shortcuts shortcuts) {
  if (line.Size() < 2) return;
  SimplifyPolyline(line, c_smoothingTolerance * scale, shortcuts);
  ExtendEnds(line, c_smoothingExtension * std::abs(scale));
  // A swing to either side and back irons out the bends that are tighter than the swing.
  for (int round = 0; round < c_numSmoothingRounds; ++round) {
    for (const double swing : {-scale, 2.0 * scale, -scale}) line = OffsetPolyline(line, swing, shortcuts);
  }
  RemoveExtensions(line);
}

void OffsetAndSmooth(Polyline& line, double distance, int numSmoothings, Shortcuts shortcuts) {
  const bool isClosed = line.IsClosed();
  if (!isClosed) ExtendEnds(line, c_offsetExtension * std::abs(distance));
  line = OffsetPolyline(line, distance, shortcuts);

  const double swing = numSmoothings * distance;
  for (int round = 0; round < numSmoothings; ++round) {
    line = OffsetPolyline(line, swing, shortcuts);
    for (int cut = 0; cut < c_numCornerCuts; ++cut) CutPolylineCorners(line);
    line = OffsetPolyline(line, -swing, shortcuts);
  }

  if (!isClosed) {
    RemoveExtensions(line);
  } else if (!line.Empty()) {
    line.Append(line.First());
  }
}

}  // namespace

void Feature::AppendGeometryTo(Polyline& line) const { AppendPathToPolyline(line, geometry()); }

const Polyline& Feature::GetOffsetOutline(double scale, Shortcuts shortcuts) const {
  Polyline& outline = m_smoothedOutlines[scale];
  if (outline.Empty()) {
    AppendGeometryTo(outline);
    SmoothAtScale(outline, scale, shortcuts);
  }
  return outline;
}

const Polyline& Feature::GetOffsetOutlineFrom(double distance, int numSmoothings, Shortcuts shortcuts) const {
  Polyline& outline = m_offsetOutlines[distance];
  if (outline.Empty()) {
    AppendPathToPolyline(outline, geometry());
    if (distance != 0.0) OffsetAndSmooth(outline, distance, numSmoothings, shortcuts);
  }
  return outline;
}

}  // namespace pondra
