/*
 * Path building, slot selection and free length queries throw std::logic_error, so callers receive
 * neither a slot number nor a PathFill.
 */
#include "pending/pending.h"
#include "positions/path/street_paths.h"

namespace pondra {

void BuildLineLabelWorkingPaths(Eng&, int, int) { Pending("BuildLineLabelWorkingPaths"); }
int SelectLabelPathSlot(Eng&, int, int, int) { Pending("SelectLabelPathSlot"); }
PathFill LabelPathFreeLength(Eng&, int, int) { Pending("LabelPathFreeLength"); }

}  // namespace pondra
