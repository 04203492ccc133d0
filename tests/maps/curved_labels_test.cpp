// Whole runs: text that follows its line, on it or beside it.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/test_map.h"

namespace pondra {
namespace {

using namespace testing;

// Thirteen characters of 6 each. The line lengths in the tests below are chosen against this
// width.
constexpr std::u16string_view c_name = u"Winding River";  // 78 wide.

constexpr Point2D c_archCentre{250, 150};
constexpr double c_archRadius = 80.0;

/// The upper half of a circle, from left to right.
TestMap::Points Arch() {
  // Thirty-six steps of 5 degrees give 37 points. Counting down takes the angle from pi to 0, so x
  // runs from 170 up to 330, with the top at (250, 230).
  constexpr int c_segments = 36;
  TestMap::Points points;
  for (int step = c_segments; step >= 0; --step) {
    const double angle = std::numbers::pi * step / c_segments;
    points.push_back(
        {c_archCentre.x + c_archRadius * std::cos(angle), c_archCentre.y + c_archRadius * std::sin(angle)});
  }
  return points;
}

// Takes its own copy, so the caller's line keeps its direction.
TestMap::Points Reversed(TestMap::Points points) {
  std::ranges::reverse(points);
  return points;
}

/// Each character stands upright and to the right of the one before, neither on top of it nor adrift.
void ExpectReadable(const ResultLabel& label) {
  // Boxes and characters are matched by index, spaces included. On a mismatch this leaves the
  // helper only; the calling test goes on.
  ASSERT_EQ(label.boxes.size(), label.text.size());
  for (size_t index = 1; index < label.boxes.size(); ++index) {
    const Quad& box = label.boxes[index];
    const Point2D step = QuadCentre(box) - QuadCentre(label.boxes[index - 1]);
    EXPECT_GT(step.x, 0.0) << index;
    // Corner 3 must lie above corner 0, which fails for a character turned upside down.
    EXPECT_GT(box[3].y, box[0].y) << index;
    EXPECT_NEAR(VectorLength(step), test_font::c_width, 1.0) << index;
  }
}

class CurvedLabels : public Test {
 protected:
  void PlaceBeside(LabelSide side, double offset) {
    river->SetPlacementCode(LinePlacementCode::CurvedBeside);
    river->SetLineCode(side);
    river->SetOffset({.offset = offset});
  }

