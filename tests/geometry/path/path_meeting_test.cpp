#include "geometry/path/path_meeting.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "geometry/index/ordered_box_tree.h"
#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/segment.h"
#include "geometry/tolerance.h"
#include "support/point_matchers.h"
#include "support/random.h"

namespace pondra {
namespace {

/// The meeting found with the path's runs must be the one that testing every segment in order finds, bit for bit: a
/// point that is no number is compared by its bits. Whether there is one at all must be found alike.
void ExpectSameMeeting(const Polyline& line, const Path& path, const std::string& name) {
  const std::optional<Point2D> plain = PolylineMeetsPath(line, path);
  const PathSegmentRuns runs(path.coords());
  const std::optional<Point2D> fast = PolylineMeetsPath(line, path, runs);
  EXPECT_EQ(PolylineMeetsPathAnywhere(line, path, runs), plain.has_value()) << name;
  ASSERT_EQ(plain.has_value(), fast.has_value()) << name;
  if (!plain) return;
  const auto bits = [](double value) { return std::bit_cast<uint64_t>(value); };
  EXPECT_EQ(bits(plain->x), bits(fast->x)) << name;
  EXPECT_EQ(bits(plain->y), bits(fast->y)) << name;
}

/// For a line along the x axis from 0 to 10: a path whose segments fall in two groups, the `first` in the first and the
/// `rest` in the second, whose box reaches nearer to the line's start, so that the second is searched first.
std::vector<Point2D> WithDetourNearTheStart(std::vector<Point2D> first, std::vector<Point2D> rest) {
  std::vector<Point2D> points = std::move(first);
  while (points.size() < OrderedBoxTree::c_groupSize + 1) points.push_back(points.back());
  // Below and above the line near its start, joined beyond its end, so that the group's box straddles the line there.
  for (const Point2D detour : {Point2D{1, -2}, Point2D{12, -2}, Point2D{12, 2}, Point2D{1, 2}})
    points.push_back(detour);
  points.insert(points.end(), rest.begin(), rest.end());
  return points;
}

TEST(PolylineMeetsPath, FindsWithRunsWhatATestOfEverySegmentFinds) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::vector<Point2D> line, path;
  } cases[] = {
      // Two vertices as near, one on each side within the tolerance: the one of the first segment is kept, though the
      // group of the other is nearer to the start.
      {"a tie of vertices",
       {{0, 0}, {10, 0}},
       WithDetourNearTheStart({{4, -0.0005}, {4, -3}}, {{3.5, 3}, {4, 0.0005}, {4, 3}})},
      // A vertex within the tolerance of the line, the rest of the path beyond it on one side.
      {"a vertex just beside the line", {{0, 0}, {10, 0}}, {{5, 0.0008}, {5, 3}, {8, 3}}},
      {"just beyond the tolerance", {{0, 0}, {10, 0}}, {{5, 0.0011}, {5, 3}, {8, 3}}},
      {"a tie at a bend of the line", {{0, 0}, {0, 4}, {4, 0}}, {{4, 0}, {5, 5}, {0, 4}}},
      {"the start on the path", {{4, 0}, {10, 0}}, WithDetourNearTheStart({{4, -1}, {4, 1}}, {{6, -1}, {6, 1}})},
      {"repeated vertices", {{0, 0}, {10, 0}}, {{6, -1}, {6, -1}, {6, 1}, {6, 1}, {2, 1}, {2, 1}, {2, -1}}},
      {"a line of no length", {{3, 0}, {3, 0}}, {{3, -1}, {3, 1}, {5, 1}}},
      {"a path of no length", {{0, 0}, {10, 0}}, {{3, 0}, {3, 0}, {3, 0}}},
      {"no number", {{0, 0}, {10, 0}}, WithDetourNearTheStart({{nan, 1}, {6, -1}, {6, 1}}, {{4, -1}, {4, 1}})},
      // A test with a coordinate that is no number meets anything.
      {"no number, apart",
       {{0, 0}, {10, 0}},
       {{0, 50}, {1, 50}, {2, 50}, {3, 50}, {4, 50}, {5, 50}, {6, 50}, {7, 50}, {8, 50}, {nan, 50}, {9, 50}}},
      {"no number in the line", {{0, 0}, {nan, 0}, {10, 0}}, {{6, -1}, {6, 1}, {2, 1}, {2, -1}}},
      {"infinite", {{0, 0}, {10, 0}}, WithDetourNearTheStart({{inf, 1}, {6, -1}, {6, 1}}, {{4, -1}, {4, 1}})},
      {"huge", {{0, 0}, {10, 0}}, WithDetourNearTheStart({{6, -1}, {6, 1}}, {{0x1p500, 1}, {4, -1}, {4, 1}})},
      {"huge line", {{-0x1p500, 0}, {0x1p500, 0}}, {{6, -1}, {6, 1}, {2, 1}, {2, -1}}},
      {"tiny", {{0, 0}, {0x1p-500, 0}}, WithDetourNearTheStart({{0x1p-501, -1}, {0x1p-501, 1}}, {{0x1p-502, -1}})},
      // Its crossings are worked out to a few hundredths, beyond the reach of the path's small segments.
      {"a line far larger than the path",
       {{-0x1.5c9bf824f1043p+49, -0x1.7c78836d73cb3p+36}, {0x1.5c9bf824f1043p+49, 0x1.7c78836d73cb3p+36}},
       {{-0x1.88556c0900066p-1, -0x1.7530884a59237p+8},
        {-0x1.8fc8845963d88p-1, 0x1.f6b98d1d7ea08p+11},
        {-0x1.41757b6302b1p-2, -0x1.99210d6877197p+12},
        {-0x1.53d8a4049c082p-1, 0x1.2f1b61b5f0254p+13},
        {-0x1.fa7348e6d553cp-3, 0x1.43d3819383014p+12},
        {0x1.ca3211e5afc74p-2, -0x1.6da40b3d7316bp+12},
        {-0x1.1c1f3f41dec24p-1, 0x1.b903cf2593384p+9},
        {-0x1.9085c7456e865p-1, -0x1.b55214bcf17bep+12},
        {-0x1.f822241fef4cdp-1, 0x1.ec393076e1b73p+11},
        {0x1.6804050612f2p-3, -0x1.0e8a66d534564p+13}}},
      // The last segment of the path runs at 1.3e-10 radians to the line, and their crossing, as worked out, lies
      // half a unit short of where they cross: nearer to the line's start than the crossing with the first segment,
      // whose box is nearer.
      {"nearly parallel",
       {{-0x1.3f5ee6a551602p+11, -0x1.985ca86e17ecbp+10}, {-0x1.1fb100208021dp+19, -0x1.aaf65dbcef3eep+19}},
       {{-0x1.ef2700eb0fa9dp+18, -0x1.6aad6b03d008cp+19},
        {-0x1.e6a10a35c44cbp+18, -0x1.6d8ab6ddfdbep+19},
        {-0x1.cd0f2615e2352p+18, -0x1.76229a6c86ddep+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.ff6e77b34939p+18, -0x1.7b83e5f9c5ba5p+19},
        {-0x1.eae4626ddcb9fp+18, -0x1.713edb570f7adp+19},
        {-0x1.eae4626ddcb9fp+18, -0x1.6c1c5605b45b1p+19},
        {-0x1.eae411223bfbp+18, -0x1.6c1c198c2abd9p+19}}},
      // On one straight line, the path's segment a unit beyond the line's end: as worked out, they cross.
      {"in line, apart",
       {{0x1.33b573b2188f3p+9, 0x1.8be63c02beaf2p+8}, {0x1.5507eceaeae38p+9, 0x1.c159838b7a3d2p+8}},
       {{0x1.5a3991ef77376p+9, 0x1.c9ae537c832cbp+8}, {0x1.77620ad5ea495p+9, 0x1.f873b086fdcafp+8}}},
      // The start of the line lies 0.73 beyond the end of a short segment that runs almost along the x axis, but within
      // its span of y, where PointOnSegment still takes it to be on it; the line then turns away, or crosses the path
      // farther on. Likewise along the y axis, with repeated vertices.
      {"beyond a short segment along x", {{1.1, 0.005}, {1.1, 5}}, {{0, 0}, {0.37, 0.01}, {0.37, 3}}},
      {"beyond a short segment along x, crossing later",
       {{1.1, 0.005}, {1.1, 5}},
       {{0, 0}, {0.37, 0.01}, {0.37, 3}, {2, 3}}},
      {"beyond a short segment along y, repeated",
       {{-0.005, -1.1}, {-5, -1.1}},
       {{0, 0}, {0, 0}, {-0.01, -0.37}, {-0.01, -0.37}, {-3, -0.37}, {-3, -2}}},
      {"short segments along x, some of no length",
       {{0.99, 0.004}, {0.99, -4}},
       WithDetourNearTheStart({{5, 0}, {5, -3}}, {{0, 0}, {0, 0}, {0.2, 0.01}, {0.2, 0.01}, {0.2, 0}})},
      {"far from the origin",
       {{1e12, 0}, {1e12 + 10, 0}},
       {{1e12 + 6, -1}, {1e12 + 6, 1}, {1e12 + 2, 1}, {1e12 + 2, -1}}},
  };
  for (const auto& [name, points, path] : cases) ExpectSameMeeting(Polyline(points), PathThrough(path), name);
  const Polyline line({{0, 0}, {10, 0}});
  EXPECT_EQ(PolylineMeetsPath(line, PathThrough(cases[0].path)), Point2D(4, -0.0005));
  EXPECT_EQ(PolylineMeetsPath(line, PathThrough(cases[1].path)), Point2D(5, 0.0008));
}

