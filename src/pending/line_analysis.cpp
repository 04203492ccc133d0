#include "features/network/line_analysis.h"

namespace pondra {

// The placement table then takes the lines as they are.
bool LineFtrList::BuildConnectivity(const LineFtrList&, NodeBranchGraph&) { return false; }

}  // namespace pondra
