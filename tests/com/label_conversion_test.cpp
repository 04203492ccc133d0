#include "com/results/label_conversion.h"

#include <cmath>

#include "com/com_fixture.h"
#include "model/results/placed_label.h"
#include "objects/geometry.h"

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

}  // namespace
}  // namespace pondra
