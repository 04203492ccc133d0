#pragma once

namespace pondra {

class Eng;

/// The step that tests whether labelled features lie on one another. It removes none.
void FILTER_FEATURES(Eng& eng);

/// Makes every feature active.
void ActivateAllFeatures(Eng& eng);

/// Gives every area of the run its centroid.
void ComputeAreaCentroids(Eng& eng);

/// Sets `m_pointsWithoutSymbol` when some point feature has no symbol, and clears it otherwise.
void DetectPointFeaturesWithoutSymbol(Eng& eng);

/// Empties the label slots of the lines that were joined into others, so that their labels reach no result list.
void ReleasePurgedFeatureLabels(Eng& eng);

}  // namespace pondra
