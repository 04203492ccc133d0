#pragma once

#include <cstdint>

namespace pondra {

/// How far an adjuster moves a word at a time.
enum class PartAdjustMode : int8_t { FullSteps = 1, HalfSteps = 2 };

/// The moving of a street label's words along their line.
struct PartAdjustment {
  PartAdjustMode g_partAdjustMode = PartAdjustMode::FullSteps;
  bool g_partAdjustActive = false;  ///< An adjuster is running, so scoring leaves the cell scale as it is.

  /// The lowest cost that the running adjuster has found, or the last one found. The passes that call an adjuster
  /// inside their own search keep theirs around the call.
  int32_t g_partAdjustBestScore = 0;
};

}  // namespace pondra
