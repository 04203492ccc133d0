/*
 * Answers geometric questions by fetching a feature's current `Path` through `FeatureCoordArrays`
 * and turning vertex and segment numbers that start at 1 into the path's indices, which start at
 * 0. Since the path is fetched on each call, answers follow a geometry that has just been edited
 * or turned. `SetFeatureVertex` and `ReverseFeature` change the vertices, and `FeatureLength` and
 * `SetupMapExtent` leave their result in the store. The tests for unusable geometry build on the
 * simpler queries, and `UnusableGeometryTest` remembers the part that has to walk all vertices.
 */
#include "engine/store/features/feature_queries.h"

#include <algorithm>
#include <functional>

#include "engine/store/features/feature_store.h"
#include "engine/store/features/unusable_geometry.h"
#include "geometry/angle.h"
#include "geometry/path/path.h"
#include "geometry/ring.h"
#include "model/features/area/area_feature.h"
#include "model/features/feature_order.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

// A box 98 wide and 100 high still counts as wide, since 98 > 97; one 96 wide does not.
constexpr double c_wideAspect = 0.97;

/// The first vertex of `path`, from 1, that matches `point`; 0 for none.
template <typename Match>
int FindVertex(const Path& path, Point2D point, Match matches) {
  // Scans from the start, so the lowest matching number wins when the path passes through the
  // point more than once, as a closed ring does at its ends.
  for (int index = 0; index < path.count(); ++index) {
    if (matches(path.Vertex(index), point)) return index + 1;
  }
  return 0;
}

}  // namespace

const Path& FeatureCoordArrays(const Eng& eng, int iftr) { return FeatureObject(eng, iftr).geometry(); }

int32_t FeaturePointCount(const Eng& eng, int iftr) { return FeatureCoordArrays(eng, iftr).count(); }

// `vertex` must lie between 1 and the point count, as nothing is checked here.
Point2D FeatureVertex(const Eng& eng, int iftr, int vertex) { return FeatureCoordArrays(eng, iftr).Vertex(vertex - 1); }

void SetFeatureVertex(Eng& eng, int iftr, int vertex, Point2D point) {
  FeatureObject(eng, iftr).geometry().SetVertex(vertex - 1, point);
}

Point2D FeatureFirstPoint(const Eng& eng, int iftr) { return FeatureVertex(eng, iftr, 1); }

Point2D FeatureSecondPoint(const Eng& eng, int iftr) { return FeatureVertex(eng, iftr, 2); }

Point2D FeatureLastPoint(const Eng& eng, int iftr) { return FeatureCoordArrays(eng, iftr).Last(); }

Segment FeatureEndPoints(const Eng& eng, int iftr) {
  return {FeatureFirstPoint(eng, iftr), FeatureLastPoint(eng, iftr)};
}

Segment FeatureSegment(const Eng& eng, int iftr, int segment) {
  return {FeatureVertex(eng, iftr, segment), FeatureVertex(eng, iftr, segment + 1)};
}

double FeatureSegmentLength(const Eng& eng, int iftr, int segment) {
  return FeatureCoordArrays(eng, iftr).SegmentLength(segment - 1);
}

double FeatureSegmentAngle(const Eng& eng, int iftr, int segment) {
  const auto [start, end] = FeatureSegment(eng, iftr, segment);
  return DirectionAngleDegrees(start, end);
}

SegmentDirection SegmentDirectionClass(const Eng& eng, int iftr, int segment) {
  const auto [start, end] = FeatureSegment(eng, iftr, segment);
  // The comparison is exact. A segment of no length meets neither condition and so counts as
  // `Backward`.
  const bool forward = end.x > start.x || (end.x == start.x && end.y > start.y);
  return forward ? SegmentDirection::Forward : SegmentDirection::Backward;
}

