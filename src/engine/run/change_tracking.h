#pragma once

namespace pondra {

/// Where on the map labels have changed.
struct ChangeTracking {};

}  // namespace pondra
