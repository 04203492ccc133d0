#pragma once

namespace pondra {

/// The host's callback objects.
struct EngineCallbacks {};

}  // namespace pondra
