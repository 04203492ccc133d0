/*
 * Holds the geometries that the application and the module exchange, with a plane transformation
 * and a polar reference. Shapes from the scene enter through MakeGeometry and leave again as plain
 * point lists through PathsOf, which asks for interfaces and so works on any object that offers
 * them. Lines, polygons and point lists share one storage: a flat list of points and the index
 * where each path starts. Parts, rings and copies are built anew on request, so changing one does
 * not change the geometry it came from. A polygon's holes travel with its outer ring object.
 */
#include "objects/geometry.h"

#include <algorithm>
#include <cmath>

#include "objects/host_object.h"

namespace pondra::host {
namespace {

/// Turns about the origin, then moves.
class PlaneTransformation : public HostObject<HostPlaneTransformation> {
 public:
  HRESULT Move(double dx, double dy) override { return Take(m_shift, {m_shift.x + dx, m_shift.y + dy}); }

  // A turn after a move must turn the earlier shift as well. After Move(10, 0) and a quarter turn
  // the shift is 0, 10, so the point 1, 0 goes to 0, 11, just as if it had been moved to 11, 0 and
  // then turned.
  HRESULT Rotate(double radians) override {
    m_angle += radians;
    return Take(m_shift, Turned(m_shift, radians));
  }

  // Backward undoes the steps in the opposite order, taking off the shift before turning back: 0,
  // 11 from the example at Rotate becomes 0, 1 and then 1, 0.
  ZtPoint Apply(HostTransformDirection direction, ZtPoint point) const {
    if (direction == HostTransformDirection::Backward)
      return Turned({point.x - m_shift.x, point.y - m_shift.y}, -m_angle);
    const ZtPoint turned = Turned(point, m_angle);
    return {turned.x + m_shift.x, turned.y + m_shift.y};
  }

 private:
  static ZtPoint Turned(ZtPoint p, double radians) {
    return {p.x * std::cos(radians) - p.y * std::sin(radians), p.x * std::sin(radians) + p.y * std::cos(radians)};
  }

  double m_angle = 0.0;
  ZtPoint m_shift;
};

/// What all geometries share. A scene has one spatial reference, so there is nothing to convert.
template <HostGeometryType type, typename... Interfaces>
class Geometry : public HostObject<HostGeometry, HostCopyable, Interfaces...> {
 public:
  HRESULT GetType(HostGeometryType* out) override { return Give(out, type); }
  HRESULT IsEmpty(VARIANT_BOOL* out) override { return Give(out, AllPoints().empty()); }
  HRESULT SetSpatialReference(IUnknown*) override { return S_OK; }
  HRESULT ConvertToSpatialReference(IUnknown*) override { return S_OK; }

  HRESULT GetEnvelope(HostEnvelope** out) override {
    const Points points = AllPoints();
    // An empty geometry gives a default envelope and no error. It must be caught here, because
    // minmax needs at least one element.
    if (points.empty()) return Give(out, MakeEnvelope({}));
    // These are whole points, of which one coordinate counts: 1, 5 and 4, 2 give left.x 1, right.x
    // 4, bottom.y 2 and top.y 5.
    const auto [left, right] = std::ranges::minmax(points, {}, &ZtPoint::x);
    const auto [bottom, top] = std::ranges::minmax(points, {}, &ZtPoint::y);
    return Give(out, MakeEnvelope({left.x, bottom.y, right.x, top.y}));
  }

 protected:
  virtual Points AllPoints() const = 0;
};

// May hold no point at all, which is how an empty point geometry is kept; SetCoordinates fills it.
class Point : public Geometry<HostGeometryType::Point, HostPoint, HostTransformable> {
 public:
  explicit Point(std::optional<ZtPoint> point) : m_point(point) {}

  HRESULT MakeCopy(IUnknown** out) override { return Give(out, Make<Point>(m_point)); }
  HRESULT SetCoordinates(double x, double y) override { return Take(m_point, ZtPoint{x, y}); }

  // An empty point both fails and writes NaN, so a caller that ignores the result does not take it
  // for a real place.
  HRESULT GetCoordinates(double* x, double* y) override {
    *x = m_point ? m_point->x : NAN;
    *y = m_point ? m_point->y : NAN;
    return m_point ? S_OK : E_FAIL;
  }

  HRESULT Transform(HostTransformDirection direction, HostPlaneTransformation* transformation) override {
    // Apply is not part of the interface, so the transformation has to be one made here. Another
    // kind, a null pointer or an empty point gives E_FAIL.
    const auto* own = dynamic_cast<PlaneTransformation*>(transformation);
    return own && m_point ? Take(m_point, own->Apply(direction, *m_point)) : E_FAIL;
  }

 private:
  Points AllPoints() const override { return m_point ? Points{*m_point} : Points{}; }

