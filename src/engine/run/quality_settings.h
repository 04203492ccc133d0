#pragma once

namespace pondra {

/// How thorough each stage is.
struct QualitySettings {};

}  // namespace pondra
