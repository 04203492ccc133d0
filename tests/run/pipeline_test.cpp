/*
 * Runs the engine as a whole, or its loading alone, and checks what is left behind. PlaceLabels
 * works in units of its own and must bring positions, bounds and font sizes back to map units,
 * whether the run finishes, is stopped or throws. Loading is repeated to show that a second load
 * starts from nothing. The last test sorts labels by the order of the results without any run.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/engine_options.h"
#include "engine/run/callbacks.h"
#include "engine/run/position_budget.h"
#include "engine/run/run_results.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "features/network/line_analysis.h"
#include "model/features/feature_tables.h"
#include "model/style/font.h"
#include "model/style/stacking_properties.h"
#include "raster/raster_grid.h"
#include "run/load.h"
#include "support/log_capture.h"
#include "support/point_matchers.h"
#include "support/scoped_restore.h"
#include "support/settings.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Monitor : PondraEngine::ProgressMonitor {
  // Each poll calls the given function, which may look at settings or throw from within the run.
  explicit Monitor(std::function<bool()> query) : answer(std::move(query)) {}
  bool IsCancelled() override { return answer(); }
  void Step(int32_t, int32_t) override {}

  std::function<bool()> answer;
};

class Pipeline : public EngineFixture {
 protected:
  // Expects no kept rasters and no labels in the result either, so it suits only runs that place
  // nothing.
  void ExpectBackInMapUnits(const PointFeature& point, Point2D place) {
    EXPECT_THAT(point.position(), IsAt(place));
    EXPECT_THAT(UpperRight(eng.options().m_mapBounds), IsAt({100, 100}));
    EXPECT_EQ(RasterColumns(), 0);
    EXPECT_EQ(eng.GetPlacedLabelCount() + eng.GetUnplacedLabelCount(), 0);
  }

  int32_t RasterColumns() {
    RasterGrid features;
    RasterGrid labels;
    eng.GetRasters(features, labels);
    return features.Columns();
  }
};

TEST_F(Pipeline, AMapWithoutLabelsComesBackInMapUnits) {
  const PointFeature& point = AddPoint({30, 40});
  eng.PlaceLabels();
  ExpectBackInMapUnits(point, {30, 40});

  // Rasters outlive the run only on request, which is why the helper above, with its 0 columns, is
  // not used again.
  eng.SetKeepRasters(true);
  eng.PlaceLabels();
  EXPECT_EQ(RasterColumns(), 201);
}

TEST_F(Pipeline, AStopOrAnExceptionLeavesTheMapAsItWas) {
  const ScopedRestore restore(g_nextHaltCheck);
  const LogCapture log({u"Warning", u"Error"});
  LabelClass& towns = AddPointClass();
  const PointFeature& point = AddPoint({30, 40}, &towns);
  // Every run gets a new monitor, and the global goes back to -1 so that an earlier run cannot
  // delay the first poll.
  const auto runWith = [&](std::function<bool()> query) {
    g_nextHaltCheck = -1;
    eng.SetProgressMonitor(std::make_unique<Monitor>(std::move(query)));
    eng.PlaceLabels();
  };
  const auto completed = [] { return ReadRegString(u"PlaceLabelsCompleted", LogSettingsKey()); };

  // The setting reads 0 while a run is in progress. The query answers true on that value alone, so
  // the stop also proves that the flag was cleared before the poll.
  runWith([&] { return completed() == u"0"; });
  ExpectBackInMapUnits(point, {30, 40});
  // Exceptions reach the caller with their own type, after the engine has put the map back and
  // logged them.
  EXPECT_THROW(runWith([]() -> bool { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(runWith([]() -> bool { throw std::runtime_error("host"); }), std::runtime_error);
  ExpectBackInMapUnits(point, {30, 40});
  EXPECT_DOUBLE_EQ(towns.font()->GetSize(), 2.0);
  // The flag is set again even though the last run ended in an exception.
  EXPECT_EQ(completed(), u"1");
  EXPECT_THAT(log.Text(), HasSubstr("\nLabelEngineHalt\nException: std::bad_alloc (out of memory)\nException!"));
}

TEST_F(Pipeline, AMapWithoutAreaEndsBeforeAnythingIsLoaded) {
  constexpr double infinite = std::numeric_limits<double>::infinity();
  const PointFeature& point = AddPoint({30, 40}, &AddPointClass());
  // The position is compared exactly, because scaling there and back could already alter its last
  // digits.
  const auto expectNoRun = [&](const Envelope& bounds) {
    eng.SetMapBounds(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax);
    eng.PlaceLabels();
    EXPECT_EQ(FeatureCount(eng), 0) << bounds.xmax;
    EXPECT_EQ(point.position(), (Point2D{30, 40}));
  };
  // An empty map, one without height, one with its corners swapped, and bounds that are infinite
  // or not a number.
  for (const Envelope& bounds :
       {Envelope{}, {0, 0, 100, 0}, {100, 100, 0, 0}, {0, 0, infinite, 100}, {0, 0, std::nan(""), 100}}) {
    expectNoRun(bounds);
  }
  eng.SetLimitExtentToData(true);
  // This rectangle has an area, but the only point lies outside it, so limiting the extent to the
  // data leaves nothing.
  expectNoRun({500, 500, 600, 600});
}

TEST_F(Pipeline, ASecondLoadStartsAfreshAndMirrorsOnlyWhatIsNew) {
  eng.SetMirrored(true);
  // Both classes share these properties, and two loads meet them. Left has to become Right just
  // once, since a second turn would bring it back.
  PondraEngine::StackingProperties* const flushLeft =
      eng.CreateStackingPropertiesWith({.justifyLeft = true, .justifyCentre = false, .justifyRight = false});
  LabelClass& towns = AddPointClass(1);
  towns.properties()->SetStackingProperties(flushLeft);
  AddPointClass(2).properties()->SetStackingProperties(flushLeft);
  const PointFeature& first = AddPoint({30, 40}, &towns);
  FortranLoad(eng);
  // Uses up some of the position budget, so that the 0 expected later shows a reset by the second
  // load.
  LabelObject(eng, 1).AddTrialPosition();

  const PointFeature& second = AddPoint({10, 20}, &towns);
  FortranLoad(eng);
  EXPECT_EQ(FeatureCount(eng), 2);
  EXPECT_EQ(LabelCount(eng), 2);
  EXPECT_EQ(eng.positionBudget().m_numTrlPsnsUsed, 0.0);
  // Mirroring in a width of 100 takes 30 to 70 in the first load, and the second leaves it there.
  // The new point goes from 10 to 90.
  EXPECT_THAT(first.position(), IsAt({70, 40}));
  EXPECT_THAT(second.position(), IsAt({90, 20}));
  EXPECT_EQ(SplitJustificationMode(towns.properties()->stackingProperties), StackJustification::Right);
}

TEST_F(Pipeline, ConnectionTakesShortLinesFirstAndOfEqualOnesTheLater) {
  for (const auto& [y, length] : {std::pair{10.0, 30.0}, {20.0, 5.0}, {30.0, 30.0}}) {
    eng.AddLineFeature(eng.CreateLineFeature(std::vector<Point2D>{{0, y}, {length, y}}));
  }
  // The second load has to give the same order, with no line listed twice.
  for (int run = 0; run < 2; ++run) {
    FortranLoad(eng);
    std::vector<double> rows;
    for (const Feature* line : eng.featureTables().m_placementFtrTable->lineList())
      rows.push_back(line->geometry().First().y);
    EXPECT_THAT(rows, ElementsAre(20, 30, 10)) << run;
  }
}

TEST_F(Pipeline, ResultsAreOrderedByBackgroundPriorityClassAndNumber) {
  LabelClass& older = AddPointClass(1);
  LabelClass& newer = AddPointClass(2);
  LabelClass& minor = AddPointClass(3);
  LabelClass& background = AddPointClass(4);
  minor.properties()->SetPriority(5);
  background.properties()->SetBackground(true);
  std::vector<RawLabel*> labels;
  for (LabelClass* labelClass : {&newer, &older, &minor, &newer, &background, &older}) {
    labels.push_back(&MakeLabel(*labelClass));
    // Numbers follow the order of creation from 1, so the older class has labels 2 and 6 and the
    // newer one 1 and 4.
    labels.back()->ilab = static_cast<int32_t>(labels.size());
  }
  // This sort is not stable, so the comparison itself must settle ties within a class by number.
  // Background label 5 comes first, then 3 with its priority of 5, then the older class before the
  // newer.
  std::ranges::sort(labels, CompareLabelsForResults);
  std::vector<int> numbers;
  for (const RawLabel* label : labels) numbers.push_back(label->ilab);
  EXPECT_THAT(numbers, ElementsAre(5, 3, 2, 6, 1, 4));
}

}  // namespace
}  // namespace pondra
