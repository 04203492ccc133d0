#pragma once

namespace pondra {

class Eng;

/// The step that removes the labels that cannot take part.
void FILTER_LABELS(Eng& eng);

/// Sort the address-range labels, and the labels that are laid along streets, among their places in the `LabelOrder`:
/// those of the shortest features first.
void SortLabelsByFeatureLength(Eng& eng);
void SortStreetLabelsByFeatureLength(Eng& eng);

}  // namespace pondra
