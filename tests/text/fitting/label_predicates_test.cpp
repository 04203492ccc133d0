/*
 * Checks the questions that fitting and filtering ask about labels and positions, and a few
 * functions that change them. Most tests lay out some features, measure them and then write values
 * straight into the engine's shared state, such as a link, a chord or a rank, before the call
 * under test. Positions are numbered from 1. Where the engine keeps a count beside the data it
 * counts, both are set or compared together.
 */
#include "text/fitting/label_predicates.h"

#include "engine/labels/label_status.h"
#include "engine/labels/label_status_counts.h"
#include "engine/paths/chord_cursor.h"
#include "engine/records/connection_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/store/chosen_position.h"
#include "pondra/utf.h"
#include "positions/filter/filter_chain.h"
#include "positions/filter/position_ranks.h"
#include "positions/path/chord_deviation.h"
#include "raster/area/turned_area.h"
#include "support/layout_fixture.h"
#include "text/fitting/kind_counts.h"
#include "text/fitting/label_links.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

using PondraEngine::PointPlacementCode;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Optional;

using LabelPredicates = LayoutFixture;

TEST_F(LabelPredicates, FollowTheKindAndTheAlignment) {
  map.pointClass()->SetPlacementCode(PointPlacementCode::Around);
  map.pointClass()->SetOffset({.offset = 2, .offsetRange = 3});
  map.pointClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout, .leaderTolerance = 5});
  // This class is set up like the first except for its offset range, 0.005 instead of 3. That is
  // too small to count as a range, so close is missing below where far is listed.
  PointClass& close = map.NewPointClass();
  close->SetPlacementCode(PointPlacementCode::Around);
  close->SetOffset({.offset = 2, .offsetRange = 0.005});
  close.SetBox({.type = PondraEngine::BoxType::SimpleCallout, .leaderTolerance = 5});
  map.lineClass()->SetPlacementCode(LinePlacementCode::Straight);
  map.streetClass()->SetPlacementCode(LinePlacementCode::StraightBeside);

  map.AddPoint({50, 50}, u"far");
  map.AddPoint({90, 50}, u"close", close);
  map.AddLine({{10, 100}, {200, 100}}, u"segment");
  map.AddLine({{10, 150}, {100, 180}, {200, 150}}, u"bent");
  map.AddStreet({{10, 300}, {400, 300}}, u"street").AddLabel(u"second", map.streetClass());
  Measure();

  // Lists the labels for which a predicate holds, in the fixed order of the texts and each
  // followed by a blank, which is why the expected strings end in one. The engine is passed in so
  // that a predicate can be given by its name alone.
  const auto labelsWhere = [this](auto holds) {
    std::string names;
    for (const std::u16string_view text : {u"far", u"close", u"segment", u"bent", u"street", u"second"}) {
      if (holds(eng, map.LabelNumber(text))) names += ToUtf8(text) + " ";
    }
    return names;
  };
  EXPECT_EQ(labelsWhere(BoxWithinMaxOffset), "far ");
  EXPECT_EQ(labelsWhere(IsRotatedAlignment), "far close street second ");
  EXPECT_EQ(labelsWhere(IsActiveStreetLabel), "street second ");
  // The two labels share one street, but only the second counts as unrepeated.
  EXPECT_EQ(labelsWhere(IsUnrepeatedStreetLabel), "second ");
  EXPECT_EQ(labelsWhere(IsLabelAlg2Or4), "street ");
  EXPECT_EQ(labelsWhere([this](Eng&, int ilab) { return GetLabelShiftClass(eng, ilab) == ShiftClass::Rigid; }),
            "far close segment ");
  EXPECT_EQ(labelsWhere([this](Eng&, int ilab) { return HasLabelOffsetRange(eng, RegenerationMode::Stepped, ilab); }),
            "far ");
  // The same label has an offset range in one mode and none in another, so the mode has to be that
  // of the caller.
  EXPECT_FALSE(HasLabelOffsetRange(eng, RegenerationMode::PointFilter, map.LabelNumber(u"far")));
}

