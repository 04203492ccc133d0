/*
 * Keeps a line's points, and the lengths, extent and boxes worked out from them, in one block that
 * copies share. Writing goes through MutablePoints, which gives the line a block of its own or
 * drops what was worked out. The const readers fill the block on demand, so that one copy's work
 * serves the others.
 */
#include "geometry/path/polyline.h"

#include <algorithm>

#include "geometry/angle.h"
#include "geometry/path/path.h"

namespace pondra {
namespace {

/// A walk along a shorter line costs little enough as it is.
constexpr int64_t c_leastBoxedPoints = 64;

}  // namespace

Polyline::Polyline(std::vector<Point2D> points) : m_shared(std::make_shared<Shared>()) {
  m_shared->points = std::move(points);
}

const std::vector<Point2D>& Polyline::NoPoints() {
  static const std::vector<Point2D> c_none;
  return c_none;
}

std::vector<Point2D>& Polyline::MutablePoints() {
  if (!m_shared) {
    m_shared = std::make_shared<Shared>();
  } else if (m_shared.use_count() > 1) {
    // Only the points are taken along: the write to come would outdate the rest, which stays valid
    // for the other holders.
    auto own = std::make_shared<Shared>();
    own->points = m_shared->points;
    m_shared = std::move(own);
  } else {
    m_shared->lengthsValid = m_shared->envelopeValid = false;
    m_shared->runBoxes.reset();
    m_shared->verticesWalked = 0;
  }
  return m_shared->points;
}

std::vector<Point2D>& Polyline::EmptiedPoints() {
  // Letting go of a shared block first spares MutablePoints from copying points that are cleared
  // at once; a block held alone keeps its capacity.
  if (m_shared && m_shared.use_count() > 1) m_shared.reset();
  std::vector<Point2D>& points = MutablePoints();
  points.clear();
  return points;
}

void Polyline::Reserve(int count) {
  // Asking for write access only when room is lacking keeps the caches and the sharing.
  if (count > static_cast<int>(points().capacity())) MutablePoints().reserve(count);
}

void Polyline::EraseRange(int first, int last) {
  if (first >= last) return;
  std::vector<Point2D>& points = MutablePoints();
  points.erase(points.begin() + first, points.begin() + last);
}

Polyline& Polyline::Reverse() {
  std::ranges::reverse(MutablePoints());
  return *this;
}

void Polyline::RotateAbout(Point2D centre, double sine, double cosine) {
  if (sine == 0.0 && cosine == 1.0) return;
  for (Point2D& point : MutablePoints()) point = RotatePoint(point, centre, cosine, sine);
}

const VertexRunBoxes* Polyline::RunBoxes() const {
  // A line of 10 points gets boxes once 64 vertices have been walked, one of 1000 points after
  // 1000, counted over the copies that share the block.
  if (!m_shared || m_shared->verticesWalked < std::max<int64_t>(Size(), c_leastBoxedPoints)) return nullptr;
  Shared& shared = *m_shared;
  if (!shared.runBoxes) shared.runBoxes = std::make_unique<const VertexRunBoxes>(shared.points);
  return shared.runBoxes.get();
}

void Polyline::NoteVerticesWalked(int count) const {
  if (m_shared) m_shared->verticesWalked += count;
}

const std::vector<double>& Polyline::CumulativeLengths() const {
  static const std::vector<double> c_none;
  if (!m_shared) return c_none;
  Shared& shared = *m_shared;
  if (!shared.lengthsValid) {
    const std::vector<Point2D>& points = shared.points;
    shared.lengths.assign(points.size(), 0.0);
    for (size_t index = 1; index < points.size(); ++index) {
      shared.lengths[index] = shared.lengths[index - 1] + PointDistance(points[index - 1], points[index]);
    }
    shared.lengthsValid = true;
  }
  return shared.lengths;
}

const ZtEnvelope& Polyline::Envelope() const {
  static const ZtEnvelope c_none{};
  if (!m_shared || m_shared->points.empty()) return c_none;
  Shared& shared = *m_shared;
  if (!shared.envelopeValid) {
    // Growing from the first point, not from an all-zero envelope, keeps the origin from being
    // drawn into the extent.
    shared.envelope = ExpandEnvelopeByPoints(EnvelopeFromPoint(shared.points.front()), shared.points);
    shared.envelopeValid = true;
  }
  return shared.envelope;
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
  // Starts one before the last vertex so as not to repeat it: A, B, C gives A, B, C, B, A. A
  // single vertex is appended once.
  for (int vertex = path.count() - 2; vertex >= 0; --vertex) line.Append(path.Vertex(vertex));
}

Polyline& AppendZeroPolyline(std::vector<Polyline>& lines, int count) { return lines.emplace_back(count, Point2D{}); }

}  // namespace pondra
