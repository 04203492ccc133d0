#include "com/results/label_conversion.h"

#include <cmath>

#include "com/com_fixture.h"
#include "model/results/placed_label.h"
#include "objects/geometry.h"
#include "objects/label_class.h"

namespace pondra {
namespace {

using LabelConversion = ComTest;

TEST_F(LabelConversion, ALabelWithoutCoordinatesStillHasTheWidthOfItsFont) {
  InitWithClass("point", R"("width": 80)");
  const auto town = host::MakeGeometry({HostGeometryType::Point, {{{500, 500}}}, {}});
  ASSERT_EQ(overposter->AddFeature(0, town.Get(), nullptr, 7, BString(u"Oslo").Get(), 0.0, 0), S_OK);
  ASSERT_EQ(overposter->PlaceLabelsCom(), S_OK);
  state().m_engine->ResetResultCursors();
  PondraEngine::PlacedLabel* const label = state().m_engine->NextPlacedLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_DOUBLE_EQ(ConvertPlacedLabel(state(), *label).m_charWidthPercent, 80.0);

  // As for a label that never had a position: its characters have no coordinates.
  for (Quad& box : dynamic_cast<pondra::PlacedLabel&>(*label).boxes) box.corners.fill({NAN, NAN});
  const PlacedLabelValues values = ConvertPlacedLabel(state(), *label);
  EXPECT_FALSE(values.m_geometry);
  EXPECT_DOUBLE_EQ(values.m_charWidthPercent, 80.0);
}

// A word spacing of 1e308 percent is a finite measure, so the class is taken; but the blanks of such a text reach
// past the range of numbers, and its characters would have no coordinates. It finds no place, while a town of an
// ordinary class beside it is placed as before and the run succeeds.
TEST_F(LabelConversion, ALabelWhoseCharactersAreNotFiniteComesBackUnplaced) {
  host::Scene scene = SceneOf("point", R"("label": {})");
  ASSERT_EQ(Init(scene), S_OK);
  int32_t plain = -1;
  ASSERT_EQ(overposter->AddLabelClass(host::MakeLabelClass(scene.layers[0]).Get(), &plain), S_OK);
  scene.layers[0].label->text.wordSpacing = 1e308;
  int32_t spaced = -1;
  ASSERT_EQ(overposter->AddLabelClass(host::MakeLabelClass(scene.layers[0]).Get(), &spaced), S_OK);

  const auto ashby = host::MakeGeometry({HostGeometryType::Point, {{{500, 500}}}, {}});
  const auto brill = host::MakeGeometry({HostGeometryType::Point, {{{1500, 1500}}}, {}});
  ASSERT_EQ(overposter->AddFeature(spaced, ashby.Get(), nullptr, 1, BString(u"Ashby Town").Get(), 0.0, 0), S_OK);
  ASSERT_EQ(overposter->AddFeature(plain, brill.Get(), nullptr, 2, BString(u"Brill Town").Get(), 0.0, 0), S_OK);
  ASSERT_EQ(overposter->PlaceLabelsCom(), S_OK);

  PondraEngine::LabelEngine& engine = *state().m_engine;
  ASSERT_EQ(engine.GetPlacedLabelCount(), 1);
  ASSERT_EQ(engine.GetUnplacedLabelCount(), 1);
  engine.ResetResultCursors();
  const PlacedLabelValues placed = ConvertPlacedLabel(state(), *engine.NextPlacedLabel());
  EXPECT_EQ(placed.m_featureId, 2);
  EXPECT_EQ(placed.m_resultFlag, 0);
  EXPECT_TRUE(placed.m_geometry);
  const PlacedLabelValues unplaced = ConvertPlacedLabel(state(), *engine.NextUnplacedLabel());
  EXPECT_EQ(unplaced.m_featureId, 1);
  EXPECT_EQ(unplaced.m_resultFlag, 1);
}

}  // namespace
}  // namespace pondra
