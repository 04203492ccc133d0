#pragma once

namespace pondra {

/// What the engine owns for its host.
struct EngineObjects {};

}  // namespace pondra
