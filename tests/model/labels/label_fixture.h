#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>

#include "engine/eng.h"
#include "engine/store/label_registration.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/point_placement_properties.h"
#include "model/style/stacking_properties.h"

namespace pondra {

/// A point class whose font has size 10 and capitals 7.5 high. Every character is 10 wide and reaches from 2 below the
/// baseline to 8 above it. Characters stand 1 apart, words 6 and baselines 12. Spaces are optional breaks.
class LabelFixture : public testing::Test {
 protected:
  LabelFixture() {
    for (char16_t code = 0; code < 128; ++code) fontMetrics.AddCharacterMetrics(code, {1.0, 0.8, -0.2});
    stacking.AddSeparator(u' ', {.visible = false});
    properties.stackingProperties = &stacking;
    labelClass.SetProperties(&properties);
    labelClass.SetFont(&font);
  }

  RawLabel MakeLabel(std::u16string_view text, PondraEngine::LabelMetrics* metrics = nullptr) {
    RawLabel label(eng, text);
    label.SetLabelMetrics(metrics);
    label.SetLabelClass(&labelClass);
    return label;
  }

  /// Gives the label a number, a row and a point feature's row, as loading does.
  void Register(RawLabel& label) { RegisterLabel(eng, label, AddFeatureSlot(eng, PlacementKind::Point)); }

  Eng eng;
  FontMetrics fontMetrics;
  Font font{{.size = 10, .metrics = &fontMetrics, .lineHeight = 12, .characterSpacing = 1, .wordSpacing = 6}};
  StackingProperties stacking;
  PointLabelPlacementProperties properties{eng};
  LabelClass labelClass;
};

}  // namespace pondra
