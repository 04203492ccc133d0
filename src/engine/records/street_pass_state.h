#pragma once

#include <array>
#include <cstdint>

#include "engine/store/number_range.h"

namespace pondra {

/// A span of reduction factors, in percent.
struct ReductionSpan {
  double smallest = 0.0;
  double largest = 0.0;
};

/// Where the generation of a street label's positions stands.
struct StreetPass {
  std::array<std::array<bool, 8>, 4> g_passDone{};  ///< By line-end mode and split level: run already, or impossible.
  int32_t g_passTag = 0;
  int32_t g_baseCount = 0;     ///< The base positions found so far.
  int32_t g_variantIndex = 0;  ///< The variant being made of the last one; 1 is the base position itself.
  int32_t g_variantLimit = 1;  ///< Carries over from one label to the next.
  int32_t g_splitPhase = 0;
  bool g_repeatedFeature = false;  ///< The street carries the label more than once.

  // Of the positions of the label that was scored last.
  NumberRange g_abbIdRange{INT32_MAX, 0};  ///< Their abbreviation levels.
  ReductionSpan g_reductionRange;          ///< How far they reduce their text.
};

}  // namespace pondra
