#pragma once

#include "engine/store/number_range.h"
#include "support/per_item_vector.h"

namespace pondra {

/// The connection records that the erase of one street in full has looked at, so that putting it back looks at the
/// same ones. A range of 0 to 0 holds none.
struct StreetJunctionRanges {
  NumberRange junctions;      ///< Those at the street's own vertices.
  NumberRange secondAtStart;  ///< Those one junction further on, reached from the street's first vertex,
  NumberRange secondAtEnd;    ///< from its last vertex,
  NumberRange secondAtAll;    ///< or from any vertex, when every vertex is looked at.
};

/// By street, from its erase in full to its next add in full; a street that was not erased so has empty ranges.
struct StreetJunctionRecords {
  PerItemVector<StreetJunctionRanges> byStreet;
};

}  // namespace pondra
