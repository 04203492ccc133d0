#pragma once

#include <ostream>

#include "pondra/core_types.h"

namespace pondra {

/// How points and boxes appear in the message of a failed test.
void PrintTo(const ZtPoint& point, std::ostream* out);
void PrintTo(const ZtEnvelope& box, std::ostream* out);

}  // namespace pondra
