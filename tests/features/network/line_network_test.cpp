/*
 * Checks how lines are joined where they meet, first through the whole load and then on the graph
 * itself. AddLines fills and submits a map, and LoadedLines loads it and reads the resulting
 * geometry back for comparison. The last test calls the joining and the route building directly,
 * in that order, on one shared graph, and then inspects the routes, the debug drawing and the log.
 */
#include "features/network/line_network.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "engine/store/features/feature_store.h"
#include "features/network/line_analysis.h"
#include "features/network/route_drawing.h"
#include "features/network/route_map.h"
#include "geometry/map_transform.h"
#include "geometry/path/polyline.h"
#include "model/features/feature_tables.h"
#include "run/load.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using Points = TestMap::Points;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;

// Four arms around one centre. From west to east the path bends by only about 6 degrees, against
// 84 or more for a turn to the north, so west and east are the straightest pair at a fork.
constexpr Point2D c_west{10, 100}, c_centre{100, 100}, c_east{200, 110}, c_north{100, 300}, c_south{100, 5};

enum class Look { Plain, Wide, Street, Directed };

struct Line {
  Points points;
  std::u16string_view text = u"Elbe";
  Look look = Look::Plain;
};

void AddLines(TestMap& map, const std::vector<Line>& lines) {
  // A class of its own, so that switching off keepUpright does not reach the other lines of the
  // map.
  LineClass& directed = map.NewLineClass();
  directed->keepUpright = false;
  for (const Line& line : lines) {
    LineClass& usual = line.look == Look::Street ? map.streetClass() : map.lineClass();
    TestFeature& feature = map.AddLine(line.points, line.text, line.look == Look::Directed ? directed : usual);
    if (line.look == Look::Wide) {
      feature.SetSymbol(map.eng().CreateLineSymbol(6.0, PondraEngine::LineSymbolCode::Plain, 0.0, 0));
    }
  }
  map.Submit();
}

// Feature numbers start at 1. The function may be called repeatedly on one engine, as each call
// runs the load again.
std::vector<Points> LoadedLines(Eng& eng) {
  FortranLoad(eng);
  std::vector<Points> lines;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    Polyline line;
    AppendPathToPolyline(line, FeatureObject(eng, iftr).geometry());
    lines.emplace_back(line.points().begin(), line.points().end());
  }
  return lines;
}

