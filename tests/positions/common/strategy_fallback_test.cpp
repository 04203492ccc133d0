/*
 * Checks how a label that finds no position is changed step by step: compressed, reduced,
 * abbreviated, stacked, shifted or let overrun, until it fits or nothing is left to try. The
 * fixture sets limits on a line or area class, starts the one label, and records each form reached
 * as a short text, so that a case can compare whole sequences. Area cases drive the fallback with
 * a stub generator and a GenerationRecord, which remembers whether a probe of the furthest forms
 * has succeeded. The label's sizes live in the engine and its stage, level and shift in the
 * FittingState, so both must be back in place after a probe.
 */
#include "positions/common/strategy_fallback.h"

#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/records/fit_scale_state.h"
#include "engine/records/generation_state.h"
#include "engine/store/chosen_position.h"
#include "support/counted_ptr.h"
#include "support/layout_fixture.h"
#include "support/stored_text.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/stacked_flag.h"
#include "text/fitting/strategy_list.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum StrategyKind;

/// Makes one position whenever a condition holds. It reads the options as `reads` gives them, where that is given.
class GeneratorIf final : public TrialPositionGeneration {
 public:
  using Reading = std::function<FittingState(const FittingState&)>;

  GeneratorIf(Eng& eng, const FittingState& state, std::function<bool()> fits, Reading reads = {})
      : TrialPositionGeneration(eng, LabelObject(eng, 1), state), m_fits(std::move(fits)), m_reads(std::move(reads)) {}

  int Generate() override {
    // Runs are counted whether or not they make a position, so a case can tell how many forms a
    // probe really tried.
    ++numRuns;
    if (m_fits()) label().AddTrialPosition();
    // The count takes in positions that were there before, so a leftover one would look like a
    // success.
    return label().PositionCount();
  }

  std::optional<FittingState> OptionsAsRead() const override {
    // Without a reading the answer is empty, which means unknown and not that the options are read
    // unchanged.
    if (!m_reads) return std::nullopt;
    return m_reads(options());
  }

  int numRuns = 0;

 private:
  std::function<bool()> m_fits;
  Reading m_reads;
};

/// Narrows the label to 90 percent in the second of its final forms, where it is asked to.
class NarrowingInTheSecondFinal final : public StrategyApply {
 public:
  explicit NarrowingInTheSecondFinal(bool narrows) : m_narrows(narrows) {}

  // It has no steps of its own and acts just through its final forms.
  bool Apply(Eng&, int, FittingState&) override { return false; }
  StrategyKind GetKind() const override { return Compression; }

  bool ApplyFinal(Eng& eng, int ilab, FittingState&) override {
    // The count goes up on each call and is not reset, so one object narrows the label at most
    // once, in its second call.
    if (++m_finals == 2 && m_narrows) {
      eng.fitScale().m_widthPercent = 90.0;
      MeasureLabel(eng, ilab);
    }
    return false;
  }

  void RestoreState(Eng& eng, int ilab, FittingState&) override {
    eng.fitScale().m_widthPercent = c_fullSizePercent;
    // The percentage alone does not change the stored dimensions, so the label is measured again
    // after each change of it.
    MeasureLabel(eng, ilab);
  }

 private:
  bool m_narrows;
  int m_finals = 0;
};

class FittingStrategies : public LayoutFixture {
 protected:
  static void AllowCompression(TestClass& labels, double limit, double step) {
    labels.properties().SetCompressionLimit(limit);
    labels.properties().SetCompressionStep(step);
  }

  /// To 90 and 80 percent of the test font.
  static void AllowReduction(TestClass& labels) {
    // A step of 1 takes off 10 percent, so the floor of 8 is reached after two steps.
    labels.properties().SetMinReductionFactor(8);
    labels.properties().SetReductionStep(1);
  }

  void AllowAbbreviation(TestClass& labels) {
    labels.properties().SetAbbreviation(AbbreviationMode::Dictionary);
    labels.properties().SetDictionaryIndex(
        map.AddDictionary(u"streets", {{u"Street", u"St", PondraEngine::DictionaryRecordType::Tran}}));
  }

  void StartOnLine() {
    map.AddLine({{10, 10}, {400, 10}}, u"Elm Street");
    Start();
  }

