// Whole runs: what must hold of every one, wherever its labels go.

#include <gmock/gmock.h>

#include <memory>
#include <new>
#include <optional>
#include <set>

#include "engine/engine_options.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "model/features/feature_tables.h"
#include "support/log_capture.h"
#include "support/point_matchers.h"
#include "support/scoped_restore.h"
#include "support/settings.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace testing;

/// Far from the origin, so that raster units cannot pass for map units.
constexpr Envelope c_bounds{7000, 3000, 7400, 3300};
constexpr Point2D c_town{7100, 3250};
// Has no height (ymin and ymax are both 3050), so its lower left and upper right corners are the
// two ends of a horizontal line.
constexpr Envelope c_road{7050, 3050, 7350, 3050};
constexpr Envelope c_lake{7200, 3120, 7380, 3220};

// The order of the calls fixes the ids that `AreTownRoadAndLake` expects: 1 for the town, 2 for
// the road, 3 for the lake.
void AddTownRoadAndLake(TestMap& map) {
  // The map is 400 by 300 units, so 4 * 120000 = 480000 cells, or 800 by 600: two to the unit
  // along each axis.
  map.eng().SetMinRasterSize(4 * static_cast<int>(EnvelopeArea(c_bounds)));  // Two cells to the map unit.
  map.AddPoint(c_town, u"Town");
  map.AddLine({LowerLeft(c_road), UpperRight(c_road)}, u"Long Road");
  map.AddArea(RingOf(c_lake), u"Lake");
}

// Appends the unplaced labels to the placed ones, so that a test can ask what a run returned
// without depending on which labels found room. An empty result therefore means that neither list
// held a label.
std::vector<ResultLabel> AllLabels(MapResult result) {
  result.placed.insert(result.placed.end(), result.unplaced.begin(), result.unplaced.end());
  return result.placed;
}

// Matches on what holds wherever the label goes: text, id, unreduced font size, full width and
// rough position. The width is the number of characters, blanks included, times the width of one:
// "Long Road" counts 9. The town's label must lie within 7040 to 7160 by 3190 to 3310, which a
// position left in raster units, at most 800 by 600, could not meet.
Matcher<ResultLabel> IsFullSizeLabel(std::u16string text, int id, const Envelope& feature) {
  constexpr double c_reach = 60.0;
  constexpr double c_tolerance = 0.01;
  const double width = static_cast<double>(text.size()) * test_font::c_width;
  return AllOf(Field(&ResultLabel::text, text), Field(&ResultLabel::id, id),
               Field(&ResultLabel::fontSize, DoubleNear(test_font::c_size, c_tolerance)),
               Field(&ResultLabel::size, Field(&PondraEngine::TextSize::width, DoubleNear(width, c_tolerance))),
               IsInside(GrowEnvelope(feature, c_reach, c_reach)));
}

// Demands exactly these three labels in any order, so a missing, extra or doubled label fails as
// well.
auto AreTownRoadAndLake() {
  return UnorderedElementsAre(IsFullSizeLabel(u"Town", 1, EnvelopeFromPoint(c_town)),
                              IsFullSizeLabel(u"Long Road", 2, c_road), IsFullSizeLabel(u"Lake", 3, c_lake));
}

/// Stops the run the first time that it is asked, and no later one.
class StopOnce final : public PondraEngine::ProgressMonitor {
 public:
  // Makes the first check due at once; otherwise a run on so small a map could end before the
  // monitor is asked.
  StopOnce() { g_nextHaltCheck = -1; }
  // The exchange returns the old flag: false on the first call, which gives true and stops the
  // run, and true from then on, which gives false.
  bool IsCancelled() override { return !std::exchange(m_stopped, true); }
  void Step(int32_t, int32_t) override {}

 private:
  bool m_stopped = false;
};

TEST(MapRun, GivesEveryLabelBackInMapUnitsAndAccountsForItInTheLog) {
  const LogCapture log({u"Statistic", u"InfoLabel"});
  TestMap map(c_bounds);
  AddTownRoadAndLake(map);

  EXPECT_THAT(AllLabels(map.Place()), AreTownRoadAndLake());
  // The tabs and runs of blanks belong to the text searched for, so a change to the layout of the
  // log fails here too.
  for (const char* text : {"Num Original Features      =\t3", "Total Placement Time           =", "lab(Long Road),\t",
                           "LabelLabelOverlap               =\t0.000000\t%", " Input                          =\t3",
                           " Deletions                      =\t0", " Counts ok                      =\t1",
                           "** Finished Label Placement **  \t1"}) {
    EXPECT_THAT(log.Text(), HasSubstr(text));
  }
}

