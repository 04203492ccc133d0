/*
 * Sets up a class, has the label measured, adds trial positions and builds them, then checks the
 * corner arrays, search box, bounds and work record that come of it. The corner arrays and the
 * work record are shared, so a build or load replaces what the one before left there. Class
 * settings have to come before the measuring, and a position before its build. In the test font a
 * character is 6 wide and its cell 10 high, 2 of that below the baseline. The last tests compare
 * loads of the work record under a hold with plain ones.
 */
#include "layout/label_geometry.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/layout_state.h"
#include "layout/corner_arrays.h"
#include "layout/label_work_record.h"
#include "layout/text_parts.h"
#include "model/features/feature.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

class LabelGeometry : public LayoutFixture {
 protected:
  void Build(int ipos, OutlineCase mode = OutlineCase::Placing) { BuildLabelGeometry(eng, c_label, mode, ipos); }

  // The spacing settings go in before the label is measured. With maxSpacing at 0 the spread has
  // no limit: the first test to use it gets 20 between characters.
  void MeasureSpreadLabel(const TestMap::Points& ring, double maxSpacing = 0.0) {
    map.areaClass()->SetStretchCharSpacing(true);
    map.areaClass()->SetMaxCharSpacing(maxSpacing);
    map.AddArea(ring, u"Oslo");
    Measure();
  }
};

TEST_F(LabelGeometry, CentresOneLineOnThePositionAndTurnsIt) {
  MeasurePointLabel(u"Oslo");
  Build(AddPosition());
  ASSERT_EQ(eng.corners().Count(), 16);
  // Cell offsets count corners, four to a cell, so 4 is the second character. The middle of 96 to
  // 104, from baseline to top, lies on the centre, and the descenders reach down to 94.
  EXPECT_THAT(eng.corners().CellAt(4).corners, AreAt({{94, 94}, {100, 94}, {100, 104}, {94, 104}}));
  EXPECT_EQ(Position(1).bounds.ToEnvelope(), (Envelope{88, 94, 112, 104}));

  const int upright = AddPosition({200, 200}, 90.0f);
  EXPECT_EQ(GetPositionBoundsState(eng, c_label, upright), BoundsState::NotYetStored);
  Build(upright);
  EXPECT_EQ(GetPositionBoundsState(eng, c_label, upright), BoundsState::Stored);
  ExpectSearchBox({196, 188, 206, 212});
  EXPECT_THAT(OrientedBoxOfOutline(eng).corners, AreAt({{206, 188}, {206, 212}, {196, 212}, {196, 188}}));
  EXPECT_THAT(UpperRight(LabelObject(eng, c_label).TrlPsnsBnds), IsAt({206, 212}));
  EXPECT_THAT(LowerLeft(LabelObject(eng, c_label).TrlPsnsBnds), IsAt({88, 94}));
}

// Two blanks of 1e308 make a text wider than any number: its corners are infinite or not numbers at all, and the
// extent of the corners passes over those that are not numbers, so the search box alone cannot tell. Half as much
// spacing, or far less, still gives a text of finite width, however wide.
TEST_F(LabelGeometry, ALayoutWhoseCornersAreNotFiniteFails) {
  // The largest double is about 1.8e308: two blanks of 1e308 come to 2e308 and overflow, while two
  // of 0.5e308 come to 1e308 and fit.
  const struct {
    double wordSpacing;
    bool fails;
  } cases[] = {{1e308, true}, {0.5e308, false}, {1e300, false}, {test_font::c_width, false}};
  for (const auto& [wordSpacing, fails] : cases) {
    SCOPED_TRACE(wordSpacing);
    TestMap spaced;
    spaced.pointClass().font().SetWordSpacing(wordSpacing);
    spaced.AddPoint({50, 50}, u"Ash Oak Elm");
    spaced.RunThrough(ProcessNumber::LabelDimensions);
    Eng& run = spaced.eng();
    TrialPosition& position = LabelObject(run, c_label).AddTrialPosition();
    position.cnt = c_centre;
    position.justId = c_justifyCentre;
    BuildLabelGeometry(run, c_label, OutlineCase::Placing, 1);
    ASSERT_EQ(run.corners().Count(), 44);
    EXPECT_EQ(run.layout().g_geometryFailed, fails);
  }
}

