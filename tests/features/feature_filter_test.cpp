/*
 * Exercises the codes and marks kept for each feature, and the passes that set, clear or read
 * them. Two fixtures on the same store build small maps. A test typically sets some codes by hand,
 * runs one pass and reads back the marks, kinds or label slots. Some passes depend on an earlier
 * one, as releasing labels does on purging.
 */
#include "features/feature_filter.h"

#include <gmock/gmock.h>

#include "engine/labels/label_status.h"
#include "engine/store/label_registration.h"
#include "engine/store/store_fixture.h"
#include "features/related_features.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

using PondraEngine::PointShape;
using testing::ElementsAre;

class FeatureBookkeeping : public StoreFixture {
 protected:
  int AddLineWithFourLabels() {
    const int line = AddLine(straightLine, Label(u"Main", lineClass));
    AddMissingFeatureLabels(eng, FeatureObject(eng, line), 4);
    return line;
  }

  // A slot counts as filled while its label number still leads to a label in the store. A released
  // label leaves its slot in the list, so the result keeps its length and shows false there.
  std::vector<bool> FilledSlots(int iftr) {
    std::vector<bool> filled;
    for (const RawLabel* label : FeatureObject(eng, iftr).labels()) filled.push_back(FindLabelObject(eng, label->ilab));
    return filled;
  }
};

TEST_F(FeatureBookkeeping, OnlyAPointWithoutASymbolSetsTheSwitch) {
  AddPoint();
  AddLine(straightLine);
  AddArea(Ring({0, 0, 10, 10}));
  // The switch starts out set, which shows that the pass also clears it when each point has a
  // symbol.
  eng.featureStore().m_pointsWithoutSymbol = true;
  DetectPointFeaturesWithoutSymbol(eng);
  EXPECT_FALSE(eng.featureStore().m_pointsWithoutSymbol);

  const int bare = AddPoint(nullptr, PointShape::None);
  DetectPointFeaturesWithoutSymbol(eng);
  EXPECT_EQ(FeatureKind(eng, bare), PlacementKind::AreaAsPoint);
}

TEST_F(FeatureBookkeeping, PurgedLinesLoseTheirLabelSlotsAndUnprocessedOnesKeepTwo) {
  const int purged = AddLineWithFourLabels();
  const int unprocessed = AddLineWithFourLabels();
  const int ordinary = AddLineWithFourLabels();
  const int point = AddPoint(Label(u"Oslo", pointClass));
  SetFeatureGroupCode(eng, purged, 1);
  // The point is grouped as well, yet its label has to survive, because only lines give up their
  // slots.
  SetFeatureGroupCode(eng, point, 2);
  PurgeGroupedFeatures(eng);
  // This comes after the purge and touches a line without a group code, so the line is unprocessed
  // but not purged. The purge itself marks labels up to the fourth, and they stay in the store
  // until the release below.
  SetLabelNotProcessed(eng, NthLabelOfFeature(eng, unprocessed, 1));
  EXPECT_TRUE(IsLabelNotProcessed(eng, NthLabelOfFeature(eng, purged, 4)));

  ReleasePurgedFeatureLabels(eng);
  EXPECT_THAT(FilledSlots(purged), ElementsAre(false, false, false, false));
  EXPECT_THAT(FilledSlots(unprocessed), ElementsAre(true, true, false, false));
  EXPECT_THAT(FilledSlots(ordinary), ElementsAre(true, true, true, true));
  EXPECT_THAT(FilledSlots(point), ElementsAre(true));
}

TEST_F(FeatureBookkeeping, ActivationKeepsTheCodesOfEarlierStages) {
  const int line = AddLine(straightLine);
  SetFeatureDelCode(eng, line, EDelLabReason::FeatureDeleted);
  // The same reason is stored twice: as the current code, which activation clears, and as the byte
  // of an earlier stage, which it must leave alone.
  SetFeatureStatusByte(eng, line, StatusByte::AfterConnection, EDelLabReason::FeatureDeleted);
  ActivateAllFeatures(eng);
  EXPECT_TRUE(IsFeatureActive(eng, line));
  EXPECT_EQ(eng.featureStore().m_numFtrsInactive, 0);
  EXPECT_EQ(eng.featureStore().m_ftrStatus[line][StatusByte::AfterConnection], EDelLabReason::FeatureDeleted);
}

