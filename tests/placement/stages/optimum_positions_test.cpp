/*
 * Checks which position each label gets when several want the same spot, which labels give way,
 * and when a later pass may move them. The tests replace the generated trial positions by their
 * own, whose scores rise in the order given, so the chosen centre tells how the contest went. Each
 * test ends by comparing the label raster with the active labels, which also empties the raster
 * and so has to come last.
 */
#include "placement/stages/optimum_positions.h"

#include "engine/labels/label_pairs.h"
#include "engine/labels/pass_state.h"
#include "placement/placed_map_fixture.h"
#include "placement/stages/label_moves.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

class OptimumPositions : public PlacedMapFixture {
 protected:
  // Positions set by hand must follow this run, as they take the place of those it made.
  void Prepare() { map.RunThrough(ProcessNumber::TrialPositions); }

  PointClass& BackgroundClass() {
    PointClass& background = map.NewPointClass();
    background->SetBackground(true);
    return background;
  }
};

TEST_F(OptimumPositions, GiveTheBestSpotsByPriorityAndThenByWeight) {
  struct Importance {
    const char16_t* text;
    int priority;
    int weight;
  };
  double x = 0;
  // The labels are added in the reverse of the order expected. "last" has the greatest weight,
  // 900, but priority 2, so weight must not outdo priority. The other two share priority 1, and
  // there 500 goes before 300. With the same three spots open to all, each label takes the first
  // one still free.
  for (const auto& [text, priority, weight] : {Importance{u"last", 2, 900}, {u"next", 1, 300}, {u"best", 1, 500}}) {
    PointClass& labelClass = map.NewPointClass();
    labelClass->SetPriority(priority);
    labelClass->SetLabelWeight(weight);
    map.AddPoint({x += 100, 50}, text, labelClass);
  }
  Prepare();
  const int last = SetPositions(u"last", {c_west, c_middle, c_east});
  const int next = SetPositions(u"next", {c_west, c_middle, c_east});
  const int best = SetPositions(u"best", {c_west, c_middle, c_east});
  GET_OPTIMUM_POSITIONS(eng);

  EXPECT_EQ(ChosenCentre(best), c_west);
  EXPECT_EQ(ChosenCentre(next), c_middle);
  EXPECT_EQ(ChosenCentre(last), c_east);
  EXPECT_FALSE(eng.passState().m_backgroundLabelsPresent);
  ExpectRasterHoldsActiveLabels();
}

TEST_F(OptimumPositions, AvoidALabelThatHasNoChoiceButNotABackgroundLabel) {
  map.AddPoint({100, 50}, u"free");
  map.AddPoint({200, 50}, u"tied");
  map.AddPoint({300, 50}, u"back", BackgroundClass());
  Prepare();
  const int free = SetPositions(u"free", {c_west, c_middle, c_east});
  SetPositions(u"tied", {c_west});
  const int back = SetPositions(u"back", {c_middle, c_east});
  GET_OPTIMUM_POSITIONS(eng);

  // The west is the best spot of "free" but the only one of "tied", so "free" moves on. It shares
  // the middle with "back", because a background label may be covered and does not push others
  // away.
  EXPECT_EQ(ChosenCentre(free), c_middle);
  EXPECT_EQ(ChosenCentre(back), c_middle);
  ExpectRasterHoldsActiveLabels();
}

TEST_F(OptimumPositions, DeleteBackgroundLabelsOnlyWhereTheirTextsOverlap) {
  PointClass& background = BackgroundClass();
  PointClass& kept = BackgroundClass();
  kept->SetNeverDelete(true);
  map.AddPoint({100, 50}, u"kept", kept);
  map.AddPoint({200, 50}, u"lost", background);
  map.AddPoint({300, 50}, u"near", background);
  map.AddPoint({400, 50}, u"mate", background);
  Prepare();
  const int protectedLabel = SetPositions(u"kept", {c_west});
  const int lost = SetPositions(u"lost", {c_west});
  // Near enough to the two labels in the west to test the limit, yet expected to stay because the
  // texts themselves do not meet.
  const int near = SetPositions(u"near", {c_west + Point2D{27, 0}});
  const int mate = SetPositions(u"mate", {c_east});
  // "mate" stands alone in the east and overlaps nothing. It is deleted only because it is linked
  // to "lost", and with the same reason.
  LabelDim(eng, lost, DimX::ChainLink) = mate + 1;
  AddLabelLinkNumber(eng, lost, 1);
  GET_OPTIMUM_POSITIONS(eng);

  EXPECT_TRUE(IsLabelActive(eng, protectedLabel));
  EXPECT_TRUE(IsLabelActive(eng, near));
  EXPECT_EQ(Lab_DelCode(eng, lost), EDelLabReason::LostOverlapContest);
  EXPECT_EQ(Lab_DelCode(eng, mate), EDelLabReason::LostOverlapContest);
  ExpectRasterHoldsActiveLabels();
}