TEST_F(LabelPredicates, LinksAreReadAgainstTheirNumber) {
  map.AddLine({{10, 10}, {50, 40}, {90, 10}}, u"a");
  map.AddLine({{90, 10}, {50, 20}, {10, 10}}, u"b");
  map.AddLine({{10, 10}, {50, 60}, {95, 10}}, u"c");
  Measure();
  const int ilab = map.LabelNumber(u"a");
  // Stores the link and returns the label's number, so that a link can be set within the arguments
  // of the call that reads it.
  const auto link = [&](double value) {
    LabelDim(eng, ilab, DimX::ChainLink) = value;
    return ilab;
  };
  EXPECT_FALSE(GetLinkedLabelWrapped(eng, link(-3)));

  eng.connectionState().linkCounter = 3;
  // Links are rounded to the nearest number, so 2.6 means label 3. Negative values, zero and
  // numbers above 3 mean no link.
  EXPECT_EQ(GetLinkedLabel(eng, link(2.6)), 3);
  for (const double none : {-3.6, 0.0, 4.0}) EXPECT_EQ(GetLinkedLabel(eng, link(none)), 0);
  // These values agree with taking 1 from the size of the link and dividing by the counter 3. For
  // -6 that is 5, with remainder 2 and quotient 1; for -8 it is 7, with 1 and 2. A quotient of 0,
  // as for -3, or a remainder of 0, as for -7, gives no link.
  EXPECT_THAT(GetLinkedLabelWrapped(eng, link(-6)), Optional(FieldsAre(2, 1)));
  EXPECT_THAT(GetLinkedLabelWrapped(eng, link(-8)), Optional(FieldsAre(1, 2)));
  for (const double none : {-3.0, -7.0, 2.0}) EXPECT_FALSE(GetLinkedLabelWrapped(eng, link(none)));

  // Line b runs the opposite way between the same two ends, so direction does not matter. Line c
  // ends 5 further on and does not match.
  EXPECT_TRUE(LinkedLabelFeaturesShareEnds(eng, link(map.LabelNumber(u"b"))));
  EXPECT_FALSE(LinkedLabelFeaturesShareEnds(eng, link(map.LabelNumber(u"c"))));
}

TEST_F(LabelPredicates, AFeatureChangesItsCountsWithAllItsLabels) {
  map.AddStreet({{10, 10}, {400, 10}}, u"one").AddLabel(u"two", map.streetClass());
  Measure();
  // Both labels are made inactive first, so that the count of inactive labels has something to
  // move.
  SetLabelDelCode(eng, 1, EDelLabReason::Temporary);
  SetLabelDelCode(eng, 2, EDelLabReason::Temporary);
  // One label is named, but its feature moves to the other kind with both of its labels.
  MoveLabelBetweenCountClasses(eng, c_label, PlacementKind::Street, PlacementKind::Line);

  EXPECT_FALSE(HasLabelsOfKind(eng, PlacementKind::Street));
  EXPECT_EQ(eng.featureStore().m_numFtrsOfKind[PlacementKind::Line], 1);
  EXPECT_EQ(eng.labelStore().m_numLabsOfKind[PlacementKind::Line], 2);
  EXPECT_EQ(eng.labelStatusCounts().m_numLabsInactiveByKind[PlacementKind::Line], 2);
}

// The measures come from divisions, so they are compared with a small tolerance.
auto IsBulge(double ofWidth, double ofHeight) {
  return FieldsAre(DoubleNear(ofWidth, 1e-9), DoubleNear(ofHeight, 1e-9));
}

TEST_F(LabelPredicates, AChordsDeviationIsRelativeToHalfTheLabel) {
  // The line runs west: 7 above the chord, which is to its right, and then 3.5 below.
  map.AddLine({{200, 100}, {150, 107}, {100, 96.5}, {50, 100}}, u"Oslo");
  Measure();
  eng.currentLabel().g_labelBuffer = 2;
  ChordCursor& chord = eng.chordCursor();
  chord = {.g_chordStart = {{200, 100}, 1}, .g_chordEnd = {{50, 100}, 3}};

  // The values are percentages of half the label. The bulge of 7 is 100 percent of a half width of
  // 7 and about 233 percent of a half height of 3; the bulge of 3.5 gives half of each.
  const auto above = IsBulge(100, 200 * 7 / 6.0);
  const auto below = IsBulge(50, 200 * 3.5 / 6.0);
  EXPECT_THAT(MeasureChordDeviation(eng, c_label, 0), FieldsAre(above, below));
  // The value 1 swaps the two sides that 0 and 2 report.
  EXPECT_THAT(MeasureChordDeviation(eng, c_label, 1), FieldsAre(below, above));
  EXPECT_THAT(MeasureChordDeviation(eng, c_label, 2), FieldsAre(above, below));

  chord.g_chordEnd.point = {120, 100};
  EXPECT_THAT(MeasureChordDeviation(eng, c_label, 1), FieldsAre(IsBulge(100, 100), IsBulge(100, 100)));
  // With start and end on the same segment the line has no bend between them, so nothing deviates.
  chord.g_chordEnd.segment = 1;
  EXPECT_THAT(MeasureChordDeviation(eng, c_label, 1), FieldsAre(IsBulge(0, 0), IsBulge(0, 0)));
}

