#pragma once

#include <cstdint>

#include "positions/area/curved/centre_line_fit.h"

namespace pondra {

class CurveSearch;

/// A level label in the middle of the area's run along one row, which is the present centre line.
struct CentredLabel {
  CentreLineFit fit;
  int variant = 0;
  int justification = 1;
  int32_t featureCost = 0;  ///< Of what it covers on the map, with any weight counted as 1.
};

/// Slides the label along its row, from either end of the run, so that it leaves the area on one side. Appends the
/// first place from each end at which it covers no feature, or else all at which it covers far less than in the middle.
void AppendSlidPositions(const CurveSearch& search, const CentredLabel& label);

}  // namespace pondra
