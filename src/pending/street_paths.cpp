/*
 * Building the working paths throws std::logic_error before the engine is read.
 */
#include "positions/path/street_paths.h"
#include "pending/pending.h"

namespace pondra {

void BuildLineLabelWorkingPaths(Eng&, int, int) { Pending("BuildLineLabelWorkingPaths"); }

}  // namespace pondra
