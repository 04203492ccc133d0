#pragma once

#include <cstdint>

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

/// Give every feature the same mark, or the same group code.
void SetAllFeatureMarks(Eng& eng, int32_t mark);
void SetAllFeatureGroupCodes(Eng& eng, int32_t code);

/// Takes every feature whose group code is not 0 out of the run, with its labels, as joined into another.
void PurgeGroupedFeatures(Eng& eng);

/// Gives a line as many labels as the repetition of its first label asks for. Nothing for any other feature.
void TopUpRepeatedLineLabels(Eng& eng, int iftr);

/// Empties the label slots of the lines that were joined into others, so that their labels reach no result list. Any
/// other line whose first label was not processed keeps the slots of its first two labels only.
void ReleasePurgedFeatureLabels(Eng& eng);

}  // namespace pondra
