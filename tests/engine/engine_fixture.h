#pragma once

#include <gmock/gmock.h>

#include <string_view>

#include "engine/eng.h"
#include "model/api/style.h"
#include "model/features/point_feature.h"
#include "model/labels/raw_label.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "pondra/memory_status.h"

namespace pondra {

/// An engine with a map of 100 by 100 and small rasters, on a machine with plenty of memory.
class EngineFixture : public testing::Test {
 protected:
  static constexpr uint64_t c_megabyte = 1 << 20;

  EngineFixture() {
    SetMemory(4096 * c_megabyte);
    eng.SetMapBounds(0, 0, 100, 100);
    eng.SetLimitExtentToData(false);
    eng.SetMinRasterSize(100);
  }
  ~EngineFixture() override { OverrideMemoryStatus(std::nullopt); }

  static void SetMemory(uint64_t bytes) { OverrideMemoryStatus(MemoryStatusRecord{bytes, bytes}); }

  LabelClass& AddPointClass(int32_t key = 1) {
    auto& labelClass = dynamic_cast<LabelClass&>(*eng.CreateLabelClass(key));
    labelClass.SetFont(eng.CreateFont({.size = 2.0}));
    labelClass.SetProperties(eng.CreatePointLabelPlacementProperties());
    return labelClass;
  }

  RawLabel& MakeLabel(LabelClass& labelClass) {
    auto& label = dynamic_cast<RawLabel&>(*eng.CreateRawLabel(u"Oslo", 1));
    label.SetLabelClass(&labelClass);
    return label;
  }

  /// A round symbol 2 wide, with a label if there is a class.
  PointFeature& AddPoint(Point2D place, LabelClass* labelClass = nullptr) {
    auto& point = dynamic_cast<PointFeature&>(*eng.CreatePointFeature(place.x, place.y));
    point.SetSymbol(eng.CreatePointSymbol(PondraEngine::PointShape::Circle, 2.0, 2.0, 0.0));
    if (labelClass) point.AddLabel(&MakeLabel(*labelClass));
    eng.AddPointFeature(&point);
    return point;
  }

  Eng eng;
};

}  // namespace pondra
