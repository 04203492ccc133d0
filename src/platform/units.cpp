/*
 * Converts lengths by way of millimetres, so that each unit needs a single factor.
 */
#include "pondra/units.h"

namespace pondra {
namespace {

/// 0 for a unit that is not known.
double InMillimetres(orvoUnits unit) {
  switch (unit) {
    case orvoUnits::Inches:
      return 25.4;
    case orvoUnits::Points:
      return 25.4 / 72.0;
    case orvoUnits::Feet:
      return 304.8;
    case orvoUnits::Millimetres:
      return 1.0;
    case orvoUnits::Metres:
      return 1e3;
    case orvoUnits::Kilometres:
      return 1e6;
    default:
      return 0.0;
  }
}

}  // namespace

double ConvertUnits(double value, orvoUnits from, orvoUnits to) {
  // An unknown target gives 0 instead of a division by zero. 2 inches in points are 50.8 / (25.4 /
  // 72) = 144.
  return InMillimetres(to) == 0.0 ? 0.0 : value * InMillimetres(from) / InMillimetres(to);
}

}  // namespace pondra
