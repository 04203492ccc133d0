/*
 * Checks the filters that give each position a rank, where 0 is best and 7 means rejected, first
 * one by one and then as the whole chain. Scores, uneven stacking, the map's border, barriers and
 * nearby symbols each raise ranks. Later cases follow the effects on other labels, when a feature
 * is deleted or restored and its neighbours are ranked again, and the guard that tells whether a
 * pass moved any label. Labels must be measured or prepared before positions are added and
 * filtered.
 */
#include "positions/filter/filter_chain.h"

#include "engine/engine_options.h"
#include "engine/labels/label_status.h"
#include "engine/labels/pass_state.h"
#include "engine/store/features/feature_parameters.h"
#include "positions/filter/filter_pass_guard.h"
#include "positions/filter/form_ranks.h"
#include "positions/filter/map_border.h"
#include "positions/filter/neighbour_conflicts.h"
#include "positions/filter/neighbour_refilter.h"
#include "positions/filter/obstacle_ranks.h"
#include "raster/labels/label_raster.h"
#include "support/ranking_fixture.h"

namespace pondra {
namespace {

using namespace testing;
using Filters = RankingFixture;

constexpr FilterMode c_all = FilterMode::All;

TEST_F(Filters, RankScoresInBands) {
  MeasurePointLabel(u"Oslo");
  for (const int32_t score : {100, 101, 200, 201, 250, 251, 254, 255, INT32_MAX}) {
    Position(AddPosition()).geomScore = score;
  }
  RankPositionsByGeomScore(eng, c_label, c_all);
  // Each band includes its upper end: 100 is still 0 and 101 is 1, 200 is 1 and 201 is 2. From 255
  // up to the largest integer the rank is 7.
  EXPECT_THAT(Ranks(), ElementsAre(0, 1, 1, 2, 2, 3, 6, 7, 7));
}

/// A label with one position on one line and one on two.
struct SplitLabel : RankingFixture {
  SplitLabel(std::u16string_view text, const PondraEngine::StackingRules& rules) {
    map.pointClass().Stack(rules);
    MeasurePointLabel(text);
    AddPosition();
    AddSplitPosition(c_justifyCentre);
  }
  // The fixture's test body is pure virtual, and an empty one lets a test make several of these as
  // plain objects.
  void TestBody() override {}
  using RankingFixture::eng;
  using RankingFixture::Position;
  using RankingFixture::Ranks;
};

TEST(SplitBalance, PenalisesUnevenSplitsOfShortTextsAndLongTextsThatWouldSplitEvenly) {
  // The ranks are for one line and for two. In 12 characters a split into 4 and 7 passes, but 2
  // and 9 is penalised. In 16, one line is penalised if the split would be 7 and 8, but not 6 and
  // 9. In 18, a split into 6 and 11 is already even enough to penalise one line, and 5 and 12 is
  // not.
  const std::pair<std::u16string_view, std::vector<int>> cases[] = {
      {u"abcd efghijk", {0, 0}},     {u"ab cdefghijk", {0, 1}},       {u"abcdefg hijklmno", {1, 0}},
      {u"abcdef ghijklmno", {0, 0}}, {u"abcdef ghijklmnopq", {1, 0}}, {u"abcde fghijklmnopq", {0, 0}}};
  for (const auto& [text, ranks] : cases) {
    SplitLabel label(text, {.maxLines = 2, .minCharsPerLine = 1});
    RankPositionsBySplitBalance(label.eng, SplitPenalty::InGeomRank, 1, c_all);
    RankPositionsBySplitBalance(label.eng, SplitPenalty::InGeomScore, 1, c_all);
    EXPECT_EQ(label.Ranks(), ranks);
    // The same penalty counts 50 in the score for each rank.
    EXPECT_EQ(label.Position(1).geomScore, 50 * ranks[0]);
    EXPECT_EQ(label.Position(2).geomScore, 50 * ranks[1]);
  }
}

TEST(StackingLimits, RankLinesThatAreTooLongOrTooShort) {
  SplitLabel tooLong(u"abcdefghij klmnopqrst", {.maxLines = 2, .maxCharsPerLine = 12});
  RankPositionsByStackingLimits(tooLong.eng, 1, c_all);
  // On one line the text has 21 characters, above the limit of 12, while split it has 10 on each.
  EXPECT_THAT(tooLong.Ranks(), ElementsAre(5, 0));

  SplitLabel tooShort(u"abc defghijklmnopqrst", {.maxLines = 2, .minCharsPerLine = 4});
  RankPositionsByStackingLimits(tooShort.eng, 1, c_all);
  // The split leaves "abc" alone on a line, one short of the minimum of 4.
  EXPECT_THAT(tooShort.Ranks(), ElementsAre(1, 4));
}

TEST_F(Filters, MindTheBorderOnlyWhenItIsABarrier) {
  map.AddPoint({10, 100}, u"Oslo");
  Prepare();
  // Oslo reaches 12 to either side of its position, so at 5 it sticks out to -7, and at 30 it
  // stays inside.
  AddPositions({{30, 100}, {5, 100}});
  for (const auto& [weight, rank] : {std::pair{1000, 0}, {1001, 6}, {1002, 7}}) {
    eng.options().m_overlapBorder = weight;
    MarkPositionsBeyondMapBounds(eng, c_label, c_all);
    EXPECT_THAT(Ranks(), ElementsAre(0, rank)) << weight;
  }
}

TEST_F(Filters, CountPositionsThatReachIntoTheMapWhenNoneIsInside) {
  MeasurePointLabel(u"Oslo");
  AddPositions({{5, 100}, {-50, 100}, {100, 499}});
  RejectPositionsOutsideMap(eng, c_label);
  EXPECT_THAT(Ranks(), Each(7));
  // All three are rejected, but the count covers the two that cross the border. The one at -50
  // lies wholly outside.
  EXPECT_EQ(TopRankPositionCount(eng, c_label), 2);

  AddPosition();
  RejectPositionsOutsideMap(eng, c_label);
  EXPECT_THAT(Ranks(), ElementsAre(7, 7, 7, 0));
  // Once a position is inside, it alone is counted.
  EXPECT_EQ(TopRankPositionCount(eng, c_label), 1);
}

TEST_F(Filters, RejectPositionsThatTouchABarrier) {
  map.AddPoint({50, 50}, u"Oslo");
  map.AddBarrier({110, 80, 150, 120});
  map.AddBarrier({199, 99, 201, 101});  // Wholly under the label.
  Prepare();
  AddPositions({{97, 100}, {100, 100}, {200, 100}, {130, 100}, {130, 140}});
  EvaluateLabelNeighbours(eng, c_label, c_all);
  // At 97 the label ends at 109, just short of the barrier at 110, and at 100 it ends at 112. The
  // third covers a whole barrier and the fourth lies within one, so crossing edges are not needed
  // for a rejection.
  EXPECT_THAT(Ranks(), ElementsAre(0, 7, 7, 7, 0));
}

TEST_F(Filters, KeepALabelThatIsNeverDeletedOnItsBarrier) {
  map.pointClass()->SetNeverDelete(true);
  map.AddPoint({50, 50}, u"Oslo");
  map.AddBarrier({80, 80, 150, 120});
  Prepare();
  AddPositions({{100, 100}, {110, 100}});
  Position(2).geomScore = 255;
  FilterLabelTrialPositions(eng, c_label);
  // Both touch the barrier. The first is softened to 3 so that the label keeps a place, but the
  // second stays at 7 for its score of 255.
  EXPECT_THAT(Ranks(), ElementsAre(3, 7));
  EXPECT_EQ(TopRankPositionCount(eng, c_label), 1);
}

/// The label's right end is `gap` short of a symbol 16 wide, whose buffer is 2.
class NearSymbolRanks : public RankingFixture {
 protected:
  void Arrange(double offset, int32_t priority, const std::vector<double>& gaps) {
    map.pointClass()->SetOffset({.offset = offset});
    map.pointClass()->SetPriority(priority);
    map.AddPoint({150, 120}, u"Oslo");
    map.AddPoint({200, 100}, u"Bergen", map.NewPointClass())
        .SetSymbol(eng.CreatePointSymbol(PondraEngine::PointShape::Circle, 16, 16, 0))
        .SetWeight(100);
    Prepare();
    oslo = map.LabelNumber(u"Oslo");
    bergen = map.LabelNumber(u"Bergen");
    bergenPoint = LabelFeatureIndex(eng, bergen);
    const double radius = 0.5 * rprm_rb_ftr_sym_wid(eng, bergenPoint);
    // The position is the label's centre, 12 from its right end. A gap of 9 puts it at 171, with
    // the end at 183 and the symbol's edge at 192.
    for (const double gap : gaps) AddPositionTo(oslo, {200 - radius - gap - 12, 100});
  }

