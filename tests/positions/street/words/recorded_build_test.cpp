/*
 * Checks that a recorded build judges only its own geometry, and that the failure flag and the
 * recording switch end up as the scope around it requires.
 */
#include "positions/street/words/recorded_build.h"

#include "layout/layout_check_guard.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

class RecordedBuildTest : public LayoutFixture {
 protected:
  void SetUp() override {
    map.AddLine({{5, 100}, {495, 100}}, u"Elm Road");
    Measure();
    AddPosition();
  }
};

TEST_F(RecordedBuildTest, AnEarlierFailureOfTheEnclosingScopeNeitherCountsNorIsLost) {
  const LayoutCheckGuard enclosing(eng);
  eng.layout().g_geometryFailed = true;
  // The failure set above does not turn this result into false.
  EXPECT_TRUE(BuildRecordingFailure(eng, c_label, 1));
  EXPECT_TRUE(eng.layout().g_geometryFailed);
  EXPECT_TRUE(eng.layout().g_recordGeometryFailure);
}

TEST_F(RecordedBuildTest, OnItsOwnTheRecordIsSwitchedOffAgain) {
  eng.layout().g_geometryFailed = true;
  EXPECT_TRUE(BuildRecordingFailure(eng, c_label, 1));
  // With no enclosing guard, the flag set above ends up cleared.
  EXPECT_FALSE(eng.layout().g_geometryFailed);
  EXPECT_FALSE(eng.layout().g_recordGeometryFailure);
}

}  // namespace
}  // namespace pondra
