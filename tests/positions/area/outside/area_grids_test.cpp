#include <array>
#include <cmath>
#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/shape_cache.h"
#include "positions/area/outside/area_point_score.h"
#include "positions/area/outside/area_reevaluation.h"
#include "positions/filter/feature_contact.h"
#include "raster/area/local_area_grid_state.h"
#include "support/layout_fixture.h"
#include "support/numeric.h"
#include "text/measure/current_label.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

using testing::Each;
using testing::Eq;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr Envelope c_pond{200, 200, 300, 240};

class AreaGrids : public LayoutFixture {
 protected:
  void Load(const TestMap::Points& ring = RingOf(c_pond)) {
    map.AddArea(ring, u"Pond");  // 24 wide.
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    SelectCurrentLabel(eng, c_label);
    LoadLabelWorkRecord(eng, c_label, OutlineCase::CharacterBoxes);
    eng.quality().iqlt_arv_1 = c_columns;
    eng.quality().iqlt_arv_2 = c_rows;
  }

  std::vector<TrialPosition> Positions() const {
    std::vector<TrialPosition> positions;
    for (const TrialPositionHandle& position : LabelObject(eng, c_label).Positions()) positions.push_back(*position);
    return positions;
  }

  /// Whether the label, laid out at `ipos`, reaches into its area.
  bool Touches(int ipos) {
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    return TestLabelOverlapsArea(eng, LabelFeatureIndex(eng, c_label));
  }

  /// The corners of the grid over the pond, grown by `growth` times half the label and its buffer.
  Envelope GridExtent(double growth) const {
    const double buffer = eng.currentLabel().g_labelBuffer;
    const double halfWidth = 0.5 * LabelDim(eng, c_label, DimX::TextWidth) + buffer;
    const double halfHeight = 0.5 * GetLabelDimY1(eng, c_label) + buffer;
    return GrowEnvelope(c_pond, growth * halfWidth, growth * halfHeight);
  }

  /// Anchor `column`, `row` of the grid over `extent`, from 0, each a share of the whole width or height.
  static Point2D AnchorAt(const Envelope& extent, int column, int row) {
    return {extent.xmin + column * EnvelopeWidth(extent) / (c_columns - 1),
            extent.ymax - row * EnvelopeHeight(extent) / (c_rows - 1)};
  }

  static constexpr int c_columns = 10;
  static constexpr int c_rows = 6;
};

TEST_F(AreaGrids, RunFromTheTopLeftToTheBottomRightOfTheGrownExtent) {
  struct Case {
    const char* what;
    void (*generate)(Eng&, int, int, ReevaluationLevel);
    double growth;
  };
  const Case cases[] = {{"round the area", RegenerateAreaPointGrid, 0.9},
                        {"over the area", GenerateAreaReevaluationGrid, 0.75}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (LabelCount(eng) == 0) Load();
    LabelObject(eng, c_label).ClearTrialPositions();
    test.generate(eng, c_label, LabelFeatureIndex(eng, c_label), ReevaluationLevel::Untested);
    const std::vector<TrialPosition> positions = Positions();
    ASSERT_THAT(positions, SizeIs(c_columns * c_rows));
    const Envelope extent = GridExtent(test.growth);
    EXPECT_THAT(positions.front().cnt, IsAt(Point2D{extent.xmin, extent.ymax}));
    EXPECT_THAT(positions.back().cnt, IsAt(Point2D{extent.xmax, extent.ymin}));
    // Bit for bit: an anchor made as a multiple of one spacing rounds otherwise.
    for (int column = 0; column < c_columns; ++column) {
      for (int row = 0; row < c_rows; ++row) {
        const Point2D anchor = AnchorAt(extent, column, row);
        const Point2D cnt = positions[static_cast<size_t>(column * c_rows + row)].cnt;
        EXPECT_TRUE(cnt.x == anchor.x && cnt.y == anchor.y) << "column " << column << ", row " << row;
      }
    }
    for (const TrialPosition& position : positions) {
      EXPECT_EQ(position.psnId, 9.0f);
      EXPECT_EQ(position.zoneId, 3);
    }
  }
}

