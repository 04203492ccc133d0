#pragma once

namespace pondra {

class Eng;

/// The block of the run report for the current process: its time, a check of the counts of features and labels, and
/// what it has produced. Stores the time for `SumProcessTimes`, and the counts in the run statistics.
void ReportProcessStep(Eng& eng);

// Some of its lines.

/// Count the features, or the labels, of each kind afresh, and give a block code when a kept count differs.
void ReportFeatureCount(Eng& eng);
void ReportLabelCount(Eng& eng);

void ReportProcessingErrors(Eng& eng);

}  // namespace pondra