// In the first pair the first label has a single position, in the second pair the second one, so
// both orders are covered. A label written once for itself and again for its partner would fail
// the final check, which allows a count of one.
TEST_F(OptimumPositions, WriteBothLabelsOfAPairOnceWhenOneHasNoChoice) {
  double x = 0;
  for (const auto* text : {u"a1", u"a2", u"b1", u"b2"}) map.AddPoint({x += 100, 50}, text);
  Prepare();
  SetPairedLabelFirst(eng, SetPositions(u"a1", {{50, 300}}));
  SetPositions(u"a2", {{150, 300}, {150, 200}});
  SetPositions(u"b1", {{250, 300}, {250, 200}});
  SetPairedLabelLast(eng, SetPositions(u"b2", {{350, 300}}));
  GET_OPTIMUM_POSITIONS(eng);
  ExpectRasterHoldsActiveLabels();
}

TEST_F(OptimumPositions, PlaceALabelWithALeaderThatGaveItsTurnToOneNearerTheMiddle) {
  map.pointClass()->SetOffset({.offset = 5, .offsetRange = 50});
  map.pointClass().SetBox({.type = PondraEngine::BoxType::LineCallout});
  map.AddPoint({50, 50}, u"edge");
  map.AddPoint({250, 250}, u"core");
  Prepare();
  const int edge = SetPositions(u"edge", {c_west, c_east});
  const int core = SetPositions(u"core", {c_west, c_east});
  // A precondition of the test: without it the label would not be treated as one with a leader.
  ASSERT_TRUE(BoxWithinMaxOffset(eng, edge));
  // Setting the positions also chose the first of each, and the stage has to start without a
  // choice.
  ResetAllChosenPositions(eng);
  GET_OPTIMUM_POSITIONS(eng);

  // Which of the two gets the west does not matter, only that the label that waited still found
  // the other spot.
  EXPECT_NE(ChosenCentre(edge), ChosenCentre(core));
  ExpectRasterHoldsActiveLabels();
}

// Every label that may move has its second position at y 300, which shows a move. "onText" shares
// its spot with "fixed", "onLine" lies on the line, and "clear" overlaps nothing but has its first
// score raised to 50, so it gains by moving only when no overlap is asked for.
TEST_F(OptimumPositions, AreLeftByRepositioningOnlyUnderItsCondition) {
  double x = 0;
  for (const auto* text : {u"clear", u"onLine", u"onText", u"fixed"}) map.AddPoint({x += 100, 50}, text);
  map.AddLine({{200, 400}, {300, 400}});
  Prepare();
  const int clear = SetPositions(u"clear", {c_west, {100, 300}});
  const int onLine = SetPositions(u"onLine", {c_middle, {250, 300}});
  const int onText = SetPositions(u"onText", {c_east, {400, 300}});
  SetPositions(u"fixed", {c_east});
  PositionAt(eng, clear, 1).geomScore = 50;
  AddAllLabelsToRaster(eng, c_expandedFootprint);
  ClassifyLabelWeights(eng);
  CountLabelFamilies(eng);
  BuildPriorityBuckets(eng, BucketMode::OrderPlaces);

  // Moves add up from call to call, as nothing is put back. The conditions must therefore go from
  // the narrowest to the widest; with Always first, the later calls would prove nothing.
  const auto movedBy = [&](MoveCondition condition) {
    MoveOtherLabels(eng, {.purpose = PassPurpose::Reposition, .condition = condition, .number = 2});
    return std::vector{ChosenCentre(onText).y == 300, ChosenCentre(onLine).y == 300, ChosenCentre(clear).y == 300};
  };
  EXPECT_EQ(movedBy(MoveCondition::OverlapsLabel), (std::vector{true, false, false}));
  EXPECT_EQ(movedBy(MoveCondition::OverlapsAnything), (std::vector{true, true, false}));
  EXPECT_EQ(movedBy(MoveCondition::Always), (std::vector{true, true, true}));
  ExpectRasterHoldsActiveLabels();
}

}  // namespace
}  // namespace pondra
