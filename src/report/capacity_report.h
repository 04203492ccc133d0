#pragma once

namespace pondra {

class Eng;

/// When a block of the run report is written.
enum class ReportMoment { AfterStep = 0, ConnectionStart = 1, ConnectionEnd = 2, PlacementStart = 3, PlacementEnd = 4 };

/// Writes the capacity table as a block of the run report, and stores each item's percentage. The first and the last
/// column keep the frame that the caller has put there. May halt.
void ReportCapacityUtilisation(Eng& eng, ReportMoment moment);

}  // namespace pondra
