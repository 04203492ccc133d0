/*
 * Laying characters on a path, plain, stretched or offset, throws std::logic_error under the
 * routine's own name, before the engine or the outline case is read.
 */
#include "positions/path/path_layout.h"

#include "pending/pending.h"

namespace pondra {

void LayCharsAlongLinePath(Eng&, OutlineCase, int, int) { Pending("LayCharsAlongLinePath"); }

void LayCharsAlongLinePathStretched(Eng&, int, int) { Pending("LayCharsAlongLinePathStretched"); }

void LayAreaLabelCharsAlongPath(Eng&, int, int, int) { Pending("LayAreaLabelCharsAlongPath"); }

void LayOffsetCurveLabelChars(Eng&, OutlineCase, int, int, int) { Pending("LayOffsetCurveLabelChars"); }

}  // namespace pondra
