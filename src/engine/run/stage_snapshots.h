#pragma once

namespace pondra {

/// The counts at the end of each stage.
struct StageSnapshots {};

}  // namespace pondra
