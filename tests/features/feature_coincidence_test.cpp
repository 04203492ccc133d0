/*
 * Asks whether a labelled area shares an edge with a neighbour. The fixture supplies one square
 * with an overrun allowance and the quality switch on, and each test adds neighbours and asks
 * again.
 */
#include "features/feature_coincidence.h"

#include "engine/run/quality_settings.h"
#include "engine/store/store_fixture.h"

namespace pondra {
namespace {

class FeatureCoincidence : public StoreFixture {
 protected:
  FeatureCoincidence() {
    eng.quality().lqlt_fco = true;
    areaClass.SetMaxOverrun(5);
    AddArea(Ring({0, 0, 10, 10}), Label(u"Kent", areaClass));
  }
};

TEST_F(FeatureCoincidence, NeedsAWholeEdgeAndTheSameSymbolWidth) {
  AddArea(Ring({10, 10, 20, 20}));
  AddArea(Ring({10, 0, 20, 5}));
  // The whole top edge is shared here, so it is the symbol width alone that keeps the answer
  // false.
  AddArea(Ring({0, 10, 10, 20}), nullptr, 0.501);
  EXPECT_FALSE(FeatureCoincidenceTest(eng));

  AddArea(Ring({-10, 0, 0, 10}));
  EXPECT_TRUE(FeatureCoincidenceTest(eng));
}

TEST_F(FeatureCoincidence, FindsTheClosingEdgeOfARing) {
  // The shared edge from (10, 0) to (10, 10) is this ring's last segment.
  AddArea({{10, 10}, {20, 5}, {10, 0}, {10, 10}});
  EXPECT_TRUE(FeatureCoincidenceTest(eng));
}

TEST_F(FeatureCoincidence, MattersOnlyToOverrunningLabelsAndAtTheHigherQualities) {
  AddArea(Ring({0, 0, 10, 10}));
  EXPECT_TRUE(FeatureCoincidenceTest(eng));
  eng.quality().lqlt_fco = false;
  EXPECT_FALSE(FeatureCoincidenceTest(eng));
  eng.quality().lqlt_fco = true;
  areaClass.SetMaxOverrun(0);
  EXPECT_FALSE(FeatureCoincidenceTest(eng));
}

}  // namespace
}  // namespace pondra
