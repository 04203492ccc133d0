/*
 * Checks, on cells set by hand and on laid-out text, how character cells grow by a box's margin
 * and how they are trimmed to the glyphs, both in place.
 */
#include "layout/character_cells.h"

#include "layout/label_geometry.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using CharacterCells = LayoutFixture;

TEST_F(CharacterCells, GrowInTheirOwnFrame) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Balloon, .leftMargin = 5.0});
  MeasurePointLabel(u"ab");
  SelectCurrentLabel(eng, c_label);
  eng.corners().Resize(8);
  eng.corners().SetCellAt(0, {{{{0, 0}, {4, 3}, {1, 7}, {-3, 4}}}});

  ExpandCharacterQuads(eng, c_label, c_plainFootprint, OutlineCase::Placing, 0, 1);
  EXPECT_THAT(CellStart(1), IsAt({0, 0}));
  // The cell's own axes are (0.8, 0.6) and (-0.6, 0.8): going 5 outward along both takes (0, 0) to
  // (-1, -7).
  ExpandCharacterQuads(eng, c_label, c_plainFootprint, OutlineCase::Placing, 1, 1);
  EXPECT_THAT(eng.corners().CellAt(0).corners, AreAt({{-1, -7}, {11, 2}, {2, 14}, {-10, 5}}));
  EXPECT_THAT(eng.corners().CellAt(4).corners, AreAt({{5, -5}, {5, 5}, {-5, 5}, {-5, -5}}));
}

TEST_F(CharacterCells, LoseTheirDescendersWhenFittedButBlanksStay) {
  MeasurePointLabel(u"a b");
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, AddPosition());
  FitCellsToGlyphExtents(eng, c_label, 1);
  EXPECT_THAT(eng.corners().CellAt(0).corners, AreAt({{91, 96}, {97, 96}, {97, 104}, {91, 104}}));
  // The blank keeps its lower edge at 94, where the letter before it rises to 96.
  EXPECT_THAT(CellStart(2), IsAt({97, 94}));
}

}  // namespace
}  // namespace pondra
