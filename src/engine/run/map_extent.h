#pragma once

namespace pondra {

/// The working extent.
struct MapExtent {};

}  // namespace pondra
