/*
 * Room at a line end or junction is not measured: the calls throw std::logic_error before reading
 * the label, end or path.
 */
#include "positions/street/generate/line_end_room.h"

#include "pending/pending.h"

namespace pondra {

void MeasureLineEndRoom(Eng&, int, FeatureEnd, StreetPath) { Pending("MeasureLineEndRoom"); }
void MeasureLineEndRoomBeside(Eng&, int, FeatureEnd, StreetPath) { Pending("MeasureLineEndRoomBeside"); }
void MeasureJunctionRoom(Eng&, int) { Pending("MeasureJunctionRoom"); }

}  // namespace pondra
