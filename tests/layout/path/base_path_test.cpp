/*
 * Checks the working paths that labels are laid along: the stretch of a paired label, the turned,
 * simplified and cut path of a street, and the parallel under a spread area label.
 * ExtractFeatureSubPath and BuildPositionPath write their result into numbered slots, which the
 * next call overwrites. Several tests repeat an extraction after changing the line, a setting or
 * the slot itself, because results kept from earlier calls must not be given for changed input.
 * For streets, the results with m_plain set serve as the reference for those without it.
 */
#include "layout/path/base_path.h"

#include <cmath>
#include <vector>

#include "engine/labels/label_pairs.h"
#include "engine/paths/working_paths.h"
#include "engine/run/run_state.h"
#include "engine/run/working_state.h"
#include "engine/store/label_parameters.h"
#include "model/api/callbacks.h"
#include "model/style/placement_properties.h"
#include "support/layout_fixture.h"
#include "support/level_graticule.h"

namespace pondra {
namespace {

class BasePath : public LayoutFixture {
 protected:
  // This returns a reference, so a test that compares several extractions has to copy the points
  // before the next one.
  const TestMap::Points& Slot(int slot) const { return WorkingPath(eng, slot).points(); }
};

TEST_F(BasePath, APairedLabelGetsItsStretchWhichWrapsOnRingsOnly) {
  map.AddLine({{10, 10}, {90, 10}}, u"A");
  map.AddLine({{10, 50}, {90, 50}}, u"B");
  Measure();
  SetPairedLabelFirst(eng, 1);
  SetPairedLabelLast(eng, 2);

  const TestMap::Points ring{{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}};
  struct Case {
    TestMap::Points line;
    LabelLinePositions stretch;
    TestMap::Points expected;
  };
  // Vertices count from 1, and a fraction goes on from its vertex towards the next. On the ring,
  // vertex 4 and a half is (0, 4) and vertex 2 and a quarter is (8, 2); between them the closing
  // point (0, 0) appears once. A stretch that runs backwards on an open line gives no points.
  for (const Case& test : std::initializer_list<Case>{{ring, {4, 2, 0.5, 0.25}, {{0, 4}, {0, 0}, {8, 0}, {8, 2}}},
                                                      {ring, {2, 2}, {{8, 0}}},
                                                      {{{0, 0}, {8, 0}}, {1, 2, 0.5}, {{4, 0}, {8, 0}}},
                                                      {{{0, 0}, {8, 0}}, {2, 1}, {}},
                                                      {{{3, 3}}, {1, 1}, {{3, 3}}}}) {
    SetLabelGeometry(test.line);
    const auto [startVertex, endVertex, startFraction, endFraction] = test.stretch;
    SetLabelLinePositions(eng, c_label, startVertex, endVertex, startFraction, endFraction);
    ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
    EXPECT_THAT(Slot(1), AreAt(test.expected));
  }
}

TEST_F(BasePath, AStreetIsTurnedSimplifiedAndCutAtItsJunctions) {
  map.AddStreet({{100, 100}, {300, 100}}, u"Strand");
  Measure();
  SetLabelGeometry({{300, 100}, {200, 101}, {100, 100}});
  LabelDim(eng, c_label, DimX::StartJunction) = 10;
  LabelDim(eng, c_label, DimX::EndJunction) = 20;

  // Read as digitised, the street keeps its direction and its bump, and the cuts set above are not
  // applied.
  ExtractFeatureSubPath(eng, c_label, SubPathForm::AsDigitised);
  EXPECT_THAT(Slot(1), AreAt({{300, 100}, {200, 101}, {100, 100}}));
  ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
  EXPECT_THAT(Slot(0), AreAt({{100, 100}, {300, 100}}));
  // The cuts are taken from the turned line, so the start cut of 10 falls at the left end. Slot 0
  // keeps the uncut line and slot 2 holds the cut one backwards.
  EXPECT_THAT(Slot(1), AreAt({{110, 100}, {280, 100}}));
  EXPECT_THAT(Slot(2), AreAt({{280, 100}, {110, 100}}));
  EXPECT_TRUE(IsWorkingPathReversed(eng, c_label));

  // A closed street keeps its direction but is made to start at its leftmost vertex, (10, 50), so
  // that it runs over the top first.
  SetLabelGeometry({{90, 50}, {50, 10}, {10, 50}, {50, 90}, {90, 50}});
  ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
  EXPECT_THAT(Slot(1), AreAt({{10, 50}, {50, 90}, {90, 50}, {50, 10}, {10, 50}}));

  // An empty line must clear the slot, which would otherwise still show the ring.
  SetLabelGeometry({});
  ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
  EXPECT_THAT(Slot(1), testing::IsEmpty());
}

TEST_F(BasePath, AStreetSimplifiedAgainIsSimplifiedAsItIsNow) {
  map.AddStreet({{100, 100}, {300, 100}}, u"Strand");
  Measure();
  // Bumps too small to keep and too large to drop, and lines that differ only in the sign of a zero.
  const std::vector<TestMap::Points> lines{{{100, 100}, {200, 100.001}, {300, 100}},
                                           {{100, 100}, {200, 140}, {300, 100}},
                                           {{0.0, 100}, {200, 100.001}, {300, 100}},
                                           {{-0.0, 100}, {200, 100.001}, {300, 100}},
                                           {{100, 100}, {150, 130}, {200, 100}, {250, 130}, {300, 100}},
                                           {{100, 100}, {200, 60}, {300, 100}}};
  std::vector<TestMap::Points> plainly;
  eng.runState().m_plain = true;
  for (const TestMap::Points& line : lines) {
    SetLabelGeometry(line);
    ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
    plainly.push_back(Slot(0));
  }
  // These two make sure that the lines test both outcomes: the first loses its bump, the second
  // keeps it.
  ASSERT_EQ(plainly[0].size(), 2u);
  ASSERT_EQ(plainly[1].size(), 3u);
  eng.runState().m_plain = false;
  // In the second round each line has been simplified before, so a result kept from the first may
  // be used.
  for (int round = 0; round < 2; ++round) {
    // The lines simplified are kept from one stage to the next.
    ResetWorkingState(eng);
    for (size_t i = 0; i < lines.size(); ++i) {
      SetLabelGeometry(lines[i]);
      ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
      ASSERT_EQ(Slot(0).size(), plainly[i].size()) << i;
      for (size_t point = 0; point < Slot(0).size(); ++point) {
        // Comparing the points cannot tell 0.0 from -0.0, so a result kept for the one and given
        // for the other would show only here.
        EXPECT_EQ(std::signbit(Slot(0)[point].x), std::signbit(plainly[i][point].x)) << i;
        EXPECT_EQ(Slot(0)[point], plainly[i][point]) << i;
      }
    }
  }
}

TEST_F(BasePath, AStreetTurnedAgainReadsAsItsLineAndSettingsAreNow) {
  map.AddStreet({{100, 100}, {300, 100}}, u"Strand");
  Measure();
  const TestMap::Points forth{{100, 100}, {200, 150}, {300, 100}};
  const TestMap::Points back{{300, 100}, {200, 150}, {100, 100}};
  for (int round = 0; round < 2; ++round) {
    for (const bool keepUpright : {true, false}) {
      // The line changes and then changes back, under both settings, so a result kept for another
      // direction or another keepUpright would read the wrong way round.
      for (const TestMap::Points& line : {back, forth, back}) {
        SetLabelGeometry(line);
        Lab_Properties(eng, c_label)->keepUpright = keepUpright;
        ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
        EXPECT_THAT(Slot(0), AreAt(keepUpright ? forth : line)) << round << keepUpright;
      }
    }
  }
}

TEST_F(BasePath, AStreetTakenUpAgainIsMadeFromItsLineAndCutsAsTheyAreNow) {
  map.AddStreet({{100, 100}, {300, 100}}, u"Strand");
  Measure();
  SetLabelGeometry({{100, 100}, {150, 140}, {200, 100}, {300, 100}});
  struct State {
    Point2D bend;  // Moved in place, which leaves the feature's line the same object.
    double startCut = 0.0;
    double endCut = 0.0;
  };
  // Each state differs from the one before in the bend or in the cuts, so a path kept on the
  // strength of one alone would be wrong. The last equals the first, so the second round starts
  // with nothing changed.
  const std::vector<State> states{{{150, 140}}, {{150, 140}, 10}, {{150, 60}, 10}, {{150, 60}, 10, 5}, {{150, 140}}};
  const auto extract = [&](const State& state) {
    LabelObject(eng, c_label).GetFeature()->geometry().SetVertex(1, state.bend);
    LabelDim(eng, c_label, DimX::StartJunction) = state.startCut;
    LabelDim(eng, c_label, DimX::EndJunction) = state.endCut;
    ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
    return std::vector<TestMap::Points>{Slot(0), Slot(1), Slot(2), Slot(3)};
  };
  eng.runState().m_plain = true;
  std::vector<std::vector<TestMap::Points>> plainly;
  for (const State& state : states) plainly.push_back(extract(state));
  const double firstLength = std::hypot(50.0, 40.0);
  // The cut of 10 is measured along the first leg, which is about 64.03 long, and so starts the
  // path near (107.81, 106.25).
  ASSERT_THAT(plainly[1][1],
              AreAt({{100 + 10 * 50 / firstLength, 100 + 10 * 40 / firstLength}, {150, 140}, {200, 100}, {300, 100}}));
  eng.runState().m_plain = false;
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(extract(states[i]), plainly[i]) << round << " " << i;
  }
}

TEST_F(BasePath, ALineTakenUpWholeAgainIsItsLineAsItIsNowAndNotAsItsPathWasWritten) {
  map.AddLine({{0, 0}, {100, 0}}, u"Ouse");
  Measure();
  SetLabelGeometry({{0, 0}, {30, 40}, {100, 40}});
  const auto extract = [&](Point2D bend) {
    LabelObject(eng, c_label).GetFeature()->geometry().SetVertex(1, bend);  // In place: the same line object.
    ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
    return std::pair{Slot(1), WorkingPath(eng, 1).CumulativeLengths()};
  };
  for (int round = 0; round < 2; ++round) {
    // The leg to (30, 40) is 50 long and the next 70, hence 120. The last bend equals the first,
    // so when the second round starts only the overwritten path differs from the line.
    for (const auto& [bend, lengths] : std::initializer_list<std::pair<Point2D, std::vector<double>>>{
             {{30, 40}, {0, 50, 120}}, {{0, 40}, {0, 40, 140}}, {{30, 40}, {0, 50, 120}}}) {
      const auto [points, measured] = extract(bend);
      EXPECT_THAT(points, AreAt({{0, 0}, bend, {100, 40}})) << round;
      EXPECT_EQ(measured, lengths) << round;
      // Written in place, as the layouts may: the line kept for the next trial must not see it.
      eng.workingPaths().slots[1].At(2) = {500, 500};
    }
  }
}

TEST_F(BasePath, TheGraticuleUnderASpreadAreaLabelEndsWithTheArea) {
  eng.SetGraticuleCalculator(std::make_unique<LevelGraticule>());
  map.areaClass()->SetStretchCharSpacing(true);
  map.AddArea({{50, 50}, {200, 50}, {50, 200}}, u"Oslo");
  Measure();

  BuildPositionPath(eng, c_label, AddPosition());
  // At a height of 100 the area reaches from 50 to 150. Eight steps of 6 from the centre at 100
  // give 52 and 148, and a ninth would leave the area.
  EXPECT_THAT(Slot(1).front(), IsAt({52, 100}));
  EXPECT_THAT(Slot(1).back(), IsAt({148, 100}));
  BuildPositionPath(eng, c_label, AddPosition({300, 300}));
  // From a centre outside the area, the path goes on for three fifths of the side of 150, which is
  // 90.
  EXPECT_THAT(Slot(1).back(), IsAt({390, 300}));
  BuildPositionPath(eng, c_label, AddPosition({51, 197}));
  // Here the area is only 3 wide and a step of 6 fits on neither side, yet the path still gets two
  // points, 2 to either side of the centre.
  EXPECT_THAT(Slot(1), AreAt({{49, 197}, {53, 197}}));
}

TEST_F(BasePath, AParallelOfTooManyPointsKeepsItsReachInFewerSteps) {
  eng.SetGraticuleCalculator(std::make_unique<LevelGraticule>());
  map.areaClass()->SetStretchCharSpacing(true);
  map.areaClass().font().Scale(1.0 / 4096);
  map.AddArea({{50, 50}, {200, 50}, {50, 200}}, u"Oslo");
  Measure();
  // Steps of the word spacing over three fifths of the side of 150 would be about 61440 on each side, 90 far.
  const double spacing = Lab_FontWordSpacing(eng, c_label);
  // With a larger spacing the path would stay below the limit on its points and the test would
  // show nothing.
  ASSERT_NEAR(spacing, 6.0 / 4096, 1e-12);

  BuildPositionPath(eng, c_label, AddPosition({300, 300}));
  // The steps stop at 32768 on each side of the centre. To reach 90 all the same, each has to be
  // about 1.875 times the word spacing.
  EXPECT_EQ(Slot(1).size(), 2u * 32768 + 1);
  EXPECT_NEAR(Slot(1).front().x, 210.0, spacing);
  EXPECT_NEAR(Slot(1).back().x, 390.0, spacing);
  EXPECT_EQ(Slot(1).back().y, 300.0);
}

}  // namespace
}  // namespace pondra