/// A receiver's track: a walk that stands still now and then, steps back onto points it has been at, and crosses itself
/// again and again, as the lines that cross it do.
TEST(PolylineMeetsPath, FindsWithRunsWhatATestOfEverySegmentFindsOnATangledTrack) {
  Random random(7);
  std::vector<Point2D> track{{0, 0}};
  for (int step = 0; step < 3000; ++step) {
    const double choice = RandomUniform(random);
    if (choice < 0.1) {
      track.push_back(track.back());
    } else if (choice < 0.2) {
      track.push_back(track[static_cast<size_t>(RandomUniform(random) * static_cast<double>(track.size() - 1))]);
    } else {
      track.push_back(track.back() + Point2D{RandomUniform(random) * 4 - 2, RandomUniform(random) * 4 - 2.1});
    }
  }
  const Path path = PathThrough(track);
  const PathSegmentRuns runs(path.coords());
  const Envelope box = path.Envelope();
  const auto somewhere = [&] {
    return Point2D{box.xmin + RandomUniform(random) * (box.xmax - box.xmin),
                   box.ymin + RandomUniform(random) * (box.ymax - box.ymin)};
  };
  int met = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<Point2D> points{trial % 4 == 0 ? track[static_cast<size_t>(trial)] : somewhere()};
    for (int bend = 0; bend <= trial % 3; ++bend)
      points.push_back(bend == 0 && trial % 5 == 0 ? track[1] : somewhere());
    const Polyline line(points);
    const std::optional<Point2D> plain = PolylineMeetsPath(line, path);
    EXPECT_EQ(PolylineMeetsPath(line, path, runs), plain) << trial;
    EXPECT_EQ(PolylineMeetsPathAnywhere(line, path, runs), plain.has_value()) << trial;
    met += plain.has_value();
  }
  EXPECT_GT(met, 300);
}

