#pragma once

namespace pondra {

class Eng;

/// The step that measures every label.
void LABEL_DIMENSIONS(Eng& eng);

/// Fills the label's dimension columns, at the current compression and reduction.
void MeasureLabel(Eng& eng, int ilab);

}  // namespace pondra
