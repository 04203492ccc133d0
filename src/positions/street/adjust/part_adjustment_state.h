#pragma once

#include <cstdint>

namespace pondra {

/// How far an adjuster moves a word at a time.
enum class PartAdjustMode : int8_t { FullSteps = 1, HalfSteps = 2 };

/// The moving of a street label's words along their line.
struct PartAdjustment {
  PartAdjustMode g_partAdjustMode = PartAdjustMode::FullSteps;
  bool g_partAdjustActive = false;  ///< An adjuster is running, so scoring leaves the cell scale as it is.
};

}  // namespace pondra