TEST_F(AreaGrids, KeepLabelsRoundAnAreaClearOfItAndThoseOfAnAreaOnIt) {
  // The grid reaches less than half a label beyond the area's envelope, so only a corner that the area leaves empty
  // has room for a label beside it.
  Load({{200, 200}, {300, 200}, {200, 240}, {200, 200}});
  const int iftr = LabelFeatureIndex(eng, c_label);
  bool recorded = false;
  ReevaluateAreaPointLabelPositions(eng, c_label, ReevaluationLevel::InsideMap, recorded);
  ASSERT_THAT(Positions(), Not(IsEmpty()));
  for (int ipos = 1; ipos <= LabelPositionCount(eng, c_label); ++ipos) EXPECT_FALSE(Touches(ipos)) << ipos;
  for (const TrialPosition& position : Positions()) EXPECT_EQ(position.geomRank, 0);

  LabelObject(eng, c_label).ClearTrialPositions();
  recorded = false;
  ReevaluateAreaLabelPositions(eng, c_label, ReevaluationLevel::InsideMap, recorded);
  ASSERT_THAT(Positions(), Not(IsEmpty()));
  for (int ipos = 1; ipos <= LabelPositionCount(eng, c_label); ++ipos) EXPECT_TRUE(Touches(ipos)) << ipos;
  EXPECT_LT(LabelPositionCount(eng, c_label), c_columns * c_rows) << iftr;
}

TEST_F(AreaGrids, LayATextSpreadAcrossItsAreaAtEachAnchorAsALayoutOfItsOwnWould) {
  // Spread across the pond, the text of every anchor whose row the pond spans moves to the middle of that row, where
  // the anchors of the row before laid it out already.
  map.areaClass()->SetStretchCharSpacing(true);
  map.areaClass()->SetMaxCharSpacing(0.0);
  Load();
  ASSERT_TRUE(iprm_rb_lab_stretch_chr_spc(eng, c_label));
  GenerateAreaReevaluationGrid(eng, c_label, LabelFeatureIndex(eng, c_label), ReevaluationLevel::Untested);
  const std::vector<TrialPosition> grid = Positions();
  ASSERT_THAT(grid, SizeIs(c_columns * c_rows));

  const Envelope extent = GridExtent(0.75);
  int inPond = 0;
  for (int column = 0; column < c_columns; ++column) {
    for (int row = 0; row < c_rows; ++row) {
      const TrialPosition& made = grid[static_cast<size_t>(column * c_rows + row)];
      const Point2D anchor = AnchorAt(extent, column, row);
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      if (anchor.x > c_pond.xmin && anchor.x < c_pond.xmax) {
        EXPECT_EQ(made.cnt.x, 250.0);
        ++inPond;
      }

      const int ipos = AddPosition();
      Position(ipos) = made;
      Position(ipos).cnt = anchor;
      Position(ipos).extra = {};
      Position(ipos).bounds = {};
      BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
      const TrialPosition& laid = Position(ipos);
      EXPECT_EQ(laid.cnt.x, made.cnt.x);
      EXPECT_EQ(laid.cnt.y, made.cnt.y);
      EXPECT_EQ(laid.Extra().spacing, made.Extra().spacing);
      EXPECT_EQ(laid.Extra().startX, made.Extra().startX);
      EXPECT_THAT((std::array{laid.bounds.xmin, laid.bounds.ymin, laid.bounds.xmax, laid.bounds.ymax}),
                  Eq(std::array{made.bounds.xmin, made.bounds.ymin, made.bounds.xmax, made.bounds.ymax}));
    }
  }
  EXPECT_GT(inPond, c_rows);
}

