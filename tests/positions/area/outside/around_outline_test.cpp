#include "positions/area/outside/around_outline.h"
#include "model/features/feature_tables.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/records/generation_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_store.h"
#include "geometry/path/polyline.h"
#include "geometry/path/polyline_measures.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "model/api/callbacks.h"
#include "model/features/area/area_feature.h"
#include "positions/area/outside/area_point_frame.h"
#include "positions/area/outside/area_push_memo.h"
#include "positions/filter/own_area.h"
#include "positions/point/position_numbers.h"
#include "raster/area/local_area_grid_state.h"
#include "support/layout_fixture.h"
#include "support/level_graticule.h"
#include "text/measure/current_label.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Not;

class AroundOutline : public LayoutFixture {
 protected:
  /// Loads the map and makes the label the current one.
  void Load() {
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    SelectCurrentLabel(eng, c_label);
    LoadLabelWorkRecord(eng, c_label, OutlineCase::CharacterBoxes);
  }

  std::vector<TrialPosition> Generate(AreaPointMethod method) {
    bool recorded = false;
    GenerateAreaPointTrialPositions(eng, c_label, method, recorded);
    std::vector<TrialPosition> positions;
    for (const TrialPositionHandle& position : LabelObject(eng, c_label).Positions()) positions.push_back(*position);
    return positions;
  }

  /// What a search round the area leaves of each position that it makes.
  struct Placed {
    Point2D cnt;
    float psnId;
    float stepPct;
    float angle;
    Envelope bounds;
    bool operator==(const Placed&) const = default;
  };

  /// Makes the positions of label `ilab` round the middle of its area afresh, with the memo given or none.
  std::vector<Placed> GenerateAtCentre(int ilab, AreaPushMemo* memo) {
    LabelObject(eng, ilab).ClearTrialPositions();
    GenerateAreaPointPositionsAtCentre(eng, ilab, LabelFeatureIndex(eng, ilab), memo);
    std::vector<Placed> placed;
    for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) {
      placed.push_back(
          {position->cnt, position->psnId, position->stepPct, position->angle, position->bounds.ToEnvelope()});
    }
    return placed;
  }

  /// Whether the label at `ipos` stands clear of its area, and would touch it a step closer to the area's centre.
  bool StandsJustClear(int ipos, double step) {
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    if (!IsLabelOutsideOwnArea(eng, c_label)) return false;
    const Point2D centre = eng.localAreaGrid().g_areaCentre;
    TrialPosition& position = Position(ipos);
    const Point2D away = position.cnt - centre;
    position.cnt = position.cnt - (step / PointDistance(position.cnt, centre)) * away;
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    return !IsLabelOutsideOwnArea(eng, c_label);
  }
};

TEST_F(AroundOutline, StackedTextIsJustifiedTowardsTheArea) {
  struct Case {
    PondraEngine::StackingRules rules;
    bool singleJustification;
    int number;
    std::vector<int> justifications;
  };
  const PondraEngine::StackingRules bySide{};
  const PondraEngine::StackingRules leftOrRight{.justifyCentre = false};
  const PondraEngine::StackingRules left{.justifyRight = false};
  const Case cases[] = {
      {bySide, false, 20, {4, 3, 2}},   {bySide, false, 54, {4, 3, 2}},   {bySide, false, 13, {3, 4, 5}},
      {bySide, false, 60, {3, 4, 5}},   {bySide, false, 7, {3, 2, 1}},    {bySide, false, 67, {3, 2, 1}},
      {bySide, false, 6, {2, 3, 4}},    {bySide, false, 68, {2, 3, 4}},   {bySide, false, 96, {2, 3, 4}},
      {bySide, true, 20, {3}},          {leftOrRight, false, 13, {1, 2}}, {leftOrRight, false, 61, {2, 1}},
      {leftOrRight, false, 12, {2, 1}}, {left, false, 37, {1}},
  };
  for (const Case& test : cases) {
    TestMap caseMap;
    caseMap.areaClass().Stack(test.rules);
    caseMap.AddArea(RingOf({100, 100, 200, 200}), u"Lake Bled");
    Eng& caseEng = caseMap.RunThrough(ProcessNumber::LabelDimensions);
    caseEng.quality().lqlt_rev = test.singleJustification;
    std::vector<int> justifications;
    for (const int justification : GetStackedJustificationRange(caseEng, c_label, test.number)) {
      justifications.push_back(justification);
    }
    EXPECT_THAT(justifications, ElementsAreArray(test.justifications)) << test.number;
  }
}

