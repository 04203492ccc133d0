#include "geometry/path/farthest_vertex.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <vector>

namespace pondra {
namespace {

using Points = std::vector<Point2D>;

/// Runs of vertices along a slanting line by `step`: straight, in a zigzag with teeth square to it or slanting, jagged,
/// and clustered.
enum class RunKind { Straight, SquareTeeth, SlantingTeeth, Jagged, Clustered };

Points RandomRun(Point2D start, Point2D step, RunKind kind, std::mt19937& draw) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const Point2D across{-step.y, step.x};
  const double scale = std::max(std::abs(step.x), std::abs(step.y));
  Points run;
  for (int i = 0; i < 16; ++i) {
    Point2D point = start + step * static_cast<double>(i);
    if (kind == RunKind::SquareTeeth) point += across * (i % 2 == 0 ? 2.0 : -2.0);
    if (kind == RunKind::SlantingTeeth && i % 2 == 1) point += step * 1.5 + across * 2.0;
    if (kind == RunKind::Jagged) point += across * (3.0 * unit(draw));
    if (kind == RunKind::Clustered) point = start + Point2D{scale * unit(draw), scale * unit(draw)};
    run.push_back(point);
  }
  return run;
}

/// The way from the first point to the last, scaled by a power of two to a larger coordinate of 1 to 2.
Point2D WayOf(const Points& points) {
  const Point2D way = points.back() - points.front();
  int exponent = 0;
  std::frexp(std::max(std::abs(way.x), std::abs(way.y)), &exponent);
  return {std::ldexp(way.x, 1 - exponent), std::ldexp(way.y, 1 - exponent)};
}

// Parallelograms of runs and of pairs of runs beside a chord, across its ends, around it, and on a chord of no length;
// at the sizes of a map, of a hair, far from the origin, and at the edges of what the bounds allow. A pair goes along
// a fixed slant or the way of its runs, and the second run goes on as the first or turns.
TEST(DistanceBound, HoldsForEveryVertexOfTheParallelogram) {
  std::mt19937 draw(11);
  int slantedPairs = 0;
  for (const double scale : {1.0, 1e-3, 1e5, 1e140, 1e-110}) {
    std::uniform_real_distribution<double> coordinate(-100.0 * scale, 100.0 * scale);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 500; ++round) {
      const Point2D start{coordinate(draw), coordinate(draw)};
      const Point2D end = round % 10 == 0 ? start : Point2D{coordinate(draw), coordinate(draw)};
      const Chord chord(start, end);
      // Near an end, near the chord's middle, and anywhere; far from the origin.
      Point2D near = round % 3 == 0 ? end : round % 3 == 1 ? Midpoint(start, end) : Point2D{coordinate(draw), 0};
      if (round % 7 == 0) near += Point2D{6.5e6, -4.4e6} * scale;
      const Point2D step{scale * unit(draw), scale * unit(draw)};
      const Point2D nextStep = round % 2 == 0 ? step : Point2D{scale * unit(draw), scale * unit(draw)};
      const Points first = RandomRun(near, step, static_cast<RunKind>(round % 5), draw);
      const Points second = RandomRun(first.back() + step, nextStep, static_cast<RunKind>((round / 5) % 5), draw);
      Points both = first;
      both.insert(both.end(), second.begin(), second.end());
      const VertexParallelogram one = VertexParallelogramOf(first);
      const Point2D way = round % 3 == 0 ? Point2D{1.5, -0.25} : WayOf(both);
      const VertexParallelogram joined = EnclosingParallelogram(one, VertexParallelogramOf(second), way);
      if (joined.side != LeftNormal(joined.direction)) ++slantedPairs;
      for (const Point2D point : first) {
        ASSERT_LE(DistanceFromChord(chord, point), DistanceBound(chord, one)) << "scale " << scale << ", " << round;
      }
      for (const Point2D point : both) {
        ASSERT_LE(DistanceFromChord(chord, point), DistanceBound(chord, joined)) << "scale " << scale << ", " << round;
      }
    }
  }
  EXPECT_GT(slantedPairs, 100);
}

TEST(DistanceBound, IsCloseToTheFarthestVertexOfARunAlongASlantingLine) {
  Points run;
  for (int i = 0; i < 16; ++i) run.push_back(Point2D{3.0 * i, 4.0 * i} + (i % 2 == 0 ? Point2D{} : Point2D{-0.8, 0.6}));
  const VertexParallelogram rectangle = VertexParallelogramOf(run);
  // The chord runs along the line, 10 to its right: the zigzag's far corners are 11 from it, its near ones 10.
  EXPECT_NEAR(DistanceBound(Chord({-22, -46}, {98, 114}), rectangle), 11.0, 1e-6);
  // The chord ends 25 before the last vertex along the line, which is sqrt(25^2 + 11^2) from that end.
  const double beyond = DistanceBound(Chord({-22, -46}, {38, 34}), rectangle);
  EXPECT_GE(beyond, std::sqrt(746.0));
  EXPECT_LE(beyond, 11.0 + 25.0 + 1e-6);
}

