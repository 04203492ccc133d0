/*
 * Caps physical memory plus a registry value, summed as doubles so that it cannot wrap.
 */
#include "engine/run/memory_model.h"

#include <algorithm>

#include "support/memory_monitor.h"
#include "support/settings.h"

namespace pondra {

double AvailableMemory() {
  return std::min(TotalPhysicalMemory() + ReadRegDword(LogSettingsKey(), u"MaxVirtualMemory"), c_memTot);
}

}  // namespace pondra
