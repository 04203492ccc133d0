#pragma once

namespace pondra {

class Eng;

/// What `ResetWorkingState` forgets, for the brackets of a stage, which also put back the scales, holds and undo lists
/// that a step may keep for the next one.
void ResetBracketWorkingState(Eng& eng);

}  // namespace pondra
