#pragma once

#include "model/labels/deletion_reasons.h"

namespace pondra {

class Eng;

/// Gives a label a deletion code, and keeps the counts of inactive labels.
void SetLabelDelCode(Eng& eng, int ilab, EDelLabReason code);

}  // namespace pondra
