/*
 * Each function ignores its arguments and hands its own name to Pending; the one with a bool
 * result has no return statement, so that call must not come back.
 */
#include "positions/path/working_paths.h"

#include "pending/pending.h"

namespace pondra {

void SetLabelLinePositions(Eng&, int, int, int, double, double) { Pending("SetLabelLinePositions"); }

void ExtractFeatureSubPath(Eng&, int, SubPathForm) { Pending("ExtractFeatureSubPath"); }

bool IsWorkingPathReversed(const Eng&, int) { Pending("IsWorkingPathReversed"); }

void BuildPositionPath(Eng&, int, int) { Pending("BuildPositionPath"); }

void OffsetWorkingPath(Eng&, int, int, int, double, int) { Pending("OffsetWorkingPath"); }

}  // namespace pondra
