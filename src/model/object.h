#pragma once

namespace pondra {

struct MapTransform;

/// The root of everything that the engine makes for its host. The engine owns its objects through this base, and one
/// transform reaches every coordinate and length that they hold through it.
class Object {
 public:
  virtual ~Object() = default;

  /// Maps the object's coordinates and lengths. A run calls it twice: into raster units, and back.
  virtual void Transform(const MapTransform&) {}
};

}  // namespace pondra
