#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pondra {

class Eng;

/// Rearrange the `LabelOrder` so that those with the shortest lines come first: of the active address ranges, and of
/// the active labels that are laid along a street. All other labels keep their places. Overwrites the working paths.
void SortLabelsByFeatureLength(Eng& eng);
void SortStreetLabelsByFeatureLength(Eng& eng);

/// The indices of `lengths`, shortest first. Equal lengths come as they do when each place in turn changes with every
/// later one that is shorter than what it holds by then, which is not a stable order.
std::vector<int32_t> ExchangeSortOrder(std::span<const double> lengths);

}  // namespace pondra
