/*
 * Checks the steps that line placement shares: the order in which percents along the line are
 * tried, the test for text running past an end, the repeated passes until enough positions exist,
 * and the chord under a label. The tests load a LineScene and then often change the engine's path
 * or text width directly, so that one quantity varies while the rest stays as loaded.
 */
#include "positions/line/line_frame.h"

#include "engine/paths/chord_cursor.h"
#include "engine/records/current_label_state.h"
#include "line_fixture.h"
#include "positions/line/line_sweep.h"
#include "positions/line/percent_placement.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TestMap::Points Eastwards(double length) { return {{100, 100}, {100 + length, 100}}; }

std::vector<int> SweptPercents(const LineScene& scene, size_t numZones = 200) {
  std::vector<int> percents;
  // Zones are flattened in the order of the sweep, and a limit above their number takes them all.
  const std::vector<LineZone> zones = PlanZoneSweep(scene.eng, scene.ilab).zones;
  for (size_t zone = 0; zone < std::min(numZones, zones.size()); ++zone) {
    for (const int percent : zones[zone].percents) percents.push_back(percent);
  }
  return percents;
}

TEST(ZoneSweep, WalksOutwardsFromTheMiddleAndThinsOutOnACrowdedMap) {
  LineScene scene;
  scene.Load(Eastwards(245));
  EXPECT_THAT(SweptPercents(scene, 2), ElementsAre(50, 49, 48, 47, 46, 51, 52, 53, 54, 55));

  // Overwrites the measured width after Load, which leaves the line and the label as they were.
  scene.eng.currentLabel().block.widthUnit = 1.0;
  EXPECT_THAT(SweptPercents(scene, 1), ElementsAre(50, 49, 48, 47, 46, 45));
  scene.eng.quality().iqlt_npsn = 1;  // Each label of the map takes one place away.
  EXPECT_THAT(SweptPercents(scene, 1), ElementsAre(50, 49, 48, 47, 46));
}

TEST(ZoneSweep, SkipsZonesOnAShortLineAndHasNoneWithoutLength) {
  LineScene scene;
  scene.Load(Eastwards(100));
  // The tests below replace the extracted path itself, so the length changes without the label
  // being measured again.
  Polyline& line = scene.eng.workingPaths().slots[c_basePathSlot];

  line = Polyline(Eastwards(11));  // Every fourth preference: zones 8, 6, 4 and 2.
  EXPECT_THAT(SweptPercents(scene), ElementsAre(50, 38, 26, 14));
  // A line of almost no length still gets its middle; only a length of exactly 0 gives no zones.
  line = Polyline(Eastwards(1e-12));
  EXPECT_THAT(SweptPercents(scene), ElementsAre(50));
  line = Polyline(Eastwards(0));
  EXPECT_THAT(SweptPercents(scene), IsEmpty());

  line = Polyline(Eastwards(100));
  // A text without width gives no zones either, even on a line of ordinary length.
  scene.eng.currentLabel().block.widthUnit = 0.0;
  EXPECT_THAT(SweptPercents(scene), IsEmpty());
}

TEST(ZoneSweep, AlternatesAboutTheAnchorWithinItsRange) {
  LineScene scene;
  scene.properties().SetPositionMode(LinePositionMode::AfterStart);
  scene.properties().SetStartOffset(30);
  scene.properties().SetPositionRange(-1, 3);
  scene.Load(Eastwards(200));
  // The range reaches from 1 below the anchor to 3 above it. Steps alternate, above first, until
  // 29 uses up the lower side; the rest go on upwards.
  EXPECT_THAT(SweptPercents(scene), ElementsAre(30, 31, 29, 32, 33));
}