/// A contour traced with its coordinates rounded to a centimetre: its short segments that run almost along an axis take
/// points well beyond their ends along their lines to be on them. Lines start near its vertices, a little off them
/// along each axis, and run across it or away from it.
TEST(PolylineMeetsPath, FindsWithRunsWhatATestOfEverySegmentFindsBeyondTheEndsOfShortSegments) {
  Random random(5);
  const auto uniform = [&random] { return RandomUniform(random); };
  const auto centimetres = [](Point2D point) {
    return Point2D{std::round(point.x * 100) / 100, std::round(point.y * 100) / 100};
  };
  std::vector<Point2D> trace{{0, 0}};
  for (int step = 0; step < 2000; ++step) {
    const double heading = uniform() < 0.5 ? (uniform() - 0.5) * 0.1 : std::numbers::pi / 2 + (uniform() - 0.5) * 0.1;
    const double length = (uniform() < 0.1 ? 0.0 : 0.05 + uniform() * 0.4) * (uniform() < 0.5 ? -1 : 1);
    trace.push_back(centimetres(trace.back() + Point2D{std::cos(heading), std::sin(heading)} * length));
  }
  const Path path = PathThrough(trace);
  const PathSegmentRuns runs(path.coords());
  int met = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    const Point2D near = trace[static_cast<size_t>(uniform() * static_cast<double>(trace.size() - 1))];
    const bool alongX = uniform() < 0.5;
    const Point2D off = alongX ? Point2D{(uniform() - 0.5) * 3, (uniform() - 0.5) * 0.02}
                               : Point2D{(uniform() - 0.5) * 0.02, (uniform() - 0.5) * 3};
    const Point2D start = centimetres(near + off);
    const double reach = trial % 3 == 0 ? 30.0 : 0.5;
    const Point2D end = start + Point2D{(uniform() - 0.5) * reach, (uniform() - 0.5) * reach};
    const Polyline line({start, end});
    const std::optional<Point2D> plain = PolylineMeetsPath(line, path);
    EXPECT_EQ(PolylineMeetsPath(line, path, runs), plain) << trial;
    EXPECT_EQ(PolylineMeetsPathAnywhere(line, path, runs), plain.has_value()) << trial;
    met += plain == start;
  }
  EXPECT_GT(met, 200);
}

