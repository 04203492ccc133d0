#include "geometry/path/farthest_vertex.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <vector>

namespace pondra {
namespace {

using Points = std::vector<Point2D>;

/// A box that holds both points, and points spread over it: its corners, and points inside and on its sides at random.
struct SampledBox {
  Envelope box;
  Points points;
};

SampledBox SampleBox(Point2D a, Point2D b, std::mt19937& draw) {
  const Envelope box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  Points points{LowerLeft(box), LowerRight(box), UpperLeft(box), UpperRight(box)};
  std::uniform_real_distribution<double> share(0.0, 1.0);
  for (int i = 0; i < 40; ++i) {
    const double x = box.xmin + share(draw) * (box.xmax - box.xmin);
    const double y = box.ymin + share(draw) * (box.ymax - box.ymin);
    points.push_back({std::clamp(x, box.xmin, box.xmax), std::clamp(y, box.ymin, box.ymax)});
    points.push_back({std::clamp(x, box.xmin, box.xmax), i % 2 == 0 ? box.ymin : box.ymax});
  }
  return {box, points};
}

// Boxes that lie beside a chord, across its ends, around it, and on a chord of no length; at the sizes of a map, of a
// hair, and at the edges of what the bounds allow.
TEST(DistanceBound, HoldsForEveryPointOfTheBox) {
  std::mt19937 draw(11);
  for (const double scale : {1.0, 1e-3, 1e5, 1e140, 1e-110}) {
    std::uniform_real_distribution<double> coordinate(-100.0 * scale, 100.0 * scale);
    std::uniform_real_distribution<double> nearby(-2.0 * scale, 2.0 * scale);
    for (int round = 0; round < 400; ++round) {
      const Point2D start{coordinate(draw), coordinate(draw)};
      const Point2D end = round % 10 == 0 ? start : Point2D{coordinate(draw), coordinate(draw)};
      const Chord chord(start, end);
      // Near an end, near the chord's middle, and anywhere.
      const Point2D centre = round % 3 == 0   ? end
                             : round % 3 == 1 ? Midpoint(start, end)
                                              : Point2D{coordinate(draw), 0};
      const Point2D corner{centre.x + nearby(draw), centre.y + nearby(draw)};
      const Point2D other = round % 4 == 0 ? Point2D{coordinate(draw), coordinate(draw)}
                                           : Point2D{centre.x + nearby(draw), centre.y + nearby(draw)};
      const auto [box, points] = SampleBox(corner, other, draw);
      const double bound = DistanceBound(chord, box);
      for (const Point2D point : points) {
        ASSERT_LE(DistanceFromChord(chord, point), bound) << "scale " << scale << ", round " << round;
      }
    }
  }
}

TEST(DistanceBound, IsTheFarthestCornerOfABoxBesideTheChord) {
  const Chord chord({0, 0}, {100, 0});
  EXPECT_NEAR(DistanceBound(chord, {10, 3, 20, 7}), 7.0, 1e-9);
  EXPECT_NEAR(DistanceBound(chord, {10, -9, 20, 7}), 9.0, 1e-9);
  // Beyond the end: (105, 4) is sqrt(41) from it; the bound may add the 5 it reaches beyond, but no more.
  EXPECT_GE(DistanceBound(chord, {90, 1, 105, 4}), std::sqrt(41.0));
  EXPECT_LE(DistanceBound(chord, {90, 1, 105, 4}), 9.0 + 1e-9);
  EXPECT_NEAR(DistanceBound(Chord({1, 1}, {1, 1}), {4, 5, 4, 5}), 5.0, 1e-9);
}

/// Lines whose spans have many vertices equally far, or all but equally far, from their chords.
std::vector<Points> AwkwardLines() {
  std::mt19937 draw(3);
  std::uniform_real_distribution<double> jag(-30.0, 30.0);
  std::vector<Points> lines(6);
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
  }
  lines[4].back() = lines[4].front();
  return lines;
}

// Every span is searched with the boxes and by measuring each vertex in turn, at tolerances that include the farthest
// distance itself and the double just below it.
TEST(FarthestVertexSearch, FindsTheVertexThatAScanFindsOnEverySpan) {
  std::mt19937 draw(5);
  for (const Points& line : AwkwardLines()) {
    const FarthestVertexSearch boxed(line, Shortcuts::Take);
    const FarthestVertexSearch scanned(line, Shortcuts::Bypass);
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