// A zigzag whose teeth slant to the way it goes is held by sides along its teeth, so that its vertices are the corners
// and the bound is the farthest vertex itself, whichever way the chord goes.
TEST(DistanceBound, IsTheFarthestCornerOfAZigzagWithSlantingTeeth) {
  const Points run{{0, 0}, {0, 3}, {2, 1}, {2, 4}};
  const VertexParallelogram parallelogram = VertexParallelogramOf(run);
  std::mt19937 draw(7);
  std::uniform_real_distribution<double> coordinate(-20.0, 20.0);
  for (int round = 0; round < 200; ++round) {
    const Chord chord({coordinate(draw), coordinate(draw)}, {coordinate(draw), coordinate(draw)});
    double farthest = 0.0;
    for (const Point2D point : run) farthest = std::max(farthest, DistanceFromChord(chord, point));
    EXPECT_NEAR(DistanceBound(chord, parallelogram), farthest, 1e-9) << round;
  }
}

/// Lines whose spans have many vertices equally far, or all but equally far, from their chords.
std::vector<Points> AwkwardLines() {
  std::mt19937 draw(3);
  std::uniform_real_distribution<double> jag(-30.0, 30.0);
  std::vector<Points> lines(11);
  for (int i = 0; i < 2000; ++i) {
    const double t = i / 1999.0;
    const double curve = 1500.0 * std::sin(3 * M_PI * t);
    lines[0].push_back({8000.0 * t, std::round(100.0 * (curve + (i % 2 == 0 ? -15.0 : 15.0))) / 100.0});
    lines[1].push_back({8000.0 * t, curve + jag(draw)});
    lines[2].push_back({static_cast<double>(i / 4), (i / 2) % 2 == 0 ? 0.0 : 1.0});
    double corner = i % 2 == 0 ? 3.0 : -3.0;
    for (int step = 0; step < i % 4; ++step) corner = std::nextafter(corner, 2.0 * corner);
    lines[3].push_back({static_cast<double>(i), corner});
    lines[4].push_back({static_cast<double>(i / 37), static_cast<double>((i / 37) % 3)});
    lines[5].push_back({6.5e6 + 0.25 * i, -4.4e6 + (i % 2 == 0 ? 0.0 : 1.0) + 1e-3 * (i % 7)});
    // Upright teeth on a slanting line, which Douglas-Peucker peels a vertex at a time, all but equally far on a curve
    // and exactly equally far on a straight line.
    lines[6].push_back({0.02 * i, 30.0 * std::sin(2 * M_PI * t) + (i % 2 == 0 ? 0.0 : 3.6)});
    lines[7].push_back({static_cast<double>(i), static_cast<double>(i + (i % 2 == 0 ? 0 : 2))});
    // Not a number in the middle, a coordinate too large to bound, and one so large that its distances overflow, so
    // that the line must be scanned.
    lines[8].push_back(i == 1000 ? Point2D{std::nan(""), 0.0} : lines[6].back());
    lines[9].push_back(i == 1500 ? Point2D{0x1p501, 1.0} : lines[7].back());
    lines[10].push_back(i == 700 ? Point2D{0x1p1023, -0x1p1023} : lines[7].back());
  }
  lines[4].back() = lines[4].front();
  return lines;
}

// Every span is searched with the boxes and by measuring each vertex in turn, at tolerances that include the farthest
// distance itself and the double just below it.
TEST(FarthestVertexSearch, FindsTheVertexThatAScanFindsOnEverySpan) {
  std::mt19937 draw(5);
  for (const Points& line : AwkwardLines()) {
    FarthestVertexSearch boxed(line, Shortcuts::Take);
    FarthestVertexSearch scanned(line, Shortcuts::Bypass);
    const int size = static_cast<int>(line.size());
    std::uniform_int_distribution<int> vertex(0, size - 1);
    for (int round = 0; round < 300; ++round) {
      int first = round == 0 ? 0 : vertex(draw);
      int last = round == 0 ? size - 1 : vertex(draw);
      if (first > last) std::swap(first, last);
      const std::optional<int> farthest = scanned.Between(first, last, 0.0);
      const double most = farthest ? DistanceFromChord(Chord(line[first], line[last]), line[*farthest]) : 0.0;
      for (const double tolerance : {0.0, std::nextafter(most, 0.0), most, 0.5 * most, 1.0}) {
        EXPECT_EQ(boxed.Between(first, last, tolerance), scanned.Between(first, last, tolerance))
            << first << " to " << last << " beyond " << tolerance;
      }
    }
  }
}

}  // namespace
}  // namespace pondra
