#pragma once

#include <cstdint>

#include "engine/run/run_state.h"

// The blocks of the run report that speak of the run as a whole. Like all its blocks they go to the log category Debug,
// and may halt. No stage writes them: they are there to be called from wherever a run is being looked into.

namespace pondra {

void ReportConnectionEnd(Eng& eng);

/// Also clears the run statistics, but for those of the input.
void ReportPlacementStart(Eng& eng);
void ReportPlacementEnd(Eng& eng);

/// Whether the connection stage, or the placement stage, has come to its end.
void ReportFinalCheckSt(Eng& eng);
void ReportFinalCheckPl(Eng& eng);

void ReportRunParameters(Eng& eng);
void ReportMapBounds(Eng& eng);

/// For each placement kind in use: its features and labels, the inactive ones, and the active ones.
void ReportFeatureType(Eng& eng);
void ReportTimePerLabel(Eng& eng, RunStage stage);

/// With all the feature's points. Makes the working extent the whole map.
void ReportInputError(Eng& eng, int iftr, int32_t error);

/// Error 0 is none.
void ReportErrorCheck(Eng& eng, int iftr, int32_t error);

// Notes on the handling of the texts and on the weights.

enum class SeparationNote { Start = 1, Module = 2 };

void ReportSeparationModule(Eng& eng, SeparationNote note, int32_t module);
void ReportStoreLabelCharacters(Eng& eng);
void ReportCopyLabelCharacters(Eng& eng);
void ReportFeatureMaxRasterWeight(Eng& eng, int32_t weight, int32_t ticks);
void ReportLabelMaxRasterWeight(Eng& eng, int32_t weight, int32_t ticks);

}  // namespace pondra
