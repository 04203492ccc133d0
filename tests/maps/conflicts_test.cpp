/*
 * Lets labels compete for the same room and checks which stay, which are dropped and how a label
 * changes to fit. Tests on the `Conflicts` fixture run at quality 1 and again at 3, and one that
 * builds a further map has to set the quality on it itself. Small contests use `FixedClass`, whose
 * labels have one side to stand on, so that a clash cannot be dodged. `AddCrowd` fills a map for
 * the two tests that compare whole results: the raster against a redrawn one, and one run against
 * another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/labels/label_status.h"
#include "engine/run/quality_settings.h"
#include "engine/store/chosen_position.h"
#include "raster/labels/label_raster.h"
#include "raster/labels/label_raster_state.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace PondraEngine;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr int32_t c_fastQuality = 1;
constexpr int32_t c_bestQuality = 3;

/// A class whose labels can stand nowhere but on one side of their points.
PointClass& FixedClass(TestMap& map, int32_t priority, PointPlacementCode side = PointPlacementCode::Right) {
  PointClass& labelClass = map.NewPointClass();
  labelClass->SetPlacementCode(side);
  labelClass->SetPriority(priority);
  return labelClass;
}

PondraEngine::SymbolProperties* RoundSymbol(TestMap& map, double diameter) {
  return map.eng().CreatePointSymbol(PointShape::Circle, diameter, diameter, 0.0);
}

std::vector<int32_t> IdsOf(const std::vector<ResultLabel>& labels) {
  std::vector<int32_t> ids;
  for (const ResultLabel& label : labels) ids.push_back(label.id);
  return ids;
}

/// More towns than there is room for, of three priorities. Whole coordinates keep the scaled map exact.
void AddCrowd(TestMap& map, Point2D origin = {}, double scale = 1.0) {
  std::vector<PointClass*> classes;
  for (int32_t priority = 1; priority <= 3; ++priority) {
    PointClass& labelClass = map.NewPointClass();
    labelClass->SetPriority(priority);
    labelClass->SetLabelBuffer(15.0);
    // Sizes and offsets carry `scale`. A length added here without it would make the scaled map a
    // different map, and the comparison of the two would no longer hold.
    labelClass->SetMinReductionFactor(8.0 * scale);
    labelClass->SetReductionStep(1.0 * scale);
    labelClass->SetOffset({.offset = 1.0 * scale, .offsetRange = 4.0 * scale});
    labelClass.font().Scale(scale);
    labelClass.Stack();
    // These pointers are used once all three classes exist, so `NewPointClass` must leave earlier
    // classes where they are.
    classes.push_back(&labelClass);
  }
  // The fixed seed gives the same towns in every call. x and y are drawn in separate statements
  // because the order of two draws within one call's arguments is not fixed.
  std::minstd_rand random(7);
  for (size_t town = 0; town < 24; ++town) {
    const auto x = static_cast<double>(200 + random() % 70);
    const auto y = static_cast<double>(200 + random() % 50);
    // The last character makes each name unique, so no two towns are duplicates. It runs on past
    // the digits: town 23 ends in `G`.
    const std::u16string name = std::u16string(town % 2 ? u"Old Town" : u"Mill") + static_cast<char16_t>(u'0' + town);
    map.AddPoint({origin.x + x * scale, origin.y + y * scale}, name, *classes[town % 3])
        .SetSymbol(RoundSymbol(map, TestMap::c_pointSize * scale));
  }
}

class Conflicts : public testing::TestWithParam<int32_t> {
 protected:
  Conflicts() { map.SetQuality(GetParam()); }

  TestMap map;
};

INSTANTIATE_TEST_SUITE_P(AtEachQuality, Conflicts, testing::Values(c_fastQuality, c_bestQuality));

TEST_P(Conflicts, ClosePointsAreBothLabelled) {
  map.AddPoint({250, 250}, u"Alpha");
  map.AddPoint({256, 252}, u"Bravo");
  const MapResult result = map.Place();
  EXPECT_THAT(result.placed, SizeIs(2));
  EXPECT_THAT(result, HasNoOverlaps());
}

TEST_P(Conflicts, TheMoreImportantLabelStays) {
  struct Case {
    const char* name;
    int32_t secondPriority;
    int32_t secondWeight;
    int32_t winner;
  };
  // The points are 45 apart and the labels face each other. With 30 of text starting 2 from its
  // point, Alpha covers 252 to 282 and Bravo 263 to 293, so one must go. Alpha has priority 2
  // throughout, and the lower number wins; weight decides only between equals.
  for (const Case& c : {Case{"better priority", 1, 256, 2}, Case{"worse priority, though heavier", 3, 900, 1},
                        Case{"heavier", 2, 500, 2}, Case{"lighter", 2, 100, 1}}) {
    SCOPED_TRACE(c.name);
    TestMap contest;
    contest.SetQuality(GetParam());
    PointClass& second = FixedClass(contest, c.secondPriority, PointPlacementCode::Left);
    second->SetLabelWeight(c.secondWeight);
    contest.AddPoint({250, 250}, u"Alpha", FixedClass(contest, 2));
    contest.AddPoint({295, 250}, u"Bravo", second);

    const MapResult result = contest.Place();
    EXPECT_THAT(IdsOf(result.placed), ElementsAre(c.winner));
    // The ids are 1 and 2, so 3 less the winner is the loser.
    EXPECT_THAT(IdsOf(result.unplaced), ElementsAre(3 - c.winner));
  }
}

TEST_P(Conflicts, ALabelThatIsNeverDeletedStays) {
  // By priority alone, 9 against 1, Bravo would lose; only the flag can keep it.
  PointClass& kept = FixedClass(map, 9, PointPlacementCode::Left);
  kept->SetNeverDelete(true);
  map.AddPoint({250, 250}, u"Alpha", FixedClass(map, 1));
  map.AddPoint({295, 250}, u"Bravo", kept);
  EXPECT_TRUE(map.Place().IsPlaced(u"Bravo"));
}

TEST_P(Conflicts, OtherLabelsMayCoverABackgroundLabel) {
  PointClass& background = FixedClass(map, 1);
  background->SetBackground(true);
  map.AddPoint({250, 250}, u"Alpha", background);
  map.AddPoint({295, 250}, u"Bravo", FixedClass(map, 2, PointPlacementCode::Left));
  EXPECT_THAT(map.Place().placed, SizeIs(2));
}

TEST_P(Conflicts, OfNearDuplicatesTheOneWithTheLargestSymbolStays) {
  map.pointClass()->SetDuplicateRange(80.0);
  // Ids follow the order of adding. 1 and 2 are 50 apart and 2 has the larger symbol; 3 is as near
  // but reads differently. 4 and 5 are 40 apart with equal symbols, and the earlier stays. 2 and 4
  // are 230 apart, beyond the range of 80.
  map.AddPoint({100, 250}, u"Mill");
  map.AddPoint({150, 250}, u"Mill").SetSymbol(RoundSymbol(map, 8.0));
  map.AddPoint({150, 200}, u"Mile");
  map.AddPoint({380, 250}, u"Mill");
  map.AddPoint({380, 290}, u"Mill");
  EXPECT_THAT(IdsOf(map.Place().placed), UnorderedElementsAre(2, 3, 4));
}

TEST(ConflictBuffers, AStrictBufferAdmitsNoOtherLabel) {
  for (const bool strict : {false, true}) {
    TestMap neighbours;
    PointClass& buffered = FixedClass(neighbours, 2);
    buffered->SetLabelBuffer(50.0);
    buffered->SetBufferMode(strict);
    neighbours.AddPoint({250, 250}, u"Alpha", FixedClass(neighbours, 1));
    neighbours.AddPoint({250, 263}, u"Bravo", buffered);
    EXPECT_EQ(neighbours.Place().IsPlaced(u"Bravo"), !strict);
  }
}

TEST_P(Conflicts, TheLabelRasterHoldsJustThePlacedLabels) {
  AddCrowd(map);
  Eng& eng = map.RunThrough(ProcessNumber::FilterOverlappingLabels);
  // The crowd must leave both placed and dropped labels, or the comparison could not show a
  // footprint that a dropped label left behind.
  ASSERT_GT(ActiveLabelCount(eng), 5);
  ASSERT_LT(ActiveLabelCount(eng), LabelCount(eng));

  RasterGrid& raster = eng.labelRaster().m_labelRaster;
  // A copy, taken before the clearing: `raster` refers to the engine's own grid, which is emptied
  // and drawn again below.
  const RasterGrid afterRun = raster;
  raster.Clear();
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    EXPECT_EQ(LabelObject(eng, ilab).flags.rasterCount, IsLabelActive(eng, ilab) ? 1 : 0) << ilab;
    if (!IsLabelActive(eng, ilab)) continue;
    RasteriseLabelAtPosition(eng, ilab, FootprintAction::Write, ChosenPosition(eng, ilab),
                             GetLabelRasterGeometryMode(eng));
  }
  EXPECT_TRUE(raster == afterRun);
}

TEST_P(Conflicts, ASecondRunAndAShiftedScaledMapGiveTheSameLabels) {
  constexpr Point2D origin{-4096, 8192};
  constexpr double scale = 4.0;
  // A shift by whole numbers and a scale of 4 keep the coordinates exact in a double, so that
  // rounding cannot tip a close decision the other way.
  TestMap other({origin.x, origin.y, origin.x + 500 * scale, origin.y + 500 * scale});
  other.SetQuality(GetParam());
  // The resolution is multiplied by the same 4 as the map, so that a label covers as many raster
  // cells on both.
  other.eng().SetMapScale(1.0 / (scale * other.eng().quality().m_rasterResolution));
  other.eng().SetMinRasterSize(0);
  AddCrowd(map);
  AddCrowd(other, origin, scale);

  const MapResult first = map.Place();
  const auto expectSame = [&](const MapResult& again, Point2D from, double by) {
    // Equal ids also mean equal counts, which the indexing below needs. A failure leaves only this
    // lambda, not the test.
    ASSERT_EQ(IdsOf(again.placed), IdsOf(first.placed));
    for (size_t i = 0; i < first.placed.size(); ++i) {
      const Point2D centre = first.placed[i].centre;
      EXPECT_THAT(again.placed[i], IsCentredAt({from.x + centre.x * by, from.y + centre.y * by}, 1e-6 * by));
    }
  };
  expectSame(map.Place(), {}, 1.0);
  expectSame(other.Place(), origin, scale);
}

// The full text runs from x = 202 to 304, and a more important label stands in its way from x = 292.
TEST(ConflictStrategies, ALabelChangesAsItsClassAllows) {
  struct Case {
    const char* name;
    std::function<void(TestMap&, PointClass&)> allow;
    std::function<void(const ResultLabel&)> check;
  };
  // From 202 to 292 there is room for 90 of the 102. One step of reduction or compression leaves
  // 81.6, which ends at 283.6; the abbreviation leaves 13 characters, or 78. One change is thus
  // enough in each case, and the checks expect exactly one step.
  const std::vector<Case> cases{
      {"stacked", [](TestMap&, PointClass& c) { c.Stack(); },
       [](const ResultLabel& label) { EXPECT_GT(label.lines.size(), 1U); }},
      {"reduced",
       [](TestMap&, PointClass& c) {
         c->SetMinReductionFactor(6.0);
         c->SetReductionStep(2.0);
       },
       [](const ResultLabel& label) { EXPECT_THAT(label.fontSize, DoubleNear(8.0, 1e-3)); }},
      {"compressed",
       [](TestMap&, PointClass& c) {
         c->SetCompressionLimit(60.0);
         c->SetCompressionStep(20.0);
       },
       [](const ResultLabel& label) { EXPECT_THAT(label.size.width, DoubleNear(0.8 * 102, 0.01)); }},
      {"abbreviated",
       [](TestMap& map, PointClass& c) {
         c->SetAbbreviation(AbbreviationMode::Dictionary);
         c->SetDictionaryIndex(map.AddDictionary(u"places", {{u"Valley", u"Vy", DictionaryRecordType::Tran}}));
       },
       [](const ResultLabel& label) { EXPECT_EQ(label.text, u"Upper Long Vy"); }},
      {"not at all", [](TestMap&, PointClass&) {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap map;
    PointClass& yielding = FixedClass(map, 2);
    c.allow(map, yielding);
    // With weight 0 the symbol at 290 is no obstacle, which leaves the text from 292 on as the
    // only one.
    map.AddPoint({290, 250}, u"Capital", FixedClass(map, 1)).SetWeight(0);
    map.AddPoint({200, 250}, u"Upper Long Valley", yielding);

    const MapResult result = map.Place();
    EXPECT_THAT(result, HasNoOverlaps());
    EXPECT_TRUE(result.IsPlaced(u"Capital"));
    // A case without a check is one whose label must be dropped.
    ASSERT_EQ(result.IsPlaced(u"Upper Long Valley"), c.check != nullptr);
    if (c.check) c.check(result.Label(u"Upper Long Valley"));
  }
}

TEST(ConflictStrategies, ACalloutMovesOutAndItsLeaderEndsOnItsFeature) {
  TestMap map;
  PointClass& callouts = map.NewPointClass();
  callouts->SetOffset({.offset = 2.0, .offsetRange = 80.0});
  callouts.SetBox({.type = BoxType::SimpleCallout, .calloutSize = 1.0, .leaderTolerance = 10.0});
  const Envelope taken{225, 225, 275, 275};
  // The area reaches 25 from the point on every side, so the label has to use its offset range to
  // get out, and the leader has to cross the area to come back.
  map.AddArea(RingOf(taken)).SetInteriorWeight(500);
  map.AddPoint({250, 250}, u"Well", callouts);

  const ResultLabel label = map.Place().Label(u"Well");
  EXPECT_THAT(label, IsClearOf(taken));
  ASSERT_THAT(label.leader, testing::Not(IsEmpty()));
  // The last point of the leader is its end at the feature. It may stop at the rim of the symbol,
  // hence half the point size.
  EXPECT_LE(PointDistance(label.leader.back(), {250, 250}), TestMap::c_pointSize / 2 + 1e-6);
}

}  // namespace
}  // namespace pondra