TEST_F(LabelGeometry, CloselySetTextHalvesItsFirstGapExceptInCharacterBoxes) {
  map.pointClass().font().SetCharacterSpacing(2.0);
  MeasurePointLabel(u"Oslo");
  Build(AddPosition());
  // Gaps are 2 wide, but the first is 1: from 85 the second cell starts at 85 + 6 + 1 = 92 and the
  // third at 92 + 6 + 2 = 100. Character boxes keep the gaps whole, 24 + 6 = 30 from 85 to 115.
  EXPECT_THAT(CellStart(2), IsAt({92, 94}));
  EXPECT_THAT(CellStart(3), IsAt({100, 94}));
  Build(1, OutlineCase::CharacterBoxes);
  ExpectSearchBox({85, 94, 115, 104});
}

TEST_F(LabelGeometry, JustifiesTwoLinesAndPartsThemForTheDescenders) {
  map.pointClass().Stack();
  MeasurePointLabel(u"New York");
  for (const auto& [justId, start] :
       {std::pair{c_justifyLeft, 88.0}, {c_justifyRight, 94.0}, {c_justifyCentre, 91.0}}) {
    Build(AddSplitPosition(justId));
    ASSERT_EQ(eng.corners().CellCount(), 7);
    EXPECT_THAT(CellStart(1), IsAt({start, 100.5}));
    EXPECT_THAT(CellStart(4), IsAt({88, 87.5}));
    // The upper line is 18 wide and the lower 24. The slack of 6 lies to the right of the upper
    // line when it is set left, half of it when centred, none when set right.
    EXPECT_DOUBLE_EQ(eng.workRecord().JustificationOffset(1, TextEdge::Right, justId), 94.0 - start);
  }
  EXPECT_DOUBLE_EQ(eng.workRecord().WholeWidth(0), 48.0);
  EXPECT_DOUBLE_EQ(eng.workRecord().WholeHeight(1), 20.0);
}

TEST_F(LabelGeometry, AReducedSplitLabelShrinksAboutItsCentre) {
  map.pointClass().Stack();
  map.pointClass()->SetMinReductionFactor(4.0);
  map.pointClass()->SetReductionStep(1.0);
  MeasurePointLabel(u"New York");
  const int ipos = AddSplitPosition(c_justifyCentre);
  Position(ipos).rdcFactor = {50.0f, 50.0f};
  Build(ipos);
  // Full size spans 88 to 112 and 87.5 to 110.5. Halving the distances from (100, 100) gives 94 to
  // 106 and 100 - 6.25 to 100 + 5.25.
  ExpectSearchBox({94, 93.75, 106, 105.25});
}

TEST_F(LabelGeometry, StacksSeveralLinesAtTheFontsPitch) {
  map.pointClass().Stack();
  MeasurePointLabel(u"Rio Grande City");
  Build(AddSplitPosition(c_justifyRight));
  ASSERT_EQ(eng.corners().CellCount(), 13);
  EXPECT_THAT(CellStart(1), IsAt({100, 106}));
  EXPECT_THAT(CellStart(4), IsAt({82, 94}));
  EXPECT_THAT(CellStart(10), IsAt({94, 82}));
}

TEST_F(LabelGeometry, TextThatTheHostMeasuredKeepsItsLinePitchInProportion) {
  map.pointClass().Stack();
  map.pointClass()->SetMinReductionFactor(4.0);
  map.pointClass()->SetReductionStep(1.0);
  map.AddPoint({50, 50}, u"Rio Bravo").label().SetFormatted(true);
  map.AddPoint({90, 50}, u"Rio Grande City").label().SetFormatted(true);
  Measure();
  for (const int ilab : {1, 2}) {
    TrialPosition& position = LabelObject(eng, ilab).AddTrialPosition();
    position.splId = c_splitInHalves;
    position.spl = 0b11;
    position.rdcFactor = {50.0f, 50.0f};
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, 1);
    EXPECT_DOUBLE_EQ(CellStart(1).y - CellStart(4).y, test_font::c_lineHeight / 2) << ilab;
  }
}

