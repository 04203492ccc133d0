#pragma once

namespace pondra {

class Eng;

/// The step that resolves the overlaps that are left.
void FILTER_OVERLAPPING_LABELS(Eng& eng);

}  // namespace pondra
