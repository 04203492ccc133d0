#pragma once

#include <cstdint>
#include <optional>

namespace pondra {

inline constexpr uint64_t c_bytesPerKilobyte = 1024;

/// The machine's memory in bytes. A figure that the system does not tell is 0.
struct MemoryStatusRecord {
  uint64_t totalPhysical = 0;
  uint64_t availablePhysical = 0;  ///< What can be had without swapping, reclaimable caches included.
};

/// The figures of this moment.
MemoryStatusRecord MemoryStatus();

/// Makes `MemoryStatus` give fixed figures, or the machine's own again. The engine sizes its rasters and its budget of
/// trial positions by them, so fixing them makes results the same on every machine.
void OverrideMemoryStatus(const std::optional<MemoryStatusRecord>& status);

}  // namespace pondra
