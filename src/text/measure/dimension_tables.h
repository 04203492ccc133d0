#pragma once

#include <cstdint>

// The measures of a label that need more than a look into `LabelDimX` or `LabelDimY`, for which there is `LabelDim`.

namespace pondra {

class Eng;

// The lines of a label that is stacked at several split points differ from position to position, and the host's own
// line heights hold for a formatted label. For those, these read the work record, which must be the label's.

/// The width of the split text, of its first line and of its last.
double GetLabelDimX2(const Eng& eng, int ilab);
double GetLabelDimX3(const Eng& eng, int ilab);
double GetLabelDimX4(const Eng& eng, int ilab);

/// The height of one line, and of the split text.
double GetLabelDimY1(const Eng& eng, int ilab);
double GetLabelDimY2(const Eng& eng, int ilab);

/// The width of the text as a position with this `splId` has it: on one line for 0, otherwise split.
double GetLabelTextWidth(const Eng& eng, int ilab, int splId);

/// The street from which the piece under a street label was cut; 0 for none.
int32_t GetLabelDimY2Rounded(const Eng& eng, int ilab);

// The pieces of the street label whose words were measured last, by a position's `numWords` and `splId`. For a text
// that is not cut, or is cut in a way that does not exist, A to D give the whole text.

/// The first piece and the last, with the spaces between their words.
double GetPartWidthA(const Eng& eng, int numWords, int splId);
double GetPartWidthB(const Eng& eng, int numWords, int splId);

/// The same without the spaces.
double GetPartWidthC(const Eng& eng, int numWords, int splId);
double GetPartWidthD(const Eng& eng, int numWords, int splId);

/// The middle one of three pieces. For a text that is not cut, all its words without spaces; 0 for one in two pieces.
double GetPartWidthE(const Eng& eng, int numWords, int splId);

}  // namespace pondra