class RelatedFeatures : public StoreFixture {
 protected:
  int AddSpecialArea(const Envelope& box) {
    const int area = AddArea(Ring(box));
    SetFeatureKind(eng, area, PlacementKind::SpecialArea);
    return area;
  }

  int AddAreaWithCentroid(const Envelope& box) {
    const int area = AddArea(Ring(box));
    // The centre of the box is stored as the anchor that the containment search looks at, so a box
    // may overlap an area without belonging to it.
    AsArea(FeatureObject(eng, area))->StoreCentroid(EnvelopeCentre(box));
    return area;
  }
};

TEST_F(RelatedFeatures, LinesAreMarkedByTheirTwinOrByTheOneAreaThatTheyBorder) {
  AddSpecialArea({100, 100, 200, 200});
  AddSpecialArea({200, 100, 250, 200});
  const Points twin = {{10, 10}, {20, 30}, {40, 30}};
  const std::vector<std::pair<Points, SideMark>> cases = {
      {twin, SideMark::FirstOfTwins},
      {{twin.rbegin(), twin.rend()}, SideMark::None},
      {twin, SideMark::SecondOfTwins},
      {twin, SideMark::None},
      {{{100, 100}, {200, 100}}, SideMark::AreaOnLeft},
      {{{200, 100}, {100, 100}}, SideMark::AreaOnRight},
      {{{100, 200}, {200, 200}, {300, 400}}, SideMark::AreaOnRight},  // Ends on the map's edge.
      {{{100, 100}, {150, 100}}, SideMark::None},                     // Not a vertex of the area.
      {{{200, 100}, {200, 200}}, SideMark::None},                     // Between two areas.
      {{{100, 100}}, SideMark::None},
      {{{100, 100}}, SideMark::None},
  };
  const int first = FeatureCount(eng) + 1;
  for (const auto& [points, mark] : cases) AddLine(points);
  // Starting from 7 shows that the pass resets the marks of lines that have neither a twin nor an
  // area.
  SetAllFeatureMarks(eng, 7);

  FindDuplicateFeatures(eng);
  for (size_t index = 0; index < cases.size(); ++index) {
    EXPECT_EQ(FeatureMark(eng, first + index), static_cast<int>(cases[index].second)) << "line " << index;
  }
}

TEST_F(RelatedFeatures, ALineJoinedIntoAnotherIsNobodysTwin) {
  const Points twin = {{10, 10}, {20, 30}, {40, 30}};
  const int joined = AddLine(twin);
  const int kept = AddLine(twin);
  // Without this code the two lines would be marked as first and second of twins.
  SetFeatureDelCode(eng, joined, EDelLabReason::AbsorbedByConnection);

  FindDuplicateFeatures(eng);
  EXPECT_EQ(FeatureMark(eng, kept), static_cast<int>(SideMark::None));
}

TEST_F(RelatedFeatures, TheFirstSpecialAreaAroundTheAnchorContainsAFeature) {
  const int inner = AddSpecialArea({40, 40, 100, 100});
  const int outer = AddSpecialArea({0, 0, 200, 200});
  // The centre (100, 70) lies exactly on the inner area's right edge, which counts as inside. Both
  // areas hold it, and the inner one wins because it has the lower number.
  const int onEdge = AddAreaWithCentroid({90, 60, 110, 80});
  const int inOuter = AddAreaWithCentroid({150, 150, 160, 160});
  // The box overlaps the outer area, but its centre (210, 155) is beyond x = 200.
  const int outside = AddAreaWithCentroid({190, 150, 230, 160});
  const int barePoint = AddPoint(nullptr, PointShape::None);
  const int point = AddPoint();
  // Needed first: it gives the bare point the kind AreaAsPoint, which tells it apart from the
  // ordinary point that stays unmarked.
  DetectPointFeaturesWithoutSymbol(eng);

  AssignContainingFeature(eng);
  EXPECT_EQ(FeatureMark(eng, onEdge), inner);
  EXPECT_EQ(FeatureMark(eng, inOuter), outer);
  EXPECT_EQ(FeatureMark(eng, barePoint), inner);
  for (const int unmarked : {inner, outer, outside, point}) EXPECT_EQ(FeatureMark(eng, unmarked), 0);
}

}  // namespace
}  // namespace pondra
