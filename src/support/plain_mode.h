#pragma once

namespace pondra {

/// Whether the environment asks for plain runs: `PONDRA_PLAIN=1`. In a plain run every memo, kept sum, stamp, grid,
/// skipped step and early exit that exists only for speed is bypassed, and each step is worked the straightforward
/// way, so that a plain run and an ordinary one can be compared label by label. Read it once, when a run starts.
bool PlainModeRequested();

/// Whether a routine may take the shortcuts that exist only for its speed, or must work each step plainly, as in a
/// plain run. Code that knows the run passes it on to code that does not.
enum class Shortcuts : bool { Take, Bypass };

}  // namespace pondra
