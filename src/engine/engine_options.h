#pragma once

namespace pondra {

/// What the host has set for the next run.
struct EngineOptions {};

}  // namespace pondra