/// A line crossed near its far end by a segment that runs within 1e-9 to 1e-16 radians of it, and nearer its start by
/// one square to it that turns away beside the line to reach the first: the crossing of the first two, as worked out,
/// may lie far along them from where they cross, so that the search nearest first finds the square one first.
TEST(PolylineMeetsPath, FindsWithRunsWhatATestOfEverySegmentFindsWhereSegmentsRunAlmostAlike) {
  Random random(11);
  const auto uniform = [&random] { return RandomUniform(random); };
  const auto rotated = [](Point2D vector, double angle) {
    return Point2D{vector.x * std::cos(angle) - vector.y * std::sin(angle),
                   vector.x * std::sin(angle) + vector.y * std::cos(angle)};
  };
  for (int trial = 0; trial < 1000; ++trial) {
    const Point2D along = rotated({1, 0}, uniform() * 2 * std::numbers::pi);
    const Point2D start{(uniform() * 2 - 1) * 1e6, (uniform() * 2 - 1) * 1e6};
    const double length = std::pow(10.0, 1 + uniform() * 6);
    const double at = 0.3 + 0.6 * uniform();
    const Point2D crossing = start + along * (length * at);
    const Point2D tilted = rotated(along, std::pow(10.0, -9 - uniform() * 7) * (uniform() < 0.5 ? -1 : 1));
    const double piece = std::pow(10.0, -2 + uniform() * 3);
    const double share = uniform();
    Point2D left = crossing - tilted * (piece * share);
    Point2D right = crossing + tilted * (piece * (1 - share));
    if (CrossOfDifferences(start, crossing, left) < 0) std::swap(left, right);
    // Moves away from the start along an axis, to the left of the line, so that no box of the detour reaches nearer
    // to the start than the nearly parallel segment does.
    const Point2D away{along.x < 0 ? -1.0 : 1.0, along.y < 0 ? -1.0 : 1.0};
    const Point2D aside = Cross(along, {away.x, 0}) > 0 ? Point2D{away.x, 0} : Point2D{0, away.y};
    const double detour = std::max(piece, length * 0.01);
    const Point2D square = crossing - along * (piece * std::pow(10.0, uniform() * 1));
    const Point2D leftOfLine{-along.y, along.x};
    std::vector<Point2D> points{square - leftOfLine * (detour / 2), square + leftOfLine * (detour / 2),
                                square + leftOfLine * (detour * 3)};
    const Point2D beforeLeft = left + aside * detour;
    points.resize(OrderedBoxTree::c_groupSize + 4, beforeLeft + away * (detour * 2));
    points.insert(points.end(), {beforeLeft, left, right});
    ExpectSameMeeting(Polyline({start, start + along * length}), PathThrough(points), std::to_string(trial));
  }
}

