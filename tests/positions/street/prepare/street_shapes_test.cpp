/*
 * Judges the shape of a street from its vertices and reports a code together with the vertices at
 * which to cut. Most tests load one label, then replace the vertices of its street case by case
 * and ask one of the shape tests, which answers with a code, with a shape and its cuts, or with an
 * empty optional. Vertices are numbered from 1, so the inner ones of a street of four points are 2
 * and 3.
 */
#include "positions/street/prepare/street_shapes.h"

#include <string_view>

#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "geometry/angle.h"
#include "layout/label_work_record.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using enum StreetShapeCode;
using testing::ElementsAre;
using testing::Optional;
using Points = TestMap::Points;

constexpr int c_street = 1;

/// One street with one label, loaded as street preparation loads it. Characters are 6 wide.
class StreetShapes : public LayoutFixture {
 protected:
  // The name is measured on a straight line and loaded as the current label. Shape then changes
  // the geometry alone, so the cases of a test can follow each other without loading the label
  // again.
  void Street(std::u16string_view name = u"Elm") {
    map.AddStreet({{10, 10}, {400, 10}}, name);
    Measure();
    SelectCurrentLabel(eng, c_label);
    LoadLabelWorkRecord(eng, c_label, OutlineCase::Placing);
  }

  /// The street's vertices, after `Street`.
  void Shape(const Points& points) { SetLabelGeometry(points); }
};

// The cuts are compared as a whole, so a missing, additional or misplaced vertex fails the match.
MATCHER_P2(IsShape, code, cuts, "") { return arg.code == code && arg.cuts == cuts; }

TEST_F(StreetShapes, AUIsNamedForItsOpenSideWhicheverWayItRuns) {
  Street();
  struct Case {
    Points points;
    StreetShapeCode code;
  };
  // The first two rows are one U run from either end and must get one name. In the last row the
  // second vertex lies in the middle of the bounding box, on none of its sides, so the shape is no
  // U.
  for (const Case& c :
       {Case{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, UOpenAtBottom},
        Case{{{10, 0}, {10, 10}, {0, 10}, {0, 0}}, UOpenAtBottom},
        Case{{{10, 10}, {0, 10}, {0, 0}, {10, 0}}, UOpenAtRight},
        Case{{{0, 10}, {0, 0}, {10, 0}, {10, 10}}, UOpenAtTop}, Case{{{10, 10}, {10, 0}, {0, 0}, {0, 10}}, UOpenAtTop},
        // A right leg that ends above the bottom falls on the right side, its mirror does not.
        Case{{{0, 0}, {0, 10}, {10, 10}, {10, 2}}, None}, Case{{{0, 2}, {0, 10}, {10, 10}, {10, 0}}, UOpenAtBottom},
        Case{{{0, 0}, {5, 5}, {10, 10}, {10, 0}}, None}}) {
    Shape(c.points);
    EXPECT_EQ(TestNarrowU(eng, c_street), c.code) << c.points[0].x << "," << c.points[0].y;
  }
}

