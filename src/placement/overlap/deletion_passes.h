#pragma once

#include <optional>

#include "engine/store/number_range.h"
#include "placement/overlap/repositioning.h"

namespace pondra {

/// Runs repositioning passes, and gives each the counter that says whether its mode is a new one.
class RepositionSequence {
 public:
  void Run(Eng& eng, Repositioning request) {
    request.counter = request.mode == m_lastMode ? 0 : 1;
    m_lastMode = request.mode;
    RepositionLabelsPass(eng, request);
  }

 private:
  std::optional<MoveCondition> m_lastMode;
};

/// Goes through the foreground labels, the least important first, and deletes each that overlaps others even at its
/// best position; again as long as that deletes any, up to `num_pasx_flt` times. The label raster must hold the plain
/// footprints, without those of the background labels.
void DeleteOverlappingLabels(Eng& eng, NumberRange priorities, RepositionSequence& repositioning);

/// The label raster while overlaps are judged: plain footprints, and no background labels, which may be covered.
void SetRasterForOverlapTests(Eng& eng);

/// The label raster while positions are chosen: all labels, with their buffers.
void SetRasterForMoves(Eng& eng);

}  // namespace pondra
