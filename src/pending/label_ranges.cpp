/*
 * Range searches by kind, with or without a zone and an ordering, throw std::logic_error under
 * their own names, which tells the four variants apart in a report.
 */
#include "features/connection/label_ranges.h"

#include "pending/pending.h"

namespace pondra {

void FindKindLabelRange(Eng&, int, PlacementKind) { Pending("FindKindLabelRange"); }
void FindKindLabelRangeOrdered(Eng&, int, PlacementKind) { Pending("FindKindLabelRangeOrdered"); }
void FindKindLabelRangeInZone(Eng&, int, PlacementKind, int32_t) { Pending("FindKindLabelRangeInZone"); }
void FindKindLabelRangeInZoneOrdered(Eng&, int, PlacementKind, int32_t) { Pending("FindKindLabelRangeInZoneOrdered"); }

}  // namespace pondra
