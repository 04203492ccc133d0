/*
 * Checks the per-feature state of the store: deletion codes and their counters, kinds, marks,
 * symbol sizes, packed parameters and the labels of a feature. Features get consecutive numbers
 * from 1, and those numbers index the store's lists. Some values are computed from the symbol at
 * each call and others come from packed copies, so several tests change a symbol or a switch after
 * loading to see which source answers.
 */
#include "engine/store/features/feature_store.h"

#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/store_fixture.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

using FeatureStoreTest = StoreFixture;
using PondraEngine::PointShape;

TEST_F(FeatureStoreTest, CountsAFeatureAsInactiveOnceAndKeepsItsSnapshots) {
  const int line = AddLine(straightLine);
  const FeatureStore& store = eng.featureStore();
  // A reason filed under AfterConnection does not make the feature inactive, and it must still be
  // there after the feature has been deleted and revived.
  SetFeatureStatusByte(eng, line, StatusByte::AfterConnection, EDelLabReason::Temporary);
  EXPECT_TRUE(IsFeatureActive(eng, line));

  SetFeatureDelCode(eng, line, EDelLabReason::FeatureDeleted);
  // The second reason replaces the first on a feature that is already inactive, so the counters
  // must stay at 1; otherwise the single step back to Active would not bring them to 0.
  SetFeatureDelCode(eng, line, EDelLabReason::AbsorbedByConnection);
  EXPECT_EQ(store.m_numFtrsInactive, 1);
  EXPECT_EQ(store.m_numFtrsInactiveOfKind[PlacementKind::Line], 1);

  SetFeatureDelCode(eng, line, EDelLabReason::Active);
  EXPECT_EQ(store.m_numFtrsInactive, 0);
  EXPECT_EQ(store.m_numFtrsInactiveOfKind[PlacementKind::Line], 0);
  EXPECT_EQ(store.m_ftrStatus[line][StatusByte::AfterConnection], EDelLabReason::Temporary);
}

// The group lists of obstacles lie in the neighbour list; a copy of a line added during placement took the next feature
// number and wrote a 0 into them, and a walk over the point obstacles then never ended.
TEST_F(FeatureStoreTest, AFeatureAddedLeavesTheWorkListsThatAreInUse) {
  AddLine(straightLine);
  AddLine(straightLine);
  FeatureStore& store = eng.featureStore();
  for (int position = 1; position <= 4; ++position) {
    store.m_ftrNeighbours.GrowTo(position) = 10 + position;
    store.m_ftrIndexList.GrowTo(position) = 20 + position;
  }

  // Features 3 and 4 fall on entries in use, which must keep 13, 14 and 23, 24. Feature 5 is the
  // first beyond the lists and extends them with a 0.
  for (const int expected : {3, 4, 5}) EXPECT_EQ(AddLine(straightLine), expected);
  for (int position = 1; position <= 4; ++position) {
    EXPECT_EQ(store.m_ftrNeighbours[position], 10 + position) << position;
    EXPECT_EQ(store.m_ftrIndexList[position], 20 + position) << position;
  }
  // The sizes are asserted first, so that entry 5 is not read from a list that is too short.
  ASSERT_GE(store.m_ftrNeighbours.size(), 5);
  ASSERT_GE(store.m_ftrIndexList.size(), 5);
  EXPECT_EQ(store.m_ftrNeighbours[5], 0);
  EXPECT_EQ(store.m_ftrIndexList[5], 0);
}

TEST_F(FeatureStoreTest, APointWithoutSymbolIsPlacedAsAnAreaAlsoAfterPacking) {
  const int bare = AddPoint(nullptr, PointShape::None);
  const int unknownShape = AddPoint(nullptr, PointShape{17});
  EXPECT_EQ(FeatureKind(eng, bare), PlacementKind::Point);

  eng.featureStore().m_pointsWithoutSymbol = true;
  // The first round reads the kind straight from the feature, the second from the packed
  // parameters; both must agree. A shape of 17 still counts as a symbol, is reported as 16 and so
  // leaves its feature a point.
  for (const bool packed : {false, true}) {
    if (packed) PackAllFeatureParameters(eng);
    EXPECT_EQ(FeatureKind(eng, bare), PlacementKind::AreaAsPoint) << packed;
    EXPECT_EQ(FeatureKind(eng, unknownShape), PlacementKind::Point) << packed;
    EXPECT_EQ(iprm_rb_ftr_sym(eng, unknownShape), 16) << packed;
  }
}

TEST_F(FeatureStoreTest, AnAreaCountsAsAPointOnlyWhileItsFirstPositionIsStraightAndOutside) {
  const int area = AddArea(Ring({0, 0, 10, 10}), Label(u"Lake", areaClass));
  eng.featureStore().m_areaPointMode = true;
  EXPECT_EQ(FeatureKind(eng, area), PlacementKind::Area);

  // The mode alone is not enough: without a trial position the area stays an area. The kind is
  // worked out anew at each call, so edits through this reference take effect at once.
  TrialPosition& position = AddPosition(1);
  position.offId = 1;
  EXPECT_EQ(FeatureKind(eng, area), PlacementKind::AreaAsPoint);
  position.crvId = 1;
  EXPECT_EQ(FeatureKind(eng, area), PlacementKind::Area);
}