  std::optional<ZtPoint> m_point;
};

class Envelope : public Geometry<HostGeometryType::None, HostEnvelope> {
 public:
  explicit Envelope(const ZtEnvelope& bounds) : m_bounds(bounds) {}

  HRESULT MakeCopy(IUnknown** out) override { return Give(out, Make<Envelope>(m_bounds)); }
  HRESULT GetBounds(ZtEnvelope* out) override { return Give(out, m_bounds); }

 private:
  // Two opposite corners are enough for the base class to work out the same bounds again. An
  // envelope therefore never counts as empty.
  Points AllPoints() const override { return {{m_bounds.xmin, m_bounds.ymin}, {m_bounds.xmax, m_bounds.ymax}}; }

  ZtEnvelope m_bounds;
};

class Segment : public HostObject<HostCurve> {
 public:
  Segment(ZtPoint start, ZtPoint end) : m_start(start), m_end(end) {}

  HRESULT ReadStart(HostPoint* into) override { return ReadPointAtFraction(0.0, into); }
  HRESULT ReadEnd(HostPoint* into) override { return ReadPointAtFraction(1.0, into); }
  // From 0, 0 to 10, 20 the fraction 0.25 gives 2.5, 5. The fraction is not clamped, so values
  // outside 0 to 1 lie on the line's extension.
  HRESULT ReadPointAtFraction(double fraction, HostPoint* into) override {
    return into->SetCoordinates(std::lerp(m_start.x, m_end.x, fraction), std::lerp(m_start.y, m_end.y, fraction));
  }

 private:
  ZtPoint m_start;
  ZtPoint m_end;
};

/// A geometry of paths or rings, whose points can also be read as one list.
template <HostGeometryType type, typename... Interfaces>
class Paths : public Geometry<type, HostPointCollection, Interfaces...> {
 public:
  HRESULT GetPointCount(int32_t* out) override { return Give(out, CountOf(m_points)); }

  HRESULT GetPoint(int32_t index, HostPoint** out) override {
    return HasIndex(m_points, index) ? Give(out, Make<Point>(m_points[index])) : E_FAIL;
  }

  HRESULT ReadPoint(int32_t index, HostPoint* into) override {
    return HasIndex(m_points, index) ? into->SetCoordinates(m_points[index].x, m_points[index].y) : E_FAIL;
  }

  HRESULT ReadPoints(int32_t first, int32_t count, ZtPoint* into) override {
    // Subtracting avoids the overflow that `first + count` could have. With 5 points and `first`
    // 3, a count of 2 passes and 3 fails; a `first` beyond the end makes the right side negative,
    // so even a count of 0 fails.
    if (first < 0 || count < 0 || count > CountOf(m_points) - first) return E_FAIL;
    std::copy_n(m_points.begin() + first, count, into);
    return S_OK;
  }

  // The points extend the last path. If there is none yet, one is opened at 0, so that stored
  // points always belong to a path.
  HRESULT AppendPoints(int32_t count, const ZtPoint* points) override {
    if (m_pathStarts.empty()) m_pathStarts.push_back(0);
    m_points.insert(m_points.end(), points, points + count);
    return S_OK;
  }

  // Clearing the starts as well makes the new points a single path, however many there were
  // before.
  HRESULT ReplacePoints(int32_t count, const ZtPoint* points) override {
    m_points.clear();
    m_pathStarts.clear();
    return AppendPoints(count, points);
  }

 protected:
  Points AllPoints() const override { return m_points; }
  int32_t PathCount() const { return CountOf(m_pathStarts); }

  // A path runs up to the start of the next one, and the last runs to the end of the list. The
  // index must be within PathCount, which the callers see to.
  Points Path(int32_t index) const {
    const int32_t end = index + 1 < PathCount() ? m_pathStarts[index + 1] : CountOf(m_points);
    return {m_points.begin() + m_pathStarts[index], m_points.begin() + end};
  }

  // The start is recorded before the points are added; otherwise AppendPoints would open a second
  // path on an empty geometry. An empty path still gets a start and counts as one.
  void AddPath(const Points& path) {
    m_pathStarts.push_back(CountOf(m_points));
    AppendPoints(CountOf(path), path.data());
  }

 private:
  Points m_points;
  // Index in `m_points` where each path begins, in rising order. Paths of 3 and 2 points give 0
  // and 3, so the second path is points 3 and 4.
  std::vector<int32_t> m_pathStarts;
};

/// A multipoint, or a line's part or a polygon's ring, which have no type of their own.
template <HostGeometryType type>
class PointList : public Paths<type> {
 public:
  explicit PointList(const Points& points) { this->AddPath(points); }