TEST_F(LabelGeometry, AReducedBoxOfTextThatTheHostMeasuredShrinksItsMarginAboveTheFirstBaseline) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Balloon, .borderWidth = 2.0, .leftMargin = 1.5});
  map.pointClass().Stack();
  map.AddPoint({50, 50}, u"Rio Bravo").label().SetFormatted(true);
  Measure();
  const RawLabel& label = LabelObject(eng, c_label);
  const LineMetrics first = label.GetLineMetrics(0);
  const LineMetrics second = label.GetLineMetrics(1);

  eng.fitScale().m_heightPercent = 50.0;
  LoadLabelWorkRecord(eng, c_label, OutlineCase::Placing);
  const double margin = eng.currentLabel().g_labelBuffer;
  // With no margin the check of the first baseline would hold even if the margin stayed at full
  // size.
  ASSERT_GT(margin, 0.0);
  const std::vector<StackedLine>& lines = eng.workRecord().lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].baseline, (-first.textHeight - margin) * 0.5);
  EXPECT_DOUBLE_EQ(lines[1].baseline, lines[0].baseline - second.lineHeight * 0.5);
  eng.fitScale().m_heightPercent = 100.0;
}

TEST_F(LabelGeometry, StacksSixtyForcedLinesAndKeepsNoBoundsForThem) {
  map.pointClass().Stack().AddSeparator(u'/', {.forced = true, .visible = false});
  std::u16string text = u"ab";
  for (int line = 2; line <= 60; ++line) text += u"/ab";
  MeasurePointLabel(text);
  Build(AddSplitPosition(c_justifyLeft));
  // 59 pitches of 12 and one text height of 8 make 716, half above the centre and half below, with
  // 2 more for the last line's descenders.
  ExpectSearchBox({94, 100 - 358 - 2, 106, 100 + 358});
  EXPECT_EQ(GetPositionBoundsState(eng, c_label, 1), BoundsState::NeverStored);
}

TEST_F(LabelGeometry, SetsEachLineOfAnUpsideDownAddressRangeUpright) {
  map.lineClass().Stack();
  map.lineClass()->SetLineLabelType(LineLabelType::Address);
  map.AddLine({{10, 100}, {300, 100}}, u"101 202");
  Measure();
  Build(AddSplitPosition(c_justifyCentre, 180.0f));
  // The half turn takes the first line, at 100.5 to 110.5 when level, to 89.5 to 99.5, under the
  // second. Its characters still run from left to right, so it starts at x = 91 and not at 109.
  EXPECT_THAT(CellStart(1), IsAt({91, 89.5}));
  EXPECT_THAT(CellStart(4), IsAt({91, 102.5}));
}

TEST_F(LabelGeometry, ABoxedLabelIsItsBoxWhichAbsorbsTheDescenders) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Balloon, .borderWidth = 2.0, .leftMargin = 1.5});
  MeasurePointLabel(u"Oslo");
  Build(AddPosition());
  EXPECT_EQ(eng.corners().Count(), 4);
  // The box stands 2.5 off the text on every side, its margin of 1.5 and half its border of 2,
  // from 88 to 112 and from 96 to 104. Its lower edge at 93.5 is already below the descenders at
  // 94, so they add nothing.
  ExpectSearchBox({85.5, 93.5, 114.5, 106.5});
  EXPECT_DOUBLE_EQ(eng.workRecord()[WorkY::Bottom], -0.5);
  EXPECT_DOUBLE_EQ(eng.workRecord()[WorkY::Top], 0.0);
}

TEST_F(LabelGeometry, SpreadsTextOverTheNarrowerChordOfItsArea) {
  // The slanted side is at x = 204 under the baseline of the text, and at 196 at its top.
  MeasureSpreadLabel({{72, 50}, {72, 150}, {150, 150}, {250, 50}, {72, 50}});
  Build(AddPosition());
  EXPECT_THAT(Position(1).cnt, IsAt({134, 100}));
  // At the top of the text the chord is 72 to 196, which puts the centre at 134. The 124 less 24
  // of text leaves 100 for five equal spaces, three between characters and one at each end: 20
  // each.
  EXPECT_FLOAT_EQ(Position(1).Extra().spacing, 20.0f);
  ExpectSearchBox({92, 94, 176, 104});
}

TEST_F(LabelGeometry, SpreadsTurnedTextAlongItsOwnBaselineNoWiderThanAllowed) {
  MeasureSpreadLabel(RingOf({80, 90, 120, 400}), 100.0);
  Build(AddPosition(c_centre, 90.0f));
  // The limit of 100 allows a spacing of 6, one character's width, so the text is 24 + 18 = 42
  // long. About y = 100 it would begin at 79, outside the area, and is moved up to begin at 90.
  EXPECT_THAT(Position(1).cnt, IsAt({100, 111}));
  ExpectSearchBox({96, 90, 106, 132});
  EXPECT_EQ(FeatureEnvelope(*LabelObject(eng, c_label).GetFeature()), (Envelope{80, 90, 120, 400}));
}