TEST_F(AroundOutline, PushesTheLabelOutUntilItIsJustClearOfTheArea) {
  const Envelope pond{200, 200, 260, 240};
  map.AddArea(RingOf(pond), u"Pond");  // 24 wide.
  Load();
  const std::vector<TrialPosition> positions = Generate(AreaPointMethod::AroundOutline);
  ASSERT_THAT(positions, Not(IsEmpty()));

  // The search closes in to a tenth of its step, a quarter of half the label's diagonal.
  const double step = 0.1 * 0.25 * 0.5 * LabelDim(eng, c_label, DimX::TextWidth) * 1.01;
  const Point2D centre = eng.localAreaGrid().g_areaCentre;
  for (int ipos = 1; ipos <= static_cast<int>(positions.size()); ++ipos) {
    const TrialPosition& position = positions[ipos - 1];
    const int number = static_cast<int>(position.psnId);
    SCOPED_TRACE(number);
    EXPECT_GT(Dot(position.cnt - centre, PointPositionDirection(number)), 0.0);
    EXPECT_EQ(position.curve->ARastScore, 0);
    EXPECT_TRUE(StandsJustClear(ipos, step));
  }
}

TEST_F(AroundOutline, PushesFromTheCrossingByAQuarterOfHalfTheDiagonalAlongTheRay) {
  // A lopsided area, so that the rays from its centre cross the outline at points of many bits.
  map.AddArea({{203.3, 201.7}, {261.9, 206.1}, {247.2, 243.8}, {209.6, 236.9}, {203.3, 201.7}}, u"Pond");
  Load();
  const std::vector<TrialPosition> positions = Generate(AreaPointMethod::AroundOutline);
  ASSERT_THAT(positions, Not(IsEmpty()));

  Polyline outline;
  AppendPathToPolyline(outline, FeatureObject(eng, LabelFeatureIndex(eng, c_label)).geometry());
  const Envelope& extent = outline.Envelope();
  const double halfDiagonal =
      0.5 * std::hypot(LabelDim(eng, c_label, DimX::TextWidth), LabelDim(eng, c_label, DimY::SplitHeight));
  const double reach = std::max(EnvelopeWidth(extent), EnvelopeHeight(extent)) + halfDiagonal;
  const Point2D centre = eng.localAreaGrid().g_areaCentre;
  for (const TrialPosition& position : positions) {
    const int number = static_cast<int>(position.psnId);
    SCOPED_TRACE(number);
    const std::optional<Point2D> crossing =
        NearestPolylineCrossing(outline, centre, centre + reach * PointPositionDirection(number));
    ASSERT_TRUE(crossing);
    // S = (P - C) x 0.25 H / |P - C|, in that order.
    const Point2D away = *crossing - centre;
    const double length = std::hypot(away.x, away.y);
    const Point2D step{away.x * 0.25 * halfDiagonal / length, away.y * 0.25 * halfDiagonal / length};
    // The search doubles its count of steps and halves the gaps down to a sixteenth.
    bool found = false;
    for (int sixteenths = 1; sixteenths <= 16 * 4096 && !found; ++sixteenths) {
      const Point2D at = *crossing + (sixteenths / 16.0) * step;
      found = at.x == position.cnt.x && at.y == position.cnt.y;
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(AroundOutline, AMemoOfPushesGivesThePositionsOfAFullSearch) {
  map.areaClass()->SetOffset({.offset = 5.0, .offsetRange = 10.0});
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");
  Load();
  const int iftr = LabelFeatureIndex(eng, c_label);
  const auto generate = [&](AreaPushMemo* memo) {
    LabelObject(eng, c_label).ClearTrialPositions();
    GenerateAreaPointPositionsAtCentre(eng, c_label, iftr, memo);
    std::vector<std::pair<Point2D, Envelope>> placed;
    for (int ipos = 1; ipos <= LabelObject(eng, c_label).PositionCount(); ++ipos) {
      BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
      placed.emplace_back(Position(ipos).cnt, eng.corners().g_searchBox);
    }
    return placed;
  };
  const auto searched = generate(nullptr);
  ASSERT_THAT(searched, Not(IsEmpty()));
  AreaPushMemo memo;
  EXPECT_EQ(generate(&memo), searched);
  EXPECT_EQ(generate(&memo), searched);  // from the memo

  // A stepped generation keeps a larger gap from the area: its pushes are others, and none is taken from the memo.
  eng.generation().m_regenerationMode = RegenerationMode::Stepped;
  eng.generation().m_positionPercent = 100.0;
  const auto stepped = generate(nullptr);
  EXPECT_NE(stepped, searched);
  EXPECT_EQ(generate(&memo), stepped);
}

TEST_F(AroundOutline, AMemoGivesTheSameOffsetAtAnotherShareOfItsRangeThePositionsOfAFullSearch) {
  // Without a range every share of it is the same offset, which a search tries at each of its sizes.
  map.areaClass()->SetOffset({.offset = 5.0, .offsetRange = 0.0});
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");
  Load();
  const auto generate = [&](AreaPushMemo* memo, double percent) {
    eng.generation().m_positionPercent = percent;
    std::vector<Placed> placed = GenerateAtCentre(c_label, memo);
    return std::pair{std::move(placed), LabelObject(eng, c_label).TrlPsnsBnds};
  };
  eng.generation().m_regenerationMode = RegenerationMode::Stepped;
  AreaPushMemo memo;
  const auto atNone = generate(&memo, 0.0);
  ASSERT_THAT(atNone.first, Not(IsEmpty()));
  const auto atAll = generate(nullptr, 100.0);
  EXPECT_EQ(atAll.first.front().stepPct, 100.0f);
  EXPECT_EQ(generate(&memo, 100.0), atAll);

  // A label measured otherwise is pushed anew: a narrower one in shorter steps.
  LabelDim(eng, c_label, DimX::TextWidth) *= 0.5;
  const auto smaller = generate(nullptr, 100.0);
  EXPECT_NE(smaller.first, atAll.first);
  EXPECT_EQ(generate(&memo, 100.0), smaller);
}

// A plain run lays every position afresh: given a memo, it still keeps nothing to hand on, and gives what a search
// without one gives.
TEST_F(AroundOutline, APlainRunKeepsNothingInTheMemoOfPushes) {
  map.areaClass()->SetOffset({.offset = 5.0});
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");
  Load();
  const std::vector<Placed> searched = GenerateAtCentre(c_label, nullptr);
  ASSERT_THAT(searched, Not(IsEmpty()));
  eng.runState().m_plain = true;
  AreaPushMemo memo;
  EXPECT_EQ(GenerateAtCentre(c_label, &memo), searched);
  const AreaPushMemo::HandedOn handedOn = memo.HandOn();
  EXPECT_TRUE(handedOn.outlines.empty());
  EXPECT_TRUE(handedOn.pushes.empty());
  EXPECT_TRUE(handedOn.generations.empty());
}

TEST_F(AroundOutline, TheSearchForTheNextLabelTakesOnlyGenerationsRoundTheSameOutline) {
  map.areaClass()->SetOffset({.offset = 5.0});
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");  // the same outline and label
  map.AddArea(RingOf({200, 190, 260, 250}), u"Pond");  // a taller one with the same middle
  Load();
  const auto generate = [&](int ilab, AreaPushMemo* memo) {
    SelectCurrentLabel(eng, ilab);
    LoadLabelWorkRecord(eng, ilab, OutlineCase::CharacterBoxes);
    return GenerateAtCentre(ilab, memo);
  };
  AreaPushMemo first;
  const std::vector<Placed> laid = generate(1, &first);
  ASSERT_THAT(laid, Not(IsEmpty()));
  AreaPushMemo::HandedOn handedOn = first.HandOn();
  ASSERT_EQ(handedOn.generations.size(), 1u);

  AreaPushMemo second;
  second.Take(std::move(handedOn));
  EXPECT_EQ(generate(2, &second), laid);
  const std::vector<Placed> taller = generate(3, nullptr);
  EXPECT_NE(taller, laid);
  EXPECT_EQ(generate(3, &second), taller);
  // What the next search gets is what this one used and made.
  EXPECT_EQ(second.HandOn().generations.size(), 2u);
}

TEST_F(AroundOutline, PushesHandedOnServeLabelsOfOtherClassesRoundAnyOutline) {
  // Labels of one text in two classes that lay them alike: the second search makes no generation of the first's again,
  // but every push of it, and round another outline it must push anew.
  AreaClass& other = map.NewAreaClass();
  for (AreaClass* labelClass : {&map.areaClass(), &other}) (*labelClass)->SetOffset({.offset = 5.0});
  const TestMap::Points withArms{{200, 200}, {260, 200}, {260, 218}, {340, 218}, {340, 222}, {260, 222},
                                 {260, 240}, {200, 240}, {200, 222}, {120, 222}, {120, 218}, {200, 218}};
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond", other);
  map.AddArea(withArms, u"Pond", other);
  Load();
  const auto generate = [&](int ilab, AreaPushMemo* memo) {
    SelectCurrentLabel(eng, ilab);
    LoadLabelWorkRecord(eng, ilab, OutlineCase::CharacterBoxes);
    return GenerateAtCentre(ilab, memo);
  };
  const std::vector<Placed> alone[] = {generate(1, nullptr), generate(2, nullptr), generate(3, nullptr)};
  ASSERT_THAT(alone[0], Not(IsEmpty()));
  EXPECT_NE(alone[2], alone[1]);

  AreaPushMemo first;
  EXPECT_EQ(generate(1, &first), alone[0]);
  AreaPushMemo::HandedOn handedOn = first.HandOn();
  EXPECT_THAT(handedOn.pushes, Not(IsEmpty()));
  AreaPushMemo second;
  second.Take(std::move(handedOn));
  EXPECT_EQ(generate(2, &second), alone[1]);
  EXPECT_EQ(generate(3, &second), alone[2]);
}

TEST_F(AroundOutline, TheMemoOfRingsGivesTheRingOfEachOutlineAndOffset) {
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");
  map.AddArea(RingOf({200, 200, 260, 250}), u"Lake");
  Load();
  const Feature& pond = FeatureObject(eng, LabelFeatureIndex(eng, 1));
  const Feature& lake = FeatureObject(eng, LabelFeatureIndex(eng, 2));
  const auto points = [](const Path& path) {
    return std::pair{std::vector(path.x().begin(), path.x().end()), std::vector(path.y().begin(), path.y().end())};
  };
  OffsetRingMemo rings;
  // Offsets within the area's size and beyond it, where the ring is a circle.
  for (const double offset : {5.0, 5.0, 200.0}) {
    for (const Feature* area : {&pond, &lake}) {
      EXPECT_EQ(points(rings.RingOf(*area, offset, Shortcuts::Take)), points(BuildOffsetFeatureRing(*area, offset)));
    }
  }
}

TEST_F(AroundOutline, PushesThatLeaveTheMapGiveNoPositionAndTheOthersStandWhereTheyWereLaid) {
  // Against the left side of the map: a label pushed out to the left can only come clear of the pond off the map.
  map.AddArea(RingOf({2, 200, 62, 240}), u"Pond");
  Load();
  const std::vector<TrialPosition> positions = Generate(AreaPointMethod::AroundOutline);
  ASSERT_THAT(positions, Not(IsEmpty()));

  const double step = 0.1 * 0.25 * 0.5 * LabelDim(eng, c_label, DimX::TextWidth) * 1.01;
  for (int ipos = 1; ipos <= static_cast<int>(positions.size()); ++ipos) {
    const TrialPosition& position = positions[ipos - 1];
    const int number = static_cast<int>(position.psnId);
    SCOPED_TRACE(number);
    EXPECT_NE(number, c_positionLeft);
    EXPECT_GE(position.cnt.x, 0.0);
    // The bounds that the push kept are those of the label laid afresh where it came to rest, but for the rounding of
    // the moves.
    const Envelope kept = position.bounds.ToEnvelope();
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    const Envelope& laid = eng.corners().g_searchBox;
    for (const auto& [side, fresh] : {std::pair{kept.xmin, laid.xmin}, std::pair{kept.ymin, laid.ymin},
                                      std::pair{kept.xmax, laid.xmax}, std::pair{kept.ymax, laid.ymax}}) {
      EXPECT_NEAR(side, fresh, 1e-3);
    }
    EXPECT_TRUE(StandsJustClear(ipos, step));
  }
}

TEST_F(AroundOutline, AMemoGivesALabelOnTheGraticuleThePositionsOfAFullSearch) {
  eng.SetGraticuleCalculator(std::make_unique<LevelGraticule>());
  map.areaClass()->SetGraticuleAlignment(GraticuleAlignment::Curved);
  // Near the left side of the map, so that some pushes end off it.
  map.AddArea(RingOf({2, 200, 62, 240}), u"Pond");
  Load();
  const std::vector<Placed> searched = GenerateAtCentre(c_label, nullptr);
  ASSERT_THAT(searched, Not(IsEmpty()));
  AreaPushMemo memo;
  EXPECT_EQ(GenerateAtCentre(c_label, &memo), searched);
  EXPECT_EQ(GenerateAtCentre(c_label, &memo), searched);  // from the memo
}

TEST_F(AroundOutline, LeavesTheAreaAndTheEngineAsItFoundThem) {
  map.areaClass()->SetOffset({.offset = 5.0});  // The label keeps off a ring round the area while it is sought.
  map.AddArea(RingOf({200, 200, 260, 240}), u"Pond");
  Load();
  const int iftr = LabelFeatureIndex(eng, c_label);
  const PlacementKind kind = StoredFeatureKind(eng, iftr);
  const size_t vertices = FeatureObject(eng, iftr).geometry().count();
  // As in a stage that has them off: the packed parameters and flags of the others would be stale.
  eng.featureStore().m_ftrParamsPacked = false;
  eng.runState().m_labelFlagsCached = false;
  Generate(AreaPointMethod::AroundOutline);
  EXPECT_FALSE(eng.featureStore().m_ftrParamsPacked);
  EXPECT_FALSE(eng.runState().m_labelFlagsCached);
  EXPECT_EQ(StoredFeatureKind(eng, iftr), kind);
  EXPECT_EQ(FeatureObject(eng, iftr).geometry().count(), vertices);
  EXPECT_EQ(eng.mapExtent().xmax, TestMap::c_defaultBounds.xmax);

  // Also when the generator round the outline is called by itself, the map's raster scores again afterwards.
  GenerateAreaPointPositionsAtCentre(eng, c_label, iftr);
  EXPECT_EQ(eng.localAreaGrid().g_areaGenMode, 0);
  EXPECT_EQ(FeatureObject(eng, iftr).geometry().count(), vertices);
}

TEST_F(AroundOutline, FindsItsWayOutOfAnAreaWhoseCentreLiesOnItsOutline) {
  // Two squares that meet at a corner, which is the middle of the whole.
  map.AddArea(
      {{150, 150}, {200, 150}, {200, 200}, {250, 200}, {250, 250}, {200, 250}, {200, 200}, {150, 200}, {150, 150}},
      u"Bow");
  Load();
  const std::vector<TrialPosition> positions = Generate(AreaPointMethod::AroundOutline);
  EXPECT_THAT(positions, Not(IsEmpty()));
}

TEST_F(AroundOutline, ASideOfTheAreaTakesOnePositionThere) {
  const Envelope pond{200, 200, 260, 240};
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Outside);  // Which makes the area one labelled outside.
  map.areaClass()->SetPlacementCode(AreaPlacementCode::HorizontalOrOutside);  // And its fourth code is the right.
  map.AddArea(RingOf(pond), u"Pond");
  Load();
  const std::vector<TrialPosition> positions = Generate(AreaPointMethod::OfClass);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].psnId, c_positionRight);
  EXPECT_EQ(positions[0].geomScore, 0);
  EXPECT_NEAR(positions[0].cnt.y, 220.0, 1.0);

  // The search closes in to 1 percent of the label's width and the pond's, the finest step for a search this short.
  const double finestStep = 0.01 * (LabelDim(eng, c_label, DimX::TextWidth) + 60);
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, 1);
  const double gap = eng.corners().g_searchBox.xmin - pond.xmax;
  EXPECT_GT(gap, 0.0);
  EXPECT_LE(gap, finestStep + 1e-9);
}

