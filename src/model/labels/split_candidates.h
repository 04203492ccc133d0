#pragma once

namespace pondra {

/// The ways of stacking a label.
struct SplitCandidates {};

}  // namespace pondra
