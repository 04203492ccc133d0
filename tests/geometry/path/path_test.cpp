/*
 * Checks how a path is closed, measured, edited, joined and flattened, and how its points are
 * written as text. Most cases build a small path from listed vertices, apply one operation and
 * compare the result with coordinates worked out by hand. Two cases instead run a table of edits,
 * each on a fresh path whose measures or content stamp were read beforehand, so that a value left
 * over from before the edit would show.
 */
#include "geometry/path/path.h"

#include <functional>
#include <sstream>

#include "geometry/map_transform.h"
#include "geometry/writers.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

TEST(Path, ClosesOnlyWhatIsOpen) {
  const Path open = PathThrough({{0, 0}, {1, 0}, {1, 1}});
  const Path ring = Path::FromArrays(open.coords(), Closure::Closed);
  EXPECT_THAT(VerticesOf(ring), AreAt({{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
  EXPECT_EQ(Path::FromPointVector(VerticesOf(ring), Closure::Closed).count(), 4);
  EXPECT_TRUE(Path::FromPointVector({}, Closure::Closed).Empty());

  for (const Path& path : {open, ring}) {
    // Both paths wrap after three corners, as the ring's repeated closing vertex is not counted: 7
    // becomes 1, where counting four would give 3 and so {0, 0}.
    EXPECT_THAT(path.VertexCyclic(-1), IsAt({1, 1}));
    EXPECT_THAT(path.VertexCyclic(7), IsAt({1, 0}));
  }
  EXPECT_THAT(Path().VertexCyclic(-3), IsAt({0, 0}));
}

TEST(Path, MeasuresAndSearches) {
  Path triangle = PathThrough({{-5, -5}, {-2, -5}, {-2, -1}});
  EXPECT_EQ(triangle.Length(), 7);
  EXPECT_EQ(triangle.Envelope(), (Envelope{-5, -5, -2, -1}));
  // Vertices 1 and 2 are equally near, and the lower index wins. The next call numbers vertices
  // from 1 instead.
  EXPECT_EQ(triangle.NearestVertex({0, -3}), 1);
  EXPECT_THAT(triangle.PointAtPercentBetween(2, 3, 25), IsAt({-2, -4}));
  EXPECT_TRUE(triangle.CrossesSegment({-3, -2}, {0, -2}));
  // This segment would cut only the missing third side, which counts neither here nor in the
  // length, although the area is closed by it.
  EXPECT_FALSE(triangle.CrossesSegment({-3, -4}, {-5, -1}));
  EXPECT_EQ(triangle.Area(), 6);
  triangle.Reverse();
  EXPECT_EQ(triangle.Area(), 6);

  EXPECT_EQ(Path().Length(), 0);
  EXPECT_EQ(Path().Area(), 0);
  EXPECT_FALSE(EnvelopeIsValid(Path().Envelope()));
}

TEST(Path, MeasuresAfreshAfterEveryEdit) {
  const Path other = PathThrough({{4, 6}, {9, 9}});
  // Each edit has to change both the length of 6 and the envelope {1, 1, 4, 6}, as both are
  // compared afterwards.
  const std::function<void(Path&)> edits[] = {
      [](Path& path) { path.SetVertex(0, Point2D{}); },
      [](Path& path) { path.LineTo(Point2D{}); },
      [](Path& path) { path.Transform({.xScale = 2}); },
      [](Path& path) { path.MapCoordinates({.sy = 2}); },
      [](Path& path) { path.KeepRange(1, 3); },
      [&](Path& path) { path.AssignPoints(VerticesOf(other)); },
      [&](Path& path) { path.Join(other, PathEnd::Last, PathEnd::First); },
  };
  for (const auto& edit : edits) {
    Path path = PathThrough({{1, 1}, {4, 5}, {4, 6}});
    const double oldLength = path.Length();
    const Envelope oldEnvelope = path.Envelope();
    edit(path);
    EXPECT_NE(path.Length(), oldLength);
    EXPECT_NE(path.Envelope(), oldEnvelope);
  }
}

TEST(Path, KeepsItsStampWithItsVerticesOnly) {
  // Some of these leave every coordinate as it was: a stamp follows the act of editing, not a
  // comparison of vertices.
  const std::function<void(Path&)> edits[] = {
      [](Path& path) {
        path.SetVertex(1, Point2D{4, 5});
      },  // The same point: still an edit.
      [](Path& path) { path.LineTo(Point2D{}); },
      [](Path& path) { path.Reverse(); },
      [](Path& path) { path.RemoveRepeatedPoints(); },
      [](Path& path) { path.Transform({}); },
      [](Path& path) { path.KeepRange(0, 3); },
      [](Path& path) {
        path = PathThrough({{1, 1}});
      },
  };
  for (const auto& edit : edits) {
    Path path = PathThrough({{1, 1}, {4, 5}, {4, 6}});
    const uint64_t stamp = path.ContentStamp();
    EXPECT_NE(stamp, 0u);
    EXPECT_EQ(path.ContentStamp(), stamp);
    const Path copy = path;
    EXPECT_EQ(copy.ContentStamp(), stamp);
    edit(path);
    EXPECT_NE(path.ContentStamp(), stamp);
    EXPECT_EQ(copy.ContentStamp(), stamp);
  }
  Path path = PathThrough({{1, 1}, {4, 5}});
  const uint64_t stamp = path.ContentStamp();
  const Path moved = std::move(path);
  EXPECT_EQ(moved.ContentStamp(), stamp);
  EXPECT_NE(path.ContentStamp(), stamp);  // NOLINT(bugprone-use-after-move): what a move leaves behind
}

TEST(Path, TransformScalesThenRotatesThenShifts) {
  Path path = PathThrough({{2, 3}});
  // Seen from the origin {1, 1} the point is {1, 2}: scaled {2, 6}, turned a quarter
  // counter-clockwise {-6, 2}, put back {-5, 3}, shifted {5, 23}. Turning before scaling would end
  // at {7, 24}.
  path.Transform({.cosine = 0, .sine = 1, .xScale = 2, .yScale = 3, .origin = {1, 1}, .shift = {10, 20}});
  EXPECT_THAT(path.First(), IsAt({5, 23}));
}

TEST(Path, JoinsAtAnyPairOfEndsAndKeepsTheLaterJunctionVertex) {
  const Point2D a{0, 0}, b{1, 0}, c{2, 0}, p{0, 5}, q{1, 5}, r{2, 5};
  // A joined path keeps its own direction and takes the other before or after it. An oriented one
  // begins with its own vertices, reversed if need be, and runs on into the other. Of the two
  // junction vertices the earlier one in the result is dropped, such as c in {a, b, p, q, r}.
  const struct {
    PathEnd ownEnd, otherEnd;
    std::vector<Point2D> joined, oriented;
  } cases[] = {
      {PathEnd::Last, PathEnd::First, {a, b, p, q, r}, {a, b, p, q, r}},
      {PathEnd::Last, PathEnd::Last, {a, b, r, q, p}, {a, b, r, q, p}},
      {PathEnd::First, PathEnd::Last, {p, q, a, b, c}, {c, b, r, q, p}},
      {PathEnd::First, PathEnd::First, {r, q, a, b, c}, {c, b, p, q, r}},
  };
  for (const auto& [ownEnd, otherEnd, joined, oriented] : cases) {
    Path path = PathThrough({a, b, c});
    path.Join(PathThrough({p, q, r}), ownEnd, otherEnd);
    EXPECT_EQ(VerticesOf(path), joined);
    path = PathThrough({a, b, c});
    path.JoinOriented(PathThrough({p, q, r}), ownEnd, otherEnd);
    EXPECT_EQ(VerticesOf(path), oriented);
  }
}

TEST(Path, DropsRepeatedAndNeedlessVertices) {
  Path path = PathThrough({{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 0}});
  path.RemoveRepeatedPoints();
  EXPECT_THAT(VerticesOf(path), AreAt({{0, 0}, {1, 1}, {0, 0}}));

  const Path wobbly = PathThrough({{1, 1}, {12, 8}, {25, 3}, {28, 14}, {21, 27}});
  // In cells of 10 the vertices fall at (0,0), (1,0), (2,0), (2,1) and (2,2), so the second and
  // fourth lie on straight runs and go. The rest keep their exact coordinates.
  EXPECT_THAT(VerticesOf(wobbly.SimplifyOnGrid(10)), AreAt({{1, 1}, {25, 3}, {21, 27}}));
}

TEST(Path, MakesAClosedCircle) {
  EXPECT_THAT(VerticesOf(Path::MakeCircle(4, 2, {5, 5})), AreAt({{6, 5}, {5, 6}, {4, 5}, {5, 4}, {6, 5}}));
  EXPECT_EQ(Path::MakeCircle(0, 2, {5, 5}).count(), 9);
}

TEST(Path, GrowsToHoldACircleOfCurvesAndFlattensIt) {
  Path circle = Path::WithCapacity(1, VertexTypes::With);
  circle.AppendBezierCircle({5, 5}, 20);
  // One starting vertex and three for each of four curves outgrow the capacity of 1.
  ASSERT_EQ(circle.count(), 13);
  EXPECT_THAT(circle.Vertex(1), IsAt({10.5285, -5}));
  EXPECT_TRUE(circle.ClosesFigure(12));

  const Path flat = circle.FlattenBeziers();
  ASSERT_EQ(flat.count(), 42);
  EXPECT_TRUE(flat.IsClosed());
  EXPECT_THAT(flat.Vertex(10), IsAt({15, 5}));
  for (const Point2D vertex : VerticesOf(flat)) EXPECT_NEAR(PointDistance(vertex, {5, 5}), 10, 0.01);
}

TEST(Path, ForgetsItsCurvesWhenJoined) {
  Path path = Path::WithCapacity(4, VertexTypes::With);
  path.MoveTo({0, 0});
  path.AppendBezierFromCurrent({1, 1}, {2, 0});
  path.Join(PathThrough({{2, 0}, {3, 0}, {4, 0}}), PathEnd::Last, PathEnd::First);
  // Four vertices and three, less one at the junction, make 6; a curve still marked as such would
  // be split into more.
  EXPECT_EQ(Path(path).FlattenBeziers().count(), 6);
}

TEST(Writers, KeepTheLogFormat) {
  std::ostringstream out;
  WritePoint(out, {1, 2.5});
  WriteEnvelope(out, {1, 2, 3, 4});
  DumpPathCoords(out, PathThrough({{1, 2}, {3, 4}}));
  EXPECT_EQ(out.str(), "(1,\t 2.5)\t(1,\t 2,\t 3,\t 4)\tPathCoords:\t2\t(<1,2>,\t<3,4>)");
}

}  // namespace
}  // namespace pondra
