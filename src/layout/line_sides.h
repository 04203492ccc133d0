#pragma once

namespace pondra {

/// The sides of a line, as a position's `offId` has them, seen along the digitised direction.
inline constexpr int c_onLine = 0;
inline constexpr int c_leftOfLine = 1;
inline constexpr int c_rightOfLine = 2;

}  // namespace pondra
