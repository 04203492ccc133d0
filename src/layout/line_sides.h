#pragma once

namespace pondra {

class Eng;

/// The sides of a line, as a position's `offId` has them, seen along the digitised direction.
inline constexpr int c_onLine = 0;
inline constexpr int c_leftOfLine = 1;
inline constexpr int c_rightOfLine = 2;

/// The side of its street on which a position's text stands: `c_leftOfLine` when its `off` is positive, else
/// `c_rightOfLine`.
int GetPositionOffsetSide(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