TEST_F(LabelPredicates, PositionsAreTurnedBackWithTheirBounds) {
  MeasurePointLabel(u"Oslo");
  eng.featureStore().m_rotationPivot = {100, 100};
  Position(AddPosition({110, 100})).bounds = {105, 98, 115, 102};
  AddPosition({100, 120});
  LabelObject(eng, c_label).TrlPsnsBnds = {105, 98, 115, 102};

  RotateLabelTrialPositions(eng, c_label, 1, 2, 90);
  // Turning back by 90 degrees is clockwise here: 10 to the right of the pivot becomes 10 below
  // it.
  EXPECT_THAT(Position(1).cnt, IsAt({100, 90}));
  EXPECT_EQ(Position(1).angle, -90);
  // The turned corners change places, so the bounds are put in order again: (105, 98) goes to (98,
  // 95) and (115, 102) to (102, 85).
  EXPECT_THAT(Position(1).bounds, FieldsAre(98, 85, 102, 95));
  // A position that had no bounds must not gain any by being turned.
  EXPECT_FALSE(Position(2).bounds.IsStored());
  EXPECT_THAT(LowerLeft(LabelObject(eng, c_label).TrlPsnsBnds), IsAt({98, 85}));
  EXPECT_THAT(UpperRight(LabelObject(eng, c_label).TrlPsnsBnds), IsAt({102, 95}));
}

class PositionRanks : public LayoutFixture {
 protected:
  PositionRanks() { MeasurePointLabel(u"Oslo"); }

  /// One digit for each position.
  void SetRanks(std::string_view ranks) {
    LabelObject(eng, c_label).ClearTrialPositions();
    for (const char rank : ranks) Position(AddPosition()).geomRank = static_cast<int8_t>(rank - '0');
    // The engine keeps this count apart from the ranks, so it has to be renewed along with them.
    SetTopRankPositionCount(eng, c_label, CountValid(ranks));
  }

  std::string Ranks() {
    std::string ranks;
    for (int ipos = 1; ipos <= LabelPositionCount(eng, c_label); ++ipos)
      ranks += std::to_string(Position(ipos).geomRank);
    return ranks;
  }

  static int CountValid(std::string_view ranks) {
    // Ranks 0 to 3 are valid, and 4 and above are rejected.
    return static_cast<int>(std::ranges::count_if(ranks, [](char rank) { return rank <= '3'; }));
  }
};

TEST_F(PositionRanks, TheLeastBadComeBackWhileTooFewAreValid) {
  // With one valid position the lowest rejected rank comes back whole, as rank 3: both fours in
  // the second case, both fives in the fourth. Once two are valid nothing more is taken, so the
  // last case leaves its 5. With none valid at the start nothing comes back.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"444555666777", "444555666777"},
      {"344555666777", "333555666777"},
      {"334555666777", "334555666777"},
      {"35566666667777777777", "33366666667777777777"},
      {"24566666667777777777", "23566666667777777777"},
  };
  for (const auto& [before, after] : cases) {
    SetRanks(before);
    ReadmitRejectedPositions(eng, c_label);
    EXPECT_EQ(Ranks(), after);
    EXPECT_EQ(TopRankPositionCount(eng, c_label), CountValid(after));
  }
}

TEST_F(PositionRanks, APartialFilteringLeavesOutThoseThatCannotChange) {
  const auto marked = [](bool toFilter) { return testing::Field(&PositionMarks::toFilter, toFilter); };
  SetRanks("047");
  // The 4 is set back to 0 and filtered again together with the 0, while the 7 keeps its rank and
  // is left out.
  MarkPositionStatusFlags(eng, c_label, FilterMode::AfterRestoration);
  EXPECT_EQ(Ranks(), "007");
  EXPECT_THAT(eng.filterScratch().PositionMarkTable, ElementsAre(marked(true), marked(true), marked(false)));

  // This call starts from the 007 left by the one before. Now only the 7 is set back and filtered
  // again.
  MarkPositionStatusFlags(eng, c_label, FilterMode::AfterDeletion);
  EXPECT_EQ(Ranks(), "000");
  EXPECT_THAT(eng.filterScratch().PositionMarkTable, ElementsAre(marked(false), marked(false), marked(true)));

  SetRanks("047");
  // A full filtering sets the -1 back to 0 and leaves the 4 and the 7 as they are.
  Position(1).geomRank = -1;
  MarkPositionStatusFlags(eng, c_label, FilterMode::All);
  EXPECT_EQ(Ranks(), "047");
}

}  // namespace
}  // namespace pondra
