#pragma once

#include "positions/filter/filter_chain.h"

// When a feature goes or comes back, the ranks of the labels that can reach it are out of date. The two routines for
// neighbours do nothing for a line or a street, nor at a quality without `lqlt_nbr`.

namespace pondra {

/// Ranks the positions of the labels near feature `iftr`, whose label is `ilab`, again. One that is left without a
/// valid position is deleted. When `m_group4DeletionMode` puts this off, their features are only marked.
void RefilterNeighbourLabels(Eng& eng, int iftr, int ilab, FilterMode mode);

/// Ranks them again up to the first whose chosen position gets worse, and tells whether there was one. Deletes none.
[[nodiscard]] bool WouldRefilterWorsenNeighbours(Eng& eng, int iftr, int ilab, FilterMode mode);

/// Ranks the positions of the active labels of one feature again, and deletes those left without a valid one.
void RefilterLabelsOfFeature(Eng& eng, int iftr, FilterMode mode, PointRegeneration regeneration);

/// Whether `RecheckKind5LabelPositions` would filter any label.
bool AnyStreetLabelToRecheck(const Eng& eng);

/// Builds the obstacle groups anew and filters every label that is laid along a street. One whose chosen position is no
/// longer valid is deleted, unless its class never deletes.
void RecheckKind5LabelPositions(Eng& eng);

}  // namespace pondra
