#pragma once

#include <vector>

namespace pondra {

class LineFtrList;
struct Slope;

/// Groups the contours among `lines` into slopes and appends those to `slopes`.
void CalcSlopes(const LineFtrList& lines, std::vector<Slope>& slopes);

}  // namespace pondra