  TestMap map;
  // Refers to the class inside map, so it must stay declared after map.
  LineClass& river = map.lineClass();
};

TEST(CurvedText, FollowsABendAndReadsUprightWhicheverWayTheLineWasDrawn) {
  for (const LinePlacementCode code : {LinePlacementCode::Curved, LinePlacementCode::CurvedShifted}) {
    // The second line has the same shape drawn from right to left. Text that kept to the drawing
    // direction would run backwards there and fail ExpectReadable.
    for (const TestMap::Points& line : {Arch(), Reversed(Arch())}) {
      TestMap map;
      map.eng().SetConnection(false);
      map.lineClass()->SetPlacementCode(code);
      map.AddLine(line, c_name);

      const ResultLabel label = map.Place().Label(c_name);
      EXPECT_THAT(label, FollowsLine(line, 1.5));
      EXPECT_NEAR(label.centre.x, c_archCentre.x, 5.0) << "the top is the most level stretch";
      ExpectReadable(label);
    }
  }
}

TEST(CurvedText, StandsOnTheSideAndAtTheOffsetAskedFor) {
  constexpr double c_offset = 6.0;
  // From the middle of the line to the middle of the letters: half the line's width, the offset
  // counted from its edge, then half the ascent.
  constexpr double c_toMiddle = TestMap::c_lineWidth / 2 + c_offset + test_font::c_ascent / 2;
  for (const LabelSide side : {LabelSide::Above, LabelSide::Below}) {
    for (const TestMap::Points& line : {Arch(), Reversed(Arch())}) {
      TestMap map;
      map.lineClass()->SetPlacementCode(LinePlacementCode::CurvedBeside);
      map.lineClass()->SetLineCode(side);
      map.lineClass()->SetOffset({.offset = c_offset});
      map.AddLine(line, c_name);

      const ResultLabel label = map.Place().Label(c_name);
      // The arch bulges upwards, so above it means outside the circle and below it means inside,
      // whichever way the line was drawn.
      const double radius = c_archRadius + (side == LabelSide::Above ? c_toMiddle : -c_toMiddle);
      for (const Quad& box : label.InkBoxes()) EXPECT_NEAR(PointDistance(QuadCentre(box), c_archCentre), radius, 2.5);
      ExpectReadable(label);
    }
  }
}

TEST_F(CurvedLabels, BesideALineTakeItsGentlestStretch) {
  PlaceBeside(LabelSide::Either, 3.0);
  TestMap::Points line;
  // Ten slopes that climb or fall 18 over 30 end at (320, 200). The nearly level stretch added
  // next runs on to x = 480, long enough for the 78 of the name, so the label must start there,
  // give or take 5.
  for (int bend = 0; bend <= 10; ++bend) line.push_back({20.0 + 30 * bend, 200.0 + 18 * (bend % 2)});
  line.insert(line.end(), {{400, 202}, {480, 200}});
  map.AddLine(line, c_name);

  const ResultLabel label = map.Place().Label(c_name);
  EXPECT_GT(label.bounds.xmin, 315.0);
  EXPECT_THAT(label, IsClearOfLine(line));
}

TEST_F(CurvedLabels, OfARiverFollowItsCourse) {
  PlaceBeside(LabelSide::Above, 3.0);
  river->SetLineLabelType(LineLabelType::River);
  map.AddLine(Arch(), c_name);

  const ResultLabel label = map.Place().Label(c_name);
  // The tolerance is wider than for text on its line because this text stands off it; the other
  // matcher sees to it that the two do not touch.
  EXPECT_THAT(label, AllOf(IsClearOfLine(Arch()), FollowsLine(Arch(), 15.0)));
  ExpectReadable(label);
}

TEST_F(CurvedLabels, SlideAlongTheLinePastABarrier) {
  // Covers the middle of the line from x = 200 to 300 and leaves 180 free on either side, ample
  // for a name 78 wide.
  constexpr Envelope c_barrier{200, 150, 300, 250};
  map.AddLine({{20, 190}, {250, 210}, {480, 190}}, c_name);
  map.AddBarrier(c_barrier);
  EXPECT_THAT(map.Place().Label(c_name), IsClearOf(c_barrier));
}

TEST_F(CurvedLabels, AreStackedOnAShortLine) {
  river.Stack();
  // About 60 long: too short for the whole name, but enough for Winding, the longer word, at 42.
  map.AddLine({{100, 200}, {130, 203}, {160, 200}}, c_name);
  EXPECT_THAT(map.Place().Label(c_name).lines, ElementsAre(u"Winding", u"River"));
}

TEST_F(CurvedLabels, OverrunNoFurtherThanAllowed) {
  // Counts at both ends. The first line offers 60 + 24 = 84 for a name of 78, hence the limits 88
  // and 172 below; the second offers 40 + 24 = 64 for a name just as wide, which stays unplaced.
  river->SetMaxOverrun(12.0);
  map.AddLine({{100, 200}, {130, 201}, {160, 200}}, c_name);
  map.AddLine({{100, 400}, {120, 401}, {140, 400}}, u"Shorter River");

  const MapResult result = map.Place();
  EXPECT_THAT(result.Label(c_name), IsInside(Envelope{88, 180, 172, 220}));
  EXPECT_FALSE(result.IsPlaced(u"Shorter River"));
}

TEST_F(CurvedLabels, SpreadOverTheirLine) {
  river->SetStretchCharSpacing(true);
  const TestMap::Points line = {{100, 200}, {250, 220}, {400, 200}};
  map.AddLine(line, u"Elbe");

  const ResultLabel label = map.Place().Label(u"Elbe");
  EXPECT_THAT(label, FollowsLine(line, 1.5));
  // Unspread, the four letters take up 24, so this width comes from the spacing alone.
  EXPECT_GT(label.bounds.xmax - label.bounds.xmin, 280.0);
}

TEST_F(CurvedLabels, ThatAreNumbersAreNotTakenForContours) {
  // The class is not set to the contour type, and a text of digits must not change that: one
  // label, on the arch and upright.
  map.AddLine(Arch(), u"1200");
  const MapResult result = map.Place();
  EXPECT_THAT(result.Labels(u"1200"), ElementsAre(FollowsLine(Arch(), 1.5)));
  ExpectReadable(result.Label(u"1200"));
}

}  // namespace
}  // namespace pondra