  void StartInArea() {
    map.AddArea(RingOf({10, 10, 200, 200}), u"Elm Street");
    Start();
  }

  void Start() {
    // The class must have its limits by now, and the label must be measured before the starting
    // sizes for compression and reduction are taken from it.
    Measure();
    StartCompressionAndReduction(eng);
    InitLabelStackedFlag(eng, c_label);
  }

  /// The label's width and height in percent, and whatever else has been done to it.
  std::string Form(const FittingState& reached) {
    std::ostringstream form;
    form << eng.fitScale().m_widthPercent << "x" << eng.fitScale().m_heightPercent;
    if (reached.shift) form << " shift";
    if (reached.overrunStage != OverrunStage::None) form << " over" << static_cast<int>(reached.overrunStage);
    // The text is added just when the level is not 0, so a form without a text has the full one.
    // "90x100 Elm St" is a label compressed to 90 percent and abbreviated.
    if (reached.level != 0) form << " " << StoredText(eng, c_label);
    return form.str();
  }

  /// The forms after the first, for a label that never fits.
  std::vector<std::string> FormsTried() {
    std::vector<std::string> forms;
    EXPECT_FALSE(GenerateWithStrategies(eng, c_label, [&](const FittingState& reached) {
      forms.push_back(Form(reached));
      // False asks for the next form. After 100 forms the answer turns to true, which ends an
      // endless sequence and fails the expectation above.
      return forms.size() > 100;
    }));
    // The first form is the unchanged label. It has to have been tried, or begin() + 1 would pass
    // the end.
    return {forms.begin() + 1, forms.end()};
  }

  std::vector<std::string> Shrink(ShrinkAction action, ShrinkMode mode) {
    // Each successful step changes the engine's scale, and the loop ends at the first refusal.
    // Form gets an empty state, so the sizes alone are recorded.
    std::vector<std::string> forms;
    while (StepCompressionOrReduction(eng, c_label, action, mode)) forms.push_back(Form({}));
    return forms;
  }

  double Width() const { return LabelDim(eng, c_label, DimX::TextWidth); }

  FittingState state;
};

TEST_F(FittingStrategies, CompressionStopsAtItsLimitAndReductionCanKeepIt) {
  AllowCompression(map.lineClass(), 70.005, 10);
  AllowReduction(map.lineClass());
  StartOnLine();

  // Test reports that a step is possible without taking it: the first real step below still goes
  // to 90.
  EXPECT_TRUE(StepCompressionOrReduction(eng, c_label, ShrinkAction::Test, ShrinkMode::Compression));
  // The limit of 70.005 does not stop the step to 70, which falls short of it by a hair.
  EXPECT_THAT(Shrink(ShrinkAction::Step, ShrinkMode::Compression), ElementsAre("90x100", "80x100", "70x100"));
  EXPECT_NEAR(Width(), 42.0, 1e-9);
  // The reduction keeps the compression of 70 percent: 0.7 of 90 is 63, and 0.7 of 80 is 56. The
  // full width of 60 became 42 before, and the full height of 8 now becomes 6.4.
  EXPECT_THAT(Shrink(ShrinkAction::Step, ShrinkMode::CompressionThenReduction), ElementsAre("63x90", "56x80"));
  EXPECT_NEAR(LabelDim(eng, c_label, DimY::TextHeight), 6.4, 1e-9);
}

TEST_F(FittingStrategies, AHeightTooLargeToStepTakesNoStep) {
  // Its height in percent is beyond a double, so the reduced height starts infinite and a step would leave it so.
  map.lineClass().font().Scale(1e306);
  AllowReduction(map.lineClass());
  StartOnLine();
  ASSERT_EQ(eng.fitScale().m_reducedTextSize, std::numeric_limits<double>::infinity());

  EXPECT_FALSE(StepCompressionOrReduction(eng, c_label, ShrinkAction::Test, ShrinkMode::Reduction));
  EXPECT_FALSE(StepCompressionOrReduction(eng, c_label, ShrinkAction::StepAndDecompress, ShrinkMode::Reduction));
  // A refused step must leave the scale untouched, not half changed.
  EXPECT_EQ(eng.fitScale().m_heightPercent, 100.0);
}

