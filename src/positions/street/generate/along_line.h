#pragma once

namespace pondra {

class Eng;

/// Sets `g_lineStartJunction` and `g_lineEndJunction` from the connections at the two ends of line `iftr`.
void StoreLineEndJunctions(Eng& eng, int iftr);

}  // namespace pondra
