/*
 * Pins the memory report to fixed figures, then lifts the override and checks the live query for
 * plausible values.
 */
#include "support/memory_monitor.h"

#include <gmock/gmock.h>

#include <sstream>

#include "pondra/memory_status.h"

namespace pondra {
namespace {

using namespace testing;

TEST(MemoryMonitor, ReportsFixedFiguresOrTheMachinesOwn) {
  OverrideMemoryStatus(MemoryStatusRecord{.totalPhysical = 8192, .availablePhysical = 3000});
  std::ostringstream text;
  WriteMemoryStatus(text);
  // 3000 / 1024 is 2.9 and prints as 2: the report rounds down.
  EXPECT_EQ(text.str(), "TotPhys(k)\t8\tAvlPhys(k)\t2\t");

  OverrideMemoryStatus(std::nullopt);
  EXPECT_THAT(AvailablePhysicalMemory(), AllOf(Gt(1e6), Le(TotalPhysicalMemory())));
}

}  // namespace
}  // namespace pondra
