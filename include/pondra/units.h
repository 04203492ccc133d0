#pragma once

#include <cstdint>

namespace pondra {

/// Units of length on the map.
enum class orvoUnits : int32_t {
  Unknown = 0,
  Inches = 1,
  Points = 2,
  Feet = 3,
  Millimetres = 7,
  Metres = 8,
  Kilometres = 9
};

/// A length in other units; 0 when either unit is not known.
double ConvertUnits(double value, orvoUnits from, orvoUnits to);

}  // namespace pondra
