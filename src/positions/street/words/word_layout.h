#pragma once

// Laying the words of a street trial position along its working paths: the distances `dist1` and `dist2` of each word
// are written, and the geometry builder lays the text from them. Lengths are in raster units.

namespace pondra {

class Eng;

/// Lays the words at the shift step in force and, while the text does not keep a word space between its pieces,
/// at shift steps 1 to 10; builds the geometry of each attempt. Returns true when the last attempt was built and keeps
/// the word space. The shift step in force is left at the last one tried.
bool LayStreetLabelWithShiftSteps(Eng& eng, int ilab, int ipos, int iftr);

/// Lays the `numWords` words once. A text that fits without running past the line's ends is laid as if it did not,
/// and then moved by the free room into the overrunning paths.
void LayStreetLabelWords(Eng& eng, int numWords, int ilab, int ipos);

/// The layout for the word count: one word, or 2 to 8 (`PlacePartsAlongLine`). Nothing for any other count.
void LayLabelPartsAlongLine(Eng& eng, int ilab, int ipos, int numWords);

/// Lays a one-word text: centred, moved by the shift step, or into the free room at the line's ends.
void PlaceSinglePartAlongLine(Eng& eng, int ilab, int ipos);

/// Lays a text of which the street carries several copies: they are centred on the line together, one interval apart,
/// and this label is its copy. The first half of the words is measured from the start, the rest from the end.
void LayRepeatedLabelWords(Eng& eng, int ilab, int ipos);

/// The margin at either end and the gap between words when a text of two or more words is spread over its street:
/// the gap lies between one word space and the widest; a margin below the label's minimum clearance is raised to it.
struct WordSpread {
  double margin = 0.0;
  double gap = 0.0;
};
WordSpread GetEvenWordSpread(Eng& eng, int ilab, int ipos);

/// Lays a text of 2 to 8 words: centred, into the free room at the line's ends, kept off a junction, spread, moved by
/// the shift step, or piece by piece for split text; then spaces the words between its outer ones. Sets
/// `g_pieceWidth1`, `g_pieceWidth2` and `g_currentClearance`.
void PlacePartsAlongLine(Eng& eng, int ilab, int ipos);

}  // namespace pondra
