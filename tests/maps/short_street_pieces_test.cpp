#include "support/test_map.h"

namespace pondra {
namespace {

/// Two short pieces of one street whose labels the connection leaves apart, since they are spaced differently.
void AddPiecesOfOneStreet(TestMap& map) {
  map.AddStreet({{100, 100}, {200, 100}}, u"Elmst");
  LineClass& spaced = map.NewStreetClass();
  spaced.font().SetCharacterSpacing(1.0);
  map.AddLine({{200, 100}, {300, 100}}, u"Elmst", spaced);
  map.AddStreet({{100, 300}, {300, 300}}, u"Oak");
}

TEST(ShortStreetPieces, CarryOneLabelOnlyAtTheBestQuality) {
  for (const auto& [quality, copies] : {std::pair(2, 2u), std::pair(3, 1u)}) {
    TestMap map;
    map.SetQuality(quality);
    AddPiecesOfOneStreet(map);
    const MapResult result = map.Place();
    EXPECT_EQ(result.Labels(u"Elmst").size(), copies) << quality;
    EXPECT_TRUE(result.IsPlaced(u"Oak"));
  }
}

}  // namespace
}  // namespace pondra
