#include "support/test_map.h"

namespace pondra {
namespace {

Envelope InkExtent(const ResultLabel& label) { return QuadVectorEnvelope(label.InkBoxes()); }

TEST(StreetLabels, ANarrowUShowsOneWordOnEachLeg) {
  TestMap map;
  map.eng().SetConnection(false);
  map.AddStreet({{100, 100}, {100, 300}, {160, 300}, {160, 100}}, u"Elm Way");
  const std::vector<ResultLabel> labels = map.Place().Labels(u"Elm Way");
  ASSERT_EQ(labels.size(), 2u);
  for (const ResultLabel& label : labels) {
    const Envelope ink = InkExtent(label);
    const double legX = label.text == u"Elm" ? 100.0 : 160.0;
    EXPECT_TRUE(label.text == u"Elm" || label.text == u"Way");
    EXPECT_NEAR((ink.xmin + ink.xmax) * 0.5, legX, 10.0);
    EXPECT_GT(ink.ymin, 100.0);
    EXPECT_LT(ink.ymax, 300.0);
  }
  EXPECT_NE(labels[0].text, labels[1].text);
}

}  // namespace
}  // namespace pondra