double FeatureLength(const Eng& eng, int iftr) {
  // Writes to the store although `eng` is const, so each call replaces the length left by the one
  // before, whichever feature that was for.
  return eng.featureStore().m_lastFtrLength = FeatureCoordArrays(eng, iftr).Length();
}

double FeatureCumulativeLengths(const Eng& eng, int iftr, PerItemVector<double>& lengths) {
  const Path& path = FeatureCoordArrays(eng, iftr);
  lengths.Assign(path.count());
  double total = 0.0;
  for (int vertex = 2; vertex <= path.count(); ++vertex) {
    // Vertex 2 ends the path's segment 0, hence the 2 taken off. For (0,0), (3,4), (3,10) the
    // entries for vertices 2 and 3 become 5 and 11.
    total += path.SegmentLength(vertex - 2);
    lengths[vertex] = total;
  }
  return total;
}

void ReverseFeature(Eng& eng, int iftr) { FeatureObject(eng, iftr).geometry().Reverse(); }

double FeatureWidth(const Eng& eng, int iftr) { return EnvelopeWidth(FeatureEnvelope(eng, iftr)); }

double FeatureHeight(const Eng& eng, int iftr) { return EnvelopeHeight(FeatureEnvelope(eng, iftr)); }

bool IsFeatureWiderThanTall(const Eng& eng, int iftr) {
  return FeatureWidth(eng, iftr) > c_wideAspect * FeatureHeight(eng, iftr);
}

bool FeatureEnvelopesIntersect(const Eng& eng, int iftr, int other) {
  return EnvelopesOverlapInclusive(FeatureEnvelope(eng, iftr), FeatureEnvelope(eng, other));
}

bool FeatureIntersectsEnvelope(const Eng& eng, int iftr, const Envelope& box) {
  return RingIntersectsEnvelope(FeatureCoordArrays(eng, iftr), box);
}

void SetupMapExtent(Eng& eng, int iftr) { eng.featureStore().m_ftrWindow = FeatureEnvelope(eng, iftr); }

bool FeatureVerticesEqual(const Eng& eng, int iftr, int vertex, int other, int otherVertex) {
  return FeatureVertex(eng, iftr, vertex) == FeatureVertex(eng, other, otherVertex);
}

bool FeatureVerticesCoincide(const Eng& eng, int iftr, int vertex, int other, int otherVertex) {
  return PointsCoincide(FeatureVertex(eng, iftr, vertex), FeatureVertex(eng, other, otherVertex));
}

int FindEqualVertex(const Eng& eng, int iftr, int vertex, int other) {
  return FindVertex(FeatureCoordArrays(eng, other), FeatureVertex(eng, iftr, vertex), std::equal_to<>());
}

int FindCoincidentVertex(const Eng& eng, int iftr, int vertex, int other) {
  return FindVertex(FeatureCoordArrays(eng, other), FeatureVertex(eng, iftr, vertex), PointsCoincide);
}

bool MayHaveVertexAt(const Eng& eng, int iftr, Point2D point) {
  const Envelope& box = FeatureEnvelope(eng, iftr);
  // The point of the box closest to `point`, which is `point` itself when it lies inside. With x
  // from 0 to 10, a point at x = 10.005 is moved by 0.005 and passes, and one at x = 12 fails.
  // Passing proves nothing about the vertices, so an exact search must still follow.
  const Point2D nearest{std::min(std::max(point.x, box.xmin), box.xmax),
                        std::min(std::max(point.y, box.ymin), box.ymax)};
  return PointsCoincide(point, nearest);
}

FeatureEnd FindCoincidentEnd(const Eng& eng, int iftr, int other, int otherVertex) {
  const Point2D point = FeatureVertex(eng, other, otherVertex);
  // The first end is tested first, which makes it the answer for a closed line.
  if (PointsCoincide(point, FeatureFirstPoint(eng, iftr))) return FeatureEnd::First;
  return PointsCoincide(point, FeatureLastPoint(eng, iftr)) ? FeatureEnd::Last : FeatureEnd::None;
}

