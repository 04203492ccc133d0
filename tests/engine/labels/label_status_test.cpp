#include "engine/labels/label_status.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status_counts.h"
#include "engine/store/label_registration.h"
#include "engine/store/store_fixture.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using enum EDelLabReason;

class LabelStatus : public StoreFixture {
 protected:
  void AddPointLabels(int count) {
    for (int added = 0; added < count; ++added) AddPoint(Label(u"Oslo", pointClass));
  }

  /// Adds the label of a street, to be laid along it.
  void AddStreetLabel() {
    SetFeatureKind(eng, AddLine(straightLine, Label(u"High St", lineClass)), PlacementKind::Street);
    LabelObject(eng, LabelCount(eng)).alignmentCode = 1;
  }

  void Link(int from, int to) {
    AddLabelLinkNumber(eng, from, 1);
    LabelDim(eng, from, DimX::ChainLink) = to + 1;
  }

  void Pair(int first, int last) {
    SetPairedLabelFirst(eng, first);
    SetPairedLabelLast(eng, last);
  }

  std::vector<EDelLabReason> Codes() {
    std::vector<EDelLabReason> codes;
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) codes.push_back(Lab_DelCode(eng, ilab));
    return codes;
  }

  template <typename Test>
  static std::set<int> CodesFor(Test test) {
    std::set<int> codes;
    for (int code = -2; code <= 200; ++code) {
      if (test(EDelLabReason{code})) codes.insert(code);
    }
    return codes;
  }
};

TEST_F(LabelStatus, CountsFollowEveryChangeOfCode) {
  AddPointLabels(2);
  AddLine(straightLine, Label(u"Elbe", lineClass));
  const struct {
    int ilab;
    EDelLabReason code;
    int activePoints, activeLines, placementDeletions;
  } steps[] = {
      {1, TooCloseToDuplicate, 1, 1, 0},
      {1, LostOverlapContest, 1, 1, 1},
      {1, TooManyCoordinates, 1, 1, 1},
      {3, Temporary, 1, 0, 1},
      {1, EditedManually, 1, 0, 0},
      {3, Active, 1, 1, 0},
      {2, Active, 1, 1, 0},
  };
  for (const auto& step : steps) {
    SetLabelDelCode(eng, step.ilab, step.code);
    EXPECT_EQ(ActiveLabelCount(eng, PlacementKind::Point), step.activePoints);
    EXPECT_EQ(ActiveLabelCount(eng, PlacementKind::Line), step.activeLines);
    EXPECT_EQ(ActiveLabelCount(eng), step.activePoints + step.activeLines);
    EXPECT_EQ(eng.labelStatusCounts().m_numLabsPlcDel, step.placementDeletions);
  }

  SetLabelStatusByte(eng, 1, StatusByte::AfterPlacement, NotLeftToRight);
  ResetLabelStatuses(eng);
  EXPECT_THAT(Codes(), testing::Each(Active));
  EXPECT_EQ(ActiveLabelCount(eng), 3);
  EXPECT_EQ(GetLabelStatusByte(eng, StatusByte::AfterPlacement, 1), NotLeftToRight);
}

TEST_F(LabelStatus, NeverDeleteProtectsStraightTextFromOverlapAndFilterDeletions) {
  AddLine(straightLine, Label(u"Elbe", lineClass));
  const auto refused = [&](EDelLabReason code) { return !IsLabelDeletable(eng, 1, code); };
  lineClass.placementCode = static_cast<int>(LinePlacementCode::Straight);
  EXPECT_THAT(CodesFor(refused), testing::IsEmpty());

  lineClass.neverDelete = true;
  EXPECT_THAT(CodesFor(refused), ElementsAre(23, 24, 51, 53, 71, 72, 73, 74, 75, 81, 82, 83, 84, 85));
  DeleteLabel(eng, 1, LostOverlapContest, Derasterise::Yes, Refilter::Yes);
  EXPECT_TRUE(IsLabelActive(eng, 1));

  lineClass.placementCode = static_cast<int>(LinePlacementCode::Curved);
  EXPECT_THAT(CodesFor(refused), testing::IsEmpty());
}

TEST_F(LabelStatus, LastAttemptsAreForUnlinkedLabelsThatHaveAnotherWay) {
  lineClass.placementCode = static_cast<int>(LinePlacementCode::Curved);
  AddLine(straightLine, Label(u"Elbe", lineClass));
  const auto placeable = [&](EDelLabReason code) { return IsDeletionCodePlaceable(eng, 1, code); };
  EXPECT_THAT(CodesFor(placeable), testing::IsEmpty());

  lineClass.neverDelete = true;
  EXPECT_THAT(CodesFor(placeable), ElementsAre(24, 51, 53, 61, 62, 71, 72, 73, 74, 75, 81, 82, 83, 84, 85, 87));

  AddLabelLinkNumber(eng, 1, -1);
  EXPECT_THAT(CodesFor(placeable), testing::IsEmpty());
}

