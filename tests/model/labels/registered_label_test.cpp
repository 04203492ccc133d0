/*
 * Covers what a label works out with the help of the engine's store: its stored text, its splits,
 * its trial positions and the dump of them. Where a test registers its label, it does so before it
 * measures, searches for splits or appends a position. The class, and the feature where one is
 * needed, are set before that.
 */
#include <sstream>

#include "model/features/area/area_feature.h"
#include "model/features/point_feature.h"
#include "model/labels/label_fixture.h"
#include "model/labels/label_text_metrics.h"
#include "model/labels/label_trial_dump.h"
#include "model/labels/split_candidates.h"
#include "model/positions/trial_position.h"
#include "model/style/area_placement_properties.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

using RegisteredLabels = LabelFixture;

TEST_F(RegisteredLabels, AreMeasuredAsTheyStandInTheStore) {
  RawLabel label = MakeLabel(u"  a b");
  Register(label);
  // Storing drops the two leading spaces, so character 0 is the a and character 1 the space
  // between the words, 6 - 2 * 1 = 4 wide.
  EXPECT_DOUBLE_EQ(LabelCharMetrics(label, 0).width, 10);
  EXPECT_DOUBLE_EQ(LabelCharMetrics(label, 1).width, 4);
}

TEST_F(RegisteredLabels, HaveOneSplitWhenForcedBreaksFillTheirLines) {
  stacking.maxLines = 2;
  RawLabel label = MakeLabel(u"a b\u0001c");
  Register(label);
  // The forced break alone makes the two lines that are allowed, so the space is not tried and one
  // split with an empty mask remains.
  EXPECT_THAT(BuildLabelSplits(label), FieldsAre(0, 0));
  EXPECT_THAT(eng.splitCandidates().m_labelSplits, ElementsAre(FieldsAre(0, 0, 0, 0, 0, 0)));
  using enum SeparatorClass;
  EXPECT_THAT(label.separatorClasses, ElementsAre(None, Optional, None, Forced, None));
  EXPECT_EQ(label.splitStrength, Forced);

  // The split index counts from 1: 2 is the space at character 1, and 4 is the forced break at
  // character 3, which sets the second field too.
  label.splitIndex = 2;
  EXPECT_THAT(label.TestSplitSeparator(), FieldsAre(true, false));
  label.splitIndex = 4;
  EXPECT_THAT(label.TestSplitSeparator(), FieldsAre(true, true));
}

TEST_F(RegisteredLabels, GetAFitCurveOnlyAlongAnAreasOutline) {
  AreaFeature area(eng, std::vector<Point2D>{{0, 0}, {0, 9}, {9, 9}, {0, 0}});
  AreaLabelPlacementProperties areaProperties(eng);
  labelClass.SetProperties(&areaProperties);
  RawLabel label = MakeLabel(u"Lake");
  label.SetFeature(&area);
  for (const auto& [code, fitted] : {std::pair{3, false}, {8, true}, {14, true}}) {
    // The class refers to these properties, so a new code takes effect without setting them again.
    areaProperties.placementCode = code;
    const TrialPosition& position = AppendLabelTrialPosition(label);
    EXPECT_EQ(position.fitCurve.Exists(), fitted) << code;
    EXPECT_TRUE(position.curve.Exists());
    EXPECT_FALSE(position.layout.Exists());
  }
}

TEST_F(RegisteredLabels, DumpTheirFeatureAndPositions) {
  PointFeature point(eng, 3, 4);
  RawLabel label = MakeLabel(u"Troms\u00f8");
  label.SetFeature(&point);
  Register(label);
  AppendLabelTrialPosition(label);
  std::ostringstream out;
  // The inner call has to finish first, so the bounds are in the stream before the report that
  // uses its result.
  WriteLabelPositionsReport(label, DumpLabelTrialBounds(label, out));
  // The last letter is outside ASCII and is written as a star.
  EXPECT_THAT(out.str(), testing::StartsWith("ilab:1\ttext:'Troms*'\t'Troms*'\tPoint\tftr:\t0\t"));
  EXPECT_THAT(out.str(), testing::HasSubstr("\nTrlPsnsBnds: <3,\t4,\t3,\t4>\tlpos1:1\tlpos2:1\tlstkp:1\n1\tcnt"));
}

}  // namespace
}  // namespace pondra
