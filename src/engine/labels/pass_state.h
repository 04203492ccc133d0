#pragma once

#include <cstdint>

namespace pondra {

/// When the labels near a deleted one have their positions filtered again.
enum class RefilterSchedule : int8_t { NotSet = 0, AtOnce = 1, BetweenPriorities = 2, AfterDeletions = 3 };

/// What the passes of the optimisation and of the overlap filter share.
struct PassState {
  RefilterSchedule m_group4DeletionMode = RefilterSchedule::NotSet;
  bool m_backgroundLabelsPresent = true;
  int32_t m_numSplitCaseLineLabels = 0;
  int32_t m_numOtherLabels = 0;
};

}  // namespace pondra
