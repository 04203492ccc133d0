#include "text/fitting/fit_scale.h"

#include "pending/pending.h"

namespace pondra {

bool CanCompressOrReduceLabel(const Eng&, int) { Pending("CanCompressOrReduceLabel"); }

}  // namespace pondra
