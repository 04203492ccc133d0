#pragma once

#include <vector>

namespace pondra {

class LineFtrList;
struct Slope;

/// Groups the contours among `lines` into slopes, which replace those in `slopes`.
void CalcSlopes(const LineFtrList& lines, std::vector<Slope>& slopes);

}  // namespace pondra
