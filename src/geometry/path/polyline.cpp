#include "geometry/path/polyline.h"

#include <algorithm>

#include "geometry/angle.h"
#include "geometry/path/path.h"

namespace pondra {

void Polyline::EraseRange(int first, int last) {
  if (first >= last) return;
  InvalidateCaches();
  m_points.erase(m_points.begin() + first, m_points.begin() + last);
}

Polyline& Polyline::Reverse() {
  std::ranges::reverse(MutablePoints());
  return *this;
}

void Polyline::RotateAbout(Point2D centre, double sine, double cosine) {
  if (sine == 0.0 && cosine == 1.0) return;
  for (Point2D& point : MutablePoints()) point = RotatePoint(point, centre, cosine, sine);
}

void Polyline::ComputeCumulativeLengths() const {
  m_lengths.assign(m_points.size(), 0.0);
  for (int index = 1; index < Size(); ++index) {
    m_lengths[index] = m_lengths[index - 1] + PointDistance(m_points[index - 1], m_points[index]);
  }
  m_lengthsValid = true;
}

void Polyline::ComputeEnvelope() const {
  m_envelope = Empty() ? ZtEnvelope{} : ExpandEnvelopeByPoints(EnvelopeFromPoint(First()), m_points);
  m_envelopeValid = true;
}

double PolylinePercentPerUnit(const Polyline& line) {
  const double length = PolylineLength(line);
  return length == 0.0 ? 0.0 : 100.0 / length;
}

void AppendPathToPolyline(Polyline& line, const Path& path) {
  line.Reserve(line.Size() + path.count());
  for (int vertex = 0; vertex < path.count(); ++vertex) line.Append(path.Vertex(vertex));
}

void AppendPathOutlineToPolyline(Polyline& line, const Path& path) {
  AppendPathToPolyline(line, path);
  for (int vertex = path.count() - 2; vertex >= 0; --vertex) line.Append(path.Vertex(vertex));
}

Polyline& AppendZeroPolyline(std::vector<Polyline>& lines, int count) { return lines.emplace_back(count, Point2D{}); }

}  // namespace pondra
