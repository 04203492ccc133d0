#pragma once

namespace pondra {

class Eng;

/// The width of one word space at a position.
double GetWordSpaceWidth(Eng& eng, int ilab, int ipos);

}  // namespace pondra