TEST_F(LabelGeometry, GivesTheHostOneQuadForEachCharacter) {
  map.pointClass().Stack().AddSeparator(u'/', {.visible = false});
  MeasurePointLabel(u"Alt/Moabit");
  const int ipos = AddSplitPosition(c_justifyLeft);
  const FlaggedText copy = CopyLabelTextWithCharFlags(eng, c_label, ipos);
  EXPECT_EQ(copy.text, u"Alt/Moabit");
  EXPECT_THAT(copy.hidden, testing::ElementsAre(0, 0, 0, 1, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(CopyLabelTextWithCharFlags(eng, c_label, 0).hidden, copy.hidden);

  const std::vector<Quad> quads = BuildCharacterQuadList(eng, c_label, ipos, copy.hidden);
  ASSERT_EQ(quads.size(), 10u);
  // The hidden slash gets a quad without area, at the upper right corner of the character before
  // it: 82 + 18 = 100 and 100.5 + 10 = 110.5.
  EXPECT_THAT(quads[3].corners, testing::Each(IsAt({100, 110.5})));
  EXPECT_THAT(quads[4][0], IsAt({82, 87.5}));
}

TEST_F(LabelGeometry, MakesUpQuadsForAHiddenFirstCharacterAndForThoseWithoutACell) {
  MeasurePointLabel(u"ab");
  const std::vector<Quad> quads = BuildCharacterQuadList(eng, c_label, AddPosition(), {true, false, false, false});
  ASSERT_EQ(quads.size(), 4u);
  // With nothing before it, the hidden first character collapses onto the start of the text. The
  // next two take the cells of the text, and the fourth, with none left, gets a quad one character
  // wide after the last, from 106 to 112.
  EXPECT_THAT(quads[0].corners, testing::Each(IsAt({94, 94})));
  EXPECT_THAT(quads[3].corners, AreAt({{106, 94}, {112, 94}, {112, 104}, {106, 104}}));
}

/// Both tables of the work record, as far as a label that is not laid along a street fills them, and the slack of its
/// lines.
std::vector<double> LoadedMeasures(const Eng& eng) {
  const LabelWorkRecord& record = eng.workRecord();
  std::vector<double> measures;
  for (size_t entry = 0; entry <= static_cast<size_t>(WorkX::WholeSplitWidth); ++entry) {
    measures.push_back(record.WordWidthAt(entry));
  }
  for (size_t entry = 0; entry <= static_cast<size_t>(WorkY::SplitGapCentre); ++entry) {
    measures.push_back(record.PartSpanAt(entry));
  }
  measures.insert(measures.end(), record.lineSlack.begin(), record.lineSlack.end());
  return measures;
}

// Loads that a sweep holds pass over the tables only when they would write them again as they are: the same label, in
// a mode that takes in its box or leaves it out alike, at its full size.
TEST_F(LabelGeometry, LoadsThatASweepHoldsLeaveWhatPlainLoadsLeave) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Balloon, .borderWidth = 2.0, .leftMargin = 1.5});
  map.pointClass().Stack();
  map.AddPoint({50, 50}, u"Rio Bravo");
  map.AddPoint({150, 150}, u"Oslo");
  Measure();
  constexpr int c_other = c_label + 1;
  const auto plainLoad = [&](int ilab, OutlineCase mode) {
    LoadLabelWorkRecord(eng, ilab, mode);
    return LoadedMeasures(eng);
  };
  const std::vector<double> boxed = plainLoad(c_label, OutlineCase::Placing);
  const std::vector<double> bare = plainLoad(c_label, OutlineCase::TextOnly);
  const std::vector<double> other = plainLoad(c_other, OutlineCase::Placing);
  eng.fitScale().m_widthPercent = 80.0;
  const std::vector<double> reduced = plainLoad(c_label, OutlineCase::Placing);
  eng.fitScale().m_widthPercent = 100.0;
  // If the tables were alike, a load wrongly passed over would go unseen.
  ASSERT_NE(boxed, bare);
  ASSERT_NE(boxed, other);

  // The expected tables come from loads made before this object exists; it holds the measures
  // until the test ends.
  const LabelMeasuresHeld held(eng);
  // Each change that alters the tables is followed by a return to the first case, so tables left
  // over from the load before would show.
  const struct {
    int ilab;
    OutlineCase mode;
    double widthPercent;
    const std::vector<double>& expected;
  } loads[] = {
      {c_label, OutlineCase::Placing, 100.0, boxed},  {c_label, OutlineCase::Scoring, 100.0, boxed},
      {c_label, OutlineCase::TextOnly, 100.0, bare},  {c_label, OutlineCase::Placing, 100.0, boxed},
      {c_other, OutlineCase::Placing, 100.0, other},  {c_label, OutlineCase::Placing, 100.0, boxed},
      {c_label, OutlineCase::Placing, 80.0, reduced}, {c_label, OutlineCase::Placing, 100.0, boxed},
  };
  for (const auto& load : loads) {
    eng.fitScale().m_widthPercent = load.widthPercent;
    LoadLabelWorkRecord(eng, load.ilab, load.mode);
    EXPECT_EQ(LoadedMeasures(eng), load.expected) << "label " << load.ilab << " at " << load.widthPercent << "%";
  }
  eng.fitScale().m_widthPercent = 100.0;
}