TEST_F(FittingStrategies, EachStepOfALaterStrategyStartsTheEarlierOnesAgain) {
  map.lineClass()->SetMaxOverrun(5);
  AllowCompression(map.lineClass(), 90, 10);
  AllowReduction(map.lineClass());
  StartOnLine();

  EXPECT_TRUE(map.lineClass()->strategies.strategyLadderOff);
  // Overrun comes first and stays. Compression then goes to 90, and each reduction begins again
  // without compression: 90x90, then 0.9 of 90 gives 81x90, and likewise 80x80 and 72x80.
  EXPECT_THAT(FormsTried(),
              ElementsAre("100x100 over1", "90x100 over1", "90x90 over1", "81x90 over1", "80x80 over1", "72x80 over1"));
  EXPECT_THAT(FormsTried(), IsEmpty());
}

TEST_F(FittingStrategies, CountTheChangesTheyMayMakeUntilTheyAreUsedUp) {
  AllowCompression(map.lineClass(), 90, 10);
  StartOnLine();
  // A reference, so later reads see the running count, while `before` keeps the value at the
  // start.
  const uint64_t& changes = eng.generation().m_labelChanges;
  const uint64_t before = changes;

  EXPECT_TRUE(GenerateWithStrategies(eng, c_label, [](const FittingState&) { return true; }));
  // A label that fits in its first form costs no change.
  EXPECT_EQ(changes, before);
  EXPECT_THAT(FormsTried(), testing::Not(IsEmpty()));
  const uint64_t usedUp = changes;
  EXPECT_GT(usedUp, before);
  // The second round still tries the unchanged label, which FormsTried drops, but no changed form
  // follows it.
  EXPECT_THAT(FormsTried(), IsEmpty());
  EXPECT_EQ(changes, usedUp);
}

TEST_F(FittingStrategies, GoByTheirPrioritiesAndThenByKind) {
  LineClass& lines = map.lineClass();
  lines->SetStrategyPriorities({1, 1, 1, 1, 1});
  // Equal priorities for all the kinds turn the ladder off, and the unequal ones set next turn it
  // on.
  EXPECT_TRUE(lines->strategies.strategyLadderOff);
  lines.strategyPriorities = {3, 3, 2, 2, 1};
  AllowCompression(lines, 90, 10);
  AllowAbbreviation(lines);
  StartOnLine();

  EXPECT_FALSE(lines->strategies.strategyLadderOff);
  // Five kinds make seven steps, so a kind can take more than one.
  EXPECT_EQ(lines->strategies.steps.size(), 7u);
  EXPECT_THAT(CollectStrategyKinds(LabelObject(eng, c_label)),
              ElementsAre(Abbreviation, Compression, Reduction, Stacking, Overrun));
  EXPECT_FALSE(LabelObject(eng, c_label).stacked);

  // The fourth step stacks the label.
  EXPECT_THAT(FormsTried(), ElementsAre("100x100 Elm St", "90x100", "90x100 Elm St", "100x100", "100x100 Elm St"));
  // When nothing has fitted, the stored text must be the full one again.
  EXPECT_EQ(StoredText(eng, c_label), "Elm Street");
}

TEST_F(FittingStrategies, AForcedBreakKeepsALabelStacked) {
  map.lineClass().strategyPriorities = {5, 1, 2, 3, 4};
  map.lineClass().Stack().AddSeparator(u' ', {.forced = true});
  StartOnLine();
  EXPECT_THAT(FormsTried(), IsEmpty());
  // The forced break stacks the label from the start, and giving up must not undo that.
  EXPECT_TRUE(LabelObject(eng, c_label).stacked);
}

TEST_F(FittingStrategies, AStraightAreaLabelShiftsAndThenOverrunsInTwoStages) {
  map.areaClass()->SetMaxOverrun(5);
  map.areaClass()->SetAllowOverrun(true);
  StartInArea();
  EXPECT_THAT(FormsTried(), ElementsAre("100x100 shift", "100x100 shift", "100x100 shift over1", "100x100 shift over1",
                                        "100x100 shift over2", "100x100 shift over2"));
  // The overrun belongs to the class, which its other labels share, so trying the stages must not
  // leave it changed.
  EXPECT_EQ(map.areaClass()->maxOverrun, 5.0);
}