/// Short segments that run almost along an axis, at scales from a thousandth to 2^140, and lines that start within a
/// millionth of the edge of the tolerance across one of them, inside it or just beyond: the touch zones must hold
/// every start that PointOnSegment takes to be on a segment, and no less.
TEST(PolylineMeetsPath, FindsWithRunsWhatATestOfEverySegmentFindsAtTheEdgeOfTheTolerance) {
  Random random(123);
  const auto uniform = [&random] { return RandomUniform(random); };
  const auto signedUnit = [&uniform] { return uniform() - 0.5; };
  constexpr std::array c_scales{1e-3, 1.0, 1e3, 1e6, 1e12, 0x1p140};
  int metAtStart = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const double scale = c_scales[static_cast<size_t>(uniform() * c_scales.size())];
    Point2D vertex{signedUnit() * scale + signedUnit() * 10, signedUnit() * scale + signedUnit() * 10};
    std::vector<Point2D> trace{vertex};
    for (int step = 2 + static_cast<int>(uniform() * 30); step > 0; --step) {
      const double kind = uniform();
      if (kind < 0.3) {  // Along x, a unit in the last place across.
        vertex = {vertex.x + signedUnit() * 2, std::nextafter(vertex.y, uniform() < 0.5 ? -INFINITY : INFINITY)};
      } else if (kind < 0.5) {  // Along y, a tenth of a millimetre across.
        vertex = {vertex.x + signedUnit() * 1e-4, vertex.y + signedUnit() * 2};
      } else if (kind < 0.6) {  // Of no length.
      } else if (kind < 0.7) {  // Nearly of no length.
        vertex = {std::nextafter(vertex.x, INFINITY), vertex.y + signedUnit() * 1e-3};
      } else {
        vertex = vertex + Point2D{signedUnit() * 4, signedUnit() * 4};
      }
      trace.push_back(vertex);
    }
    const size_t segment = static_cast<size_t>(uniform() * static_cast<double>(trace.size() - 1));
    const Point2D from = trace[segment];
    const Point2D along = trace[segment + 1] - from;
    const double edge = 1 + signedUnit() * 1e-6;
    const double side = uniform() < 0.5 ? -1 : 1;
    const double mode = uniform();
    Point2D start = from + Point2D{signedUnit() * 5, signedUnit() * 5};
    if (mode < 0.4 && along.x != 0) {
      const double share = uniform();
      start = from + along * share + Point2D{0, side * edge * c_hundredthTolerance / std::abs(along.x)};
    } else if (mode < 0.8 && along.y != 0) {
      const double share = uniform();
      start = from + along * share + Point2D{side * edge * c_hundredthTolerance / std::abs(along.y), 0};
    }
    const double heading = uniform() * 2 * std::numbers::pi;
    std::vector<Point2D> points{start,
                                start + Point2D{std::cos(heading), std::sin(heading)} * (uniform() < 0.5 ? 0.3 : 20)};
    if (uniform() < 0.3) points.push_back(points.back() + Point2D{signedUnit() * 10, signedUnit() * 10});
    const Polyline line(points);
    ExpectSameMeeting(line, PathThrough(trace), std::to_string(trial));
    metAtStart += PolylineMeetsPath(line, PathThrough(trace)) == start;
  }
  EXPECT_GT(metAtStart, 5000);
}

/// A line from near the origin and a long segment of a path whose coordinates are ten million times larger, which it
/// crosses at 1e-5 radians a thousandth of a unit from the segment's near end: the crossing, as worked out, lies short
/// of that end by more than the line's own rounding, and only the rounding of the path segment's box holds it. A
/// square crossing a little farther along the line, in a group of segments whose box is nearer, is found first.
TEST(PolylineMeetsPath, FindsACrossingWorkedOutShortOfTheEndOfAFarLargerSegment) {
  constexpr double c_length = 1e12;
  constexpr double c_angle = 1e-5;
  const Point2D lineEnd{4e5, 4e5};
  int shortOfTheEnd = 0;
  for (double corner = 2e5; corner < 2.1e5 && shortOfTheEnd < 3; corner += 137.1) {
    const Point2D nearEnd{corner + 1e-3 * c_angle, corner - 1e-3 * c_angle};
    const double heading = std::numbers::pi / 4 + c_angle;
    const Point2D farEnd = nearEnd + Point2D{std::cos(heading), std::sin(heading)} * c_length;
    const std::optional<Point2D> crossing = SegmentsMeet({0, 0}, lineEnd, farEnd, nearEnd);
    if (!crossing || crossing->x >= corner - 0.1) continue;
    ++shortOfTheEnd;
    // Between the crossing and what the box of the far segment, widened by the line's rounding alone, lets be near.
    const double square = (crossing->x + corner - 0.05) / 2;
    std::vector<Point2D> path{{square - 1, square + 1}, {square + 1, square - 1}};
    while (path.size() < OrderedBoxTree::c_groupSize + 1) path.push_back(path.back());
    for (const Point2D next : {Point2D{corner + c_length, square - 1}, farEnd, nearEnd}) path.push_back(next);
    const Polyline line({{0, 0}, lineEnd});
    ExpectSameMeeting(line, PathThrough(path), std::to_string(corner));
    EXPECT_EQ(PolylineMeetsPath(line, PathThrough(path)), crossing);
  }
  EXPECT_GT(shortOfTheEnd, 0);
}

}  // namespace
}  // namespace pondra
