#pragma once

#include <gmock/gmock.h>

#include <string>

#include "com/overposter.h"
#include "model/style/label_class.h"
#include "objects/display.h"
#include "objects/host_classes.h"
#include "scene/scene.h"

namespace pondra {

/// An overposter with the sample application's objects, on a map 1000 points square where a point is 2 map units. It
/// checks at the end that every reference was released.
class ComTest : public testing::Test {
 protected:
  static constexpr double c_point = 2.0;

  ComTest();
  ~ComTest() override;

  /// A scene with one layer, whose further keys are given as JSON.
  static host::Scene SceneOf(const std::string& kind, const std::string& layerKeys, const std::string& sceneKeys = "");

  HRESULT Init(const host::Scene& scene = SceneOf("point", ""), HostProgress* progress = nullptr);

  /// Starts a map with one class, of index 0, whose label has these keys.
  LabelClass& InitWithClass(const std::string& kind, const std::string& labelKeys, const std::string& sceneKeys = "");

  OverposterState& state() { return overposter->State(); }

  ComPtr<PondraOverposter> overposter;
  ComPtr<host::Display> display;

 private:
  std::optional<host::HostClasses> m_classes{std::in_place};
};

}  // namespace pondra
