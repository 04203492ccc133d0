/*
 * Checks where a label's centre lands for the 96 numbered positions around a point symbol. A test
 * prepares one symbol of size 12 and its outline, then asks for positions by number and compares
 * the centres, taken from the point, with sums of symbol radius, offset and half the text. Other
 * tests place text in a box against one side of a symbol, or turn the symbol or the text. The last
 * one looks at how the numbers are sorted into justification classes.
 */
#include "positions/point/symbol_positions.h"

#include <cmath>
#include <numbers>

#include "geometry/angle.h"
#include "geometry/path/path.h"
#include "geometry/ring.h"
#include "layout/label_work_record.h"
#include "model/features/label_outline.h"
#include "model/features/symbol_outline.h"
#include "model/style/point_placement_properties.h"
#include "positions/point/position_classes.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

constexpr Point2D c_point{50, 50};
constexpr double c_offset = 4.0;
// The share of the offset in x and in y when it runs at 45 degrees, about 2.83.
constexpr double c_diagonalOffset = c_offset / std::numbers::sqrt2;

/// Without a box "Oslo" is 24 wide and 8 high, and its glyphs hang 2 below that.
class SymbolPositions : public LayoutFixture {
 protected:
  // The class has to be styled before this call. The outline is built last, after the label has
  // been measured; it stays in the engine, where later position calls use it and some tests
  // replace it.
  void Prepare(PointShape shape, std::u16string_view text = u"Oslo", double angle = 0.0) {
    TestFeature& point = map.AddPoint(c_point, text);
    point.SetSymbol(eng.CreatePointSymbol(shape, 12, 12, 0));
    point.label().SetAngle(ToRadians(angle));
    Measure();
    symbol = BuildPointSymbolOutline(eng, c_label, 1);
  }

  // A justification of 0 asks for text on one line, set centred. The position is added before the
  // work record is loaded, because the record is loaded for that position.
  PointCandidate NewCandidate(int8_t justification = 0) {
    const bool split = justification != 0;
    const int ipos = split ? AddSplitPosition(justification) : AddPosition({});
    LoadLabelWorkRecord(eng, c_label, OutlineCase::Placing, ipos);
    return {c_label, ipos, split ? TextLines::Split : TextLines::One, split ? justification : c_justifyCentre,
            c_offset};
  }

  /// The label's centre at a position, from the point; split when a justification is given.
  Point2D CentreAt(int number, int8_t justification = 0) {
    // Each call adds a position of its own, so numbers can be asked for in any order.
    const PointCandidate candidate = NewCandidate(justification);
    PointPositionAtIndex(eng, candidate, symbol, number);
    return Position(candidate.ipos).cnt - c_point;
  }

  SymbolPose symbol;
};

TEST_F(SymbolPositions, SlideAlongTheSidesOfABoxAndStandOffItsCorners) {
  Prepare(PointShape::Rectangle);
  const double corner = 6 + c_diagonalOffset;
  // Numbers 1 to 25 slide along the top, 27 to 47 down the right, 49 to 73 back along the bottom
  // and 75 to 95 up the left; 26, 48, 74 and 96 stand at the corners. On the sides the full offset
  // counts: 13 is 6 + 4 + 4 = 14 up. At the corners it is split over both axes, and the two upper
  // ones add the 2 that the glyphs hang down.
  const std::pair<int, Point2D> cases[] = {
      {1, {-18, 14}},   {13, {0, 14}},  {25, {18, 14}},   {26, {corner + 12, corner + 2 + 4}},
      {27, {22, 10}},   {37, {22, 0}},  {47, {22, -10}},  {48, {corner + 12, -corner - 4}},
      {49, {18, -14}},  {61, {0, -14}}, {73, {-18, -14}}, {74, {-corner - 12, -corner - 4}},
      {75, {-22, -10}}, {85, {-22, 0}}, {95, {-22, 10}},  {96, {-corner - 12, corner + 2 + 4}}};

  for (const auto& [number, centre] : cases) EXPECT_THAT(CentreAt(number), IsAt(centre)) << number;
}

TEST_F(SymbolPositions, FollowTheArcsOfACircle) {
  Prepare(PointShape::Circle);
  // The radius of 6 and the offset of 4 make a circle of 10 on which the text's near corner or
  // side is set. Number 29 has its lower left corner at (10, 0), so its centre is at (22, 4).
  const double along = 10 * std::cos(ToRadians(22.5));
  const double across = 10 * std::sin(ToRadians(22.5));

  EXPECT_THAT(CentreAt(26), IsAt({across + 12, along + 6}));
  EXPECT_THAT(CentreAt(29), IsAt({22, 4}));
  EXPECT_THAT(CentreAt(46), IsAt({along + 12, -across - 4}));
  EXPECT_THAT(CentreAt(74), IsAt({-across - 12, -along - 4}));
  EXPECT_THAT(CentreAt(94), IsAt({-along - 12, across + 6}));
}