int32_t CountSharedVertices(const Eng& eng, int iftr, int other) {
  int32_t shared = 0;
  for (int vertex = FeaturePointCount(eng, iftr); vertex >= 1; --vertex) {
    // Each vertex of `iftr` counts by itself, so a ring whose closing vertex repeats the first
    // counts that place twice. The result can therefore change when the two features are swapped.
    // The work grows with the product of both point counts.
    if (FindEqualVertex(eng, iftr, vertex, other) != 0) ++shared;
  }
  return shared;
}

bool FeaturesHaveEqualCoords(const Eng& eng, int iftr, int other) {
  const Path& path = FeatureCoordArrays(eng, iftr);
  const Path& otherPath = FeatureCoordArrays(eng, other);
  // Ranges of different length compare unequal, so no separate test of the counts is needed.
  return std::ranges::equal(path.x(), otherPath.x()) && std::ranges::equal(path.y(), otherPath.y());
}

bool FeatureGeometriesEqual(const Eng& eng, int iftr, int other) {
  return PathsEqual(FeatureCoordArrays(eng, iftr), FeatureCoordArrays(eng, other));
}

bool IsClosedFeature(const Eng& eng, int iftr) { return FeatureFirstPoint(eng, iftr) == FeatureLastPoint(eng, iftr); }

bool IsFeatureClosedTol(const Eng& eng, int iftr) {
  return PointsCoincide(FeatureFirstPoint(eng, iftr), FeatureLastPoint(eng, iftr));
}

int32_t CountRepeatedFeaturePoints(const Eng& eng, int iftr) {
  const Path& path = FeatureCoordArrays(eng, iftr);
  int32_t repeated = 0;
  for (int index = 1; index < path.count(); ++index) {
    // Only direct neighbours are compared, so the closing vertex of a ring is not a repeat. Three
    // equal vertices in a row count as 2.
    if (path.Vertex(index) == path.Vertex(index - 1)) ++repeated;
  }
  return repeated;
}

namespace {

/// `HasUnusableGeometry` once it is known whether the feature repeats a vertex.
bool IsShapeUnusable(const Eng& eng, int iftr, bool repeatsVertex) {
  // A repeated vertex rules out every kind, so the kind and the ring are looked at only without
  // one.
  if (repeatsVertex) return true;
  const PlacementKind kind = FeatureKind(eng, iftr);
  if (IsAreaKind(kind)) return IsFeatureRingDegenerate(eng, iftr);
  // A line needs two vertices and a point one.
  return FeaturePointCount(eng, iftr) < (IsLineKind(kind) ? 2 : 1);
}

}  // namespace

bool HasUnusableGeometry(const Eng& eng, int iftr) {
  return IsShapeUnusable(eng, iftr, CountRepeatedFeaturePoints(eng, iftr) > 0);
}

// Gives the same answer as `HasUnusableGeometry` but keeps the result of the vertex count between
// calls. Only that part is kept: the kind and the ring test are not covered by the key, so
// `IsShapeUnusable` works them out anew each time.
bool UnusableGeometryTest::operator()(const Eng& eng, int iftr) {
  // Any edit of the vertices gives the path a new stamp.
  BitKey key;
  // The feature number alone would return a stale answer after an edit.
  key.Add(iftr).Add(FeatureCoordArrays(eng, iftr).ContentStamp());
  if (const bool* const repeats = m_repeats.Find(key, m_shortcuts)) return IsShapeUnusable(eng, iftr, *repeats);
  const bool repeats = CountRepeatedFeaturePoints(eng, iftr) > 0;
  // The key is moved away here, after the lookup has used it, and must not be read afterwards.
  m_repeats.Keep(std::move(key), repeats, m_shortcuts);
  return IsShapeUnusable(eng, iftr, repeats);
}

}  // namespace pondra
