#pragma once

namespace pondra {

/// The point features by cell of the map, built on first use.
struct PointFeatureGrid {};

}  // namespace pondra
