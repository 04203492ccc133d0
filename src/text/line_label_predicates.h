#pragma once

namespace pondra {

class Eng;

/// Whether the street routines handle the label: its feature is a street, and it is not excluded.
bool IsActiveStreetLabel(const Eng& eng, int ilab);

/// Whether it is such a label, but a further one of a street whose labels do not repeat.
bool IsUnrepeatedStreetLabel(const Eng& eng, int ilab);

/// Whether it is laid beside its street.
bool IsLabelAlg2Or4(const Eng& eng, int ilab);

/// Whether it is a straight label of two lines that its line runs between, as an address range is. No setting of a
/// class gives the line method and the kind of position range that this needs, so no label is one.
bool IsLineLabelSplitCase(const Eng& eng, int ilab);

}  // namespace pondra
