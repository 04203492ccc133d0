#pragma once

// Reserves the cells of `LabelCharArray` in which a label's text can be exchanged for its shorter forms. See
// `AbbreviationRoom` for their layout.

namespace pondra {

class Eng;

/// Whether abbreviation is switched on, and the label's class asks for it.
bool IsLabelAbbreviable(const Eng& eng, int ilab);

/// Makes room behind each text that may be abbreviated, when the texts are in order and each has cells of its own.
void SetupAllLabelAbbreviations(Eng& eng);

/// The same for texts in any order, by moving them to the end of the array. With the engine's error code set it gives
/// up, clears the code and turns abbreviation off.
void PrepareAbbreviationRoom(Eng& eng);

/// Gives a label that was copied during the run, and still shares the characters of its model, cells and room of its
/// own. Nothing unless it may be abbreviated. Whatever character stands before its text has no say: an ordinary
/// replacement character there must not keep the next label from being abbreviated.
void ReserveRoomForCopiedLabel(Eng& eng, int ilab);

}  // namespace pondra
