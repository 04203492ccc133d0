/*
 * Notes which connection records lie at a line's two ends, and passes labels that run along their
 * street to the shared generator.
 */
#include "positions/street/generate/along_line.h"

#include "engine/eng.h"
#include "engine/records/line_end_state.h"
#include "engine/store/features/feature_queries.h"
#include "features/connection/connection_records.h"
#include "positions/street/generate/street_generator.h"

namespace pondra {

// Both fields are overwritten on each call, with 0 for an end without a record.
void StoreLineEndJunctions(Eng& eng, int iftr) {
  LineEnds& ends = eng.lineEnds();
  ends.g_lineStartJunction = FindConnectionRecordAtVertex(eng, iftr, EndVertex(eng, iftr, FeatureEnd::First));
  ends.g_lineEndJunction = FindConnectionRecordAtVertex(eng, iftr, EndVertex(eng, iftr, FeatureEnd::Last));
}

void GenerateStreetPositionsAlong(Eng& eng, int ilab, bool& recorded) {
  GenerateStreetPositions(eng, ilab, StreetSide::Along, recorded);
}

}  // namespace pondra
