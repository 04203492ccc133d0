/*
 * Neither clears nor fills the slope vector, which keeps its contents.
 */
#include "placement/contour/slopes.h"

namespace pondra {

void CalcSlopes(const LineFtrList&, std::vector<Slope>&) {}

}  // namespace pondra
