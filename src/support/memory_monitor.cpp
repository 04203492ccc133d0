/*
 * Passes on the physical memory figures of `MemoryStatus`, as doubles or as text; each call asks
 * for them anew.
 */
#include "support/memory_monitor.h"

#include <ostream>

#include "pondra/memory_status.h"

namespace pondra {

double TotalPhysicalMemory() { return static_cast<double>(MemoryStatus().totalPhysical); }

double AvailablePhysicalMemory() { return static_cast<double>(MemoryStatus().availablePhysical); }

std::ostream& WriteMemoryStatus(std::ostream& stream) {
  // One record serves both fields, so they come from the same query.
  const MemoryStatusRecord status = MemoryStatus();
  stream << "TotPhys(k)\t" << status.totalPhysical / c_bytesPerKilobyte << '\t';
  return stream << "AvlPhys(k)\t" << status.availablePhysical / c_bytesPerKilobyte << '\t';
}

}  // namespace pondra
