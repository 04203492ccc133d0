/*
 * Checks the grid of positions that is made anew for a line's label at a chosen level of testing.
 * Regenerate empties the label and refills it, and the tests compare place, score and split of
 * what comes back. At the lowest level there is one position on the line for each step of 5
 * percent; the levels that look at the map also try places beside the line.
 */
#include "positions/line/line_regeneration.h"

#include "line_fixture.h"

namespace pondra {
namespace {

// The old positions are cleared first, so that the result holds the new grid alone.
std::vector<TrialPosition> Regenerate(LineScene& scene, ReevaluationLevel level) {
  LabelObject(scene.eng, scene.ilab).ClearTrialPositions();
  RegenerateLineLabelGrid(scene.eng, scene.ilab, level, scene.recorded);
  return scene.Positions();
}

TEST(LineGrid, UntestedHasOnePositionAtEveryFifthPercent) {
  LineScene scene;
  scene.Load({{100, 100}, {400, 100}});
  std::vector<int32_t> scores;
  for (const TrialPosition& position : Regenerate(scene, ReevaluationLevel::Untested)) {
    // The number of scores so far is also the index of this position: 5 percent of 300 is 15.
    EXPECT_THAT(position.cnt, IsAt({100.0 + 15.0 * scores.size(), 100}));
    // The remainder drops the 100 charged for covering an end. What is left is the distance from
    // 50 percent, rounded up to tens: 45 gives 50, and 40 gives 40.
    scores.push_back(position.geomScore % 100);
  }
  EXPECT_THAT(scores,
              testing::ElementsAre(50, 50, 40, 40, 30, 30, 20, 20, 10, 10, 0, 10, 10, 20, 20, 30, 30, 40, 40, 50, 50));
}

TEST(LineGrid, ChargesForCoveringAnEndOfTheLine) {
  LineScene scene;
  scene.Load({{100, 100}, {400, 100}}, u"Roads");
  const std::vector<TrialPosition> positions = Regenerate(scene, ReevaluationLevel::Untested);
  // "Roads" is 30 wide. Centred on the end it covers it, which adds 100 to the 50 for the
  // distance; at 10 percent it starts 15 inside the line.
  EXPECT_EQ(positions.front().geomScore, 150);
  EXPECT_EQ(positions[2].geomScore, 40);
  EXPECT_EQ(positions.back().geomScore, 150);
}

TEST(LineGrid, KeepsWhatCoversItsPlaceAndSatisfiesTheLevel) {
  LineScene scene;
  scene.Load({{5, 100}, {5, 400}}, u"Roads");

  // The columns lie 7.5 apart, and only the second to the right is both on the map and still on the line.
  const std::vector<TrialPosition> inside = Regenerate(scene, ReevaluationLevel::InsideMap);
  ASSERT_FALSE(inside.empty());
  // At 12.5 the text would reach out to -2.5, at 20 it spans 5 to 35 and touches the line, and at
  // 27.5 it starts at 12.5, clear of it.
  for (const TrialPosition& position : inside) EXPECT_DOUBLE_EQ(position.cnt.x, 20.0);

  const std::vector<TrialPosition> meeting = Regenerate(scene, ReevaluationLevel::MeetsMap);
  EXPECT_THAT(meeting[0].cnt, IsAt({5, 100}));
  EXPECT_THAT(meeting[1].cnt, IsAt({5, 98}));
  EXPECT_THAT(meeting[2].cnt, IsAt({5, 102}));
  // Half the text's width is 15; further away it would no longer cover its place on the line.
  for (const TrialPosition& position : meeting) EXPECT_LE(std::abs(position.cnt.x - 5.0), 15.0);
}

TEST(LineGrid, BuildsTheSplitsOfALabelWithManyLines) {
  LineScene scene;
  scene.map.lineClass().Stack();
  scene.Load({{100, 100}, {400, 100}}, u"Old\x01North\x01Road");
  ASSERT_TRUE(LabelObject(scene.eng, scene.ilab).IsPartMode());
  // Three parts have two breaks between them, and both bits are set because the text is split at
  // each.
  for (const TrialPosition& position : Regenerate(scene, ReevaluationLevel::Untested)) EXPECT_EQ(position.spl, 0b11u);
}

}  // namespace
}  // namespace pondra