TEST_F(AreaGrids, TestASpreadTextAnewInEachGridThatKeepsItsShapes) {
  map.areaClass()->SetStretchCharSpacing(true);
  map.areaClass()->SetMaxCharSpacing(0.0);
  // At the top of the map, so that the top row of the grid lies partly beyond it.
  Load(RingOf(Envelope{200, 460, 300, 500}));
  const int iftr = LabelFeatureIndex(eng, c_label);
  // The shapes laid in the first grid serve the second, but what the first grid's test of the map made of them does
  // not.
  const SpreadShapesScope shapes(eng, c_label);
  GenerateAreaReevaluationGrid(eng, c_label, iftr, ReevaluationLevel::InsideMap);
  EXPECT_LT(LabelPositionCount(eng, c_label), c_columns * c_rows);
  LabelObject(eng, c_label).ClearTrialPositions();
  GenerateAreaReevaluationGrid(eng, c_label, iftr, ReevaluationLevel::Untested);
  EXPECT_EQ(LabelPositionCount(eng, c_label), c_columns * c_rows);
}

TEST_F(AreaGrids, APlainRunLaysAndScoresEveryAnchorAsTheKeptShapesDo) {
  // The ordinary run lays a spread text from the shapes that its grid kept, takes their answers and keeps the label's
  // measures; the plain one lays out, tests and scores every anchor afresh.
  using Reevaluation = void (*)(Eng&, int, ReevaluationLevel, bool&);
  struct Made {
    Point2D cnt;
    Envelope bounds;
    int32_t geomScore;
    int32_t areaScore;
    bool operator==(const Made&) const = default;
  };
  struct Grid {
    Reevaluation reevaluate;
    TestMap::Points ring;
  };
  // Round a triangle, whose empty corner leaves room for labels beside it; and on an area at the top of the map, so
  // that the top row of the grid lies partly beyond it.
  const Grid grids[] = {{ReevaluateAreaPointLabelPositions, {{200, 200}, {300, 200}, {200, 240}, {200, 200}}},
                        {ReevaluateAreaLabelPositions, RingOf(Envelope{200, 460, 300, 500})}};
  for (const bool spread : {false, true}) {
    for (const auto& [reevaluate, ring] : grids) {
      SCOPED_TRACE(testing::Message() << (spread ? "spread" : "not spread") << " " << ring.size());
      TestMap caseMap;
      caseMap.areaClass()->SetStretchCharSpacing(spread);
      caseMap.areaClass()->SetMaxCharSpacing(0.0);
      caseMap.AddArea(ring, u"Pond");
      Eng& caseEng = caseMap.RunThrough(ProcessNumber::RasteriseFeatures);
      SelectCurrentLabel(caseEng, c_label);
      LoadLabelWorkRecord(caseEng, c_label, OutlineCase::CharacterBoxes);
      caseEng.quality().iqlt_arv_1 = c_columns;
      caseEng.quality().iqlt_arv_2 = c_rows;
      const auto made = [&] {
        LabelObject(caseEng, c_label).ClearTrialPositions();
        bool recorded = false;
        reevaluate(caseEng, c_label, ReevaluationLevel::InsideMap, recorded);
        std::vector<Made> positions;
        for (const TrialPositionHandle& position : LabelObject(caseEng, c_label).Positions()) {
          positions.push_back(
              {position->cnt, position->bounds.ToEnvelope(), position->geomScore, position->curve->ARastScore});
        }
        return positions;
      };
      const std::vector<Made> fast = made();
      ASSERT_THAT(fast, Not(IsEmpty()));
      caseEng.runState().m_plain = true;
      EXPECT_EQ(made(), fast);
    }
  }
}

TEST_F(AreaGrids, ScoreLabelsRoundAnAreaByTheirCostForEachCell) {
  Load();
  const int ipos = AddPosition();
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const int32_t cells = RoundHalfAway(LabelDim(eng, c_label, DimX::TextWidth) / grid.cellWidth *
                                      GetLabelDimY1(eng, c_label) / grid.cellHeight);
  struct Case {
    int32_t cost;
    int32_t score;
  };
  const Case cases[] = {{0, 0}, {10 * cells, 10}, {99 * cells, 99}, {100 * cells, 100}, {1'000'000'000, 100}};
  for (const Case& test : cases) {
    Position(ipos).curve.Edit().ARastScore = test.cost;
    ScoreAreaPointPositions(eng, c_label);
    EXPECT_EQ(Position(ipos).geomScore, test.score) << test.cost;
  }
}

}  // namespace
}  // namespace pondra