// The road from x = -200 to 200 keeps only 0 to 200, and the area from 200 to 500 is cut at 300 on
// both axes. The third line lies wholly outside, so its label is not counted.
TEST(MapRun, ClipsFeaturesToTheMap) {
  TestMap map({0, 0, 300, 300});
  map.AddLine({{-200, 50}, {200, 50}}, u"Crossing");
  map.AddArea(RingOf({200, 200, 500, 500}), u"Corner");
  map.AddLine({{-200, 50}, {-100, 50}}, u"Outside");
  const Eng& eng = map.RunThrough(ProcessNumber::None);

  const auto extentOf = [&](std::u16string_view text) {
    return FeatureEnvelope(eng, LabelFeatureIndex(eng, map.LabelNumber(text)));
  };
  EXPECT_EQ(LabelCount(eng), 2);
  EXPECT_EQ(extentOf(u"Crossing"), (Envelope{0, 50, 200, 50}));
  EXPECT_EQ(extentOf(u"Corner"), (Envelope{200, 200, 300, 300}));
}

TEST(MapRun, ASecondRunGivesTheFirstRunsResult) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    TestMap map(c_bounds);
    map.eng().SetMirrored(mirrored);
    AddTownRoadAndLake(map);

    const std::vector<ResultLabel> first = AllLabels(map.Place());
    const std::vector<ResultLabel> second = AllLabels(map.Place());
    ASSERT_THAT(first, AreTownRoadAndLake());
    // Both results are known to hold three labels from here on, so the loop can index `second` by
    // the size of `first`. It compares by position, so the two runs must also return their labels
    // in the same order.
    ASSERT_THAT(second, AreTownRoadAndLake());
    for (size_t index = 0; index < first.size(); ++index) {
      EXPECT_THAT(second[index], IsCentredAt(first[index].centre, 1e-6));
    }
  }
}

TEST(MapRun, AStopLeavesNoResultsAndAnEngineThatCanRunAgain) {
  const LogCapture log({u"Warning"});
  TestMap map(c_bounds);
  AddTownRoadAndLake(map);
  map.eng().SetProgressMonitor(std::make_unique<StopOnce>());

  EXPECT_THAT(AllLabels(map.Place()), IsEmpty());
  EXPECT_THAT(log.Text(), HasSubstr("LabelEngineHalt"));
  // The same monitor is still set, but it has used up its one stop, so this run goes to its end.
  EXPECT_THAT(AllLabels(map.Place()), AreTownRoadAndLake());
}

/// Asked at every poll, not once a second, so that a small map can be stopped in any step. Stops at the first poll of
/// step `stopIn`, if any, and notes the steps that polled until then.
class StopInStep final : public PondraEngine::ProgressMonitor {
 public:
  // The caller owns `polled`, which must outlive the runs that this monitor watches.
  StopInStep(const Eng& eng, std::optional<ProcessNumber> stopIn, std::set<ProcessNumber>& polled)
      : m_eng(eng), m_stopIn(stopIn), m_polled(polled) {
    g_nextHaltCheck = -1;
  }

  bool IsCancelled() override {
    g_nextHaltCheck = -1;
    m_polled.insert(CurrentProcess(m_eng));
    // An empty `m_stopIn` equals no step, so such a monitor only records.
    return CurrentProcess(m_eng) == m_stopIn;
  }
  void Step(int32_t, int32_t) override {}

 private:
  const Eng& m_eng;
  std::optional<ProcessNumber> m_stopIn;
  std::set<ProcessNumber>& m_polled;
};

// A first run without a stop collects the steps that poll; then the same map is stopped in each of
// them in turn and run again in full.
TEST(MapRun, AStopInAnyStepLeavesNoResultsAndTheSameLabelsOnTheNextRun) {
  // The monitors leave the global at -1, which would make later tests poll at every check.
  const ScopedRestore restore(g_nextHaltCheck);
  TestMap map(c_bounds);
  AddTownRoadAndLake(map);
  std::set<ProcessNumber> steps;
  map.eng().SetProgressMonitor(std::make_unique<StopInStep>(map.eng(), std::nullopt, steps));
  ASSERT_THAT(AllLabels(map.Place()), AreTownRoadAndLake());
  // Keeps the loop below from passing on an empty or nearly empty set.
  ASSERT_THAT(steps, IsSupersetOf({ProcessNumber::RasteriseFeatures, ProcessNumber::TrialPositions,
                                   ProcessNumber::OptimumPositions, ProcessNumber::FilterOverlappingLabels}));

  for (const ProcessNumber step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    const LogCapture log({u"Warning"});
    std::set<ProcessNumber> before;
    // Replaces the recording monitor before the next run, so `steps` does not change while the
    // loop walks through it.
    map.eng().SetProgressMonitor(std::make_unique<StopInStep>(map.eng(), step, before));
    EXPECT_THAT(AllLabels(map.Place()), IsEmpty());
    EXPECT_THAT(log.Text(), HasSubstr("LabelEngineHalt"));
    EXPECT_EQ(CurrentProcess(map.eng()), ProcessNumber::None);

    // Goes before `before` ends with this pass, since the monitor refers to it.
    map.eng().SetProgressMonitor(nullptr);
    EXPECT_THAT(AllLabels(map.Place()), AreTownRoadAndLake());
  }
}

