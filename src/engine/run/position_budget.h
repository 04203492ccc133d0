#pragma once

namespace pondra {

/// How many trial positions the run may hold.
struct PositionBudget {};

}  // namespace pondra
