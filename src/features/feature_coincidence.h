#pragma once

// Whether areas whose labels may overrun them share their edges with other features, which the feature filter asks
// before it sets features aside.

namespace pondra {

class Eng;

/// Whether an area whose label may overrun it shares an edge with another feature of the same symbol width. False when
/// the quality does not ask for the test; otherwise it overwrites the marks of all features.
bool FeatureCoincidenceTest(Eng& eng);

}  // namespace pondra