TEST_F(AroundOutline, ALabelTooSmallForTheCoordinatesOfItsAreaIsNotPushedRoundIt) {
  // "Pond" 8e-14 wide and without height: its pushes take steps of an eighth of that. Beside coordinates of 16 to 32 a
  // step moves the label, as it does any label of sane size; beside 256 to 512, where doubles lie 5.7e-14 apart, it
  // would only round, and the label could be carried clear by nothing but the doubling of steps that go nowhere.
  struct Case {
    Envelope pond;
    bool positions;
  };
  for (const Case& test : {Case{{16, 16, 30, 30}, true}, Case{{400, 300, 460, 340}, false}}) {
    TestMap caseMap;
    caseMap.areaClass().font().Scale(8e-14 / 24.0);
    caseMap.AddArea(RingOf(test.pond), u"Pond");
    Eng& caseEng = caseMap.RunThrough(ProcessNumber::RasteriseFeatures);
    SelectCurrentLabel(caseEng, c_label);
    LoadLabelWorkRecord(caseEng, c_label, OutlineCase::CharacterBoxes);
    ASSERT_DOUBLE_EQ(LabelDim(caseEng, c_label, DimX::TextWidth), 8e-14);
    ASSERT_EQ(LabelDim(caseEng, c_label, DimY::SplitHeight), 0.0);
    GenerateAreaPointPositionsAtCentre(caseEng, c_label, LabelFeatureIndex(caseEng, c_label));
    EXPECT_EQ(LabelObject(caseEng, c_label).PositionCount() > 0, test.positions) << test.pond.xmin;
  }
}

