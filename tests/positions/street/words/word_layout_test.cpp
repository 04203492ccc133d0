#include "positions/street/words/word_layout.h"
#include "layout/words/word_measures.h"
#include "text/fitting/label_predicates.h"

#include "engine/paths/working_path_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_parameters.h"
#include "model/style/line_placement_properties.h"
#include "positions/common/part_distances.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

constexpr double c_tolerance = 1e-9;

/// Words laid on a working path of length 100, with word widths that the test sets.
class WordLayoutTest : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;
  static constexpr double c_pathLength = 100.0;

  void LayOnStreet(int label = c_label) {
    Measure();
    ilab = label;
    LabelObject(eng, ilab).AddTrialPosition();
    SelectCurrentLabel(eng, ilab);
    eng.workingPaths().workingLabel.g_workPathLength = c_pathLength;
  }

  /// The total width of the words with and without spaces, and each word's.
  void SetWidths(double withSpaces, double without, const std::vector<double>& words) {
    LabelWorkRecord& table = eng.workRecord();
    table.SetWordWidth(2, withSpaces);
    table.SetWordWidth(1, without);
    for (size_t word = 1; word <= words.size(); ++word) table.SetWordWidth(10 + word, words[word - 1]);
  }

  CurrentLabelBlock& Block() { return eng.currentLabel().block; }
  TrialPosition& Laid() { return PositionAt(eng, ilab, c_position); }
  TrialPositionTextLayout& Layout() { return Laid().layout.Edit(); }
  double Dist(int word) { return GetPartDist1(Laid(), word); }

  int ilab = c_label;
};

TEST_F(WordLayoutTest, OneWordGoesIntoTheFreeRoomByTheJunctionsAtTheLineEnds) {
  map.AddStreet({{5, 100}, {495, 100}}, u"Elm");
  LayOnStreet();
  Block().widthUnit = 10.0;

  struct Case {
    float freeStart;
    float freeFinish;
    int32_t startJunction;
    int32_t endJunction;
    double width;
    int32_t shiftStep;
    double expected;
  };
  const Case cases[] = {
      {0, 5, 0, 0, 40, 0, 0.0},  {5, 0, 0, 0, 40, 0, 60.0}, {5, 0, 0, 0, 40, 3, 57.0}, {2, 6, 0, 0, 50, 0, 23.0},
      {2, 6, 0, 4, 50, 0, 44.0}, {2, 6, 0, 4, 50, 3, 41.0}, {2, 6, 4, 0, 50, 0, 2.0},  {2, 6, 4, 4, 50, 0, 23.0},
      {8, 2, 0, 0, 95, 0, 5.0},  {2, 8, 0, 0, 95, 0, 0.0},  {2, 8, 0, 0, 80, 0, 7.0},
  };
  for (const Case& c : cases) {
    Layout().ovrId = 3;
    Layout().freeStart = c.freeStart;
    Layout().freeFinish = c.freeFinish;
    eng.lineEnds().g_lineStartJunction = c.startJunction;
    eng.lineEnds().g_lineEndJunction = c.endJunction;
    eng.streetSteps().table.SetMaximum(StreetStep::Shift, 10);
    eng.streetSteps().table.SetValue(StreetStep::Shift, c.shiftStep);
    SetWidths(c.width, c.width, {c.width});

    PlaceSinglePartAlongLine(eng, ilab, c_position);
    EXPECT_NEAR(Dist(1), c.expected, c_tolerance) << c.freeStart << " " << c.freeFinish << " junctions "
                                                  << c.startJunction << c.endJunction << " step " << c.shiftStep;
    EXPECT_EQ(GetPartDist2(Laid(), 1), 0.0);
  }
}

TEST_F(WordLayoutTest, RepeatedCopiesAreCentredTogetherOneIntervalApart) {
  map.streetClass()->SetRepeat(true);
  map.streetClass()->SetRepeatInterval(10.0);
  map.AddStreet({{5, 100}, {495, 100}}, u"Elm Hill Road")
      .AddLabel(u"Elm Hill Road", map.streetClass())
      .AddLabel(u"Elm Hill Road", map.streetClass());
  LayOnStreet(3);
  ASSERT_EQ(rprm_rb_lab_rpt_int_min(eng, ilab), 10.0);
  // The street is long enough for two more copies than were given.
  ASSERT_EQ(GetFeatureLabelRepeatCount(eng, LabelFeatureIndex(eng, ilab)), 5);
  SetWidths(20.0, 14.0, {4.0, 5.0, 5.0});
  Layout().numWords = 3;

  // Copy 3 of 5 runs from 40 to 60; its first two words are measured from the start, the last from the end.
  LayRepeatedLabelWords(eng, ilab, c_position);
  EXPECT_NEAR(Dist(1), 40.0, c_tolerance);
  EXPECT_NEAR(Dist(2), 40.0 + 4.0 + 3.0, c_tolerance);
  EXPECT_NEAR(Dist(3), 40.0, c_tolerance);
}

TEST_F(WordLayoutTest, EvenSpreadKeepsTheGapWithinTheWordSpacesAndTheMarginAtTheLeastClearance) {
  map.streetClass()->SetClearance(100.0);
  map.AddStreet({{5, 100}, {495, 100}}, u"Elm Road");
  LayOnStreet();
  Layout().numWords = 2;
  const double unit = Lab_FontWordSpacing(eng, ilab);
  Block().wordSpacing = 100.0;
  Block().maxWordSpacing = 200.0;
  Block().minCharSpacing = 100.0;

  // The line is 10 units long and the words 6: a clearance of one unit at either end leaves a gap of 2 units, which
  // is more than the widest word space.
  eng.workingPaths().slots[c_basePathSlot] = Polyline({{0, 0}, {10 * unit, 0}});
  SetWidths(7 * unit, 6 * unit, {3 * unit, 3 * unit});
  WordSpread spread = GetEvenWordSpread(eng, ilab, c_position);
  EXPECT_NEAR(spread.gap, 2 * unit, 1e-6);
  EXPECT_NEAR(spread.margin, unit, 1e-6);

  // On a line of 7.5 units the gap would be half a unit: it is raised to one word space and the margins shrink.
  eng.workingPaths().slots[c_basePathSlot] = Polyline({{0, 0}, {7.5 * unit, 0}});
  spread = GetEvenWordSpread(eng, ilab, c_position);
  EXPECT_NEAR(spread.gap, unit, 1e-6);
  EXPECT_NEAR(spread.margin, 0.25 * unit, 1e-6);
}

}  // namespace
}  // namespace pondra
