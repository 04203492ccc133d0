#include "geometry/path/polyline.h"

#include <functional>

#include "geometry/path/path_meeting.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

TEST(Polyline, MeasuresAlongItsPoints) {
  const Polyline line({{0, 0}, {3, 4}, {3, 4}, {3, -1}});
  EXPECT_THAT(line.CumulativeLengths(), testing::ElementsAre(0, 5, 5, 10));
  EXPECT_EQ(PolylinePercentPerUnit(line), 10);
  EXPECT_EQ(line.Envelope(), (Envelope{0, -1, 3, 4}));

  EXPECT_EQ(PolylineLength(Polyline()), 0);
  EXPECT_EQ(Polyline().Envelope(), Envelope{});
  EXPECT_EQ(PolylinePercentPerUnit(Polyline(2, {1, 1})), 0);
}

TEST(Polyline, MeasuresAfreshAfterEveryEdit) {
  const std::function<void(Polyline&)> edits[] = {
      [](Polyline& line) { line.At(1).y = 9; },
      [](Polyline& line) { line.Front().x = -9; },
      [](Polyline& line) { line.Back().x = 9; },
      [](Polyline& line) { line.Resize(5); },
      [](Polyline& line) { line.AssignRepeated(2, Point2D{}); },
      [](Polyline& line) { line.EraseRange(0, 1); },
      [](Polyline& line) { line.Reverse(); },
      [](Polyline& line) { line.Clear(); },
      [](Polyline& line) { line.ReleaseStorage(); },
      [](Polyline& line) { AppendPathToPolyline(line, Path::MakeCircle(4, 20, Point2D{})); },
      [](Polyline& line) {
        line.Append({7, 7});
      },
      [](Polyline& line) {
        line.RotateAbout({0, 0}, 1, 0);
      },
      [](Polyline& line) { line.MutablePoints().pop_back(); },
  };
  const Polyline original({{1, 1}, {4, 5}, {4, 6}});
  ASSERT_EQ(PolylineLength(original), 6);
  ASSERT_EQ(original.Envelope(), (Envelope{1, 1, 4, 6}));
  for (const auto& edit : edits) {
    Polyline line = original;
    edit(line);
    const Polyline fresh(line.points());
    EXPECT_NE(line.points(), original.points());
    EXPECT_EQ(line.CumulativeLengths(), fresh.CumulativeLengths());
    EXPECT_EQ(line.Envelope(), fresh.Envelope());
    // The line it was copied from, which shared its points and measures, keeps them.
    EXPECT_EQ(original.points(), (std::vector<Point2D>{{1, 1}, {4, 5}, {4, 6}}));
    EXPECT_EQ(PolylineLength(original), 6);
    EXPECT_EQ(original.Envelope(), (Envelope{1, 1, 4, 6}));
    EXPECT_FALSE(line.SharesPointsWith(original));
  }
}

TEST(Polyline, BoxesItsRunsOnceWalkedAlongAndAfreshAfterAnEdit) {
  Polyline line(std::vector<Point2D>(100, Point2D{1, 1}));
  line.NoteVerticesWalked(99);
  EXPECT_EQ(line.RunBoxes(), nullptr);
  line.NoteVerticesWalked(1);
  const VertexRunBoxes* boxes = line.RunBoxes();
  ASSERT_NE(boxes, nullptr);
  EXPECT_EQ(boxes->NextToLookAt({1, 1}, 100.0, 0, 1, 99), 96);
  EXPECT_EQ(Polyline(line).RunBoxes(), boxes);

  // Written in place, as the line is its points' only holder: boxed again once walked again, with the moved vertex.
  line.At(50) = {500, 0};
  EXPECT_EQ(line.RunBoxes(), nullptr);
  line.NoteVerticesWalked(100);
  ASSERT_NE(line.RunBoxes(), nullptr);
  EXPECT_EQ(line.RunBoxes()->NextToLookAt({1, 1}, 100.0, 0, 1, 99), 48);
}

