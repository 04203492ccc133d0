#pragma once

namespace pondra {

/// Whether the environment asks for plain runs: `PONDRA_PLAIN=1`. In a plain run every memo, kept sum, stamp, grid,
/// skipped step and early exit that exists only for speed is bypassed, and each step is worked the straightforward
/// way, so that a plain run and an ordinary one can be compared label by label. Read it once, when a run starts.
bool PlainModeRequested();

}  // namespace pondra
