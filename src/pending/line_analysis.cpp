#include "features/network/line_analysis.h"

namespace pondra {

// The placement table then takes the lines as they are.
bool LineFtrList::BuildConnectivity(const LineFtrList&, NodeBranchGraph&) { return false; }

void LineFtrList::BuildGraph(NodeBranchGraph&) {}
void OrientLineFeaturesLeftToRight(LineFtrList&) {}
void CheckNodeMap(const NodeBranchGraph&) {}
bool FindBundles(LineFtrList&, NodeBranchGraph&) { return true; }

}  // namespace pondra