  HRESULT MakeCopy(IUnknown** out) override { return Give(out, Make<PointList>(this->AllPoints())); }
};

class Line : public Paths<HostGeometryType::Polyline, HostGeometryCollection, HostSegmentCollection> {
 public:
  explicit Line(const std::vector<Points>& paths) {
    for (const Points& path : paths) AddPath(path);
  }

  // PathsOf reads the line through its own part interface, so the copy keeps the division into
  // paths.
  HRESULT MakeCopy(IUnknown** out) override { return Give(out, Make<Line>(PathsOf(this))); }
  HRESULT GetPartCount(int32_t* out) override { return Give(out, PathCount()); }

  // The part is a copy of the path's points; changing it does not change the line.
  HRESULT GetPart(int32_t index, HostGeometry** out) override {
    return index >= 0 && index < PathCount() ? Give(out, MakeLinePart(Path(index))) : E_FAIL;
  }

  // Copies the part's points. A part that is itself a line adds each of its paths, and an empty
  // point list adds none.
  HRESULT AppendPart(HostGeometry* part) override {
    for (const Points& path : PathsOf(part)) AddPath(path);
    return S_OK;
  }

  HRESULT GetSegment(int32_t index, HostCurve** out) override {
    const Points points = AllPoints();
    // A segment needs the point after it too. The test for a negative index cannot be left out:
    // for -1, HasIndex would be asked about 0 and could agree.
    return index >= 0 && HasIndex(points, index + 1) ? Give(out, Make<Segment>(points[index], points[index + 1]))
                                                     : E_FAIL;
  }
};

/// An outer ring knows its holes, since the module hands it back to ask for them.
class Ring : public PointList<HostGeometryType::None> {
 public:
  // The first ring is the outer one and becomes the point list that the module sees; the rest are
  // kept aside as holes. There must be at least one ring.
  explicit Ring(const Rings& rings) : PointList(rings.front()), m_holes(rings.begin() + 1, rings.end()) {}

  const Rings& Holes() const { return m_holes; }

 private:
  Rings m_holes;
};

// Stores the rings of all pieces as consecutive paths, each outer ring directly before its holes,
// and rebuilds the pieces from that order.
class Polygon : public Paths<HostGeometryType::Polygon, HostPolygon> {
 public:
  explicit Polygon(const std::vector<Rings>& pieces) {
    for (const Rings& rings : pieces) {
      for (const Points& ring : rings) {
        // Compares addresses, not points, so a ring counts as outer by its place in the piece. The
        // flag and the path are added together to keep their indexes in step.
        m_isHole.push_back(&ring != &rings.front());
        AddPath(ring);
      }
    }
  }

  HRESULT MakeCopy(IUnknown** out) override { return Give(out, Make<Polygon>(Pieces())); }
  HRESULT GetOuterRingCount(int32_t* out) override { return Give(out, CountOf(Pieces())); }

  HRESULT GetOuterRings(HostPointCollection** out) override {
    // Fills the caller's array, which must have room for as many pointers as GetOuterRingCount
    // reports.
    for (const Rings& rings : Pieces()) Give(out++, Make<Ring>(rings));
    return S_OK;
  }

  HRESULT GetHoleCount(HostPointCollection* outerRing, int32_t* out) override {
    // Holes are known just to the Ring objects that GetOuterRings hands out; any other point
    // collection is refused.
    const auto* ring = dynamic_cast<Ring*>(outerRing);
    return ring ? Give(out, CountOf(ring->Holes())) : E_FAIL;
  }

  HRESULT GetHoles(HostPointCollection* outerRing, HostPointCollection** out) override {
    const auto* ring = dynamic_cast<Ring*>(outerRing);
    if (!ring) return E_FAIL;
    // The array must have room for GetHoleCount entries. The holes come as plain lists and have no
    // holes of their own.
    for (const Points& hole : ring->Holes()) Give(out++, MakeLinePart(hole));
    return S_OK;
  }

 private:
  std::vector<Rings> Pieces() const {
    std::vector<Rings> pieces;
    for (int32_t i = 0; i < PathCount(); ++i) {
      // An outer ring opens a new piece, and a hole joins the last one: the flags false, true,
      // false give the pieces {0, 1} and {2}. A path without a flag, as when points were appended
      // to an empty polygon, counts as outer. The first path is never flagged as a hole, so `back`
      // has a piece to work on.
      if (!HasIndex(m_isHole, i) || !m_isHole[i]) pieces.emplace_back();
      pieces.back().push_back(Path(i));
    }
    return pieces;
  }

