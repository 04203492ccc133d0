/*
 * Holds the step arithmetic and search loops of the street adjusters to exact results. The two
 * offset searches know nothing of text: they call back with an offset, below zero towards the
 * start of the path and above zero towards its end, and the outcome returned decides where they go
 * next. The tests therefore pass callbacks that record their trials, and compare the whole
 * sequence as well as the result. Where engine state takes part, a test writes the field before
 * the call that reads it.
 */
#include "positions/street/adjust/part_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/paths/working_path_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/run/quality_settings.h"
#include "layout/words/part_angle_state.h"
#include "model/style/line_placement_properties.h"
#include "positions/common/part_distances.h"
#include "raster/cost/score_state.h"
#include "support/layout_fixture.h"
#include "support/numeric.h"

namespace pondra {
namespace {

TEST(PartShiftToolkit, TheSearchStepGrowsWithTheRoomThatTheTextLeavesOnItsPath) {
  // Each limit belongs to the band before it: 0.5 still doubles the step, 0.5001 leaves it as it
  // is. A ratio far above 1 stays at a quarter.
  const std::pair<double, double> cases[] = {{0.2, 2.0},    {0.5, 2.0},  {0.5001, 1.0}, {0.9, 1.0},
                                             {0.9001, 0.5}, {0.95, 0.5}, {0.96, 0.25},  {3.0, 0.25}};
  for (const auto& [ratio, multiplier] : cases) EXPECT_EQ(FillRatioMultiplier(ratio), multiplier) << ratio;
}

TEST(PartShiftToolkit, AFarMoveMustGainMoreThanANearOne) {
  TestMap map;
  Eng& eng = map.eng();
  constexpr double c_freeLength = 200.0;
  struct Case {
    int32_t startCost;
    double offset;
    int32_t threshold;
  };
  // The limits are shares of the free length of 200. Up to 20, a tenth, the threshold is 90
  // percent of the start cost; at 100, a half, it is 50 percent; just beyond that it drops to 0.
  const Case cases[] = {
      {1000, 20.0, 900},  {1000, -20.0, 900}, {1000, 20.01, 750}, {1000, -50.0, 750},
      {1000, 100.0, 500}, {1000, 100.01, 0},  {5, 1.0, 5},  // 4.5 rounds away from zero
      {6, 30.0, 5},                                         // so does 4.5 from three quarters
  };
  eng.quality().lqlt_prt_2 = false;
  for (const Case& c : cases) {
    EXPECT_EQ(ImprovementThreshold(eng, c.startCost, c.offset, c_freeLength), c.threshold)
        << c.startCost << " moved " << c.offset;
  }
  // With this switch on, a move of 150 keeps the full start cost as its threshold, where the table
  // above would give 0.
  eng.quality().lqlt_prt_2 = true;
  EXPECT_EQ(ImprovementThreshold(eng, 1000, 150.0, c_freeLength), 1000);
}

TEST(PartShiftToolkit, TheBendWindowOpensInStepsUpToFortyFiveDegrees) {
  TestMap map;
  Eng& eng = map.eng();
  // Classify reads the bend from the engine and not from an argument, so it must be written there
  // before each call.
  const auto fitOf = [&](const BendWindow& window, double bend) {
    eng.partAngles().g_maxBendAngle = bend;
    return window.Classify(eng);
  };

  // The first window ends at the smallest multiple of 11.25 that holds the 5 degrees given, and
  // takes in 0. Upper limits are closed and later lower ones open: 45 lies inside the last window,
  // 33.75 below it.
  BendWindow window(5.0);
  EXPECT_EQ(window.high(), 11.25);
  EXPECT_EQ(fitOf(window, 11.25), BendFit::Inside);
  EXPECT_EQ(fitOf(window, 0.0), BendFit::Inside);
  EXPECT_EQ(fitOf(window, 11.3), BendFit::Above);

  std::vector<double> highs;
  while (window.Widen()) highs.push_back(window.high());
  EXPECT_EQ(highs, (std::vector<double>{22.5, 33.75, 45.0}));
  EXPECT_EQ(window.low(), 33.75);
  EXPECT_EQ(fitOf(window, 33.75), BendFit::Below);
  EXPECT_EQ(fitOf(window, 45.0), BendFit::Inside);

  // A position bent beyond the last window keeps its own bend as the limit.
  BendWindow bent(50.0);
  EXPECT_EQ(bent.high(), 50.0);
  EXPECT_FALSE(bent.Widen());
  EXPECT_EQ(bent.high(), 50.0);
}

TEST(PartShiftToolkit, OnlyTheFirstThousandAndOneTrialsAreRemembered) {
  TriedSteps tried;
  // Record drops a trial beyond the limit without a sign, so a false answer from Has does not
  // prove that the trial was never made.
  for (const int trial : {1, 17, TriedSteps::c_recordedTrials, TriedSteps::c_recordedTrials + 1}) tried.Record(trial);
  EXPECT_TRUE(tried.Has(1));
  EXPECT_TRUE(tried.Has(17));
  EXPECT_TRUE(tried.Has(TriedSteps::c_recordedTrials));
  EXPECT_FALSE(tried.Has(TriedSteps::c_recordedTrials + 1));
  EXPECT_FALSE(tried.Has(2));
}

TEST(PartShiftToolkit, TheConflictCutOffWeighsTheLabelsAndSaturates) {
  TestMap map;
  Eng& eng = map.eng();
  // The cut-off is the weighted label count plus the feature cost, less one: 3 * 10 + 50 - 1 = 79.
  // With nothing covered it is -1, below even a cost of 0.
  eng.scoreState().g_overlapWeight = 10;
  EXPECT_EQ(ConflictCutoff(eng, 3, 50), 79);
  EXPECT_EQ(ConflictCutoff(eng, 0, 0), -1);
  // This count times 10 is more than c_maxScore, so the result is held at c_maxScore - 1; the next
  // line gets there through the feature cost.
  EXPECT_EQ(ConflictCutoff(eng, c_maxScore / 10 + 1, 0), c_maxScore - 1);
  EXPECT_EQ(ConflictCutoff(eng, 1, c_maxScore - 5), c_maxScore - 1);
  eng.scoreState().g_overlapWeight = 0;
  EXPECT_EQ(ConflictCutoff(eng, 1000, 50), 49);
}

/// Records the trials of a two-sided search, answering each with the outcome that a table gives its offset.
class SideTrials {
 public:
  explicit SideTrials(std::vector<std::pair<double, TrialOutcome>> outcomes = {}) : m_outcomes(std::move(outcomes)) {}

