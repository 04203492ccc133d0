#pragma once

#include <optional>
#include <vector>

#include "engine/run/run_state.h"
#include "text/measure/line_ranges.h"

namespace pondra {

/// The character ranges of the lines of a label's text at position `ipos`, from the first, found in one walk through
/// the text. A plain run asks for them one line at a time, until a line gives nothing.
inline std::vector<TextSpan> PositionLines(const Eng& eng, int ilab, int ipos) {
  if (!IsPlainRun(eng)) return GetPositionPartCharRanges(eng, ilab, ipos);
  std::vector<TextSpan> lines;
  while (const std::optional<TextSpan> line =
             GetPositionPartCharRange(eng, ilab, ipos, static_cast<int>(lines.size()) + 1)) {
    lines.push_back(*line);
  }
  return lines;
}

}  // namespace pondra
