/*
 * Checks how the engine works with three objects supplied by its host: a progress monitor, a
 * graticule calculator and a debug display. A test hands the object to the engine through Attach,
 * keeps a reference to it, calls an engine function and looks at what the object received or what
 * came back. The fixture's transforms make raster and map coordinates differ, so a missed
 * conversion shows in the numbers.
 */
#include "engine/run/callbacks.h"

#include <utility>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/run/map_transforms.h"
#include "engine/run/run_state.h"
#include "geometry/path/polyline.h"
#include "pondra/clock.h"
#include "support/point_matchers.h"
#include "support/scoped_restore.h"
#include "support/scratch_registry.h"
#include "support/settings.h"

namespace pondra {
namespace {

struct Monitor : PondraEngine::ProgressMonitor {
  MOCK_METHOD(bool, IsCancelled, (), (override));
  MOCK_METHOD(void, Step, (int32_t, int32_t), (override));
};

/// Parallels that rise to the right by 1 in 2, and miss their point by `error` upwards.
struct SlopingGraticule : PondraEngine::GraticuleCalculator {
  ZtPoint GetGraticuleDirection(ZtPoint) override { return {2, 1}; }
  void GetGraticuleLine(ZtPoint point, double length, int32_t halfCount, Polyline& line) override {
    asked = point;
    line.Clear();
    // A half count of 0 still gives steps 0 and 1, so the line has two points; 1 gives steps -1, 0
    // and 1.
    for (int step = -halfCount; step <= std::max(halfCount, 1); ++step) {
      line.Append(point + Point2D{step * length, step * length / 2 + error});
    }
  }

  Point2D asked;
  double error = 0.0;
};

struct RecordingDisplay : PondraEngine::DebugDrawDisplay {
  struct RecordingPen : Pen {
    explicit RecordingPen(std::vector<Point2D>& points) : drawn(points) {}
    void DrawPoint(ZtPoint point) override { drawn.push_back(point); }
    void DrawPolyline(const Polyline& line) override { drawn.insert(drawn.end(), line.begin(), line.end()); }
    void DrawText(ZtPoint, std::u16string_view) override {}

    // Refers to the display's own list, so the points outlast the pen, which the caller of
    // CreatePen owns.
    std::vector<Point2D>& drawn;
  };

  double PointsToMapUnits(double points) override { return points; }
  std::unique_ptr<Pen> CreatePen(uint32_t, double) override { return std::make_unique<RecordingPen>(drawn); }

  std::vector<Point2D> drawn;
};

/// A raster unit is two map units, and the map starts at x = 1000.
class Callbacks : public EngineFixture {
 protected:
  Callbacks() {
    eng.transforms() = {.m_toRaster = {.ox = 1000, .sx = 0.5, .sy = 0.5}, .m_toMap = {.tx = 1000, .sx = 2, .sy = 2}};
  }

  template <typename Callback, typename Interface>
  Callback& Attach(void (Eng::*setter)(std::unique_ptr<Interface>)) {
    // The reference is taken before the move, because the engine owns the callback afterwards.
    auto owned = std::make_unique<Callback>();
    Callback& callback = *owned;
    (eng.*setter)(std::move(owned));
    return callback;
  }
};

TEST_F(Callbacks, TheMonitorIsAskedOnceForEachSecondThatHasPassed) {
  const ScopedRestore restore(g_nextHaltCheck);
  auto& monitor = Attach<testing::StrictMock<Monitor>>(&Eng::SetProgressMonitor);
  // With the next check an hour ahead, the strict mock fails the test on any call.
  g_nextHaltCheck = ClockMilliseconds() + 3'600'000;
  CheckHalt(eng);

  const int64_t longAgo = g_nextHaltCheck = ClockMilliseconds() - 5000;
  SetProcessNumber(eng, ProcessNumber::TrialPositions);
  EXPECT_CALL(monitor, IsCancelled).WillOnce(testing::Return(false)).WillOnce(testing::Return(true));
  EXPECT_CALL(monitor, Step(8, 0));
  CheckHalt(eng);
  // The deadline moves on by 1000 even when the check throws, hence 2000 after two calls. The
  // cancelled check reports no step.
  EXPECT_THROW(CheckHalt(eng), LabelEngineHalt);
  EXPECT_EQ(g_nextHaltCheck, longAgo + 2000);
}

TEST_F(Callbacks, AGraticuleLineComesBackInRasterUnitsThroughItsPoint) {
  EXPECT_THAT(GraticuleDirection(eng, {10, 10}), IsAt({0, 0}));
  auto& graticule = Attach<SlopingGraticule>(&Eng::SetGraticuleCalculator);
  EXPECT_THAT(GraticuleDirection(eng, {10, 10}), IsAt({2, 1}));

  Polyline line;
  graticule.error = 0.01;
  // Raster (10, 10) is map (1020, 20). An error of 0.01 is 0.005 in raster units and stays in the
  // line; 0.04 is 0.02, and then the second vertex is put on the point itself.
  GraticuleLineThroughPoint(eng, {10, 10}, line, 0, 4.0);
  EXPECT_THAT(line.points(), AreAt({{10, 10.005}, {14, 12.005}}));
  graticule.error = 0.04;
  GraticuleLineThroughPoint(eng, {10, 10}, line, 0, 4.0);
  EXPECT_THAT(line.points(), AreAt({{10, 10.02}, {10, 10}}));

  eng.SetMirrored(true);
  GraticuleLineThroughPoint(eng, {10, 10}, line, 1, 4.0);
  // Mirroring turns x = 10 into 90, and 1000 + 2 * 90 is 1180.
  EXPECT_THAT(graticule.asked, IsAt({1180, 20}));
  EXPECT_THAT(line.points(), AreAt({{14, 8.02}, {10, 10}, {6, 12.02}}));
}

TEST_F(Callbacks, EachEngineDrawsOnItsOwnDisplayWhenTheRegistrySaysSo) {
  const ScratchRegistry registry;
  auto& display = Attach<RecordingDisplay>(&Eng::SetDebugDrawDisplay);
  DebugDrawWithPen(eng, {9, 9}, 0, 1.0);

  registry.Set(DebugSettingsKey(), u"DrawPoints", 1u);
  DebugDrawWithPen(eng, {1, 2}, 0, 1.0);
  DebugDrawPolyline(eng, Polyline(std::vector<Point2D>{{0, 0}, {5, 5}}), 0, 1.0);
  // Neither (9, 9) may turn up below: the first came before the registry value was set, and this
  // one goes to an engine without a display.
  DebugDrawWithPen(Eng(), {9, 9}, 0, 1.0);
  EXPECT_THAT(display.drawn, AreAt({{1002, 4}, {1000, 0}, {1010, 10}}));
}

}  // namespace
}  // namespace pondra