TEST_F(AroundOutline, APlainRunPushesStepByStepToWhereTheShortcutsTakeTheLabel) {
  // The plain run moves and tests the label at every step of every push, and keeps nothing; the ordinary one puts off
  // its moves, tests where the moves would take it, and takes pushes and generations from its memo.
  struct Case {
    const char* name;
    TestMap::Points outline;
    double offset;
    bool onGraticule;
    bool spread = false;  ///< A layout may move its reference point.
  };
  const TestMap::Points bow{{150, 150}, {200, 150}, {200, 200}, {250, 200}, {250, 250},
                            {200, 250}, {200, 200}, {150, 200}, {150, 150}};
  const Case cases[] = {
      {"pond", RingOf({200, 200, 260, 240}), 0.0, false},
      {"pond with a gap", RingOf({200, 200, 260, 240}), 5.0, false},
      {"against the map's side", RingOf({2, 200, 62, 240}), 0.0, false},
      {"centre on the outline", bow, 0.0, false},
      {"on the graticule", RingOf({2, 200, 62, 240}), 0.0, true},
      {"spread", RingOf({200, 200, 260, 240}), 0.0, false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TestMap caseMap;
    if (test.onGraticule) caseMap.areaClass()->SetGraticuleAlignment(GraticuleAlignment::Curved);
    caseMap.areaClass()->SetOffset({.offset = test.offset});
    caseMap.areaClass()->SetStretchCharSpacing(test.spread);
    caseMap.AddArea(test.outline, u"Pond");
    Eng& caseEng = caseMap.eng();
    if (test.onGraticule) caseEng.SetGraticuleCalculator(std::make_unique<LevelGraticule>());
    caseMap.RunThrough(ProcessNumber::RasteriseFeatures);
    SelectCurrentLabel(caseEng, c_label);
    LoadLabelWorkRecord(caseEng, c_label, OutlineCase::CharacterBoxes);
    ASSERT_EQ(iprm_rb_lab_stretch_chr_spc(caseEng, c_label), test.spread);
    const auto generate = [&](AreaPushMemo* memo) {
      LabelObject(caseEng, c_label).ClearTrialPositions();
      GenerateAreaPointPositionsAtCentre(caseEng, c_label, LabelFeatureIndex(caseEng, c_label), memo);
      std::vector<Placed> placed;
      for (const TrialPositionHandle& position : LabelObject(caseEng, c_label).Positions()) {
        placed.push_back(
            {position->cnt, position->psnId, position->stepPct, position->angle, position->bounds.ToEnvelope()});
      }
      return placed;
    };
    AreaPushMemo memo;
    const std::vector<Placed> fast = generate(&memo);
    ASSERT_THAT(fast, Not(IsEmpty()));
    EXPECT_EQ(generate(&memo), fast);  // from the memo

    caseEng.runState().m_plain = true;
    EXPECT_EQ(generate(nullptr), fast);
    AreaPushMemo unused;
    EXPECT_EQ(generate(&unused), fast);
    const AreaPushMemo::HandedOn kept = unused.HandOn();
    EXPECT_THAT(kept.pushes, IsEmpty());
    EXPECT_THAT(kept.generations, IsEmpty());
  }
}

}  // namespace
}  // namespace pondra