/// Is asked at every check, and stops the run at the poll given, counted from 1; 0 for never.
class StopAtPoll final : public PondraEngine::ProgressMonitor {
 public:
  // Leaves `g_nextHaltCheck` alone, so the caller must set it to -1 before the run, or the first
  // polls may be missed.
  explicit StopAtPoll(int32_t stopAt) : m_stopAt(stopAt) {}
  bool IsCancelled() override {
    g_nextHaltCheck = -1;
    // Counts before comparing: with `stopAt` 3 the first two polls pass and the third stops the
    // run, while 0 is never reached.
    return ++m_polls == m_stopAt;
  }
  void Step(int32_t, int32_t) override {}
  int32_t polls() const { return m_polls; }

 private:
  int32_t m_stopAt;
  int32_t m_polls = 0;
};

// Run 0 counts the polls of an undisturbed run, and each of them then gets a run that stops there.
// A new map each time keeps one stopped run from affecting the next.
TEST(MapRun, AStopAtAnyPollLeavesNoResults) {
  const ScopedRestore restore(g_nextHaltCheck);
  const auto run = [](int32_t stopAt) {
    TestMap map(c_bounds);
    AddTownRoadAndLake(map);
    g_nextHaltCheck = -1;
    auto monitor = std::make_unique<StopAtPoll>(stopAt);
    // Moving the pointer hands over ownership but leaves the object where it is, so the count can
    // still be read while the map lives.
    const StopAtPoll& polls = *monitor;
    map.eng().SetProgressMonitor(std::move(monitor));
    std::vector<ResultLabel> labels = AllLabels(map.Place());
    return std::pair(std::move(labels), polls.polls());
  };
  const auto [whole, numPolls] = run(0);
  ASSERT_THAT(whole, AreTownRoadAndLake());
  ASSERT_GT(numPolls, 10);
  for (int32_t stopAt = 1; stopAt <= numPolls; ++stopAt) {
    EXPECT_THAT(run(stopAt).first, IsEmpty()) << "stopped at poll " << stopAt << " of " << numPolls;
  }
}

TEST(MapRun, AnExhaustedBudgetIsReportedAndLeavesAnEngineThatCanRunAgain) {
  const LogCapture log({u"Error"});
  TestMap map(c_bounds);
  AddTownRoadAndLake(map);

  // One trial position is too few for three labels, so the run throws; the 0 set further down lets
  // the same map run in full.
  log.registry().Set(LogSettingsKey(), u"MaxNumTrialPositions", 1u);
  EXPECT_THROW(map.Place(), std::bad_alloc);
  EXPECT_THAT(log.Text(), HasSubstr("Exception: std::bad_alloc (out of memory)"));

  log.registry().Set(LogSettingsKey(), u"MaxNumTrialPositions", 0u);
  EXPECT_THAT(AllLabels(map.Place()), AreTownRoadAndLake());
}

// The first map has a width of 100 but no height. The second is run with no features at all, then
// with a barrier that carries no label.
TEST(MapRun, AMapWithoutAreaOrWithoutLabelsHasNoResults) {
  TestMap flat({0, 50, 100, 50});
  flat.AddPoint({50, 50}, u"Town");
  EXPECT_THAT(AllLabels(flat.Place()), IsEmpty());

  TestMap unlabelled;
  EXPECT_THAT(AllLabels(unlabelled.Place()), IsEmpty());
  unlabelled.AddBarrier({10, 10, 50, 50});
  EXPECT_THAT(AllLabels(unlabelled.Place()), IsEmpty());
}

TEST(MapRun, ResetForgetsTheResultsAndTheFeatures) {
  TestMap map(c_bounds);
  AddTownRoadAndLake(map);
  map.Place();
  Eng& eng = map.eng();
  // Rewinds to the first result, so that the check below shows there is something for the reset to
  // forget.
  eng.ResetResultCursors();
  ASSERT_TRUE(eng.NextPlacedLabel() || eng.NextUnplacedLabel());

  eng.Reset();
  EXPECT_THAT(AllLabels(ReadResults(eng)), IsEmpty());
  // Reading found no old results; running again shows that the features are gone too, as they
  // would otherwise be labelled anew.
  EXPECT_THAT(AllLabels(map.Place()), IsEmpty());

  eng.BeginFeatures();
  map.AddPoint(c_town, u"Anew", map.NewPointClass());
  // The id is 4, not 1: numbering goes on after the three labels added before the reset.
  EXPECT_THAT(AllLabels(map.Place()), ElementsAre(IsFullSizeLabel(u"Anew", 4, EnvelopeFromPoint(c_town))));
}

}  // namespace
}  // namespace pondra