// Each case gives the input lines and the lines expected after the load. Their order is free, but
// the direction of the points counts. The last field is the labelling mode, 0 unless given.
TEST(LineNetwork, JoinsTheLinesThatContinueOneAnother) {
  const Points left{c_west, c_centre}, right{c_centre, c_east}, up{c_centre, c_north}, down{c_centre, c_south};
  const Points rightReversed{c_east, c_centre}, through{c_west, c_centre, c_east};
  // The two bends differ by one unit in the middle vertex, enough to make them two ways between
  // the same ends and not duplicates.
  const Points bent{c_west, {50, 120}, c_centre}, otherBend{c_west, {50, 121}, c_centre};
  // The last vertex misses the first by 0.001 in x and y. The line must come back with that gap,
  // neither closed nor moved.
  const Points nearlyClosed{c_centre, {150, 150}, {150, 100}, {100.001, 100.001}};
  const Points loop{c_centre, {150, 150}, {150, 100}, c_centre};
  const auto street = [](const Points& points) { return Line{points, u"Main", Look::Street}; };
  const auto directed = [](const Points& points) { return Line{points, u"Elbe", Look::Directed}; };
  // The gaps bracket the tolerance: ends 0.009 apart in x and y are joined, and the second line's
  // vertex is kept, while ends 0.02 apart are not. A third line of the same look blocks a join in
  // mode 0 but not in mode 1, whereas streets at a junction stay apart even in mode 1.
  const struct {
    const char* name;
    std::vector<Line> lines;
    std::vector<Points> expected;
    int labellingMode = 0;
  } cases[] = {
      {"end to start", {{left}, {right}}, {through}},
      {"head to head", {{left}, {rightReversed}}, {through}},
      {"head to head, directed", {directed(left), directed(rightReversed)}, {left, rightReversed}},
      {"end to start, directed", {directed(left), directed(right)}, {through}},
      {"other names", {{left}, {right, u"Oder"}}, {left, right}},
      {"nearly meeting", {{left}, {{{100.009, 100.009}, c_east}}}, {{c_west, {100.009, 100.009}, c_east}}},
      {"apart", {{left}, {{{100.02, 100}, c_east}}}, {left, {{100.02, 100}, c_east}}},
      {"a labelled side line of another width", {{left}, {right}, {up, u"Oder", Look::Wide}}, {through, up}},
      {"a side line that looks the same", {{left}, {right}, {up, u"Oder"}}, {left, right, up}},
      {"the same, minimising", {{left}, {right}, {up, u"Oder"}}, {through, up}, 1},
      {"a fork takes the straightest pair", {{up}, {left}, {right}}, {through, up}, 1},
      {"a crossing", {{left}, {right}, {up, u"Oder"}, {down, u"Oder"}}, {through, {c_south, c_centre, c_north}}, 1},
      {"streets at a junction", {street(left), street(right), street(up)}, {left, right, up}, 1},
      {"streets past a plain line", {street(left), street(right), {up, u"", Look::Wide}}, {through, up}},
      {"duplicates", {{bent}, {{bent.rbegin(), bent.rend()}}, {bent}}, {bent}},
      {"two ways round", {{bent}, {otherBend}}, {{c_centre, {50, 121}, c_west, {50, 120}, c_centre}}},
      {"a nearly closed line", {{nearlyClosed}}, {nearlyClosed}},
      {"a loop on a line", {{loop}, {left}}, {loop, left}, 1},
      {"a line that touches the map",
       {{{{-10, 90}, {0, 100}}}, {{{0, 100}, c_centre}}},
       {{{0, 100}}, {{0, 100}, c_centre}}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    TestMap map;
    map.eng().SetLabellingMode(each.labellingMode);
    AddLines(map, each.lines);
    const std::vector<Points> first = LoadedLines(map.eng());
    EXPECT_THAT(first, UnorderedElementsAreArray(each.expected));
    // The order counts here. A join that used up or altered the submitted input would show as a
    // difference in the second load.
    EXPECT_EQ(LoadedLines(map.eng()), first) << "a second run";
  }
}

TEST(LineNetwork, TurnsLinesToRunRightwardsUnlessTheConnectionIsOff) {
  // The second line starts and ends at x = 100, so it has no net direction and keeps its order
  // whatever the setting.
  const Points leftwards{{200, 10}, {100, 10}}, balanced{{100, 50}, {150, 50}, {150, 60}, {100, 60}};
  for (const bool connect : {true, false}) {
    TestMap map;
    map.eng().SetConnection(connect);
    AddLines(map, {{leftwards}, {balanced}});
    EXPECT_THAT(LoadedLines(map.eng()), ElementsAre(connect ? Points{{100, 10}, {200, 10}} : leftwards, balanced));
  }
}

// Corners come from a grid of 4 by 4 points, so many lines meet at each, while the middle vertex
// of each line has an x of its own, from 400 to 439. That x identifies the line after any joining
// or turning.
TEST(LineNetwork, ATangleOfLoopsAndJunctionsKeepsEveryStretchOnce) {
  std::mt19937 random(3);
  const auto corner = [&] { return Point2D{100.0 + 50 * (random() % 4), 100.0 + 50 * (random() % 4)}; };
  for (int round = 0; round < 20; ++round) {
    TestMap map;
    map.eng().SetLabellingMode(1);
    std::vector<double> ownVertices;
    for (int line = 0; line < 40; ++line) {
      ownVertices.push_back(400 + line);
      // Each width matches only the neighbouring ones.
      const double width = 2.0 + 0.015 * (random() % 4);
      map.AddLine({corner(), {ownVertices.back(), 400}, corner()}, random() % 4 ? u"Elbe" : u"")
          .SetSymbol(map.eng().CreateLineSymbol(width, PondraEngine::LineSymbolCode::Plain, 0.0, 0));
    }
    map.Submit();

    std::vector<double> found;
    const std::vector<Points> lines = LoadedLines(map.eng());
    for (const Points& line : lines) {
      for (size_t vertex = 1; vertex < line.size(); vertex += 2) found.push_back(line[vertex].x);
    }
    std::ranges::sort(found);
    // The expected values were added in ascending order, so sorting what was found is enough to
    // reveal a lost or repeated stretch.
    ASSERT_EQ(found, ownVertices);
    // Guards against passing trivially with nothing joined at all.
    EXPECT_LT(lines.size(), ownVertices.size());
  }
}

/// Keeps the letters that are drawn at the nodes.
struct LetterDisplay : PondraEngine::DebugDrawDisplay {
  // Holds a reference to the display's string, so the display must outlive its pens. Letters from
  // all pens end up in one string, in the order of drawing.
  struct LetterPen : Pen {
    explicit LetterPen(std::u16string& letters) : letters(letters) {}
    void DrawPoint(Point2D) override {}
    void DrawPolyline(const Polyline&) override {}
    void DrawText(Point2D, std::u16string_view text) override { letters += text; }
    std::u16string& letters;
  };

  double PointsToMapUnits(double points) override { return points; }
  std::unique_ptr<Pen> CreatePen(uint32_t, double) override { return std::make_unique<LetterPen>(letters); }

  std::u16string letters;
};

TEST(LineNetwork, RoutesSkipTheBranchesThatALaterJoinEmptied) {
  // Must exist before the joining starts, since the log is read at the end.
  const LogCapture log({u"DebugConnection"});
  TestMap map;
  // The western line gets a route at its free end, and is then taken up by the shorter one.
  AddLines(map, {{{c_west, c_centre}}, {{c_centre, {150, 100}}}, {{c_centre, c_north}, u"Oder", Look::Wide}});
  LineFtrList& lines = map.eng().featureTables().m_ftrTable->lineList();
  NodeBranchGraph graph;
  lines.JoinInputLines(graph);
  RouteMap(map.eng(), 0).BuildConnectivity(lines, graph);

  // The index is the degree: three free ends, and the centre, where the joined line passes and the
  // northern one ends.
  EXPECT_THAT(graph.nodesOfDegree, ElementsAre(0, 3, 0, 1, 0, 0));
  std::vector<double> lengths;
  for (const Route& route : graph.routes) lengths.push_back(route.GetLength());
  // The western line of 90 was taken up by the line of 50, which gives 140. Its own route remains
  // in the list with length 0, and the northern line keeps its 200.
  EXPECT_THAT(lengths, ElementsAre(0, 200, 140));

  LetterDisplay display;
  DrawRouteMapDebug({}, graph, display);
  // One letter for each of the four nodes, in the same proportion as the degrees above: one
  // junction and three free ends.
  EXPECT_EQ(display.letters, u"tddd");
  EXPECT_THAT(log.Text(), HasSubstr(" br0 connects to br1\n  I fid=2 "));
  EXPECT_THAT(log.Text(), HasSubstr("dir=1 lab='Oder'\n"));
  EXPECT_THAT(log.Text(), HasSubstr("\n branches and nodes check out\n--branch check--\n # of branches = 3\n"));
}

}  // namespace
}  // namespace pondra
