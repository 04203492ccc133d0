#pragma once

#include <cstdint>

namespace pondra {

/// Which of a label's positions the filters rank.
enum class FilterMode : int32_t {
  All = 0,
  AfterDeletion = 1,     ///< Conflicts can only have gone: those that do not have the best rank.
  AfterRestoration = 2,  ///< Conflicts can only have come: those that do not have the worst.
};

}  // namespace pondra