TEST_F(FittingStrategies, ACurvedAreaLabelHasOneStageOfOverrun) {
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Curved);
  map.areaClass()->SetMaxOverrun(5);
  map.areaClass()->SetAllowOverrun(true);
  StartInArea();
  EXPECT_THAT(FormsTried(), ElementsAre("100x100 over1", "100x100 over1"));
}

TEST_F(FittingStrategies, ANegativeOverrunAllowsNone) {
  map.areaClass()->SetMaxOverrun(-5);
  map.areaClass()->SetAllowOverrun(true);
  StartInArea();
  // Not even the shift is tried, although the class allows overrun.
  EXPECT_THAT(FormsTried(), IsEmpty());
}

TEST_F(FittingStrategies, TheProbePassesOverAStrategyThatCannotHelp) {
  AllowCompression(map.areaClass(), 80, 10);
  AllowReduction(map.areaClass());
  StartInArea();
  GeneratorIf generator(eng, state, [this] { return Width() < 45.0; });
  GenerationRecord record{generator};

  // Compression alone gets down to 48. The probe at the next size gets to 43.2, so its steps are then taken singly.
  std::vector<std::string> forms;
  while (generator.Generate() == 0) {
    ASSERT_EQ(ApplyTrialPositionFallback(eng, c_label, state, record), FallbackResult::Changed);
    forms.push_back(Form(state));
  }
  // The widths are 54, 48.6 and 43.2, and the last is the first below 45. The forms 90x100 and
  // 80x100 do not occur, as compression alone is passed over as a whole.
  EXPECT_THAT(forms, ElementsAre("90x90", "81x90", "72x90"));
  EXPECT_TRUE(record.probed);
}

TEST_F(FittingStrategies, AProbeThatSucceedsLeavesTheFirstStepAndNoPositions) {
  map.areaClass()->SetMaxOverrun(5);
  StartInArea();
  // A chosen position is there beforehand, so that the zeros below show that the probe cleared
  // both the list and the choice.
  SetChosenPosition(eng, c_label, AddPosition());
  GeneratorIf generator(eng, state, [this] { return state.overrunStage == OverrunStage::Second; });
  GenerationRecord record{generator};

  EXPECT_TRUE(TryLabelStrategies(eng, c_label, state, &record));
  // The condition holds in the second stage alone, yet the label is left in the first, from where
  // the steps are taken one by one.
  EXPECT_EQ(Form(state), "100x100 over1");
  EXPECT_EQ(LabelPositionCount(eng, c_label), 0);
  EXPECT_EQ(ChosenPosition(eng, c_label), 0);

  EXPECT_TRUE(TryLabelStrategies(eng, c_label, state, &record));
  // The two runs are the two stages of the probe. The second call adds none, because the record
  // already notes a success.
  EXPECT_EQ(generator.numRuns, 2);
}

TEST_F(FittingStrategies, AStopInTheProbeLeavesTheClassAsItWas) {
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Boundary);
  map.areaClass()->SetMaxOverrun(5);
  AllowReduction(map.areaClass());
  StartInArea();
  // The exception leaves from inside the generator, so the class has to be put back on that path
  // too.
  GeneratorIf generator(eng, state, []() -> bool { throw std::runtime_error("stop"); });
  GenerationRecord record{generator};
  EXPECT_THROW(TryLabelStrategies(eng, c_label, state, &record), std::runtime_error);
  EXPECT_EQ(map.areaClass()->maxOverrun, 5.0);
}

TEST_F(FittingStrategies, ALabelThatMayStandOutsideEndsAtFullSize) {
  map.areaClass()->SetPlacementCode(AreaPlacementCode::HorizontalOrOutside);
  AllowReduction(map.areaClass());
  AllowAbbreviation(map.areaClass());
  StartInArea();
  GeneratorIf generator(eng, state, [] { return false; });
  GenerationRecord record{generator};

  eng.generation().g_useFittingStrategies = false;
  // With strategies switched off the label gives up at once and is left unchanged.
  EXPECT_EQ(ApplyTrialPositionFallback(eng, c_label, state, record), FallbackResult::Exhausted);
  eng.generation().g_useFittingStrategies = true;
  EXPECT_EQ(ApplyTrialPositionFallback(eng, c_label, state, record), FallbackResult::Changed);
  EXPECT_EQ(StoredText(eng, c_label), "Elm St");
  // The one change was the abbreviation. The next call undoes it and reports FullSize, which is
  // distinct from Exhausted: the label is to go on with its full text and its full width of 60.
  EXPECT_EQ(ApplyTrialPositionFallback(eng, c_label, state, record), FallbackResult::FullSize);
  EXPECT_EQ(Form(state), "100x100");
  EXPECT_NEAR(Width(), 60.0, 1e-9);
}

