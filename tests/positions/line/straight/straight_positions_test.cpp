/*
 * Checks straight text on a line and beside it: where each position ends up, what it scores and
 * what keeps it from being made. Most tests load one line into a LineScene, generate, and look at
 * the positions of one percent; the lower-level ones call the crossing count, the chord score and
 * the shift search directly. "Road" is 24 wide and 8 high and a line is 2 wide by default, so
 * expected places are sums of 12, 4 and 1 with offsets.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "../line_fixture.h"
#include "engine/paths/chord_cursor.h"
#include "engine/run/run_state.h"
#include "geometry/path/polyline.h"
#include "positions/line/straight/cleared_chords.h"
#include "positions/line/straight/horizontal_beside_line.h"
#include "positions/line/straight/shift_search.h"
#include "support/random.h"

namespace pondra {
namespace {

using Points = TestMap::Points;
using testing::ElementsAre;

// The label's box spans 188 to 212 and 196 to 204. The second line leaves it through the bottom
// and the right side, the third twice through the bottom. The first and the last have the same
// shape, and the vertex at (200, 250) alone makes the difference between 0 and 15.
TEST(HorizontalOnLine, ScoresByTheSidesThroughWhichTheLineLeaves) {
  // The middle of each line is (200, 200).
  const struct {
    Points line;
    int32_t score;
  } cases[] = {
      {{{200, 100}, {200, 250}, {200, 300}}, 0},
      {{{200, 100}, {200, 200}, {250, 200}, {300, 200}}, 10},
      {{{170, 100}, {200, 200}, {215, 150}, {230, 100}}, 12},
      {{{200, 100}, {200, 300}}, 15},
  };
  for (const auto& [line, score] : cases) {
    LineScene scene(LinePlacementCode::Horizontal);
    scene.Generate(line);
    EXPECT_EQ(scene.At(50).geomScore, score);
    EXPECT_THAT(scene.At(50).cnt, IsAt({200, 200}));
  }
}

TEST(HorizontalOnLine, IsCentredBetweenItsCrossingsAtTheBestQualityOnly) {
  for (const bool balances : {true, false}) {
    LineScene scene(LinePlacementCode::HorizontalShifted);
    scene.Load({{250, 150}, {200, 200}, {225, 225}, {250, 250}});
    // Set after Load and before Generate, which is where the setting takes effect.
    scene.eng.quality().lqlt_lin_1 = balances;
    scene.Generate();
    // The line bends back at (200, 200) and both arms slope at 45 degrees, so they leave a box of
    // half height 4 at x = 204. Balanced, the label is centred there; otherwise it stays on the
    // line.
    EXPECT_NEAR(scene.At(50).cnt.x, balances ? 204 : 200, 0.01);
  }
}

TEST(ChordPositions, AreScoredAndMovedByTheBendUnderThem) {
  // A straight line with one spike beside its middle. A bulge of 50 is a quarter of half the text's height.
  const struct {
    // Height of the middle vertex above the line, negative when it lies below.
    double spike;
    // How far the label's centre moves in y.
    double moved;
    // Half the text's height is 4, so a bulge of 50 is a height of 1. Spikes of 0.5 and 0.9 stay
    // below that and move nothing; 1.5 moves the label by 4 towards the spike; 2.5 is not followed
    // any more and costs 15.
    int32_t score;
  } cases[] = {{0.5, 0, 1}, {-0.9, 0, 2}, {1.5, 4, 7}, {-1.5, -4, 7}, {2.5, 0, 15}};
  for (const bool drawnLeftwards : {false, true}) {
    for (const auto& [spike, moved, score] : cases) {
      Points line = {{100, 200}, {195, 200}, {200, 200 + spike}, {205, 200}, {300, 200}};
      // Turning the line round swaps its left and right, but the label must still move to the
      // spike's side on the map.
      if (drawnLeftwards) std::ranges::reverse(line);
      LineScene scene;
      scene.properties().SetKeepUpright(false);
      scene.Generate(line);
      EXPECT_EQ(scene.At(50).geomScore, score) << spike;
      EXPECT_NEAR(scene.At(50).cnt.y, 200 + moved, 1e-6) << spike;
    }
  }
}

TEST(ChordPositions, TryEveryJustificationOfSplitTextAtEachPlace) {
  LineScene scene;
  scene.map.lineClass().Stack({.maxLines = 2});
  scene.Generate({{100, 200}, {300, 200}}, u"Long Road");
  std::vector<std::pair<int, int>> forms;
  for (const TrialPosition& position : scene.PositionsAt(50)) forms.emplace_back(position.splId, position.justId);
  using Form = std::pair<int, int>;
  // The split text comes first, in each of its three justifications, and the unsplit text last.
  EXPECT_THAT(forms, ElementsAre(Form{1, 3}, Form{1, 1}, Form{1, 2}, Form{0, 1}));
  // The third position is still at 50 percent, which shows that one place is finished with all its
  // forms before the next is tried.
  EXPECT_EQ(scene.Positions()[2].psnId, 50);
}

TEST(ChordPositions, OfAnAddressKeepOffOtherLinesOfItsSymbol) {
  // At 50 percent "1 2 3" runs from 185 to 215.
  const struct {
    const char* name;
    LineLabelType type;
    // Characters are 6 wide, so the "3" covers 209 to 215 and the first space 191 to 197. The line
    // at 216.5 is 2 wide and begins at 215.5, just clear of the text.
    double crossingX;
    double crossingWidth;
    bool isKept;
  } cases[] = {
      {"under the last character", LineLabelType::Address, 212, TestMap::c_lineWidth, false},
      {"under a space", LineLabelType::Address, 194, TestMap::c_lineWidth, true},
      {"near by", LineLabelType::Address, 216.5, TestMap::c_lineWidth, true},
      {"another symbol", LineLabelType::Address, 212, 3, true},
      {"no address", LineLabelType::Regular, 212, TestMap::c_lineWidth, true},
  };
  for (const auto& [name, type, crossingX, crossingWidth, isKept] : cases) {
    LineScene scene;
    scene.properties().lineLabelType = type;
    // Added before Generate, which loads the map and so must already find the crossing line there.
    TestFeature& crossing = scene.map.AddLine({{crossingX, 100}, {crossingX, 300}});
    // A different width takes a symbol of its own, and only lines that share the symbol of the
    // labelled line keep the address away.
    if (crossingWidth != TestMap::c_lineWidth) {
      crossing.SetSymbol(scene.eng.CreateLineSymbol(crossingWidth, PondraEngine::LineSymbolCode::Plain, 0, 0));
    }
    scene.Generate({{100, 200}, {300, 200}}, u"1 2 3");
    EXPECT_EQ(scene.PositionsAt(50).size(), isKept ? 1u : 0u) << name;
  }
}

TEST(ChordPositions, OfALongAddressKeepOffOtherLinesUnderAnyOfItsCharacters) {
  // At 50 percent the twenty digits run from 140 to 260, six apiece.
  for (const auto& [crossingX, isKept] : {std::pair{143.0, false}, std::pair{251.0, false}, std::pair{263.0, true}}) {
    // 143 lies under the first digit, from 140 to 146, and 251 under the nineteenth, from 248 to
    // 254. 263 is 3 past the end of the text.
    LineScene scene;
    scene.properties().lineLabelType = LineLabelType::Address;
    scene.map.AddLine({{crossingX, 100}, {crossingX, 300}});
    scene.Generate({{100, 200}, {300, 200}}, u"12345678901234567890");
    EXPECT_EQ(scene.PositionsAt(50).size(), isKept ? 1u : 0u) << "crossing at " << crossingX;
  }
}

TEST(ChordPositions, OfABoxedAddressAreTestedByTheirOutline) {
  LineScene scene;
  scene.properties().lineLabelType = LineLabelType::Address;
  scene.map.lineClass().SetBox({.type = PondraEngine::BoxType::Marker});
  scene.map.AddLine({{200, 100}, {200, 300}});
  scene.Generate({{100, 200}, {300, 200}}, u"12345");
  EXPECT_TRUE(scene.PositionsAt(50).empty());
  // At 26 percent the centre is at 152, so the text ends at 167, far from the crossing at 200.
  EXPECT_FALSE(scene.PositionsAt(26).empty());
}

TEST(HorizontalBesideLine, ClearsTheSegmentUnderItFromTheFirstOn) {
  LineScene scene(LinePlacementCode::HorizontalBeside);
  scene.properties().SetOffset({.offset = 3});
  scene.Generate({{100, 100}, {100, 300}, {300, 300}});

  const std::vector<TrialPosition> onFirst = scene.PositionsAt(26);
  // 26 percent of 400 is 104 along the line, at (100, 204). The centre stands off by half the
  // text's width, the offset and half the line's width: 12 + 3 + 1 = 16, first to the left and
  // then to the right.
  EXPECT_THAT((Points{onFirst.at(0).cnt, onFirst.at(1).cnt}), AreAt({{84, 204}, {116, 204}}));
  const std::vector<TrialPosition> onSecond = scene.PositionsAt(75);
  // Beside a level segment it is half the height that counts: 4 + 3 + 1 = 8, above first.
  EXPECT_THAT((Points{onSecond.at(0).cnt, onSecond.at(1).cnt}), AreAt({{200, 308}, {200, 292}}));
  EXPECT_EQ(onSecond[0].justId, c_justifyCentre);
  EXPECT_EQ(onSecond[0].geomScore, 0);

  // Inside the corner, the second segment runs through the label.
  EXPECT_EQ(scene.PositionsAt(50).at(1).geomScore, 5);
}

TEST(HorizontalBesideLine, JustifiesSplitTextTowardsTheLine) {
  LineScene scene(LinePlacementCode::HorizontalBeside);
  scene.map.lineClass().Stack({.maxLines = 2});
  scene.Generate({{100, 100}, {100, 300}}, u"Long Road");
  for (const TrialPosition& position : scene.PositionsAt(50)) {
    // Unsplit text has no lines to align, so the rule is checked on the split forms only.
    if (position.splId == c_unsplit) continue;
    EXPECT_EQ(position.justId, position.cnt.x < 100 ? c_justifyRight : c_justifyLeft);
  }
  // Two sides, each with the split and the unsplit text.
  EXPECT_EQ(scene.PositionsAt(50).size(), 4u);
}

TEST(SegmentCrossesBox, OnlyThroughAnEdge) {
  constexpr Envelope box{0, 0, 10, 10};
  EXPECT_TRUE(SegmentCrossesBox({-5, 5}, {15, 5}, box));
  EXPECT_TRUE(SegmentCrossesBox({5, 5}, {5, 15}, box));
  // A segment wholly inside reaches no edge, and the next one only runs along the top edge;
  // neither counts.
  EXPECT_FALSE(SegmentCrossesBox({2, 2}, {8, 8}, box));
  EXPECT_FALSE(SegmentCrossesBox({-5, 10}, {15, 10}, box));
}

/// A look at every segment of the line in turn.
int32_t CrossingsOfEverySegment(const Polyline& line, const Envelope& box) {
  int32_t crossings = 0;
  // Each segment is taken by its end vertex, so a line of fewer than two points has no crossings.
  for (int vertex = 1; vertex < line.Size(); ++vertex) {
    if (SegmentCrossesBox(line[vertex - 1], line[vertex], box)) ++crossings;
  }
  return crossings;
}

/// The box of the segments from `first` to `first + count - 1`, which a group of them in an index would have.
Envelope BoxOfSegments(const Polyline& line, int first, int count) {
  Envelope box = EnvelopeFromPoint(line[first]);
  // A run of segments has one vertex more than segments: from 0, a count of 8 takes vertices 0 to
  // 8. The end is cut off at the last vertex of the line.
  for (int vertex = first + 1; vertex <= std::min(first + count, line.Size() - 1); ++vertex) {
    box = UnionEnvelope(box, line[vertex]);
  }
  return box;
}

// The count may skip whole groups of segments but must come to the same number as the plain loop.
// The lines differ in what could upset such groups: long jags, vertices exactly on box edges,
// segments without length, and large coordinates.
TEST(SegmentCrossesBox, CountsOnALongLineWhatALookAtEverySegmentCounts) {
  Random random(2024);
  const auto uniform = [&random](double low, double high) { return low + (high - low) * RandomUniform(random); };
  const auto line = [](int count, const std::function<Point2D(int)>& vertex) {
    Polyline points;
    for (int index = 0; index < count; ++index) points.Append(vertex(index));
    return points;
  };
  const Polyline lines[] = {
      // Jags of tens of metres, to the centimetre, as a recorded track has them.
      line(3000,
           [&](int i) {
             return Point2D{0.4 * i, std::round(uniform(-30, 30) * 100) / 100};
           }),
      // A zigzag on whole numbers, whose vertices fall on the edges of whole-numbered boxes.
      line(2000,
           [](int i) {
             return Point2D{static_cast<double>(i), i % 2 == 0 ? -10.0 : 10.0};
           }),
      // Steps along the axes with every vertex repeated: segments of no length, and segments on box edges.
      line(2400,
           [](int i) {
             // Integer division holds x for four vertices at a time and switches y between 0 and
             // 10 after every eight.
             return Point2D{static_cast<double>(i / 4), 10.0 * ((i / 8) % 2)};
           }),
      // A line that winds back over itself, far from the origin.
      line(2500,
           [](int i) {
             return Point2D{4e8 + 300 * std::sin(0.013 * i), -7e7 + 200 * std::cos(0.029 * i)};
           }),
  };
  for (const Polyline& points : lines) {
    std::vector<Envelope> boxes;
    for (int trial = 0; trial < 200; ++trial) {
      const Point2D near = points[static_cast<int>(uniform(0, points.Size()))];
      const double width = uniform(0.5, 80);
      const double height = uniform(0.5, 40);
      // Whole-numbered edges fall exactly on vertices of the zigzag and the steps. A width of 0.5
      // or more rounds to at least 1, so no box is empty.
      const double left = std::round(near.x - uniform(0, width));
      const double bottom = std::round(near.y - uniform(0, height));
      boxes.push_back({left, bottom, left + std::round(width), bottom + std::round(height)});
    }
    // Boxes that the groups of segments have, and boxes that only touch them.
    for (const int first : {0, 64, 512, 1000, points.Size() - 9}) {
      // A start 9 before the size of the line and a count of 8 reach its last vertex exactly; a
      // count of 64 from there is cut short.
      for (const int count : {1, 8, 64}) {
        const Envelope group = BoxOfSegments(points, first, count);
        boxes.push_back(group);
        // Shares the right edge of the group's box, as the next one shares its top edge, where a
        // test of extents must not err by a strict or loose comparison.
        boxes.push_back({group.xmax, group.ymin, group.xmax + 5, group.ymax});
        boxes.push_back({group.xmin - 5, group.ymax, group.xmax, group.ymax + 5});
      }
    }

    int32_t total = 0;
    for (const bool plain : {false, true}) {
      TestMap map;
      map.eng().runState().m_plain = plain;
      // One engine answers for all boxes of the line, so a result that depended on an earlier call
      // would show up here.
      for (const Envelope& box : boxes) {
        const int32_t expected = CrossingsOfEverySegment(points, box);
        ASSERT_EQ(CountSegmentsCrossingBox(map.eng(), points, box), expected)
            << plain << " " << points[0].x << " " << box.xmin << " " << box.ymin << " " << box.xmax << " " << box.ymax;
        total += expected;
      }
    }
    // A total of nearly nothing would mean that the boxes had missed the line and that zeros had
    // been compared with zeros.
    EXPECT_GT(total, static_cast<int32_t>(boxes.size()));
  }
}

TEST(SegmentCrossesBox, ALineWrittenAfterItsCopyWasCountedIsCountedByItsOwnPoints) {
  Polyline line;
  for (int i = 0; i < 1000; ++i) line.Append({static_cast<double>(i), i % 2 == 0 ? -10.0 : 10.0});
  constexpr Envelope box{400.5, -5, 420.5, 5};
  constexpr Envelope above{400.5, 95, 420.5, 115};
  TestMap map;
  // The 21 segments that start at vertices 400 to 420 each rise or fall through the box; the first
  // and the last are met at its very sides, 400.5 and 420.5.
  ASSERT_EQ(CountSegmentsCrossingBox(map.eng(), line, box), 21);
  ASSERT_EQ(CountSegmentsCrossingBox(map.eng(), line, above), 0);

  // Lifted into the box above: only the two segments that climb to it and come down from it cross its edges.
  Polyline lifted = line;
  // Vertices 401 to 420 lie inside the upper box, and so do the segments between them, which
  // therefore cross no edge. The copy must be counted by its new points although its original was
  // counted before.
  for (int i = 401; i <= 420; ++i) lifted.At(i).y = 105;
  EXPECT_EQ(CountSegmentsCrossingBox(map.eng(), lifted, above), 2);
  // The climb from (400, -10) to (401, 105) passes the lower box to its left, and the way down
  // ends at y = 10, above it.
  EXPECT_EQ(CountSegmentsCrossingBox(map.eng(), lifted, box), 0);
  // The original is asked once more after its copy, and must give its first answers again.
  EXPECT_EQ(CountSegmentsCrossingBox(map.eng(), line, above), 0);
  EXPECT_EQ(CountSegmentsCrossingBox(map.eng(), line, box), 21);
}

// A run of segments that starts at a vertex whose x is no number must not lose the x of its other segments from the
// boxes that hold it: here one of them runs far out, through the box.
TEST(SegmentCrossesBox, CountsOnALongLineASegmentBesideAVertexWithoutX) {
  Polyline line;
  for (int i = 0; i < 300; ++i) line.Append({static_cast<double>(i), i % 2 == 0 ? -1.0 : 1.0});
  line.At(8).x = std::numeric_limits<double>::quiet_NaN();
  // The segment between these two runs straight up from -1 to 1 at x = 10000 and crosses the box.
  // The long ones leading to it and away are still about 1 from the axis when they reach the box,
  // and pass outside it.
  line.At(10).x = line.At(11).x = 10000;
  constexpr Envelope box{9990, -0.5, 10010, 0.5};
  for (const bool plain : {false, true}) {
    TestMap map;
    map.eng().runState().m_plain = plain;
    EXPECT_EQ(CountSegmentsCrossingBox(map.eng(), line, box), 1) << plain;
  }
}

TEST(ClearedChords, GiveWayToABendOnTheirOwnSideOnly) {
  for (const bool drawnLeftwards : {false, true}) {
    for (const double spike : {3.0, -3.0}) {
      Points line = {{100, 200}, {196, 200}, {200, 200 + spike}, {204, 200}, {300, 200}};
      // Above means above on the map, so the direction in which the line is drawn must not change
      // the result.
      if (drawnLeftwards) std::ranges::reverse(line);
      LineScene scene(LinePlacementCode::StraightBeside);
      scene.properties().SetLineCode(LabelSide::Above);
      scene.Generate(line);
      // Half the line's width and half the text's height, and twice the bend.
      EXPECT_NEAR(scene.At(50).cnt.y, spike > 0 ? 211 : 205, 1e-6) << drawnLeftwards;
    }
  }
}

TEST(ClearedChords, AreScoredByHowFarTheLineStraddlesTheirOffset) {
  LineScene scene(LinePlacementCode::StraightBeside);
  scene.Load({{100, 200}, {110, 220}, {120, 190}, {130, 200}});
  ChordCursor& chord = scene.eng.chordCursor();
  // The chord is set by hand, so the score is tested without placing a label first.
  chord.g_chordStart = {{100, 200}, 1};
  chord.g_chordEnd = {{130, 200}, 3};
  // The offset line is at y = 204, with the vertex at 220 lying 16 above it and the one at 190
  // lying 14 below. The smaller of the two counts: 14 * 5 / 8 = 8.75 gives 8.
  EXPECT_EQ(ScoreChordStraddle(scene.eng, scene.ilab, 4), 8);   // 14 below, at 5 for each 8.
  EXPECT_EQ(ScoreChordStraddle(scene.eng, scene.ilab, 12), 5);  // 8 above.
  // At y = 189 the whole line lies above the offset, so nothing is straddled.
  EXPECT_EQ(ScoreChordStraddle(scene.eng, scene.ilab, -11), 0);

  chord.g_chordEnd.point = chord.g_chordStart.point;
  // A chord without length scores 0 instead of being measured.
  EXPECT_EQ(ScoreChordStraddle(scene.eng, scene.ilab, 0), 0);
}

TEST(ShiftSearch, TakesTheNearestFreeStepOrElseTheCheapest) {
  const struct {
    ShiftLimits limits;
    int steps;
    // The label spans 188 to 212 and the barrier begins at 200. Two steps of 8 back give 172 to
    // 196, which is free. With only one step back allowed, 180 to 204 overlaps least and is taken
    // as not free; with none, the label stays.
    bool isFree;
  } cases[] = {{{4, 4}, -2, true}, {{4, 1}, -1, false}, {{1, 0}, 0, false}};
  for (const auto& [limits, steps, isFree] : cases) {
    LineScene scene;
    scene.map.AddBarrier({200, 150, 300, 250});
    scene.Load({{100, 200}, {300, 200}});
    TrialPosition& position = AppendLabelTrialPosition(LabelObject(scene.eng, scene.ilab));
    position.cnt = {200, 200};

    const FoundShift found = ShiftToFreePlace(scene.eng, scene.ilab, 1, {{1, 0}, 8, 4}, limits);
    EXPECT_EQ(found.steps, steps);
    EXPECT_EQ(found.isFree, isFree);
    // The search moves the position itself, also when it has found no free place.
    EXPECT_THAT(position.cnt, IsAt({200.0 + 8 * steps, 200}));
  }
}

}  // namespace
}  // namespace pondra
