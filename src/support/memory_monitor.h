#pragma once

#include <iosfwd>

namespace pondra {

/// The machine's physical memory in bytes; 0 when the system does not tell.
double TotalPhysicalMemory();

/// How many bytes of it can be had now without swapping.
double AvailablePhysicalMemory();

/// Writes both figures in kilobytes, as tab-separated fields.
std::ostream& WriteMemoryStatus(std::ostream& stream);

}  // namespace pondra
