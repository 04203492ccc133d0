#pragma once

namespace pondra {

/// What the run holds for each feature.
struct FeatureStore {};

}  // namespace pondra