TEST_F(LabelStatus, DeletionRunsAlongLinksUpToAnInactiveLabel) {
  AddPointLabels(6);
  Link(1, 3);
  Link(3, 2);
  Link(2, 1);
  Link(4, 5);
  Link(5, 6);
  SetLabelDelCode(eng, 5, StreetTooSmall);
  LabelObject(eng, 3).flags.rasterCount = -1;

  DeleteLabelChain(eng, 1, UnavoidableOverlap);
  DeleteLabelChain(eng, 4, NotLeftToRight);
  EXPECT_THAT(Codes(), ElementsAre(UnavoidableOverlap, UnavoidableOverlap, UnavoidableOverlap, NotLeftToRight,
                                   StreetTooSmall, Active));
  EXPECT_EQ(LabelObject(eng, 3).flags.rasterCount, 0);
}

TEST_F(LabelStatus, DeletionTakesThePartnerUnlessTheLabelIsLinked) {
  AddPointLabels(5);
  Pair(2, 5);
  Link(4, 99);
  DeleteLabelChain(eng, 3, NoTrialPositions);
  DeleteLabelChain(eng, 4, NotLeftToRight);
  EXPECT_THAT(Codes(), ElementsAre(Active, NoTrialPositions, NoTrialPositions, NotLeftToRight, Active));
}

TEST_F(LabelStatus, UndeletionRevivesOnlyCompanionsThatHavePositions) {
  AddPointLabels(8);
  Pair(1, 4);
  Link(5, 6);
  Link(6, 7);
  Link(7, 8);
  for (const int ilab : {1, 2, 3, 5, 6, 8}) AddPosition(ilab);
  for (int ilab = 1; ilab <= 8; ++ilab) SetLabelDelCode(eng, ilab, NoTrialPositions);

  for (const int ilab : {2, 3, 5}) UndeleteLabel(eng, ilab);
  EXPECT_THAT(Codes(), ElementsAre(Active, Active, Active, NoTrialPositions, Active, Active, NoTrialPositions,
                                   NoTrialPositions));
}

TEST_F(LabelStatus, PropagationDeletesTheLinkedLabelAndNotItsNeighbour) {
  for (int added = 0; added < 5; ++added) AddStreetLabel();
  Link(1, 2);
  Link(4, 5);
  SetLabelDelCode(eng, 1, StreetTooSmall);
  SetLabelEditedManually(eng, 4);
  PropagateLabelDeletions(eng);
  EXPECT_THAT(Codes(), ElementsAre(StreetTooSmall, StreetTooSmall, Active, EditedManually, Active));
}

TEST_F(LabelStatus, AFeatureGoesWithItsLabelWhenTheClassSaysSo) {
  AddLine(straightLine, Label(u"Elbe", lineClass));
  pointClass.deleteFeature = true;
  AddPointLabels(3);
  Pair(3, 4);

  for (const int ilab : {1, 3}) DeleteLabel(eng, ilab, TooCloseToDuplicate, Derasterise::No, Refilter::No);
  EXPECT_TRUE(IsFeatureActive(eng, 1));
  EXPECT_TRUE(IsFeatureActive(eng, 2));
  EXPECT_EQ(FeatureDelCode(eng, 3), FeatureDeleted);
  EXPECT_EQ(FeatureDelCode(eng, 4), FeatureDeleted);
}

TEST_F(LabelStatus, FurtherLabelsOfAStreetAreHeldBackAndGivenBack) {
  AddPointLabels(2);
  AddStreetLabel();
  RawLabel* further = Label(u"High St", lineClass);
  FeatureObject(eng, 3).AddLabel(further);
  further->SetFeature(&FeatureObject(eng, 3));
  RegisterLabel(eng, *further, 3);
  SetLabelMark(eng, 2, 2);
  MarkFlaggedLabelsNotProcessed(eng);

  SetStreetLabelsTemporary(eng);
  EXPECT_THAT(Codes(), ElementsAre(Active, NotProcessed, Active, Temporary));
  RestoreTemporaryStreetLabels(eng);
  EXPECT_THAT(Codes(), ElementsAre(Active, NotProcessed, Active, Active));
}

TEST_F(LabelStatus, PairsAreCountedFromTheStartOfTheirRange) {
  EXPECT_EQ(PairedLabel(eng, 0), 0);
  Pair(5, 9);
  std::vector<int> partners;
  for (int ilab = 4; ilab <= 10; ++ilab) partners.push_back(PairedLabel(eng, ilab));
  EXPECT_THAT(partners, ElementsAre(0, 6, 5, 8, 7, 0, 0));
}

TEST_F(LabelStatus, LinkNumbersAddUpAndLeaveThePassBitsAlone) {
  AddPointLabels(1);
  SetLabelStrategyState(eng, 1, 2);
  SetLabelPassMark(eng, 1, true);
  AddLabelLinkNumber(eng, 1, -3);
  AddLabelLinkNumber(eng, 1, 4);
  EXPECT_EQ(GetLabelLinkNumber(eng, 1), -7);
  EXPECT_EQ(GetLabelStrategyState(eng, 1), 3);
}

}  // namespace
}  // namespace pondra
