/*
 * Reports total and available physical memory in bytes, from sysconf and /proc/meminfo, unless an
 * override is set, which a lock guards.
 */
#include "pondra/memory_status.h"

#include <unistd.h>

#include <fstream>
#include <limits>
#include <locale>
#include <mutex>
#include <string>

namespace pondra {
namespace {

std::mutex g_overrideMutex;
std::optional<MemoryStatusRecord> g_override;

// sysconf gives -1 for an unknown figure, which counts as 0. The cast comes first so that the
// product is formed in 64 bits.
uint64_t BytesInPages(long pages) { return pages > 0 ? static_cast<uint64_t>(pages) * sysconf(_SC_PAGESIZE) : 0; }

/// The kernel's estimate. Unlike the count of free pages it includes caches, which fill any machine that has run long.
std::optional<uint64_t> EstimatedAvailableMemory() {
  std::ifstream figures("/proc/meminfo");
  // A global locale with digit grouping must not affect how the numbers are read.
  figures.imbue(std::locale::classic());
  std::string name;
  uint64_t kilobytes = 0;
  while (figures >> name >> kilobytes) {
    if (name == "MemAvailable:") return kilobytes * c_bytesPerKilobyte;
    // Skips the unit after the number.
    figures.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::nullopt;
}

}  // namespace

MemoryStatusRecord MemoryStatus() {
  const std::lock_guard lock(g_overrideMutex);
  if (g_override) return *g_override;
  return {.totalPhysical = BytesInPages(sysconf(_SC_PHYS_PAGES)),
          .availablePhysical = EstimatedAvailableMemory().value_or(BytesInPages(sysconf(_SC_AVPHYS_PAGES)))};
}

void OverrideMemoryStatus(const std::optional<MemoryStatusRecord>& status) {
  const std::lock_guard lock(g_overrideMutex);
  g_override = status;
}

}  // namespace pondra
