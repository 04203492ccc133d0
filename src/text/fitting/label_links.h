#pragma once

#include <optional>

// Reads a street label's `DimX::ChainLink` against the number of links, the connection state's `linkCounter`.

namespace pondra {

class Eng;

/// The rounded link value when it lies in 1..`linkCounter`, else 0. That is the value itself, one more than the number
/// that `NextLabelInChain` gives.
int GetLinkedLabel(const Eng& eng, int ilab);

/// A link whose value is negative, and has the number of links added to it once or twice.
struct WrappedLink {
  int label = 0;
  int side = 1;  ///< 1 or 2: how often it was added.
};

/// Nothing for any other link. A link to the label whose number is `linkCounter` wraps to 0, and reads as none.
std::optional<WrappedLink> GetLinkedLabelWrapped(const Eng& eng, int ilab);

/// Whether the lines of the label and of `GetLinkedLabel` run between exactly the same two points, in either direction.
bool LinkedLabelFeaturesShareEnds(const Eng& eng, int ilab);

}  // namespace pondra
