#pragma once

#include "com/host_calls.h"
#include "model/api/label_engine.h"
#include "model/api/placement_properties.h"
#include "pondra/host/label_class.h"

// The settings that each kind of feature has of its own. Where the host and the engine number a choice alike, it is
// passed on as it comes.

namespace pondra {

/// A distance in map units. A percentage stays as it is; an unknown unit, or a host that does not convert, gives 1.
double ConvertLabelDistance(IHostTransformation* transformation, HostDistanceUnit unit, double value);

/// Reads a class's settings from whichever of the host's two interfaces has them.
class HostPlacement {
 public:
  using Main = HostPlacementProperties;
  using Extension = HostPlacementPropertiesExtension;

  HostPlacement(Main* properties, IHostTransformation* transformation)
      : m_main(properties), m_extension(Query<Extension>(properties)), m_transformation(transformation) {}

  template <typename Interface>
  Interface* As() const {
    if constexpr (std::is_same_v<Interface, Main>) {
      return m_main;
    } else {
      return m_extension.Get();
    }
  }

  template <typename Interface, typename Value>
  Value Get(HRESULT (Interface::*getter)(Value*), std::type_identity_t<Value> start = {}) const {
    return Ask(As<Interface>(), getter, start);
  }

  template <typename Interface>
  bool IsSet(HRESULT (Interface::*getter)(VARIANT_BOOL*)) const {
    return pondra::IsSet(As<Interface>(), getter);
  }

  template <typename Interface>
  bool IsTrue(HRESULT (Interface::*getter)(VARIANT_BOOL*)) const {
    return pondra::IsTrue(As<Interface>(), getter);
  }

  /// A distance, and a size in points, in map units.
  double Distance(HostDistanceUnit unit, double value) const {
    return ConvertLabelDistance(m_transformation, unit, value);
  }
  double Points(double points) const { return PointsToMap(m_transformation, points); }

  template <typename Interface, typename UnitInterface>
  double Distance(HRESULT (Interface::*value)(double*), HRESULT (UnitInterface::*unit)(HostDistanceUnit*)) const {
    return Distance(Get(unit), Get(value));
  }

 private:
  Main* m_main;
  ComPtr<Extension> m_extension;
  IHostTransformation* m_transformation;
};

PondraEngine::LabelPlacementProperties* ConvertPointProperties(PondraEngine::LabelEngine& engine,
                                                               const HostPlacement& host);
PondraEngine::LabelPlacementProperties* ConvertLineProperties(PondraEngine::LabelEngine& engine,
                                                              const HostPlacement& host);
PondraEngine::LabelPlacementProperties* ConvertAreaProperties(PondraEngine::LabelEngine& engine,
                                                              const HostPlacement& host);

}  // namespace pondra