TEST_F(SymbolPositions, GoRoundEveryShapeWithoutCoveringIt) {
  Prepare(PointShape::Circle);
  for (int code = 2; code <= 13; ++code) {
    symbol.shape = PointShape{code};
    // The outline is swapped directly, without preparing the map again, so the shape and the
    // outline have to be changed together. A rectangle also needs its corners put in order.
    eng.labelOutline() = PointSymbolOutline(symbol.shape, 12, 12, c_point);
    if (symbol.shape == PointShape::Rectangle) OrderOutlineCorners(eng);
    const LabelOutline& outline = eng.labelOutline();

    for (int number = 1; number <= 96; ++number) {
      const Point2D centre = c_point + CentreAt(number);
      const Envelope text = GrowEnvelope(EnvelopeFromPoint(centre), 12, 4);
      // The vertex array is larger than the outline, so only the first count of them make up the
      // ring.
      const Path ring = Path::FromPointVector(std::span(outline.vertices).first(outline.count));
      EXPECT_FALSE(RingIntersectsEnvelope(ring, text)) << "shape " << code << " at " << number;
      // Grown by three offsets the text has to meet the symbol, so a position can't pass by
      // standing far away.
      EXPECT_TRUE(RingIntersectsEnvelope(ring, GrowEnvelope(text, 3 * c_offset, 3 * c_offset)))
          << "shape " << code << " at " << number;
    }
  }
}

TEST_F(SymbolPositions, SlideDownTheSlantOfATurnedBox) {
  Prepare(PointShape::Rectangle);
  symbol.referenceAngle = 30;
  // Leftmost, lowest, rightmost and highest corner, then the first again. From the point, the
  // upper right side runs from (12, 0) to (9, 6), and number 28 stands off its middle, (10.5, 3).
  eng.labelOutline().vertices = {{{47, 50}, {50, 44}, {62, 50}, {59, 56}, {47, 50}}};

  EXPECT_THAT(CentreAt(28), IsAt({10.5 + c_diagonalOffset + 12, 3 + c_diagonalOffset + 6}));
}

TEST_F(SymbolPositions, DescendersUseUpTheOffsetBeforeTheyLiftTheLabel) {
  Prepare(PointShape::Rectangle);
  PointCandidate candidate = NewCandidate();
  candidate.offset = 0.5;

  PointPositionAtIndex(eng, candidate, symbol, 13);

  // The glyphs hang 2 below the text, more than the offset of 0.5, so the 2 counts in its place.
  // With the usual offset of 4 the hang fits inside and adds nothing.
  EXPECT_THAT(Position(candidate.ipos).cnt - c_point, IsAt({0, 6 + 2 + 4}));
}

TEST_F(SymbolPositions, SplitTextIsSetByTheLineThatFacesTheSymbol) {
  map.pointClass().Stack();
  Prepare(PointShape::Rectangle, u"Bergen by");

  // The lines are 36 and 12 wide.
  EXPECT_NEAR(CentreAt(13, c_justifyLeft).x, 12, 1e-9);
  // Above the symbol the lower line, 12 wide, faces it. Set to the right, its middle is 18 - 6 =
  // 12 right of the label's centre, so the centre moves 12 to the left.
  EXPECT_NEAR(CentreAt(13, c_justifyRight).x, -12, 1e-9);
  EXPECT_NEAR(CentreAt(61, c_justifyRight).x, 0, 1e-9);
  // The lower line starts 36 - 12 = 24 in from the label's left edge, so the label moves back by
  // 24 to bring that line to the corner.
  EXPECT_NEAR(CentreAt(26, c_justifyRight).x, 6 + c_diagonalOffset + 18 - 24, 1e-9);
  EXPECT_NEAR(CentreAt(37, c_justifyLeft).x, 6 + 4 + 18, 1e-9);
}