TEST_F(StreetShapes, ASmallStreetIsANarrowUOrAFourSidedLoop) {
  Street();
  struct Case {
    Points points;
    StreetShapeCode code;
    std::vector<int> cuts;
  };
  // A base of 5 on legs of 10 passes and one of 8 does not, though TestNarrowU by itself names a U
  // with a base of 10. Ends 1.4 apart still count as nearly closed, ends 5.7 apart do not. The
  // last loop stands on a corner, so the sides need not follow the axes.
  for (const Case& c : {
           Case{{{0, 0}, {0, 10}, {5, 10}, {5, 0}}, UOpenAtBottom, {2, 3}},
           Case{{{0, 0}, {0, 10}, {8, 10}, {8, 0}}, None, {}},  // Its base is too long.
           Case{{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, ClosedQuadrilateral, {2, 3, 4}},
           Case{{{0, 1}, {0, 10}, {10, 10}, {10, 0}, {1, 0}}, NearlyClosedQuadrilateral, {2, 3, 4}},
           Case{{{0, 4}, {0, 10}, {10, 10}, {10, 0}, {4, 0}}, None, {}},  // Its ends lie too far apart.
           Case{{{0, 0}, {0, 10}, {30, 10}, {30, 0}, {0, 0}}, None, {}},  // Its sides are too uneven.
           Case{{{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}}, ClosedQuadrilateral, {2, 3, 4}},
       }) {
    Shape(c.points);
    EXPECT_THAT(TestSmallStreetShape(eng, c_street), IsShape(c.code, c.cuts)) << c.points[2].x;
  }
}

TEST_F(StreetShapes, ALoopIsJudgedTurnedAndLeftAsItWas) {
  Street();
  const Points square{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  Shape(square);
  const LoopSides sides = ClassifyLoopSides(eng, c_street);
  // The sums agree with the side codes expected below: 5 + 6 = 11 and 7 + 8 = 15.
  EXPECT_EQ(sides.lowSum, 11);
  EXPECT_EQ(sides.highSum, 15);
  // Turned clockwise, the left side touches the top, the top the right: the words go 1, 2, 3, 4 round the loop.
  EXPECT_THAT(sides.sideCodes, ElementsAre(0, 7, 8, 6, 5));
  // However the loop is turned for judging, its stored vertices must read the same afterwards.
  for (int vertex = 1; vertex <= 5; ++vertex) {
    EXPECT_EQ(FeatureVertex(eng, c_street, vertex), square[vertex - 1]);
  }
}

TEST_F(StreetShapes, ALoopOfTwoRunsIsCutWhereItTurnsBack) {
  Street();
  struct Case {
    Points points;
    bool found;
  };
  // Out along the bottom, back over the top: the way back may be up to twice as long.
  for (const Case& c :
       {Case{{{0, 0}, {5, 0}, {10, 0}, {0, 12}, {0, 0}}, false}, Case{{{0, 0}, {5, 0}, {10, 0}, {5, 8}, {0, 0}}, true},
        Case{{{0, 0}, {10, 0}, {5, 6}, {0, 0}}, true}, Case{{{0, 0}, {10, 0}, {0, 24}, {0, 0}}, false}}) {
    // Against a way out of 10 the ways back measure about 27.6, 18.9, 15.6 and 50, so only the
    // middle two stay within 20.
    Shape(c.points);
    const std::optional<StreetShape> shape = TestTwoRunLoop(eng, c_street);
    ASSERT_EQ(shape.has_value(), c.found) << c.points[2].x << "," << c.points[2].y;
    if (shape) {
      // The cut is vertex 3 of five points and vertex 2 of four, in both cases the far end at (10,
      // 0).
      EXPECT_THAT(*shape, IsShape(TwoRunLoop, std::vector<int>{static_cast<int>(c.points.size()) - 2}));
    }
  }
  Shape({{0, 0}, {5, 0}, {10, 0}, {5, 8}});  // Not closed.
  EXPECT_FALSE(TestTwoRunLoop(eng, c_street));
}

TEST_F(StreetShapes, AStreetWithOneLongRunIsCutAtTheEndOfItsFirstRun) {
  map.AddStreet({{10, 10}, {400, 10}}, u"Old Mill Lane");
  map.AddStreet({{10, 50}, {400, 50}}, u"Elm Way");  // Each word 18 wide.
  Measure();
  const int lane = map.LabelNumber(u"Old Mill Lane");
  const int way = map.LabelNumber(u"Elm Way");
  struct Case {
    int ilab;
    Points points;
    bool found;
  };
  // The way back deviates by 4.9 degrees from the vertical, so the long run must be over four times the short one.
  const double dx = 24 * std::tan(ToRadians(4.9));
  // The short run is 24 / cos 4.9°, about 24.1, and four times that is 96.4, under the long run of
  // 100. With a height of 26 it comes to 104.4, and the street stays whole.
  for (const Case& c :
       {Case{lane, {{0, 0}, {100, 0}, {100 - dx, 24}}, true},
        Case{lane, {{0, 0}, {100, 0}, {100 - dx * 26 / 24, 26}}, false},
        Case{lane, {{100 - dx, 24}, {100, 0}, {0, 0}}, true},  // Cut at the end of the first run all the same.
        Case{way, {{0, 0}, {100, 0}, {100 - dx, 24}}, true},
        Case{way, {{0, 0}, {18, 0}, {18 - 0.1 * dx, 2.4}}, false}}) {  // No word fits the run.
    LabelObject(eng, c.ilab).GetFeature()->SetGeometry(PathThrough(c.points));
    // The cases switch between two labels, so the current label and its work record are loaded
    // anew each time.
    SelectCurrentLabel(eng, c.ilab);
    LoadLabelWorkRecord(eng, c.ilab, OutlineCase::Placing);
    const std::optional<StreetShape> shape = TestLongRun(eng, LabelFeatureIndex(eng, c.ilab));
    ASSERT_EQ(shape.has_value(), c.found) << c.ilab << " " << c.points[1].x;
    if (shape) {
      EXPECT_THAT(*shape, IsShape(LongRun, std::vector<int>{2}));
    }
  }
}

TEST_F(StreetShapes, AShortHookAtAnEndIsCutOff) {
  Street(u"Elm");  // 18 wide.
  const double symbol = rprm_rb_ftr_sym_wid(eng, c_street);
  // The text must fit on the long run with the symbol's width taken off, or the cases below would
  // not be about hooks alone.
  ASSERT_LT(18.0, 100.0 - symbol);
  // The angle is counted from the positive x axis, so 20 at the right end and 160 at the left end
  // both bend the street by 20 degrees.
  const auto hookOf = [](Point2D end, double length, double turn) {
    return Point2D{end.x + length * std::cos(ToRadians(turn)), end.y + length * std::sin(ToRadians(turn))};
  };
  struct Case {
    Points points;
    std::optional<StreetShapeCode> code;
    std::vector<int> cuts;
  };
  // A hook of 4 is cut off at a bend of 20 degrees and kept at one of 10. The hooks of 24 are
  // longer than the text but bend by 80. Each cut is the vertex where the hook meets the rest.
  for (const Case& c : {
           Case{{{0, 0}, {100, 0}, hookOf({100, 0}, 4, 20)}, HookAtEnd, {2}},
           Case{{{0, 0}, {100, 0}, hookOf({100, 0}, 4, 10)}, std::nullopt, {}},
           Case{{hookOf({0, 0}, 4, 160), {0, 0}, {100, 0}}, HookAtStart, {2}},
           Case{{hookOf({0, 0}, 4, 160), {0, 0}, {100, 0}, {110, 0}}, FourPointHookAtStart, {2}},
           Case{{{-10, 0}, {0, 0}, {100, 0}, hookOf({100, 0}, 24, 80)}, FourPointHookAtEnd, {3}},
           Case{{hookOf({0, 0}, 4, 160), {0, 0}, {100, 0}, hookOf({100, 0}, 24, 80)}, HooksAtBothEnds, {2, 3}},
       }) {
    Shape(c.points);
    const std::optional<StreetShape> shape = TestEndHooks(eng, c_street);
    ASSERT_EQ(shape.has_value(), c.code.has_value()) << c.points.size();
    if (shape) {
      EXPECT_THAT(*shape, IsShape(*c.code, c.cuts));
    }
  }
}

TEST_F(StreetShapes, AStreetTouchesItselfAtItsFirstOrLastVertex) {
  Street();
  struct Case {
    Points points;
    std::optional<int> vertex;
  };
  // The result is the inner vertex that coincides with an end: vertex 4 lies on the first point,
  // vertex 2 on the last. Where the two ends themselves coincide, as in the last two rows, there
  // is no such vertex to report.
  for (const Case& c :
       {Case{{{0, 0}, {10, 0}, {10, 10}, {0, 0}, {0, -20}}, 4}, Case{{{0, -20}, {0, 0}, {10, 0}, {10, 10}, {0, 0}}, 2},
        Case{{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, std::nullopt},  // Closed.
        Case{{{0, 0}, {10, 0}, {0, 0}}, std::nullopt}}) {
    Shape(c.points);
    EXPECT_EQ(FindSelfTouchVertex(eng, c_street), c.vertex) << c.points.size();
  }
}

}  // namespace
}  // namespace pondra