  // One flag for each ring that the constructor added, by path index.
  std::vector<bool> m_isHole;
};

// Unlike a line, it keeps the parts themselves and not copies of their points, so GetPart returns
// the very object that was appended.
class GeometryList : public HostObject<HostGeometryCollection> {
 public:
  HRESULT GetPartCount(int32_t* out) override { return Give(out, CountOf(m_parts)); }
  HRESULT GetPart(int32_t index, HostGeometry** out) override {
    return HasIndex(m_parts, index) ? Give(out, m_parts[index]) : E_FAIL;
  }

  HRESULT AppendPart(HostGeometry* part) override {
    m_parts.emplace_back(part);
    return S_OK;
  }

 private:
  std::vector<ComPtr<HostGeometry>> m_parts;
};

/// The reference's x is the angle around the pole, eastwards below it; its y is the distance from the pole.
class PolarReference : public HostObject<HostCoordinateConversion> {
 public:
  explicit PolarReference(ZtPoint pole) : m_pole(pole) {}

  HRESULT MapToReference(int32_t count, ZtPoint* points) override {
    for (ZtPoint& p : std::span(points, count)) {
      // With the pole at 0, 0, the point 0, -10 gives angle 0 and distance 10, and 10, 0 gives a
      // quarter turn and 10. The points are overwritten in place.
      p = {std::atan2(p.x - m_pole.x, m_pole.y - p.y), std::hypot(p.x - m_pole.x, p.y - m_pole.y)};
    }
    return S_OK;
  }

  HRESULT ReferenceToMap(int32_t count, ZtPoint* points) override {
    // The inverse of MapToReference: a quarter turn and 10 give 10, 0 again. Both new coordinates
    // are worked out from the old point before it is overwritten.
    for (ZtPoint& p : std::span(points, count)) p = {m_pole.x + p.y * std::sin(p.x), m_pole.y - p.y * std::cos(p.x)};
    return S_OK;
  }

 private:
  ZtPoint m_pole;
};

// Reads a geometry as one list, without its division into paths. A point gives one entry, or none
// if it is empty, and an object that is neither a collection nor a point gives an empty list.
Points PointsOf(HostGeometry* geometry) {
  Points points;
  if (const auto collection = Query<HostPointCollection>(geometry)) {
    int32_t count = 0;
    collection->GetPointCount(&count);
    // ReadPoints writes into memory that the caller provides, so the list has to have its full
    // size first.
    points.resize(count);
    collection->ReadPoints(0, count, points.data());
  } else if (const auto point = Query<HostPoint>(geometry)) {
    ZtPoint at;
    if (Succeeded(point->GetCoordinates(&at.x, &at.y))) points.push_back(at);
  }
  return points;
}

}  // namespace

ComPtr<HostGeometry> MakeGeometry(Shape shape) {
  if (shape.type == HostGeometryType::Polyline) return Make<Line>(shape.paths);
  if (shape.type == HostGeometryType::Polygon) return Make<Polygon>(shape.polygons);

  // Points and multipoints come from the first path alone; no path at all gives an empty geometry.
  const Points points = shape.paths.empty() ? Points{} : std::move(shape.paths.front());
  if (shape.type == HostGeometryType::Multipoint) return Make<PointList<HostGeometryType::Multipoint>>(points);
  // Whatever type was not handled above ends up as a point, with the first position if there is
  // one.
  return Make<Point>(points.empty() ? std::nullopt : std::optional(points.front()));
}

ComPtr<HostGeometry> MakeLinePart(Points points) { return Make<PointList<HostGeometryType::None>>(points); }
ComPtr<HostEnvelope> MakeEnvelope(const ZtEnvelope& bounds) { return Make<Envelope>(bounds); }
ComPtr<HostGeometryCollection> MakeGeometryList() { return Make<GeometryList>(); }
ComPtr<HostPlaneTransformation> MakePlaneTransformation() { return Make<PlaneTransformation>(); }
ComPtr<IUnknown> MakePolarReference(ZtPoint pole) { return Make<PolarReference>(pole); }

// An object with parts gives one path per part, even for an empty part, so the indexes match.
// Anything else gives a single path, or none if it has no points. Parts are not opened further: a
// line inside a geometry list comes back as one path with its points joined.
std::vector<Points> PathsOf(HostGeometry* geometry) {
  std::vector<Points> paths;
  if (const auto parts = Query<HostGeometryCollection>(geometry)) {
    int32_t count = 0;
    parts->GetPartCount(&count);
    for (int32_t i = 0; i < count; ++i) {
      // Declared inside the loop, so each round starts with an empty pointer and lets go of its
      // part at the end.
      ComPtr<HostGeometry> part;
      parts->GetPart(i, part.Put());
      paths.push_back(PointsOf(part.Get()));
    }
  } else if (Points points = PointsOf(geometry); !points.empty()) {
    paths.push_back(std::move(points));
  }
  return paths;
}

}  // namespace pondra::host
