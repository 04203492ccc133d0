#pragma once

namespace pondra {

/// How much of each of the engine's stores the run has used.
struct CapacityTable {};

}  // namespace pondra
