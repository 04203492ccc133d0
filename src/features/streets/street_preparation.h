#pragma once

namespace pondra {

class Eng;

/// Cuts the streets whose shape does not suit a single label into pieces that do.
void PrepareLineNetwork(Eng& eng);

}  // namespace pondra
