/*
 * Checks how a box leads a line from a label to its anchor, and how its margins and callout size
 * react to scale and transform. A table of cases gives the expected leader for each type and
 * style, and one test runs the whole table at several text angles. Later tests take up ties,
 * curves, missing leaders and degenerate input. A box remembers something of the leader it built
 * last, so the balloon test has to build before it sizes the tail.
 */
#include "model/style/box_properties.h"

#include <gtest/gtest.h>

#include <numbers>

#include "geometry/angle.h"
#include "geometry/map_transform.h"
#include "geometry/quad.h"
#include "model/style/label_leader.h"
#include "support/point_matchers.h"
#include "support/scratch_registry.h"
#include "support/settings.h"

namespace pondra {
namespace {

using enum BalloonAttachment;
using Points = std::vector<Point2D>;

/// At this scale a typographic point is one map unit.
constexpr double c_pointScale = 0.3528;

// Corners run from the lower left along the baseline side, then back along the top. The rules pick
// attachments by this order, so a turned label keeps the same corners.
const Points c_label{{0, 0}, {40, 0}, {40, 8}, {0, 8}};

Points PointsOf(const Leader& leader) { return {leader.points().begin(), leader.points().end()}; }

BoxDescription LineCallout(LeaderStyle style) { return {.type = BoxType::LineCallout, .leaderStyle = style}; }

struct LeaderCase {
  const char* name;
  BoxDescription box;
  Points leader;  ///< Ends at the anchor.
  BalloonAttachment attachment = Quarter;
};

// The label is 40 by 8. Straight arms are 9 long, as in 40 to 49. Four-point leaders leave on the
// side away from the anchor, then follow the arm to the top or bottom edge, whichever faces it. A
// balloon's quarter attachment takes the half nearer to the anchor: x 18 gives 10 and x 22 gives
// 30, while the alternate one takes the middle of the side.
std::vector<LeaderCase> LeaderCases() {
  const BoxDescription nearest{.type = BoxType::SimpleCallout, .attachNearest = true};
  const BoxDescription balloon{.type = BoxType::Balloon};
  return {
      {"simple", {.type = BoxType::SimpleCallout}, {{0, 0}, {70, 30}}},
      {"nearest end", nearest, {{0, 8}, {9, 30}}},
      {"nearest middle", nearest, {{20, 0}, {25, -5}}},
      {"corner", LineCallout(LeaderStyle::Corner), {{40, 8}, {70, 30}}},
      {"underline", LineCallout(LeaderStyle::Underline), {{0, 0}, {-20, -30}}},
      {"mid side", LineCallout(LeaderStyle::MidSide), {{0, 4}, {-20, 30}}},
      {"three points right", LineCallout(LeaderStyle::ThreePoint), {{40, 4}, {49, 4}, {70, 30}}},
      {"three points left", LineCallout(LeaderStyle::ThreePoint), {{0, 4}, {-9, 4}, {-20, 30}}},
      {"four points right", LineCallout(LeaderStyle::FourPoint), {{0, 4}, {-9, 4}, {-9, 8}, {70, 30}}},
      {"four points left", LineCallout(LeaderStyle::FourPoint), {{40, 4}, {49, 4}, {49, 0}, {-20, -30}}},
      {"balloon above", balloon, {{10, 8}, {18, 30}}},
      {"balloon below", balloon, {{30, 0}, {22, -30}}},
      {"balloon right", balloon, {{40, 6}, {70, 4.5}}},
      {"balloon left", balloon, {{0, 2}, {-20, 3.5}}},
      {"alternate above", balloon, {{20, 8}, {18, 30}}, Alternate},
      {"alternate left", balloon, {{0, 4}, {-20, 3.5}}, Alternate},
  };
}

TEST(Leaders, LeaveTheBoxByTheRuleOfTheirTypeAtAnyAngleOfTheText) {
  for (const double angle : {0.0, 0.7, std::numbers::pi}) {
    // Turns about the origin. Label, anchor and expected leader turn together, so a rule that
    // worked along the map's axes would fail at 0.7.
    const auto turned = [angle](Points points) {
      for (Point2D& point : points) point = RotateVector(point, angle);
      return points;
    };
    for (const LeaderCase& test : LeaderCases()) {
      BoxProperties box(test.box, c_pointScale);
      const Points expected = turned(test.leader);
      EXPECT_THAT(PointsOf(box.BuildLeader(expected.back(), turned(c_label), test.attachment)), AreAt(expected))
          << test.name << " at " << angle;
    }
  }
}

TEST(Leaders, TakeTheHigherOfTwoEquallyNearAttachments) {
  BoxProperties box({.type = BoxType::SimpleCallout, .attachNearest = true}, 1.0);
  // Anchor x 10 is equally far from the attachments at 0 and 20, and 30 from those at 20 and 40;
  // in both cases the one further along the text wins.
  EXPECT_THAT(box.BuildLeader({10, 30}, c_label, Quarter).points()[0], IsAt({20, 8}));
  EXPECT_THAT(box.BuildLeader({30, 30}, c_label, Quarter).points()[0], IsAt({40, 8}));
}

TEST(Leaders, CurveAboutACentreBesideTheirChord) {
  for (const auto& [style, sign] :
       {std::pair{LeaderStyle::CurvedClockwise, -1.0}, {LeaderStyle::CurvedAnticlockwise, 1.0}}) {
    BoxProperties box(LineCallout(style), 1.0);
    const Points leader = PointsOf(box.BuildLeader({140, 8}, c_label, Quarter));
    // The chord runs from (40, 8) to (140, 8), so its middle is at x 90. A clockwise curve from
    // left to right bulges upward and has its centre 63 below the chord, an anticlockwise one 63
    // above.
    const Point2D centre{90.0, 8.0 + sign * 63.0};

    ASSERT_EQ(leader.size(), 5u);
    EXPECT_THAT(leader.front(), IsAt({40, 8}));
    EXPECT_THAT(leader.back(), IsAt({140, 8}));
    // Only the three inner points are stepped round the centre; the end point is the anchor
    // itself, checked above.
    for (int i = 1; i < 4; ++i) {
      const Point2D expected = centre + RotateVector(leader.front() - centre, sign * i * ToRadians(20.2382));
      EXPECT_LT(PointDistance(leader[i], expected), 0.001) << i;
    }
  }
}

TEST(Leaders, AreLeftOutWhenThereIsNoneToBuild) {
  const auto count = [](const BoxDescription& description, std::span<const Point2D> outline) {
    return BoxProperties(description, 1.0).BuildLeader({70, 30}, outline, Quarter).points().size();
  };
  EXPECT_EQ(count({.type = BoxType::Marker}, c_label), 0u);
  // Custom and a style number without a rule both give no points at all, not even the anchor.
  EXPECT_EQ(count(LineCallout(LeaderStyle::Custom), c_label), 0u);
  EXPECT_EQ(count(LineCallout(LeaderStyle{8}), c_label), 0u);
  // An outline with fewer than four corners cannot be attached to.
  EXPECT_EQ(count(LineCallout(LeaderStyle::Corner), std::span(c_label).first(3)), 0u);

  ScratchRegistry registry;
  registry.Set(LogSettingsKey(), u"DebugDontOptimiseLeaders", 1u);
  // The same description and label that gave a leader in the table give none while this setting is
  // on.
  EXPECT_EQ(count(LineCallout(LeaderStyle::Corner), c_label), 0u);
}

TEST(Leaders, SurviveALabelWithoutWidthAndAMapWithoutScale) {
  BoxProperties box(LineCallout(LeaderStyle::ThreePoint), 0.0);
  const Points outline{{0, 0}, {0, 0}, {0, 8}, {0, 8}};
  // A scale of 0 shrinks the arm to nothing, so the first two points coincide but both stay in the
  // leader.
  EXPECT_THAT(PointsOf(box.BuildLeader({70, 30}, outline, Quarter)), AreAt({{0, 4}, {0, 4}, {70, 30}}));
}

TEST(BoxProperties, FitABalloonsTailToTheSideThatItLeaves) {
  BoxProperties balloon({.type = BoxType::Balloon, .calloutSize = 7.0}, 1.0);
  // A balloon does not take over the size it was described with; 7 reads back as 1 until it is
  // fitted.
  EXPECT_EQ(balloon.calloutSize(), 1.0);
  for (const auto& [anchor, width] : {std::pair{Point2D{18, 30}, 5.0}, {Point2D{70, 4}, 0.5}}) {
    balloon.BuildLeader(anchor, c_label, Quarter);
    // Relies on the leader built just before: it left through the top, 40 long, for the width of
    // 5, and through the right side, 8 long, for 0.5.
    balloon.SetType18Size(c_label);
    EXPECT_EQ(balloon.calloutSize(), width);
  }

  BoxProperties line({.type = BoxType::LineCallout, .calloutSize = 7.0}, 1.0);
  line.SetType18Size(c_label);
  EXPECT_EQ(line.calloutSize(), 7.0);
}

TEST(BoxProperties, ScaleTheirMarginsAndTheArmOfTheLeader) {
  BoxProperties box({.type = BoxType::LineCallout,
                     .leftMargin = 1,
                     .rightMargin = 2,
                     .topMargin = 3,
                     .bottomMargin = 4,
                     .leaderStyle = LeaderStyle::ThreePoint,
                     .sideAllowance = 5},
                    c_pointScale);
  box.SetMarginScale(0.5);
  // Half of the largest margin, 4.
  EXPECT_EQ(box.GetBufferWidth(), 2.0);

  // A mirroring scale counts by its size, 2, which brings the halved margins back to 1, 2, 3 and 4
  // and doubles the allowance to 10. The left edge is thus 0 - 1 - 10 = -11 and the right 40 + 2 +
  // 10 = 52; the arm grows from 9 to 18, ending at 58.
  box.Transform({.sx = -2.0});
  EXPECT_EQ(box.AddMargins({0, 0, 40, 8}), (Envelope{-11, -4, 52, 11}));
  EXPECT_THAT(box.BuildLeader({70, 30}, c_label, Quarter).points()[1], IsAt({58, 4}));
}

TEST(Leaders, OfAPlacedLabelStartOnItsBoxWithTheMargins) {
  // Two characters that read upwards: the right margin is at the top, and the top margin on the left.
  const std::vector<Quad> characters{{{{{0, 0}, {0, 10}, {-8, 10}, {-8, 0}}}},
                                     {{{{0, 10}, {0, 20}, {-8, 20}, {-8, 10}}}}};
  const Point2D anchor{-50, 60};
  const auto leaderOf = [&](BoxType type) {
    BoxProperties box({.type = type, .leftMargin = 1, .rightMargin = 2, .topMargin = 3, .bottomMargin = 4}, 1.0);
    return PointsOf(BuildPlacedLabelLeader(box, characters, std::numbers::pi / 2, anchor));
  };
  // The line callout starts at the text's own upper right corner: x is -8 less the top margin 3, y
  // is 20 plus the right margin 2.
  EXPECT_THAT(leaderOf(BoxType::LineCallout), AreAt({{-11, 22}, anchor}));
  // Here the margins lie along the map's axes: x is -8 less the left margin 1, y is 0 less the
  // bottom margin 4.
  EXPECT_THAT(leaderOf(BoxType::SimpleCallout), AreAt({{-9, -4}, anchor}));
  EXPECT_THAT(leaderOf(BoxType::Marker), AreAt({anchor}));
}

}  // namespace
}  // namespace pondra
