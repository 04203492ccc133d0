#pragma once

#include "placement/contour/slope_queries.h"

// What the contour labelling writes to the log while the categories DebugContourLine and Debug are both on. Coordinates
// are in percent of the map's width and height.

namespace pondra {

struct LadderRecord;

enum class DumpStage { BeforeLadders = 0, AfterLadders = 1, AfterRepetition = 2 };

void DumpSlopes(const Eng& eng, DumpStage stage);
void DumpContours(const Eng& eng, DumpStage stage);

/// `slope` is one of the engine's own.
void DumpSlope(const Eng& eng, const Slope& slope);

/// The ladder that was chosen in a pass.
void DumpLadder(const Eng& eng, const Slope& slope, int pass, int numLadders, const LadderRecord& record);

/// The summit by which a label of contour `k` is turned.
void DumpSummitPoint(const Eng& eng, const Slope& slope, int k, int ilab, const Summit& summit);

// For use in a debugger: these overwrite a character of labels, so that the map shows what has placed them.

/// The first character of the last label of each contour becomes the digit `ladder`.
void MarkLadderLabelNumbers(Eng& eng, const Slope& slope, int ladder);

/// Their last character becomes letter number `ladder` of the alphabet.
void MarkLadderLabelLetters(Eng& eng, const Slope& slope, int ladder);

/// The last character of one label.
void MarkLabelCharacter(Eng& eng, int ilab, char16_t mark);

}  // namespace pondra