TEST(Polyline, OutlinesAPathThereAndBack) {
  Polyline outline;
  AppendPathOutlineToPolyline(outline, PathThrough({{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_THAT(outline.points(), AreAt({{0, 0}, {1, 0}, {1, 1}, {1, 0}, {0, 0}}));
}

TEST(PolylineMeetsPath, GivesTheMeetingNearestToTheFirstPoint) {
  const struct {
    const char* name;
    std::vector<Point2D> line, path;
    std::optional<Point2D> meeting;
  } cases[] = {
      {"two crossings", {{0, 0}, {8, 0}}, {{6, -1}, {6, 1}, {2, 1}, {2, -1}}, Point2D{2, 0}},
      {"a tie", {{0, 0}, {0, 4}, {4, 0}}, {{4, 0}, {5, 5}, {0, 4}}, Point2D{0, 4}},
      {"path starts along the line", {{0, 0}, {8, 0}}, {{3, 0}, {9, 0}}, Point2D{3, 0}},
      {"line starts just off the path", {{1, 0.001}, {1, 5}}, {{0, 0}, {2, 0}}, Point2D{1, 0.001}},
      {"apart", {{0, 0}, {8, 0}}, {{3, 1}, {9, 2}}, std::nullopt},
      {"one vertex, on a segment", {{0, 0}, {8, 0}}, {{3, 0}}, Point2D{3, 0}},
      {"one vertex, apart", {{0, 0}, {8, 0}}, {{9, 0}}, std::nullopt},
      {"one point, at the end", {{8, 0}}, {{0, 0}, {8, 0}}, Point2D{8, 0}},
      {"no points", {}, {{0, 0}}, std::nullopt},
      {"no vertices", {{0, 0}}, {}, std::nullopt},
  };
  for (const auto& [name, line, path, meeting] : cases) {
    const Path through = PathThrough(path);
    EXPECT_EQ(PolylineMeetsPath(Polyline(line), through), meeting) << name;
    EXPECT_EQ(PolylineMeetsPath(Polyline(line), through, PathSegmentRuns(through.coords())), meeting) << name;
  }
}

TEST(PolylineMeetsPath, FindsTheSameWithTheSegmentRunsOfALongPath) {
  // A zigzag of runs in groups of groups, with a stretch that is all but level, on which a point counts as lying far
  // beyond its end.
  std::vector<Point2D> zigzag;
  for (int vertex = 0; vertex <= 200; ++vertex) zigzag.push_back({vertex * 10.0, vertex % 2 == 0 ? 0.0 : 10.0});
  zigzag.push_back({2010, 10});
  zigzag.push_back({2100, 10.000000001});
  zigzag.push_back({2100, 30});
  const Path path = PathThrough(zigzag);
  const PathSegmentRuns runs(path.coords());
  ASSERT_GT(path.count(), 2 * OrderedBoxTree::c_groupSize * OrderedBoxTree::c_groupSize);

  const std::vector<Polyline> lines = {
      Polyline({{-5, 5}, {2050, 5}}),                         // Crosses every segment; the first is nearest.
      Polyline({{2050, 5}, {-5, 5}}),                         // The same from the other end; the last is nearest.
      Polyline({{80, -5}, {80, 20}}),                         // Through a vertex where two runs meet.
      Polyline({{640, -5}, {640, 20}}),                       // Through a vertex where two groups of runs meet.
      Polyline({{2035, 5}, {2035, 20}}),                      // Within the last runs only.
      Polyline({{5000, 10.0000000005}, {5000, 50}}),          // Starts level with the almost level stretch, far off.
      Polyline({{-50, -50}, {-40, -60}}),                     // Apart.
      Polyline({{60, 0}, {60, -9}, {1300, -9}, {1300, 20}}),  // Several segments, touching a vertex first.
      Polyline({{50, 20}, {50, 10}}),                         // Ends on a vertex within a run.
      Polyline({{32, 20}, {38, 0}}),                          // Crosses one segment within a run.
  };
  for (const Polyline& line : lines) {
    EXPECT_EQ(PolylineMeetsPath(line, path, runs), PolylineMeetsPath(line, path)) << line.First().x;
  }
  EXPECT_EQ(PolylineMeetsPath(lines[0], path), Point2D(5, 5));
  EXPECT_EQ(PolylineMeetsPath(lines[1], path), Point2D(2005, 5));
  EXPECT_EQ(PolylineMeetsPath(lines[3], path), Point2D(640, 0));
  EXPECT_TRUE(PolylineMeetsPath(lines[5], path).has_value());
  EXPECT_EQ(PolylineMeetsPath(lines[8], path), Point2D(50, 10));
  EXPECT_TRUE(PolylineMeetsPath(lines[9], path).has_value());
}

}  // namespace
}  // namespace pondra
