#pragma once

namespace pondra {

class Eng;

/// Lays a street label word by word into the corner arrays, each word at its `dist1`, and sets the position's `cnt`,
/// its leader's anchor, `juncStart` and `juncFinish`. Text that would read backwards is laid the other way round. The
/// words' spans and `g_partPathSlot` are noted, and `g_partAngles` is cleared for the position's words.
///
/// Every character has a cell, in text order; that of a blank, or of a word whose `StreetPartSwitches` entry is off, is
/// a copy of the first one that was laid. A text that does not fit sets `g_geometryFailed`. While `g_holdWordMeasure`
/// is set, the caller has built the position's working paths and set its text.
void BuildStreetLabelGeometry(Eng& eng, int ilab, int ipos);

}  // namespace pondra
