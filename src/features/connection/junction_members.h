#pragma once

#include "geometry/point.h"

// How a street stands to the other lines that meet at a connection record.

namespace pondra {

class Eng;

/// Whether a wider line ends the search of `IsWidestAtJunction`.
enum class WidthTest { Apply = 1, Skip = 2 };

struct JunctionStanding {
  bool widest = false;
  int otherLabel = 0;  ///< The first label of the last other member that was looked at; 0 when it has none.
};

/// Whether no other member has a wider symbol than `iftr`: always so with `Skip`, never for record 0.
JunctionStanding IsWidestAtJunction(const Eng& eng, int record, int iftr, WidthTest test);

/// Whether `iftr` is the main street of the junction: the widest, and if another is as wide, the longest of all. No
/// street is where any line passes through or meets itself, nor for record 0.
bool CompareJunctionMembers(const Eng& eng, int record, int iftr);

/// Whether `point` lies on the symbol of another member, within its casing. Where only two lines meet, one without a
/// label does not count.
bool IsPointOnJunctionMemberBand(const Eng& eng, int record, int iftr, Point2D point);

}  // namespace pondra
