// Where the label of a single point goes.

#include <gmock/gmock.h>

#include "geometry/angle.h"
#include "model/style/point_placement_properties.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace testing;

constexpr Point2D c_point{200, 200};
constexpr double c_offset = 4.0;
constexpr double c_gap = TestMap::c_pointSize / 2.0 + c_offset;  ///< From the point to the text.
constexpr double c_tolerance = 0.05;

/// A map at the quality level of the parameter, whose labels keep `c_offset` from their symbols.
class PointLabels : public TestWithParam<int> {
 protected:
  static void SetUpMap(TestMap& map) {
    map.SetQuality(GetParam());
    map.pointClass()->SetOffset({.offset = c_offset});
  }

  /// "Oslo", 24 wide and 10 high, placed alone with the given angle of its own.
  static ResultLabel PlaceAlone(PointPlacementCode code, OrientationMode orientation = OrientationMode::Horizontal,
                                double angle = 0.0) {
    TestMap map;
    SetUpMap(map);
    map.pointClass()->SetPlacementCode(code);
    map.pointClass()->SetOrientationMode(orientation);
    map.AddPoint(c_point, u"Oslo").label().SetAngle(ToRadians(angle));
    return map.Place().Label(u"Oslo");
  }
};

INSTANTIATE_TEST_SUITE_P(Quality, PointLabels, Values(2, 3));

TEST_P(PointLabels, StandUpperRightAndClearOfTheSymbolByTheOffset) {
  const ResultLabel label = PlaceAlone(PointPlacementCode::Around);

  EXPECT_NEAR(label.bounds.xmin, c_point.x, c_tolerance);
  EXPECT_NEAR(label.bounds.ymin - test_font::c_descent, c_point.y + c_gap, c_tolerance);
}

TEST_P(PointLabels, TakeTheNextZoneWhenABarrierOrAHeavyLineBlocksTheFirst) {
  const Envelope barrier{219, 190, 260, 240};
  const TestMap::Points line{{221, 150}, {221, 250}};
  for (const bool withBarrier : {true, false}) {
    TestMap map;
    SetUpMap(map);
    map.AddPoint(c_point, u"Oslo");
    if (withBarrier) {
      map.AddBarrier(barrier);
    } else {
      map.AddLine(line).SetWeight(900);
    }

    const ResultLabel label = map.Place().Label(u"Oslo");

    // The next zone is the one above, which reaches a quarter of the label's width to either side.
    EXPECT_THAT(label, withBarrier ? IsClearOf(barrier) : IsClearOfLine(line));
    EXPECT_NEAR(label.centre.x, c_point.x, 6 + c_tolerance) << withBarrier;
    EXPECT_NEAR(label.centre.y, c_point.y + c_gap + 3, c_tolerance) << withBarrier;
  }
}

TEST_P(PointLabels, MayBeShorterThanAStackedLine) {
  TestMap map;
  SetUpMap(map);
  map.pointClass().Stack({.minCharsPerLine = 3});
  map.AddPoint(c_point, u"Ur");
  EXPECT_TRUE(map.Place().IsPlaced(u"Ur"));
}

TEST_P(PointLabels, StandAtEachFixedPlace) {
  // The corners lie 22.5 degrees from the horizontal. The middle of the glyphs is 1 below that of the capitals.
  const Point2D corner = RotateVector({c_gap, 0.0}, ToRadians(22.5)) + Point2D{12, 5};
  using enum PointPlacementCode;
  const std::pair<PointPlacementCode, Point2D> places[] = {
      {Centred, {0, -1}},
      {Left, {-c_gap - 12, -1}},
      {Right, {c_gap + 12, -1}},
      {Above, {0, c_gap + 3}},
      {Below, {0, -c_gap - 5}},
      {UpperRight, corner},
      {UpperLeft, {-corner.x, corner.y}},
      {LowerRight, {corner.x, -corner.y}},
      {LowerLeft, -corner},
  };

  for (const auto& [code, centre] : places) {
    const ResultLabel label = PlaceAlone(code);
    EXPECT_LT(PointDistance(EnvelopeCentre(label.bounds), c_point + centre), c_tolerance) << static_cast<int>(code);
    EXPECT_NEAR(label.angleDegrees, 0.0, c_tolerance);
  }
}

TEST_P(PointLabels, StandInTheDirectionOfTheirOwnAngleAndReadUpright) {
  const struct {
    OrientationMode orientation;
    double angle;
    double textAngle;
    double distance;  ///< From the point to the middle of the capitals.
  } cases[] = {
      {OrientationMode::OwnAngle, 30, 30, c_gap + 12},       {OrientationMode::OwnAngle, 150, -30, c_gap + 12},
      {OrientationMode::AcrossOwnAngle, 60, -30, c_gap + 5}, {OrientationMode::AcrossOwnAngle, 240, -30, c_gap + 5},
      {OrientationMode::Horizontal, 180, 0, c_gap + 12},     {OrientationMode::Horizontal, 270, 0, c_gap + 5},
  };

  for (const auto& test : cases) {
    const ResultLabel label = PlaceAlone(PointPlacementCode::AtOwnAngle, test.orientation, test.angle);
    const Point2D middle = c_point + RotateVector({test.distance, 0.0}, ToRadians(test.angle));
    const Point2D toGlyphMiddle = RotateVector({0.0, -1.0}, ToRadians(test.textAngle));
    EXPECT_LT(PointDistance(EnvelopeCentre(label.bounds), middle + toGlyphMiddle), c_tolerance) << test.angle;
    EXPECT_NEAR(label.angleDegrees, test.textAngle, c_tolerance) << test.angle;
  }
}

TEST_P(PointLabels, AvoidThePointsOfTheRunInHandOnly) {
  TestMap map;
  SetUpMap(map);
  map.pointClass()->SetPlacementCode(PointPlacementCode::Right);
  map.AddPoint(c_point, u"Oslo");
  map.AddLine({{215, 150}, {215, 250}}).SetWeight(1);
  ASSERT_TRUE(map.Place().IsPlaced(u"Oslo"));

  map.AddPoint(c_point + Point2D{20, 0});

  EXPECT_FALSE(map.Place().IsPlaced(u"Oslo"));
}

}  // namespace
}  // namespace pondra
