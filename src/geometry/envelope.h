#pragma once

#include "pondra/core_types.h"

namespace pondra {

/// An axis-parallel box. It is valid when xmax >= xmin and ymax >= ymin.
using Envelope = ZtEnvelope;

}  // namespace pondra
