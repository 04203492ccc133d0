/*
 * Indexing throws std::logic_error, so no count or index is returned.
 */
#include "features/obstacles/cell_index.h"

#include "pending/pending.h"

namespace pondra {

int32_t IndexFeaturesOfKindByCell(Eng&, PlacementKind) { Pending("IndexFeaturesOfKindByCell"); }

}  // namespace pondra