TEST_F(SymbolPositions, BoxesKeepTheOffsetByTheirShape) {
  Prepare(PointShape::Circle);
  // Half the diagonal of the 24 by 8 text, which is the radius of a circle drawn round it.
  const double diagonal = std::hypot(12, 4);
  const struct {
    BoxShape box;
    SymbolSide side;
    Point2D centre;
  } cases[] = {{BoxShape::Rectangle, SymbolSide::Top, {4.8, 10}},
               {BoxShape::Rectangle, SymbolSide::Left, {-16, 3}},
               {BoxShape::Circle, SymbolSide::Top, {0, 4 + 2 * diagonal}},
               {BoxShape::Circle, SymbolSide::Right, {4 + diagonal, 0}},
               {BoxShape::Diamond, SymbolSide::Bottom, {0, -12}},
               {BoxShape::PointedEnds, SymbolSide::Left, {-20, 1}},
               {BoxShape::PointedBottom, SymbolSide::Left, {-16, 1.6 - 4}},
               {BoxShape::PointedTop, SymbolSide::Right, {16, -1.2 + 4}}};

  // The anchor is the origin, so centres are compared without taking off the point. Step 2 of 10
  // slides the rectangle on top by 2/10 of 24 = 4.8, and the circle on the right stands off by 4
  // plus its radius.
  for (const auto& test : cases) {
    const PointCandidate candidate = NewCandidate();
    PlaceOnSymbolEdge(eng, candidate, test.box, {.side = test.side, .anchor = {}, .steps = 10}, 2);
    EXPECT_THAT(Position(candidate.ipos).cnt, IsAt(test.centre)) << static_cast<int>(test.box);
  }

  const PointCandidate unknownBox = NewCandidate();
  Position(unknownBox.ipos).cnt = {7, 7};
  PlaceOnSymbolEdge(eng, unknownBox, BoxShape{10}, {.side = SymbolSide::Top, .anchor = {}, .steps = 10}, 2);
  // A shape number that isn't known leaves the centre as it was.
  EXPECT_THAT(Position(unknownBox.ipos).cnt, IsAt({7, 7}));
}

TEST_F(SymbolPositions, TurnedTextIsSetInItsOwnFrame) {
  map.pointClass()->SetOrientationMode(OrientationMode::OwnAngle);
  Prepare(PointShape::Circle, u"Oslo", 91);

  // Text that runs upwards starts above the point, and has its side to it on the right.
  EXPECT_THAT(CentreAt(13), IsAt({0, 22}));
  EXPECT_THAT(CentreAt(37), IsAt({14, 0}));
  EXPECT_THAT(CentreAt(85), IsAt({-14, 0}));
}

TEST_F(SymbolPositions, StandOnRaysWhereNoOutlineApplies) {
  Prepare(PointShape::Diamond);
  // Here the hanging glyphs count as part of the height, (8 + 2) / 2 = 5, and the label stands on
  // a ray from the point, not along a side.
  const auto expectRays = [&](double radius) {
    EXPECT_THAT(CentreAt(37), IsAt({radius + 4 + 12, 0}));
    EXPECT_THAT(CentreAt(13), IsAt({0, radius + 4 + 5}));
    EXPECT_THAT(CentreAt(73), IsAt(Point2D{-1, -1} * ((radius + 4) / std::numbers::sqrt2 + 5)));
  };

  // Three ways to the rays: a diamond that is turned, a shape number without an outline, and an
  // offset taken from the point itself, where the symbol's radius drops out.
  symbol.referenceAngle = 30;
  expectRays(6);
  symbol = {.point = c_point, .shape = PointShape{17}};
  expectRays(6);
  symbol.shape = PointShape::Diamond;
  map.pointClass()->offset.mode = OffsetMode::FromGeometry;
  expectRays(0);
}

TEST_F(SymbolPositions, AGraticuleWithoutDirectionCountsAsHorizontal) {
  map.pointClass()->SetGraticuleAlignment(GraticuleAlignment::Straight);
  Prepare(PointShape::Circle);

  EXPECT_THAT(CentreAt(37), IsAt({22, 0}));
}

TEST(PositionClasses, JustifyStackedTextTowardsThePoint) {
  // Each call builds its own map, since the stacking rules have to be set before the label is
  // measured.
  const auto classes = [](const PondraEngine::StackingRules& rules, std::initializer_list<int> numbers) {
    TestMap map;
    map.pointClass().Stack(rules);
    map.AddPoint(c_point, u"Mo i");
    const Eng& eng = map.RunThrough(ProcessNumber::LabelDimensions);
    std::vector<int> result;
    for (const int number : numbers) result.push_back(ClassifyPointPosition(eng, 1, number));
    return result;
  };

  // The numbers stand in pairs on either side of each border. Class 3 reaches six numbers to both
  // sides of 13, straight above, and of 61, straight below: 7 to 19 and 55 to 67.
  EXPECT_THAT(classes({}, {6, 7, 19, 20, 54, 55, 67, 68}), testing::ElementsAre(2, 3, 3, 1, 1, 3, 3, 2));
  // Without centring the borders move to the axis itself, and 13 and 61 fall to the side that
  // follows them clockwise.
  EXPECT_THAT(classes({.justifyCentre = false}, {12, 13, 60, 61}), testing::ElementsAre(2, 1, 1, 2));
}

}  // namespace
}  // namespace pondra