TEST_F(FittingStrategies, WithoutStrategiesAnAreaLabelStillShrinks) {
  AllowReduction(map.areaClass());
  StartInArea();
  // Cleared after the start, so that no steps are left in the class when the fallback is called.
  map.areaClass()->strategies = {};
  GeneratorIf generator(eng, state, [] { return false; });
  GenerationRecord record{generator};

  std::vector<std::string> forms;
  while (ApplyTrialPositionFallback(eng, c_label, state, record) == FallbackResult::Changed)
    forms.push_back(Form(state));
  // Width and height shrink together here, with no compression in between.
  EXPECT_THAT(forms, ElementsAre("90x90", "80x80"));
}

/// A probe of a shifted straight area label, which is tried in the first and then in the second stage of overrun.
struct ProbeCase {
  const char* name = "";
  GeneratorIf::Reading reads = {};
  bool narrows = false;  ///< Between the two stages.
  // How many final forms the generator is asked to try.
  int runs = 0;
  bool found = false;
};

class ProbesOfFinalForms : public FittingStrategies, public testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbesOfFinalForms, LeaveOutOnlyOneThatTheGeneratorReadsAsTheLast) {
  const ProbeCase& probe = GetParam();
  AreaClass& areas = map.areaClass();
  areas->SetMaxOverrun(5);
  areas->SetAllowOverrun(true);
  StartInArea();
  areas->strategies = {};
  // It stands before the overrun, so its final form is applied again with each stage and its
  // second call falls in the second stage.
  areas->strategies.steps.push_back(MakeCounted<NarrowingInTheSecondFinal>(probe.narrows));
  AppendStrategies(areas->strategies, Overrun, PondraEngine::PlacementType::Area);
  // The generator succeeds just while the label is narrower than full size, so without the
  // narrowing no form fits.
  const auto narrowed = [this] { return eng.fitScale().m_widthPercent < c_fullSizePercent; };
  GeneratorIf generator(eng, state, narrowed, probe.reads);
  GenerationRecord record{generator};

  EXPECT_EQ(TryLabelStrategies(eng, c_label, state, &record), probe.found);
  EXPECT_EQ(generator.numRuns, probe.runs);
  EXPECT_EQ(record.probed, probe.found);
  // A probe that finds nothing is followed by all the steps of the overrun, which leave it where it began.
  EXPECT_EQ(Form(state), probe.found ? "100x100 shift" : "100x100");
  // Whatever the outcome, the narrowing made inside the probe has to be undone.
  EXPECT_FALSE(narrowed());
  EXPECT_EQ(areas->maxOverrun, 5.0);
  EXPECT_EQ(LabelPositionCount(eng, c_label), 0);
}

FittingState AsRead(const FittingState& options) { return options; }

/// As a generator does that tries a label that may shift out of its area alike in every stage.
FittingState ShiftedAsSecondStage(const FittingState& options) {
  // With a shift the first stage is read as the second, so both stages give the same options and a
  // second run could find nothing new, unless the label itself has changed.
  return {.level = options.level,
          .overrunStage = options.shift ? OverrunStage::Second : options.overrunStage,
          .shift = options.shift};
}

// An unknown reading and two different ones need both runs. Equal readings need one, but the
// narrower label in the second stage needs its own run although the options read the same, and
// that run is the one that succeeds.
INSTANTIATE_TEST_SUITE_P(Stages, ProbesOfFinalForms,
                         testing::Values(ProbeCase{.name = "ReadUnknown", .runs = 2},
                                         ProbeCase{.name = "ReadAsTheyAre", .reads = AsRead, .runs = 2},
                                         ProbeCase{.name = "ReadAlike", .reads = ShiftedAsSecondStage, .runs = 1},
                                         ProbeCase{.name = "ReadAlikeWithANarrowerLabel",
                                                   .reads = ShiftedAsSecondStage,
                                                   .narrows = true,
                                                   .runs = 2,
                                                   .found = true}),
                         [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pondra
