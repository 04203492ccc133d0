#pragma once

#include <cstdint>
#include <memory>

#include "model/results/file_label.h"

namespace pondra {

class Eng;

/// The labels of the last run, in map units.
struct RunResults {
  FileLabelList m_placedLabels{ResultKind::Placed, ResultStatus::Placed};
  FileLabelList m_unplacedLabels{ResultKind::Unplaced, ResultStatus::Unplaced};
  std::unique_ptr<PondraEngine::PlacedLabel> m_placedLabelOut;  ///< What the host was handed last of each list.
  std::unique_ptr<PondraEngine::PlacedLabel> m_unplacedLabelOut;
};

/// What became of the label numbers that are in neither list.
struct UnpackCounts {
  int32_t startCount = 0;   ///< All label numbers.
  int32_t coreRemoved = 0;  ///< Those whose slot was emptied.
  int32_t deletions = 0;    ///< Those that were taken out before placing was tried.
};

/// Empties both lists. The labels that the host was handed last stay valid.
void ClearResultLists(Eng& eng);

/// The order of the results, which is the order of drawing: background labels first, then the less important before the
/// more important, then class by class, then by label number.
bool CompareLabelsForResults(const RawLabel* a, const RawLabel* b);

/// Writes both lists to the log, when it wants the labels.
void LogResultLists(Eng& eng);

/// Writes the closing statistics of a run, when the log wants them.
void LogRunStatistics(Eng& eng, const UnpackCounts& counts);

}  // namespace pondra