TEST_F(FeatureStoreTest, ASpecialAreaSurvivesBeingSetToItsReportedKind) {
  const int area = AddArea(Ring({0, 0, 10, 10}));
  SetFeatureKind(eng, area, PlacementKind::SpecialArea);
  // The reported kind alone would turn the feature into an ordinary area. The fold carries the
  // difference and has to be passed back together with the kind.
  const ReportedKind reported = FeatureKindWithFold(eng, area);
  EXPECT_EQ(reported.kind, PlacementKind::Area);

  SetFeatureKind(eng, area, reported.kind, reported.fold);
  EXPECT_TRUE(IsSpecialArea(eng, area));
}

TEST_F(FeatureStoreTest, MarksHoldLargeFeatureNumbersWhole) {
  const int line = AddLine(straightLine);
  // 65536 + 7 has 7 in its lower 16 bits and 1 in its upper ones. A mark cut to 16 bits would
  // match 7, and one read as two halves would match 7 and 1.
  SetFeatureMark(eng, line, 65536 + 7);
  EXPECT_TRUE(FeaturePackedIdsContain(eng, 65536 + 7, line));
  EXPECT_FALSE(FeaturePackedIdsContain(eng, 7, line));
  EXPECT_FALSE(FeaturePackedIdsContain(eng, 1, line));

  SetFeaturePackedValue(eng, line, 70000);
  EXPECT_EQ(GetFeaturePackedValue(eng, line), 70000);
  // The two low bits of the mark are set beside a packed value. They are not part of it: 70000 is
  // divisible by 4 and still comes back unchanged.
  EXPECT_EQ(FeatureMark(eng, line) & 3, 3);
}

TEST_F(FeatureStoreTest, SymbolSizesAndBuffersFollowTheKind) {
  const int point = AddPoint();
  const int line = AddLine(straightLine);
  const int edgeless = AddArea(Ring({0, 0, 10, 10}), nullptr, 0.0);

  EXPECT_DOUBLE_EQ(rprm_rb_ftr_sym_wid(eng, point), 10.0);  // The diagonal of 6 by 8.
  EXPECT_DOUBLE_EQ(rprm_rb_ftr_buf(eng, point), 1.25);
  EXPECT_EQ(rprm_rb_ftr_sym_wid(eng, line), 2.0);
  EXPECT_EQ(rprm_rb_ftr_sym_hgt(eng, line), 0.0);
  EXPECT_EQ(rprm_rb_ftr_sym_wid(eng, edgeless), 0.0);
  EXPECT_EQ(rprm_rb_ftr_buf(eng, edgeless), 0.0);

  eng.mapExtent().diagonal = 3e6;
  // A line's width is at least a millionth of the map diagonal, so 3e6 raises it from 2 to 3.
  EXPECT_DOUBLE_EQ(rprm_rb_ftr_sym_wid(eng, line), 3.0);
}

TEST_F(FeatureStoreTest, PackedParametersIgnoreTheSymbolUntilSwitchedOff) {
  const int line = AddLine(straightLine);
  SymbolProperties& symbol = *FeatureObject(eng, line).symbol();
  symbol.SetWeight(1000);
  symbol.SetPlotPriority(-5000);
  PackFeatureParameters(eng, line);
  EXPECT_EQ(iprm_rb_ftr_sym(eng, line), 1);
  EXPECT_EQ(iprm_rb_ftr_wgt(eng, line), 1);
  // The packed weight reads as 1 until this process number is set, and as 1000 from then on.
  SetProcessNumber(eng, ProcessNumber::RasteriseFeatures);
  EXPECT_EQ(iprm_rb_ftr_wgt(eng, line), 1000);

  // The weight changes after packing, so the two answers below still rest on 1000. Clearing
  // m_ftrParamsPacked makes the same calls read the symbol and see 0.
  symbol.SetWeight(0);
  EXPECT_FALSE(iprm_rb_ftr_sup(eng, line));
  EXPECT_EQ(iprm_rb_ftr_xovl(eng, line), c_barrierWeightClass);
  eng.featureStore().m_ftrParamsPacked = false;
  EXPECT_TRUE(iprm_rb_ftr_sup(eng, line));
  EXPECT_EQ(iprm_rb_ftr_xovl(eng, line), 0);
}

TEST_F(FeatureStoreTest, DeletingAFeaturesLabelsSparesTheProtectedOnes) {
  // The interval must be set before the line is loaded, because loading creates the repetitions.
  // The line gets labels 1 to 3, which leaves number 4 to the point.
  lineClass.repeatInterval = 10.0;
  const int line = AddLine(straightLine, Label(u"Nile", lineClass));
  pointClass.neverDelete = true;
  const int point = AddPoint(Label(u"Oslo", pointClass));

  DeleteFeatureLabels(eng, line, EDelLabReason::StreetTooSmall);
  DeleteFeatureLabels(eng, point, EDelLabReason::StreetTooSmall);
  for (int ilab = 1; ilab <= 3; ++ilab) EXPECT_EQ(Lab_DelCode(eng, ilab), EDelLabReason::StreetTooSmall);
  EXPECT_TRUE(IsLabelActive(eng, 4));

  // The labels are already deleted, but a later reason still reaches them.
  DeleteFeatureLabels(eng, line, EDelLabReason::NotProcessed);
  EXPECT_FALSE(IsLabelProcessed(eng, 2));
}

}  // namespace
}  // namespace pondra