// A label in part mode is held only while its position stacks the same lines with the same margin: a position whose
// lines break elsewhere, a mode or footprint that sets them off by another margin, or a load between them that stacks
// no lines, loads them afresh, as a plain load does.
TEST_F(LabelGeometry, HeldLoadsOfALabelInPartModeFollowTheLinesOfEachPosition) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Balloon, .borderWidth = 2.0, .leftMargin = 1.5});
  map.pointClass().Stack();
  MeasurePointLabel(u"Old\x01North\x01Road");
  ASSERT_TRUE(LabelObject(eng, c_label).IsPartMode());
  const int threeLines = AddPosition();
  const int twoLines = AddPosition();
  // Each bit set breaks the text at one of its two separators: 0b11 gives three lines, 0b01 two.
  Position(threeLines).spl = 0b11u;
  Position(twoLines).spl = 0b01u;
  struct Load {
    int ipos;
    OutlineCase mode;
    int variant;
  };
  const auto lines = [&](const Load& load) {
    LoadLabelWorkRecord(eng, c_label, load.mode, load.ipos, load.variant);
    std::vector<std::pair<double, double>> laid;
    for (const StackedLine& line : eng.workRecord().lines) laid.emplace_back(line.width, line.baseline);
    return std::pair{laid, LoadedMeasures(eng)};
  };
  // Neighbours in this list differ in their lines or margin, or repeat the load before, and
  // position 0 stacks no lines in between. The order matters: what a held load may skip depends on
  // the one before it.
  const Load loads[] = {
      {threeLines, OutlineCase::Placing, c_plainFootprint},
      {threeLines, OutlineCase::Placing, c_plainFootprint},
      {threeLines, OutlineCase::TextOnly, c_plainFootprint},
      {threeLines, OutlineCase::Placing, c_plainFootprint},
      {threeLines, OutlineCase::Placing, c_expandedFootprint},
      {twoLines, OutlineCase::Placing, c_expandedFootprint},
      {twoLines, OutlineCase::TextOnly, c_plainFootprint},
      {twoLines, OutlineCase::TextOnly, c_plainFootprint},
      {threeLines, OutlineCase::TextOnly, c_plainFootprint},
      {threeLines, OutlineCase::Placing, c_plainFootprint},
      {twoLines, OutlineCase::Placing, c_plainFootprint},
      {threeLines, OutlineCase::Placing, c_plainFootprint},
      {0, OutlineCase::Placing, c_plainFootprint},
      {threeLines, OutlineCase::Placing, c_plainFootprint},
      {twoLines, OutlineCase::Placing, c_plainFootprint},
  };
  std::vector<std::pair<std::vector<std::pair<double, double>>, std::vector<double>>> plain;
  for (const Load& load : loads) plain.push_back(lines(load));
  ASSERT_EQ(plain[0].first.size(), 3u);
  ASSERT_EQ(plain[5].first.size(), 2u);
  // The stacked lines must differ by mode and by footprint, or these loads would prove nothing.
  ASSERT_NE(plain[0].first, plain[2].first);
  ASSERT_NE(plain[3].first, plain[4].first);

  const LabelMeasuresHeld held(eng);
  for (size_t load = 0; load < std::size(loads); ++load) EXPECT_EQ(lines(loads[load]), plain[load]) << "load " << load;
}

}  // namespace
}  // namespace pondra