  SearchEnd Run(SideTrialOrder order, double step, double reach) {
    return SearchBothSides(order, step, reach, [&](const SideTrial& trial) {
      made.push_back(trial.offset);
      numbers.push_back(trial.number);
      // Exact comparison works here because the steps are whole numbers. An offset without an
      // entry goes on, so an empty table leaves it to the reach to end both sides.
      for (const auto& [offset, outcome] : m_outcomes) {
        if (offset == trial.offset) return outcome;
      }
      return TrialOutcome::Go;
    });
  }

  std::vector<double> made;
  std::vector<int> numbers;

 private:
  std::vector<std::pair<double, TrialOutcome>> m_outcomes;
};

TEST(PartSearch, SidesTakeTurnsOrOneFollowsTheOtherUntilEachStops) {
  struct Case {
    std::string name;
    SideTrialOrder order;
    std::vector<std::pair<double, TrialOutcome>> outcomes;
    std::vector<double> made;
    bool ended;
  };
  constexpr auto Stop = TrialOutcome::StopSide;
  // In the third row StopOtherSide at -2 comes before the end side has had a turn, so +2 is never
  // tried. Both sides stopping does not count as ended; EndSearch does.
  const Case cases[] = {
      {"alternating", SideTrialOrder::Alternating, {{-4, Stop}, {2, Stop}}, {-2, 2, -4}, false},
      {"one side after the other", SideTrialOrder::OneAfterOther, {{-6, Stop}, {4, Stop}}, {-2, -4, -6, 2, 4}, false},
      {"the other side stopped",
       SideTrialOrder::Alternating,
       {{-2, TrialOutcome::StopOtherSide}, {-6, Stop}},
       {-2, -4, -6},
       false},
      {"ended at once", SideTrialOrder::Alternating, {{2, TrialOutcome::EndSearch}}, {-2, 2}, true},
  };
  for (const Case& c : cases) {
    SideTrials trials(c.outcomes);
    EXPECT_EQ(trials.Run(c.order, 2.0, 100.0).ended, c.ended) << c.name;
    EXPECT_EQ(trials.made, c.made) << c.name;
  }
}

TEST(PartSearch, TrialsAreNumberedAcrossBothSidesAndEachSideKeepsItsLastStep) {
  SideTrials trials({{-6, TrialOutcome::StopSide}, {2, TrialOutcome::StopSide}});
  // The trials are -2, 2, -4 and -6. Steps are counted for each side apart, so side 0 ends at step
  // 3 although its last trial is number 4.
  const SearchEnd end = trials.Run(SideTrialOrder::Alternating, 2.0, 100.0);
  EXPECT_EQ(trials.numbers, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(end.lastStep[0], 3);
  EXPECT_EQ(end.lastStep[1], 1);
}

TEST(PartSearch, ASideThatNeverFailsEndsBeyondThePathAndANullStepSearchesNothing) {
  SideTrials trials;
  const SearchEnd end = trials.Run(SideTrialOrder::Alternating, 3.0, 10.0);
  EXPECT_EQ(trials.made, (std::vector<double>{-3, 3, -6, 6, -9, 9}));
  EXPECT_FALSE(end.ended);

  // With a step of 0 the offset would never pass the reach, so no trial may be made.
  for (const double step : {0.0, -1.0}) {
    SideTrials none;
    none.Run(SideTrialOrder::OneAfterOther, step, 10.0);
    EXPECT_TRUE(none.made.empty()) << step;
  }
}

TEST(PartSearch, AnOutwardSearchGoesOnTowardsTheEndFromWhereItFailedTowardsTheStart) {
  struct Case {
    const char* name;
    double failsAt[2];  ///< Towards the start and the end; 0 for never.
    double keptAt;      ///< 0 for never.
    std::vector<double> made;
    bool kept;
  };
  // The second leg starts at the distance where the first failed: after -3 comes +3, and +1 and +2
  // are passed over. Without a failure there is no second leg, and the last row ends at -4, within
  // 4.5.
  const Case cases[] = {
      {"fails at -3, then from +3", {-3, 4}, 0, {-1, -2, -3, 3, 4}, false},
      {"fails at once, then from +1", {-1, 2}, 0, {-1, 1, 2}, false},
      {"kept on the way", {-3, 0}, 4, {-1, -2, -3, 3, 4}, true},
      {"never fails: ends beyond the reach", {0, 0}, 0, {-1, -2, -3, -4}, false},
  };
  for (const Case& c : cases) {
    std::vector<double> made;
    const bool kept = SearchOutwards(1.0, 4.5, [&](double offset) {
      made.push_back(offset);
      if (offset == c.keptAt) return OutwardTrial::Kept;
      return offset == c.failsAt[0] || offset == c.failsAt[1] ? OutwardTrial::Failed : OutwardTrial::Tried;
    });
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(made, c.made) << c.name;
  }
  EXPECT_FALSE(SearchOutwards(0.0, 4.5, [](double) { return OutwardTrial::Kept; }));
}

TEST(PartSearch, EndWordsMoveInTheGivenOrderAndAMoveSetsTheChangedFlag) {
  TestMap map;
  map.AddStreet({{0, 100}, {400, 100}}, u"Long Lane");
  map.RunThrough(ProcessNumber::LabelDimensions);
  Eng& eng = map.eng();
  TrialPosition& position = LabelObject(eng, 1).AddTrialPosition();
  position.layout.Edit().numWords = 2;

  struct Case {
    EndOrder order;
    std::vector<int> moved;
  };
  for (const Case& c : {Case{EndOrder::FirstThenLast, {1, 2}}, Case{EndOrder::LastThenFirst, {2, 1}}}) {
    std::vector<int> moved;
    bool changed = false;
    ShiftPartsInTurn(
        eng, 1, 1, 2, c.order, InnerSpacing::Once, [&](int part) { moved.push_back(part); }, changed);
    EXPECT_EQ(moved, c.moved);
    EXPECT_FALSE(changed);
  }

  bool changed = false;
  // The callback returns nothing, so the flag has to come from the word's distance; a call that
  // moves no word leaves it false, as above.
  ShiftPartsInTurn(
      eng, 1, 1, 2, EndOrder::FirstThenLast, InnerSpacing::Once,
      [&](int part) {
        if (part == 2) SetPartDist1(position, 2, 12.5);
      },
      changed);
  EXPECT_TRUE(changed);
}

class RepeatedSliceTest : public LayoutFixture {
 protected:
  static constexpr double c_pathLength = 300.0;

  void SetUp() override {
    map.AddStreet({{0, 100}, {300, 100}}, u"Elm");
    // Read from a member so that a derived fixture can set another interval in its constructor,
    // which runs before SetUp.
    map.streetClass()->repeatInterval = repeatInterval;
    Measure();
    eng.workingPaths().slots[0] = Polyline({{0, 100}, {c_pathLength, 100}});
  }

  double repeatInterval = 80.0;  // Room for three copies.
};

TEST_F(RepeatedSliceTest, EachCopyOfARepeatedLabelKeepsToItsShareOfThePath) {
  const int iftr = LabelFeatureIndex(eng, c_label);
  ASSERT_EQ(FeatureLabelCount(eng, iftr), 3);
  // Three copies share the path of 300 in parts of 100. The outer slices reach 3 beyond its ends,
  // while the inner limits meet exactly.
  const std::pair<double, double> expected[] = {{-3.0, 100.0}, {100.0, 200.0}, {200.0, 303.0}};
  for (int copy = 1; copy <= 3; ++copy) {
    const std::optional<LabelSlice> slice = RepeatedLabelSlice(eng, iftr, copy);
    ASSERT_TRUE(slice) << copy;
    EXPECT_DOUBLE_EQ(slice->low, expected[copy - 1].first) << copy;
    EXPECT_DOUBLE_EQ(slice->high, expected[copy - 1].second) << copy;
  }
  EXPECT_TRUE(eng.streetPass().g_repeatedFeature);
}

class UnrepeatedSliceTest : public RepeatedSliceTest {
 protected:
  UnrepeatedSliceTest() { repeatInterval = 0.0; }
};

TEST_F(UnrepeatedSliceTest, LabelsThatDoNotRepeatHaveNoSlice) {
  // Set beforehand, so that the last check shows the call clearing the flag.
  eng.streetPass().g_repeatedFeature = true;
  EXPECT_FALSE(RepeatedLabelSlice(eng, LabelFeatureIndex(eng, c_label), c_label));
  EXPECT_FALSE(eng.streetPass().g_repeatedFeature);
}

}  // namespace
}  // namespace pondra