  int oslo = 0;
  int bergen = 0;
  int bergenPoint = 0;
};

TEST_F(NearSymbolRanks, GradeTheGapByAnOffsetWiderThanTheBuffer) {
  Arrange(5, 1, {9, 6, 4, 1});
  RankPositionsAgainstNearbyFeatures(eng, oslo, c_all);
  // A gap of 4 is inside the offset of 5 but clear of the buffer, and 1 is inside both.
  EXPECT_THAT(Ranks(oslo), ElementsAre(0, 1, 2, 5));
}

TEST_F(NearSymbolRanks, GradeTheGapByABufferWiderThanTheOffset) {
  Arrange(1, 1, {4, 2.9, 1.5, 0.5});
  RankPositionsAgainstNearbyFeatures(eng, oslo, c_all);
  // Here 1.5 is inside the buffer of 2 but clear of the offset of 1, and 0.5 is inside both.
  EXPECT_THAT(Ranks(oslo), ElementsAre(0, 3, 4, 5));
}

TEST_F(NearSymbolRanks, FollowAMoreImportantPointThatGoesAndComesBack) {
  // A negative gap makes the label overlap the symbol by 3.
  Arrange(1, 2, {-3});
  FilterLabelTrialPositions(eng, oslo);
  EXPECT_THAT(Ranks(oslo), ElementsAre(7));

  SetFeatureDelCode(eng, bergenPoint, EDelLabReason::FeatureDeleted);
  eng.passState().m_group4DeletionMode = RefilterSchedule::BetweenPriorities;
  RefilterNeighbourLabels(eng, bergenPoint, bergen, FilterMode::AfterDeletion);
  EXPECT_THAT(Ranks(oslo), ElementsAre(7));
  // Between priorities the label is just marked for later and its rank stays as it was. With
  // AtOnce, below, it is ranked again in the call itself.
  EXPECT_TRUE(eng.featureStore().m_ftrStatus[LabelFeatureIndex(eng, oslo)].refilterMark);

  eng.passState().m_group4DeletionMode = RefilterSchedule::AtOnce;
  RefilterNeighbourLabels(eng, bergenPoint, bergen, FilterMode::AfterDeletion);
  EXPECT_THAT(Ranks(oslo), ElementsAre(0));
  EXPECT_FALSE(WouldRefilterWorsenNeighbours(eng, bergenPoint, bergen, FilterMode::AfterRestoration));

  SetFeatureDelCode(eng, bergenPoint, EDelLabReason::Active);
  EXPECT_TRUE(WouldRefilterWorsenNeighbours(eng, bergenPoint, bergen, FilterMode::AfterRestoration));
  // The question is answered without carrying the change out: Oslo is still active until the
  // refilter that follows.
  EXPECT_TRUE(IsLabelActive(eng, oslo));
  RefilterNeighbourLabels(eng, bergenPoint, bergen, FilterMode::AfterRestoration);
  EXPECT_EQ(Lab_DelCode(eng, oslo), EDelLabReason::NoValidTrialPositions);
}

TEST_F(Filters, PartialModesLeaveTheBestOrTheWorstAlone) {
  map.AddPoint({50, 50}, u"Oslo");
  Prepare();
  AddPositions({c_centre, c_centre, c_centre});
  // A score of 150 alone gives rank 1. After a deletion the position at 0 cannot improve and is
  // left, and the others are ranked again. After a restoration the rejected one is left instead.
  for (const auto& [mode, ranks] : {std::pair{FilterMode::AfterDeletion, std::vector{0, 1, 1}},
                                    {FilterMode::AfterRestoration, std::vector{1, 1, 7}}}) {
    int ipos = 0;
    for (const int8_t rank : {0, 5, 7}) {
      Position(++ipos).geomRank = rank;
      Position(ipos).geomScore = 150;
    }
    FilterLabelTrialPositions(eng, c_label, mode);
    EXPECT_EQ(Ranks(), ranks);
  }
}

TEST_F(Filters, APassIsDoneWhenNoLabelMoved) {
  MeasurePointLabel(u"Oslo");
  AddPositions({c_centre, c_centre});
  bool done = true;
  for (const bool moves : {true, false}) {
    {
      // The guard writes `done` when it is destroyed, so the inner block must close before the
      // check.
      const FilterPassGuard pass(eng, 1, PassTracking::WholeMap, &done);
      ChangeChosenPosition(eng, c_label, 2);
    }
    // The first round moves the label to position 2. The second chooses 2 again, which is no move.
    EXPECT_EQ(done, !moves);
  }
}

}  // namespace
}  // namespace pondra