TEST(LineEnds, RejectTextThatRunsFurtherPastThemThanAllowed) {
  LineScene scene;
  scene.properties().SetMaxOverrun(8);
  scene.Load(Eastwards(100));
  // The first 0.1 past an end is forgiven: 0.05 gives 0, and 2 past the end gives 1.9. A negative
  // amount means past the start.
  EXPECT_EQ(PastLineEndAmount(scene.eng, 100.05, 0), 0.0);
  EXPECT_NEAR(PastLineEndAmount(scene.eng, 100, 2), 1.9, 1e-9);
  EXPECT_NEAR(PastLineEndAmount(scene.eng, -1, 0), -0.9, 1e-9);

  // The test below is asked about position 1, so one has to exist.
  AppendLabelTrialPosition(LabelObject(scene.eng, scene.ilab));
  const auto runsPast = [&](int percent, LineOverrun overrun) {
    return LabelRunsPastLineEnd(scene.eng, scene.ilab, 1, OutlineCase::Placing, percent, overrun);
  };
  // Half of "Road" is 12. At 12 percent it starts exactly at the line's start, and at 11 it is 1
  // outside.
  for (const int percent : {12, 88}) EXPECT_FALSE(runsPast(percent, LineOverrun::Forbidden));
  for (const int percent : {11, 89}) EXPECT_TRUE(runsPast(percent, LineOverrun::Forbidden));
  // With an overrun of 8 allowed, 4 percent puts the start at -8 and just passes, while 3 percent
  // puts it at -9.
  for (const int percent : {4, 96}) EXPECT_FALSE(runsPast(percent, LineOverrun::Allowed));
  for (const int percent : {3, 97}) EXPECT_TRUE(runsPast(percent, LineOverrun::Allowed));

  scene.properties().lineLabelType = LineLabelType::River;
  // At 0 percent half the text lies before the start, yet a river's label is not rejected for
  // that.
  EXPECT_FALSE(runsPast(0, LineOverrun::Forbidden));
}

TEST(LineRetries, GoOnWithTheStrategiesUntilEnoughPositionsExist) {
  for (const WantedPositions wanted : {WantedPositions::One, WantedPositions::Two}) {
    LineScene scene;
    scene.properties().SetMaxOverrun(8);
    scene.Load(Eastwards(100));

    std::vector<LineOverrun> passes;
    EXPECT_TRUE(GenerateLinePositions(scene.eng, scene.ilab, wanted, scene.recorded, [&](LineOverrun overrun) {
      passes.push_back(overrun);
      // Each pass adds one position, so One is satisfied after the first pass and Two only after
      // the second.
      AppendLabelTrialPosition(LabelObject(scene.eng, scene.ilab));
    }));
    EXPECT_TRUE(scene.recorded);
    if (wanted == WantedPositions::One) {
      EXPECT_THAT(passes, ElementsAre(LineOverrun::Forbidden));
    } else {
      EXPECT_THAT(passes, ElementsAre(LineOverrun::Forbidden, LineOverrun::Allowed));
    }
  }
}

TEST(LineChords, ReachFromTheirPlaceTowardsTheMiddle) {
  LineScene scene;
  scene.map.lineClass().Stack({.maxLines = 2});
  scene.Load(Eastwards(100), u"Long Road");
  // A reference to the engine's cursor, so it shows the chord of the latest placement.
  const ChordCursor& chord = scene.eng.chordCursor();

  // The longer line of the split text is 24 wide. At 50 percent the chord runs forwards from 150
  // to 174.
  PlaceLineLabelAtPercent(scene.eng, scene.ilab, 0, OutlineCase::Placing, 50);
  EXPECT_THAT((std::vector{chord.g_chordStart.point, chord.g_chordEnd.point}), AreAt({{150, 100}, {174, 100}}));
  // Beyond the middle the chord ends at its place and reaches back: 151 - 24 = 127.
  PlaceLineLabelAtPercent(scene.eng, scene.ilab, 0, OutlineCase::Placing, 51);
  EXPECT_THAT((std::vector{chord.g_chordStart.point, chord.g_chordEnd.point}), AreAt({{127, 100}, {151, 100}}));
}

}  // namespace
}  // namespace pondra
