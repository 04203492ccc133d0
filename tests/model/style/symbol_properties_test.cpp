/*
 * Checks the sizes, weights and ordering of point, line and area symbols. Sizes that are missing
 * or negative are replaced when a symbol is built, and a transform later scales them. IsLess and
 * IsEqual then compare symbols, also across kinds, and have to agree with each other.
 */
#include "model/style/symbol_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/map_transform.h"

namespace pondra {
namespace {

TEST(Symbols, OfPointsAlwaysHaveASize) {
  const PointSymbol circle(PointShape::Circle, 2.0, 5.0, 0.0);
  EXPECT_EQ(circle.width(), 5.0);
  EXPECT_EQ(circle.PointSymbolRadius(), 2.5);

  const PointSymbol diamond(PointShape::Diamond, 2.0, 5.0, 0.0);
  EXPECT_EQ(diamond.GetRadius(), 2.5);
  // Half the diagonal of the 2 by 5 box, since 4 + 25 = 29. GetRadius is half the longer side
  // instead.
  EXPECT_EQ(diamond.PointSymbolRadius(), 0.5 * std::sqrt(29.0));

  // A missing size is taken from the other one; if both are 0, the symbol still gets 0.001.
  EXPECT_EQ(PointSymbol(PointShape::Diamond, 3.0, 0.0, 0.0).height(), 3.0);
  EXPECT_EQ(PointSymbol(PointShape::Diamond, 0.0, 0.0, 0.0).height(), 0.001);
}

TEST(Symbols, OfLinesHaveAnEdgeOnlyWhenCased) {
  for (const auto& [code, edge] : {std::pair{2, 0.0}, {3, 3.0}, {8, 3.0}, {9, 0.0}, {20, 3.0}}) {
    EXPECT_EQ(LineSymbol(1.0, LineSymbolCode{code}, 3.0, 0).GetEdgeThickness(), edge) << code;
  }
  EXPECT_EQ(LineSymbol(-1.0, LineSymbolCode::Plain, 0.0, 0).width(), 0.001);
}

TEST(Symbols, OfAreasWeighAsTheirHeavierPart) {
  AreaSymbol outlined(1.5);
  EXPECT_EQ(outlined.GetEdgeThickness(), 3.0);
  EXPECT_EQ(outlined.GetWeight(), 20);
  outlined.SetInteriorWeight(1000);
  // GetWeight takes the larger of the outline's 20 and the interior's 1000, while weight() still
  // gives the outline's alone.
  EXPECT_EQ(outlined.GetWeight(), 1000);
  EXPECT_EQ(outlined.weight(), 20);
  EXPECT_EQ(AreaSymbol(0.0).GetWeight(), 0);
}

TEST(Symbols, ScaleTheirSizesOnly) {
  const MapTransform transform{.sx = -3.0};
  PointSymbol point(PointShape::Diamond, 1.0, 2.0, 45.0);
  LineSymbol line(2.0, LineSymbolCode::Cased, 0.5, 0);
  AreaSymbol area(1.0);
  for (Object* symbol : std::vector<Object*>{&point, &line, &area}) symbol->Transform(transform);

  // The sizes grow by 3, the magnitude of sx, and the angle of 45 stays.
  EXPECT_TRUE(point.IsEqual(PointSymbol(PointShape::Diamond, 3.0, 6.0, 45.0)));
  EXPECT_TRUE(line.IsEqual(LineSymbol(6.0, LineSymbolCode::Cased, 1.5, 0)));
  EXPECT_EQ(line.GetWeight(), 50);
  EXPECT_TRUE(area.IsEqual(AreaSymbol(3.0)));
}

TEST(Symbols, AreOrderedStrictlyWhateverTheirNumbers) {
  SymbolProperties lowest;
  SymbolProperties highest;
  // The two extremes are used because comparing priorities by subtraction would overflow an
  // int32_t.
  lowest.SetPlotPriority(INT32_MIN);
  highest.SetPlotPriority(INT32_MAX);
  const PointSymbol small(PointShape::Circle, 1.0, 1.0, 0.0);
  const PointSymbol large(PointShape::Circle, 2.0, 1.0, 0.0);
  // Differs from small in weight only, yet comes after large below, so weight counts before size.
  PointSymbol heavy = small;
  heavy.SetWeight(101);
  const LineSymbol line(1.0, LineSymbolCode::Plain, 0.0, 0);
  const AreaSymbol area(1.0);

  const std::vector<const SymbolProperties*> ascending{&lowest, &highest, &small, &large, &heavy, &line, &area};
  // Comparing every pair both ways also shows that no symbol is less than itself and that exactly
  // one of two different symbols is the lesser.
  for (size_t i = 0; i < ascending.size(); ++i) {
    for (size_t j = 0; j < ascending.size(); ++j) {
      EXPECT_EQ(ascending[i]->IsLess(*ascending[j]), i < j) << i << ", " << j;
      EXPECT_EQ(ascending[i]->IsEqual(*ascending[j]), i == j) << i << ", " << j;
    }
  }
  EXPECT_EQ(highest.plotPriority(), INT32_MAX);
}

TEST(Symbols, OfLinesAreEqualWhateverTheirWeightNumberAndColour) {
  LineSymbol other(1.0, LineSymbolCode::Plain, 0.0, 0xFF0000);
  other.SetWeight(900);
  other.SetPlotPriority(7);
  EXPECT_TRUE(other.IsEqual(LineSymbol(1.0, LineSymbolCode::Plain, 0.0, 0)));
  EXPECT_FALSE(other.IsEqual(LineSymbol(2.0, LineSymbolCode::Plain, 0.0, 0)));
}

}  // namespace
}  // namespace pondra
